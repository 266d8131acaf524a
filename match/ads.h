#pragma once
// The advertisement between rounds, on the statistics screen. No advertising service exists
// for this game's platforms, so the advertisement is a house one: a full-screen panel of a
// few seconds about the game's own features. It is due on phones after the 1st, 3rd, 5th ...
// round; on the desktop and on a dedicated server none is, and the phase ends at once. In a
// networked match that goes on, the phase ends only when the server opens the shop: this
// player then tells the server it is done with the statistics, and waits for the others.
#include "engine/behaviour.h"
#include "foundation/constants.h"
#include "foundation/match_session.h"

namespace match {

class Ads : public engine::Behaviour {
 public:
  static constexpr float HOUSE_AD_SECONDS = 4;

  // Show the advertisement as soon as the scene starts, when one is due.
  bool showAdOnStart = true;
  bool phoneBuild = foundation::Constants::PHONE_BUILD;
  // Set by the scene's builder; a dedicated server shows none.
  foundation::MatchSession* session = nullptr;

  static bool AdDue(bool phone, int roundPlayed) { return phone && roundPlayed % foundation::Constants::AD_RATIO != 0; }

  // The advertisement phase is over.
  bool Ad() const { return ad; }
  // The game client sets it when the server opens the shop; the waiting ends.
  void SetAd(bool value);
  // "Phrases.WaitForPlayers" is shown: the others are still at the statistics.
  bool Waiting() const { return waiting; }
  bool Showing() const { return showing; }
  // Seconds of the advertisement left.
  float Remaining() const { return remaining; }

  void Start() override;
  void Update(float deltaTime) override;
  // Counted in the match's report to the account service.
  void ShowAd();
  void FinishAd();

 private:
  bool ad = false;
  bool showing = false;
  bool waiting = false;
  float remaining = 0;
};

}  // namespace match
