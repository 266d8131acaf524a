// Name labels over the tanks: one per tank in the owner's colour, just over its tank, hidden
// out of view and where they would cover the battle display, smaller far away, and gone for
// good once the tank is destroyed.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/controls/input_ui.h"
#include "battlefield/hud/hud_display.h"
#include "battlefield/hud/player_name_ui.h"
#include "battlefield/hud/screen_placement.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/screen.h"
#include "engine/text3d.h"
#include "foundation/constants.h"
#include "hud_sequencer_fixture.h"

namespace battlefield {
namespace {

// Two tanks stand straight ahead of the camera at 20 and 150 units. The near one is added first,
// so it has index 0 and the far one index 1. One frame has already run when a test begins, so the
// labels exist and are placed.
class NameLabelsTest : public SequencerFixture {
 protected:
  void SetUp() override {
    SequencerFixture::SetUp();
    near = &AddTank(owner, {0, 0, 20});
    far = &AddTank(other, {0, 0, 150});
    engine::GameObject* eye = engine::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    camera = &eye->AddComponent<engine::Camera>();
    labels = &engine::GameObject::Create("Player Names")->AddComponent<PlayerNameUI>();
    sequencer->Turn(0);
    Frame();
  }

  // Finds a label by its object's name, which is the tank's index, and not by its place in the
  // list, since the list shrinks when a label is removed. Gives null once the label is gone.
  engine::Text3D* Label(int index) {
    for (const auto& label : labels->playerNames)
      if (label && label->gameObject().name == std::to_string(index)) return label.Get();
    return nullptr;
  }

  // Where a label shows, as the interface draws it: centred, its foot at this point.
  engine::Vector3 OnScreen(const engine::Text3D& label) const { return camera->WorldToScreenPoint(label.Anchor()); }
  // Works only for a tank in front of the camera: Project gives nothing for one behind it, and
  // value() would then throw.
  engine::Rect TankOnScreen(const Tank& tank) const {
    return ScreenPlacement::Project(camera->Projection(), tank.Collider()->GetBounds()).value();
  }

  Tank* near = nullptr;
  Tank* far = nullptr;
  engine::Camera* camera = nullptr;
  PlayerNameUI* labels = nullptr;
};

TEST_F(NameLabelsTest, OneLabelPerTankInItsOwnersColourSmallerFarAway) {
  ASSERT_EQ(labels->playerNames.size(), 2u);
  engine::Text3D* first = Label(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->text, "Owner");
  EXPECT_EQ(first->color, foundation::Constants::ColorSwatch[0]);
  EXPECT_TRUE(first->gameObject().ActiveSelf());
  ASSERT_NE(Label(1), nullptr);
  EXPECT_GT(first->size, Label(1)->size);
  // 150 of the 200 units that take a label from its largest to its smallest size.
  float byDistance = (labels->maxHeight * 0.25f + labels->minHeight * 0.75f) * PlayerNameUI::LETTER_SHARE;
  // The distance rule leaves a quarter of the largest size and three quarters of the smallest.
  // When that falls under the readable minimum, the minimum is what the label must have.
  EXPECT_NEAR(Label(1)->size, std::max(byDistance, PlayerNameUI::MIN_TEXT_SIZE), 0.5f);
}

TEST_F(NameLabelsTest, DistantTanksAndLongNamesKeepReadableLetters) {
  // Both reasons to shrink apply at once, a distance of twice the 200 units and a name of 60
  // letters, and still the size must stop at the minimum.
  far->transform().SetPosition({0, 0, 400});
  Label(1)->text = std::string(60, 'W');
  Frame();
  EXPECT_FLOAT_EQ(Label(1)->size, PlayerNameUI::MIN_TEXT_SIZE);
}

TEST_F(NameLabelsTest, LabelsSitJustOverTheirTanksAtAnyDistance) {
  for (Tank* tank : {near, far}) {
    engine::Text3D* label = Label(tank == near ? 0 : 1);
    engine::Rect body = TankOnScreen(*tank);
    engine::Vector3 foot = OnScreen(*label);
    EXPECT_NEAR(foot.x, body.Center().x, 1);
    // Screen heights grow upwards, so the tank's top edge is its y plus its height, and a positive
    // gap means the label's foot is above it.
    float above = foot.y - (body.y + body.height);
    EXPECT_GT(above, PlayerNameUI::LABEL_LIFT);
    EXPECT_LT(above, 40) << "a few points over the turret, not floating far above it";
  }
}

TEST_F(NameLabelsTest, LabelsKeepOffTheDisplaysPanelsAndShownControls) {
  engine::Vector3 foot = OnScreen(*Label(0));
  // A box 40 wide and 10 high, centred on the label's foot, so it is sure to overlap the near
  // tank's label.
  engine::Rect underLabel{foot.x - 20, foot.y, 40, 10};
  auto& display = engine::GameObject::Create("HUD")->AddComponent<HudDisplay>();
  display.panelAreas = {underLabel};
  Frame();
  EXPECT_FALSE(Label(0)->gameObject().ActiveSelf()) << "under a panel";
  EXPECT_TRUE(Label(1)->gameObject().ActiveSelf()) << "clear of it";

  // The panel goes before the control arrives, so only the control can be what hides the label in
  // the next check.
  display.panelAreas.clear();
  engine::GameObject* button = engine::GameObject::Create("Mobile Fire");
  button->AddComponent<InputUI>().rect = underLabel;
  Frame();
  EXPECT_FALSE(Label(0)->gameObject().ActiveSelf()) << "under a shown control";
  // A hidden control keeps its area but no longer blocks anything, and the label returns on the
  // next frame without being made again.
  button->SetActive(false);
  Frame();
  EXPECT_TRUE(Label(0)->gameObject().ActiveSelf()) << "the control is hidden";
}

TEST_F(NameLabelsTest, LabelsStayInsideTheScreenAndGoAtTheRoundsEnd) {
  // Seen, but so near the top edge that its label would leave the screen.
  near->transform().SetPosition({0, 9, 20});
  Frame();
  ASSERT_TRUE(Label(0)->gameObject().ActiveSelf());
  // OnScreen gives the label's foot, so the text size is added to get its top. Half a point is
  // allowed for rounding.
  EXPECT_LE(OnScreen(*Label(0)).y + Label(0)->size, engine::Screen::height - PlayerNameUI::EDGE_MARGIN + 0.5f);

  // The end of the round only hides the labels. They stay in the list, which is why Label can
  // still be asked for them here.
  sequencer->state = FakeSequencer::GameState::EndGame;
  Frame();
  EXPECT_FALSE(Label(0)->gameObject().ActiveSelf());
  EXPECT_FALSE(Label(1)->gameObject().ActiveSelf());
}

TEST_F(NameLabelsTest, LongNamesShrinkToFitTheLabelsWidth) {
  engine::Text3D* first = Label(0);
  float usual = first->size;
  first->text = std::string(40, 'W');
  Frame();
  EXPECT_LT(first->size, usual);
  // The width is estimated from the number of letters: size times LETTER_WIDTH times 40 must not
  // pass maxWidth.
  EXPECT_LE(first->size * PlayerNameUI::LETTER_WIDTH * 40, labels->maxWidth);
}

TEST_F(NameLabelsTest, LabelsBehindTheCameraHideAndComeBack) {
  // The same distance as before but behind the camera, where a projected point could still land
  // within the screen's width and height.
  near->transform().SetPosition({0, 0, -20});
  Frame();
  EXPECT_FALSE(Label(0)->gameObject().ActiveSelf());
  near->transform().SetPosition({0, 0, 20});
  Frame();
  EXPECT_TRUE(Label(0)->gameObject().ActiveSelf());
}

TEST_F(NameLabelsTest, DestroyedTanksLoseTheirLabelForGood) {
  // No health counts as destroyed. The label's entry is taken out of the list, not just hidden, so
  // giving the health back afterwards must not bring a label back.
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
