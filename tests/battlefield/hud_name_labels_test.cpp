// Name labels over the tanks: one per tank in the owner's colour, hidden out of view,
// smaller far away, and gone for good once the tank is destroyed.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/hud/player_name_ui.h"
#include "engine/camera.h"
#include "engine/text3d.h"
#include "foundation/constants.h"
#include "hud_sequencer_fixture.h"

namespace battlefield {
namespace {

class NameLabelsTest : public SequencerFixture {
 protected:
  void SetUp() override {
    SequencerFixture::SetUp();
    near = &AddTank(owner, {0, 0, 20});
    far = &AddTank(other, {0, 0, 150});
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    labels = &engine::GameObject::Create("Player Names")->AddComponent<PlayerNameUI>();
    sequencer->Turn(0);
    Frame();
  }

  engine::Text3D* Label(int index) {
    for (const auto& label : labels->playerNames)
      if (label && label->gameObject().name == std::to_string(index)) return label.Get();
    return nullptr;
  }

  Tank* near = nullptr;
  Tank* far = nullptr;
  PlayerNameUI* labels = nullptr;
};

TEST_F(NameLabelsTest, OneLabelPerTankInItsOwnersColourSmallerFarAway) {
  ASSERT_EQ(labels->playerNames.size(), 2u);
  engine::Text3D* first = Label(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "Owner");
  EXPECT_EQ(first->color, foundation::Constants::ColorSwatch[0]);
  EXPECT_TRUE(first->gameObject().ActiveSelf());
  EXPECT_NEAR(first->transform().Position().y, near->Center().y + PlayerNameUI::LABEL_RISE, 1e-3f);
  ASSERT_NE(Label(1), nullptr);
  EXPECT_GT(first->size, Label(1)->size);
  // 150 of the 200 units that take a label from its largest to its smallest size.
  EXPECT_NEAR(Label(1)->size, labels->maxHeight * PlayerNameUI::LETTER_SHARE * 0.25f + labels->minHeight * PlayerNameUI::LETTER_SHARE * 0.75f, 0.5f);
}

TEST_F(NameLabelsTest, LongNamesShrinkToFitTheLabelsWidth) {
  engine::Text3D* first = Label(0);
  float usual = first->size;
  first->text = std::string(40, 'W');
  Frame();
  EXPECT_LT(first->size, usual);
  EXPECT_LE(first->size * PlayerNameUI::LETTER_WIDTH * 40, labels->maxWidth);
}

TEST_F(NameLabelsTest, LabelsBehindTheCameraHideAndComeBack) {
  near->transform().SetPosition({0, 0, -20});
  Frame();
  EXPECT_FALSE(Label(0)->gameObject().ActiveSelf());
  near->transform().SetPosition({0, 0, 20});
  Frame();
  EXPECT_TRUE(Label(0)->gameObject().ActiveSelf());
}

TEST_F(NameLabelsTest, DestroyedTanksLoseTheirLabelForGood) {
  far->currentHealth = 0;
  Frames(2);
  EXPECT_EQ(Label(1), nullptr);
  EXPECT_EQ(labels->playerNames.size(), 1u);
  far->currentHealth = 100;
  Frames(2);
  EXPECT_EQ(Label(1), nullptr);
}

}  // namespace
}  // namespace battlefield
