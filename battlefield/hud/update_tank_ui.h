#pragma once
// The battle HUD's logic: every frame it shows the current tank's bars and figures, the
// turn timer, the wind, the weapon, the player, the tanks alive, the map name before the
// first turn and the winner at the end, and which touch controls are on screen. What it
// writes goes into the scene's HudDisplay, which the windowed game draws.
#include <functional>
#include <string>
#include <vector>

#include "battlefield/hud/hud_display.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/match_session.h"
#include "foundation/null_session.h"
#include "foundation/screen_overlay.h"

namespace battlefield {

class BattleSequencer;
class Tank;

class UpdateTankUI : public engine::Behaviour {
 public:
  // Seconds between checks whether the chat can be shown.
  static constexpr float CHAT_CHECK_INTERVAL = 0.5f;
  // The fade to black behind the winner.
  static constexpr float WIN_FADE_TIME = 6;

  engine::Handle<HudDisplay> display;
  // A full-screen image in front of the scene, faded in behind the winner.
  engine::Handle<foundation::ScreenOverlay> foreground;
  // Hidden when the match is won; by default the tank panel, timer, wind, tanks alive,
  // chat and the touch controls.
  std::vector<HudElement*> disableOnWin;
  // The match session, from whoever builds the HUD: the chat belongs to a networked match,
  // and a remote client shows the weapon the server reports.
  const foundation::MatchSession* session = &foundation::NullSession::Local();
  // Whether the presence service is connected, from whoever builds the HUD; none: it is not.
  std::function<bool()> presenceConnected;

  // Set by the match sequencer at the start of each turn.
  void SetTank(Tank* value);
  Tank* GetTank() const;
  void TutorialMode(bool value) { tutorial = value; }

  // Shows or hides the touch controls together; nothing changes while they already are so.
  void ActivateMobile(bool state);

  // The key of a landscape's name; empty for a landscape without one.
  static std::string MapNameKey(int map);

  void Start() override;
  void Update(float deltaTime) override;

 private:
  // Without a sequencer (the tutorial), the figures of the match are left out.
  void ShowTank(const BattleSequencer* sequencer, Tank& shown);
  void ShowHealthAndArmor(const Tank& shown);
  void ShowWeapon(const Tank& shown);
  void ShowInformation(const Tank& shown);
  void UpdateControls(const Tank& shown);
  void UpdateChat();
  void ShowWinner(const BattleSequencer& sequencer);
  void FindControls();

  engine::Handle<Tank> tank;
  bool tutorial = false;
  double periodicUpdate = 0;
  bool winnerShown = false;
};

}  // namespace battlefield
