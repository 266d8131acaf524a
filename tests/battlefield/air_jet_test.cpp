// The airstrike: a landed marker calls the jet in, the jet drops its bombs for its owner,
// and the marker goes when the strike begins to land.
#include <gtest/gtest.h>

#include <cmath>

#include "battlefield/air/jet.h"
#include "engine/engine.h"
#include "engine/rigid_body.h"
#include "engine/time.h"
#include "foundation/constants.h"
#include "net/primitive_data.h"
#include "ordnance_fixture.h"

namespace battlefield {
namespace {

using Airstrike = OrdnanceFixture;

// Frames until `done` holds, for at most `seconds`.
template <class Predicate>
void TickUntil(Predicate done, double seconds) {
  // The limit is in engine time, which the ticks advance, so a slow machine does not shorten it.
  double end = engine::Time::time + seconds;
  while (!done() && engine::Time::time < end) engine::Engine::Tick();
}

// Follows the bombs from the jet to the ground: the owner must survive the release, since the hits
// and money checked at the end are tallied on it.
TEST_F(Airstrike, BombsKeepTheJetsOwnerForDamageAndTallies) {
  Ground();
  Tank& target = Spawn("Tanks/Basic Tank", other, {0, GROUND_HEIGHT + 1, 0});
  Jet* jet = Jet::Spawn({0, GROUND_HEIGHT, 0}, {800, GROUND_HEIGHT, 0}, owner, world);
  ASSERT_NE(jet, nullptr);
  engine::Handle<Jet> alive(jet);
  std::vector<engine::Handle<Projectile>> bombs = jet->weapons;
  ASSERT_FALSE(bombs.empty());
  for (const auto& bomb : bombs) EXPECT_EQ(bomb->Owner(), owner);

  // Leaves room for one interval per bomb after the first drop time, plus a tenth of a second; by
  // then all must be released but still in the air.
  engine::Engine::TickFor(jet->timeToDrop + jet->interval * bombs.size() + 0.1);
  EXPECT_TRUE(jet->DroppedWeapons());
  EXPECT_FALSE(jet->WeaponsExploded());
  for (const auto& bomb : bombs) {
    ASSERT_TRUE(bomb);
    EXPECT_TRUE(bomb->IsMultiple());
    EXPECT_TRUE(bomb->Flying());
    EXPECT_EQ(bomb->transform().Parent(), nullptr);
    EXPECT_EQ(bomb->Owner(), owner);
  }

  engine::Engine::TickFor(6);
  EXPECT_TRUE(jet->WeaponsExploded());
  EXPECT_LT(target.currentHealth, 500) << "the strike falls around the marker";
  EXPECT_GT(owner->Hits(), 0);
  EXPECT_GT(owner->Money(), 0);
  engine::Engine::TickFor(Jet::LIFETIME);
  EXPECT_FALSE(alive);
}

// Server side of the strike: the marker lands and stays, one jet appears and its position is sent,
// and the marker vanishes once a bomb is gone.
TEST_F(Airstrike, LandedMarkerCallsTheJetOverItAndGoesWithTheFirstBomb) {
  Ground();
  Serve();
  Projectile& marker = Shot("Projectiles/Airstrike", {5, 30, -5});
  marker.SetOwner(owner);
  engine::Handle<Projectile> alive(&marker);
  marker.Fire({0, -1, 0}, 20);

  TickUntil([&] { return !marker.Flying(); }, 3);
  ASSERT_TRUE(alive);
  EXPECT_FALSE(marker.Flying());
  EXPECT_TRUE(marker.GetComponent<engine::RigidBody>()->isKinematic);
  engine::Vector3 landed = marker.transform().Position();
  EXPECT_NEAR(landed.y, GROUND_HEIGHT, 0.5f);

  auto jets = engine::GameObject::FindObjectsOfType<Jet>();
  ASSERT_EQ(jets.size(), 1u);
  Jet& jet = *jets.front();
  EXPECT_EQ(jet.Owner(), owner);
  engine::Vector3 offset = jet.transform().Position() - landed;
  // Distance is measured on the ground plane and height separately, because the two have their own
  // constants.
  EXPECT_NEAR(std::hypot(offset.x, offset.z), Projectile::JET_DISTANCE, 0.5f);
  EXPECT_NEAR(offset.y, Projectile::JET_HEIGHT, 0.1f);
  // Direction from the jet back to the marker, flattened. A dot product above 0.999 lets the nose
  // be off by about 2.5 degrees.
  engine::Vector3 towards = engine::Vector3{-offset.x, 0, -offset.z}.Normalized();
  EXPECT_GT(engine::Vector3::Dot(jet.transform().Forward(), towards), 0.999f);

  ASSERT_EQ(SentOfKind(foundation::Enums::PacketType::JetPosition), 1);
  const auto* positions = sent.back().MessageAs<net::PrimitiveData>()->Get<std::vector<float>>();
  ASSERT_NE(positions, nullptr);
  ASSERT_EQ(positions->size(), 6u);
  EXPECT_NEAR((*positions)[1], landed.y, 1e-3f);

  TickUntil([&] { return jet.AnyWeaponGone(); }, 20);
  // One more frame lets the marker react to the missing weapon before it is expected to be gone.
  engine::Engine::Tick();
  EXPECT_FALSE(alive);
}

// A client must not call in a jet of its own, so the test spawns the jet itself and checks that
// the marker outlives the approach and goes during the strike.
TEST_F(Airstrike, MarkerOnAClientWaitsForTheServersJet) {
  Ground();
  JoinAsClient();
  Projectile& marker = Shot("Projectiles/Airstrike", {0, 20, 0});
  engine::Handle<Projectile> alive(&marker);
  marker.Fire({0, -1, 0}, 20);
  engine::Engine::TickFor(2);
  EXPECT_FALSE(marker.Flying());
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Jet>().empty()) << "the server calls it in";

  Jet* jet = Jet::Spawn(marker.transform().Position(), {0, GROUND_HEIGHT, 800}, other, world);
  ASSERT_NE(jet, nullptr);
  engine::Engine::TickFor(jet->timeToDrop - 0.5);
  EXPECT_TRUE(alive);
  engine::Engine::TickFor(8);
  EXPECT_FALSE(alive);
}

// The bombs of a drop share one report. Each of the first two is marked destroyed by hand after
// its call, so only the third finds no other left and sends.
TEST_F(Airstrike, OnAClientOnlyTheLastBombOfADropReportsIt) {
  JoinAsClient();
  Projectile* bombs[3];
  for (Projectile*& bomb : bombs) {
    bomb = &Shot("Projectiles/Airstrike Bomb", {0, 100, 0});
    bomb->SetIsMultiple(true);
  }
  bombs[0]->SendProjectileDone();
  bombs[0]->destroyed = true;
  bombs[1]->SendProjectileDone();
  bombs[1]->destroyed = true;
  EXPECT_TRUE(sent.empty());
  bombs[2]->SendProjectileDone();
  EXPECT_EQ(SentOfKind(foundation::Enums::PacketType::ProjectileDone), 1);

  // The count runs on from the drop's report, so 2 means this shot sent one of its own.
  Shot("Projectiles/BasicProjectile", {0, 100, 0}).SendProjectileDone();
  EXPECT_EQ(SentOfKind(foundation::Enums::PacketType::ProjectileDone), 2) << "a single shot reports at once";
}

}  // namespace
}  // namespace battlefield
