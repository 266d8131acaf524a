#pragma once
// The game server's match on the battlefield: the round's sequencer (the scene's
// match::GameQueue) answers whose turn it is and takes the current player's controls; a
// dedicated server loads the battlefield for each round itself.
#include "net/session/server_match.h"

namespace match {
class GameQueue;
}

namespace net {

class SequencerMatch final : public ServerMatch {
 public:
  explicit SequencerMatch(bool dedicated) : dedicated(dedicated) {}

  void MatchStarted() override;
  void RoundStarted() override;
  void NextRound() override;
  std::shared_ptr<MapPreData> Map() const override;
  std::optional<int> CurrentConnection() const override;
  void DriveCurrentTank(const ClientInputData& input) override;
  std::optional<ItemData> ChangeWeapon(int direction) override;
  void SetPower(float power) override;
  void Fire() override;

 private:
  bool dedicated;
};

}  // namespace net
