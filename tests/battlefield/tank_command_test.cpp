// The one door to the current tank: a remote client's fire leaves once as a request, the
// authority refuses requests for a tank that is not the asker's, and the host's shell and a
// client's replay of its record are the same shell.
#include <gtest/gtest.h>

#include <vector>

#include "battlefield/controls/tank_controller.h"
#include "battlefield/items/item.h"
#include "battlefield/tank/tank_command.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/rigid_body.h"
#include "foundation/constants.h"
#include "net/records/fire_projectile_data.h"
#include "ordnance_fixture.h"

namespace battlefield {
namespace {

using PacketType = foundation::Enums::PacketType;
using Role = foundation::MatchSession::Role;

// Builds a match of two players with connection ids 1 and 2, each holding the basic projectile.
// The ids differ because ownership of a tank is judged by comparing them.
class TankCommandTest : public OrdnanceFixture {
 protected:
  void SetUp() override {
    OrdnanceFixture::SetUp();
    Ground();
    owner->SetConnectionId(1);
    other->SetConnectionId(2);
    for (const auto& player : {owner, other})
      Item::AddItem(*Item::Create(foundation::Constants::BASIC_PROJECTILE), player->Inventory());
  }

  // A tank of the player's on the ground, in its turn at the power.
  Tank& Ready(const std::shared_ptr<foundation::Player>& player, engine::Vector3 at, float power = 30) {
    Tank& tank = Spawn("Tanks/Basic Tank", player, at);
    // The tank drops one unit and settles before its turn begins, so it fires from rest.
    engine::Engine::TickFor(1.5);
    tank.BeginTurn();
    tank.SetStrength(power);
    return tank;
  }
  // Asks the engine anew at each call, so the list reflects the shells that exist at that moment.
  static std::vector<Projectile*> Shells() { return engine::GameObject::FindObjectsOfType<Projectile>(); }
};

TEST_F(TankCommandTest, AClientsFireLeavesOnceAsARequestAndTheHostsOwnFiresAtOnce) {
  Tank& tank = Ready(owner, {0, GROUND_HEIGHT + 1, 0});
  auto& controller = tank.gameObject().AddComponent<TankController>();
  engine::Engine::Tick();

  // The role changes only after the tank and its controller are set up, so the list of sent
  // packets holds nothing but what Fire causes.
  session.role = Role::RemoteClient;
  session.connectionId = 1;
  controller.Fire();
  ASSERT_EQ(session.sent.size(), 1u);
  // One packet in total and one to the server means that nothing went anywhere else.
  EXPECT_EQ(session.toServer.size(), 1u);
  EXPECT_EQ(session.toServer.front().packetType, PacketType::ClientRequestFire);
  EXPECT_TRUE(Shells().empty()) << "only the server fires";
  EXPECT_FALSE(tank.turnOver);
  EXPECT_TRUE(tank.Disabled()) << "it waits for the server's shot instead of asking again";
  // The shot is not counted on the client when it merely asks, which would otherwise count it
  // twice once the server's shot arrives.
  EXPECT_EQ(owner->Shots(), 0);

  // The host's own client goes through the same door, which is the server's: it fires.
  tank.SetDisabled(false);
  session.sent.clear();
  session.toServer.clear();
  session.role = Role::Host;
  session.connectionId = 0;
  // The host's own connection is 0, and the tank's owner must carry the same id, or the command
  // would be refused as someone else's.
  owner->SetConnectionId(0);
  controller.Fire();
  EXPECT_TRUE(session.toServer.empty());
  EXPECT_EQ(session.SentOfKind(PacketType::TankFire), 1);
  EXPECT_EQ(Shells().size(), 1u);
  EXPECT_TRUE(tank.turnOver);
  EXPECT_EQ(owner->Shots(), 1);
}

TEST_F(TankCommandTest, TheAuthorityRefusesARequestForATankThatIsNotTheAskers) {
  session.role = Role::Host;
  Tank& current = Ready(owner, {0, GROUND_HEIGHT + 1, 0});
  const int selected = current.selectedWeapon;
  // One request of each kind. The power of 80 differs from the tank's 30, so a command that
  // slipped through would show in the strength.
  const TankCommand requests[] = {TankCommand::Fire(), TankCommand::Power(80), TankCommand::Weapon(1)};
  for (TankCommand request : requests) {
    SCOPED_TRACE(static_cast<int>(request.kind));
    // The loop works on a copy of each request, stamped with connection 2, while the tank belongs
    // to connection 1.
    request.connectionId = other->ConnectionId();
    engine::LogCapture log;
    EXPECT_FALSE(TankCommands::Run(&current, request));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "connection 2"));
    EXPECT_FALSE(TankCommands::Run(nullptr, request)) << "no tank is current";
  }
  EXPECT_TRUE(Shells().empty());
  // A refusal must also stay off the network: the clients may not hear of a shot or setting that
  // did not happen.
  EXPECT_TRUE(session.sent.empty());
  EXPECT_FALSE(current.turnOver);
  EXPECT_FLOAT_EQ(current.Strength(), 30);
  EXPECT_EQ(current.selectedWeapon, selected);

  TankCommand fire = TankCommand::Fire();
  fire.connectionId = owner->ConnectionId();
  // The same kind of command with the owner's id goes through, which shows that the refusals came
  // from the id and not from the state of the tank.
  EXPECT_TRUE(TankCommands::Run(&current, fire));
  EXPECT_EQ(Shells().size(), 1u);
  EXPECT_EQ(session.SentOfKind(PacketType::TankFire), 1);
  EXPECT_TRUE(current.turnOver);
}

TEST_F(TankCommandTest, TheHostsShellAndAClientsReplayOfItsRecordFlyAlike) {
  session.role = Role::Host;
  world.wind = {1, 0, 2};
  // The client's copy of the shooter, on its own battlefield with the same wind and power.
  tests::FakeSession clientSession(Role::RemoteClient);
  // Copied after the wind is set, so both worlds share it. Only the session is replaced, which
  // makes this copy act as a client.
  World clientWorld = world;
  clientWorld.session = &clientSession;
  // Spawned before Ready is called for the shooter, so the wait inside Ready lets both tanks
  // settle.
  Tank& copy = Spawn("Tanks/Basic Tank", owner, {30, GROUND_HEIGHT + 1, 30});
  copy.SetWorld(clientWorld);
  Tank& shooter = Ready(owner, {0, GROUND_HEIGHT + 1, 0}, 35);
  copy.BeginTurn();
  copy.SetStrength(35);

  shooter.Fire();
  ASSERT_EQ(session.toClients.size(), 1u);
  const auto* record = session.toClients.front().MessageAs<net::FireProjectileData>();
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(Shells().size(), 1u);
  // Taken while the host's shell is the only one, which is how the two shells are told apart after
  // the replay.
  engine::Handle<Projectile> hosts(Shells().front());
  // The copy stands 30 units away along x and z, so the equal start positions checked below can
  // only come from the record and not from its own barrel.
  ASSERT_TRUE(copy.Launch(*record));
  engine::Handle<Projectile> clients;
  for (Projectile* shell : Shells())
    if (shell != hosts.Get()) clients = shell;
  ASSERT_TRUE(clients);
  // Replaying a record must not send anything, or a client would announce a shot that the server
  // has already made.
  EXPECT_TRUE(clientSession.sent.empty());
  EXPECT_EQ(&clients->Session(), &clientSession);
  EXPECT_EQ(&hosts->Session(), &session);

  // The start values are compared exactly, as both shells are built from the same numbers. After
  // the flight a small tolerance is allowed for the separate physics bodies.
  EXPECT_EQ(clients->transform().Position(), hosts->transform().Position());
  EXPECT_EQ(clients->GetComponent<engine::RigidBody>()->Velocity(), hosts->GetComponent<engine::RigidBody>()->Velocity());
  EXPECT_EQ(clients->calculatedWind, hosts->calculatedWind);
  EXPECT_EQ(clients->damage, hosts->damage);
  EXPECT_EQ(clients->Owner(), hosts->Owner());
  engine::Engine::TickFor(0.2);
  ASSERT_TRUE(hosts) << "host";
  ASSERT_TRUE(clients) << "client";
  EXPECT_TRUE(hosts->Flying());
  EXPECT_LT(engine::Vector3::Distance(clients->transform().Position(), hosts->transform().Position()), 1e-4f);
}

}  // namespace
}  // namespace battlefield
