// Utilities used on a tank, crates picked up by tanks, the shop's display rotator and the
// synthesized sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battlefield/items/item.h"
#include "battlefield/utilities/item_rotator.h"
#include "battlefield/utilities/pickup_item.h"
#include "battlefield/utilities/sound_effects.h"
#include "battlefield/utilities/utility_item.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics.h"
#include "engine/text3d.h"
#include "net/records/utility_data.h"
#include "ordnance_fixture.h"

namespace battlefield {
namespace {

using Utilities = OrdnanceFixture;
using Kind = UtilityItem::UtilityType;

// Places the prefab at the tank's position and returns its utility. The engine owns the object,
// and a used utility is gone after the next Tick, so the reference must not be kept beyond that.
UtilityItem& MakeUtility(const std::string& path, Tank& tank) {
  engine::GameObject* object = engine::Resources::Instantiate(path, tank.transform().Position(), {});
  EXPECT_NE(object, nullptr) << path;
  return *object->GetComponent<UtilityItem>();
}

// Adds up the true results as ones over every source in the engine. Sounds from earlier steps may
// still be running, so compare a count taken before with one taken after.
int PlayingSounds() {
  int playing = 0;
  for (const engine::AudioSource* source : engine::AudioSource::All()) playing += source->IsPlaying();
  return playing;
}

TEST_F(Utilities, GasolineCanSetsTheGasEvenAboveTheTanksMaximum) {
  Serve();
  Tank& tank = Spawn(owner);
  // The numbers tell setting from adding and from capping: with 20 in a tank of 150, a can of 200
  // must give 200, not 220 or 150.
  tank.gasoline = 150;
  tank.gas = 20;
  UtilityItem& can = MakeUtility("Utility/Gasoline", tank);
  ASSERT_EQ(can.value, 200);
  // The handle turns false once the item is destroyed, which can be asked after the Tick, when the
  // reference itself may no longer be used.
  engine::Handle<UtilityItem> alive(&can);
  can.Use(tank);
  EXPECT_EQ(tank.Gasoline(), 200);
  ASSERT_FALSE(engine::Text3D::All().empty());
  EXPECT_EQ(engine::Text3D::All().back()->text, "Max Gas!");

  // Asserted rather than expected, because sent.back() needs at least one packet. The record
  // repeats the text shown over the tank and adds the sound, value and colour.
  ASSERT_EQ(SentOfKind(foundation::Enums::PacketType::UseUtility), 1);
  auto* record = sent.back().MessageAs<net::UtilityData>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->text, "Max Gas!");
  EXPECT_EQ(record->sfx, "Refuel");
  EXPECT_EQ(record->value, 200);
  EXPECT_EQ(record->color, (std::array<float, 4>{0.9f, 0.5f, 0, 1}));
  // Use only schedules the destruction. The item disappears at the end of a frame, so one has to
  // run first.
  engine::Engine::Tick();
  EXPECT_FALSE(alive);
}

TEST_F(Utilities, RepairKitHealsUpToTheMaximum) {
  const struct {
    // The kit heals 250: 100 becomes 350, while 400 would become 650 and is held at 500. Each case
    // makes its own kit, as using one consumes it.
    int before, after;
  } cases[] = {{100, 350}, {400, 500}};
  Tank& tank = Spawn(owner);
  for (auto [before, after] : cases) {
    tank.currentHealth = before;
    MakeUtility("Utility/Repair Kit", tank).Use(tank);
    EXPECT_EQ(tank.currentHealth, after) << before;
  }
}

TEST_F(Utilities, TeleportAndForceFieldAreUsedUpWithOnlyTheirSound) {
  Tank& tank = Spawn(owner);
  for (Kind kind : {Kind::Teleport, Kind::ForceField}) {
    UtilityItem& utility = MakeUtility("Utility/Repair Kit", tank);
    // The repair kit prefab merely supplies the component. The type set here, before Use, decides
    // what happens.
    utility.utilityType = kind;
    engine::Handle<UtilityItem> alive(&utility);
    int soundsBefore = PlayingSounds();
    utility.Use(tank);
    EXPECT_EQ(PlayingSounds(), soundsBefore + 1);
    // A freshly spawned tank has full health and gas, and both must still be full.
    EXPECT_EQ(tank.currentHealth, 500);
    EXPECT_EQ(tank.Gasoline(), tank.MaxGasoline());
    engine::Engine::Tick();
    EXPECT_FALSE(alive);
  }
}

TEST_F(Utilities, CrateHandsItsItemToTheTankThatTouchesIt) {
  Tank& tank = Spawn(owner);
  Item* held = Item::Create("Items/Gasoline");
  ASSERT_NE(held, nullptr);
  // The tank's owner starts with one gasoline item, and the cases build on it in order. The first
  // crate stacks onto that entry, giving one entry of 2, and the airstrike then opens a second
  // entry of 1.
  Item::AddItem(*held, owner->Inventory());

  const struct {
    const char* item;
    std::size_t entries;
    int amount;
  } cases[] = {{"Items/Gasoline", 1, 2}, {"Items/Airstrike", 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Item* content = Item::Create(c.item);
    PickupItem* crate = PickupItem::Drop(*content, {0, 80, 0});
    ASSERT_NE(crate, nullptr);
    engine::Handle<PickupItem> alive(crate);
    // The contact is built by hand with just the collider filled in, so the crate's handlers run
    // without a physics step.
    engine::Collision touch;
    touch.collider = tank.Collider();
    crate->OnCollisionEnter(touch);
    // If the crate handed its item over again here, the gasoline amount would be 3 instead of 2.
    crate->OnTriggerEnter(*tank.Collider());  // the same touch, reported twice
    ASSERT_EQ(owner->Inventory().size(), c.entries);
    EXPECT_EQ(Item::Find(owner->Inventory(), content->itemName)->amount, c.amount);
    engine::Engine::Tick();
    EXPECT_FALSE(alive);
  }
}

TEST_F(Utilities, RotatorLeansAndTurnsTheDisplay) {
  const struct {
    bool y;
    // Degrees gained over the two measured ticks, half a degree a tick. With turning off, the
    // angle itself must be 0.
    float turned;
  } cases[] = {{true, 1.0f}, {false, 0}};
  for (auto [y, turned] : cases) {
    auto& rotator = engine::GameObject::Create("Display")->AddComponent<ItemRotator>();
    rotator.leanAngle = 30;
    rotator.y = y;
    engine::Engine::Tick();
    // Read after one tick, so that the rotator has already started and the two ticks that follow
    // are both full turning steps.
    float start = rotator.transform().LocalEulerAngles().y;
    engine::Engine::Tick();
    engine::Engine::Tick();
    engine::Vector3 angles = rotator.transform().LocalEulerAngles();
    EXPECT_NEAR(angles.x, 30, 1e-3f);
    // Adding 360 before fmod handles a turn past zero: from 359.5 to 0.5 the difference is -359,
    // which becomes 1.
    EXPECT_NEAR(std::fmod(angles.y - (y ? start : 0) + 360, 360), turned, 1e-2f) << y;
  }
}

TEST_F(Utilities, SoundsAreMadeFromRecipesInsideTheAssets) {
  auto clip = SoundEffects::Clip("Explosion");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "Explosion");
  EXPECT_NEAR(clip->Length(), 1.6f, 0.01f);
  float peak = 0;
  for (float sample : clip->samples) peak = std::max(peak, std::fabs(sample));
  // The peak has to be audible yet stay within 0.9 of full scale. The small allowance covers float
  // rounding.
  EXPECT_GT(peak, 0.3f);
  EXPECT_LE(peak, 0.9f + 1e-6f);
  // Compares pointers, so a second clip with equal samples would fail.
  EXPECT_EQ(SoundEffects::Clip("Explosion"), clip) << "made once";

  engine::LogCapture log;
  // A name that climbs out of its folder gives no clip, just like an unknown one.
  EXPECT_EQ(SoundEffects::Clip("../Items/Airstrike"), nullptr);
  EXPECT_EQ(SoundEffects::Clip("No Such Sound"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Such Sound"));
}

}  // namespace
}  // namespace battlefield
