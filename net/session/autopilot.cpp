/*
 * Runs a game client with nobody at the controls, from two sides. Step, called by the owner's
 * loop, polls the lobby, the shopper's deadline and the active scene; MatchStarted and Receive are
 * called with what the server sends. Received packets go through the match mirror first and then
 * to the shopper, which reads the same round results. The driving itself happens in components
 * that Drivers puts on the autopilot's own tank.
 */
#include "net/session/autopilot.h"

#include <cmath>

#include "battlefield/tank/tank.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "foundation/player.h"
#include "foundation/scenes.h"
#include "match/cpu/cpu_controller.h"
#include "net/packet_builder.h"
#include "net/records/client_input_data.h"
#include "net/records/round_data.h"
#include "net/serializer.h"

namespace net {
namespace {

using DataType = foundation::Enums::DataType;
using ClientState = foundation::Enums::ClientState;
using Kind = foundation::Enums::PacketType;

// What a player's controls report of their tank while it has the turn: its pose, aim and
// fuel, whenever they changed. After every other behaviour of the frame, so the server has
// the aim before a request to fire that follows it.
class InputReport final : public engine::Behaviour {
 public:
  // May find no tank on the object; LateUpdate then reports nothing.
  void Start() override { tank = GetComponent<battlefield::Tank>(); }

  void LateUpdate(float) override {
    if (!tank || tank->Disabled()) return;
    ClientInputData input;
    input.pos = Serializer::SerializedVector3(tank->transform().Position());
    input.euler = Serializer::SerializedVector3(tank->transform().EulerAngles());
    input.head = tank->HeadAngle();
    input.cannon = tank->yCannon;
    input.velocity = tank->Velocity();
    input.gas = tank->gas;
    input.connectionId = static_cast<std::uint8_t>(tank->Session().ConnectionId());
    // Velocity is sent but not compared, so a change in velocity alone sends nothing. The floats
    // are compared exactly, so the smallest turn of the head counts as a change.
    if (input.pos == sent.pos && input.euler == sent.euler && input.head == sent.head && input.cannon == sent.cannon &&
        input.gas == sent.gas)
      return;
    sent = input;
    tank->Session().SendToServer(PacketBuilder::ClientInputData(input));
  }

 private:
  battlefield::Tank* tank = nullptr;
  ClientInputData sent;
};

}  // namespace

// The client must outlive the autopilot: the shopper registers with it here and calls it again
// when destroyed.
Autopilot::Autopilot(GameClient& client, const engine::Clock& clock, float timeScale, int rounds)
    : client(client), mirror(client), rounds(rounds), lobby(clock, MINIMUM_PLAYERS), shopper(client, clock, timeScale) {
  client.SetMatch(this);
}

match::TurnControllers Autopilot::Drivers() {
  // Every tank on a remote client is given the human player's driver.
  auto own = [](battlefield::Tank& tank, bool invertY, const battlefield::BattleSequencer& sequencer) {
    // The driver is handed every tank, so it must pick out its own: a tank without a controlling
    // player, or with another connection's player, gets neither a CPU nor a report.
    if (!tank.controllingPlayer || tank.controllingPlayer->ConnectionId() != tank.Session().ConnectionId()) return;
    auto& cpu = tank.gameObject().AddComponent<match::CPUController>();
    cpu.level = LEVEL;
    cpu.invertY = invertY;
    cpu.SetSequencer(sequencer);
    tank.gameObject().AddComponent<InputReport>();
  };
  auto none = [](battlefield::Tank&, bool, const battlefield::BattleSequencer&) {};
  return {own, none};
}

// Money is rounded to the nearest whole number, so two players might read "Ann 1251 2 | Bob 300
// 1", the first holding 1250.6. An empty list gives an empty text.
std::string StandingText(const std::vector<PlayerData>& players) {
  std::string text;
  for (const PlayerData& player : players) {
    if (!text.empty()) text += " | ";
    text += player.playerId + " " + std::to_string(static_cast<long>(std::lround(player.money))) + " " +
            std::to_string(player.roundsWon);
  }
  return text;
}

Autopilot::Outcome Autopilot::Result() const {
  // The order matters: a finished match stays MatchOver even if the link ends afterwards, and a
  // kick is told apart from a plain lost link.
  if (mirror.Over()) return Outcome::MatchOver;
  if (!client.KickReason().empty()) return Outcome::Kicked;
  if (client.Gone()) return Outcome::CutOff;
  return Outcome::Playing;
}

void Autopilot::Step() {
  if (!client.Connected()) return;
  PlayLobby();
  shopper.Step();
  const int now = engine::SceneManager::ActiveSceneIndex();
  // Acts once per scene change. The field starts at -1, so the first scene seen counts as a change
  // too.
  if (now == scene) return;
  scene = now;
  if (scene == foundation::Scenes::SHOP) EnterShop();
}

void Autopilot::PlayLobby() {
  if (client.ConnectionId() < 0 || client.Started()) return;
  switch (lobby.Step(client.Players(), client.LobbyHost())) {
    case LobbyPilot::Move::None: return;
    case LobbyPilot::Move::Ready:
      client.SendToServer(PacketBuilder::PlayerReady(PrimitiveData(DataType::Bool, true)));
      return;
    case LobbyPilot::Move::Start:
      break;
  }
  // The rules go out before the start request, so that the match begins with them. The client's
  // current rules are copied and only the round count is replaced.
  if (rounds > 0) {
    foundation::GameRules changed = client.Rules();
    changed.SetMaxRounds(static_cast<std::uint8_t>(rounds));
    client.ChangeRules(changed);
  }
  client.SendToServer(PacketBuilder::StartGame());
}

// Only reports the state. Buying begins when the client hands the shopper its inventory.
void Autopilot::EnterShop() {
  // The round's results have been seen.
  client.SetState(ClientState::WaitingAtStatistics);
}

void Autopilot::MatchStarted() {
  mirror.MatchStarted();
  engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
}

void Autopilot::Receive(const Packet& packet) {
  // The mirror must take the packet first, because Over() below has to reflect this very round.
  mirror.Receive(packet);
  switch (packet.packetType) {
    case Kind::EndRound:
      // If the message holds no round data, the previous standing is kept and passed on.
      if (const auto* round = packet.MessageAs<RoundData>()) standing = round->playersData;
      shopper.RoundEnded(standing);
      if (mirror.Over()) engine::Log::Info("Final standing: " + StandingText(standing));
      return;
    case Kind::StartMapAgain: engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD); return;
    default: return;
  }
}

}  // namespace net
