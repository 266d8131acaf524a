#pragma once
// The options menu of a match: resume, the settings, and leaving the match. A local match
// stands still while it is open; a networked one goes on, since the others still play.
//
// The windowed game draws a pause button for it beside the battle display's turn timer (top
// centre): PAUSE_BUTTON_SIZE points square, PAUSE_BUTTON_TOP points from the top edge and
// PAUSE_BUTTON_LEFT points right of the screen's centre, on the display's 1280 x 720 layout.
// The display's corners (tank panel, tanks alive, touch controls) stay clear.
#include <string>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "foundation/match_session.h"
#include "foundation/null_session.h"
#include "foundation/scene_changer.h"
#include "menu/main_menu_config.h"

namespace menu {

class InGameOptions : public engine::Behaviour {
 public:
  enum class Page { Menu, Settings };

  static constexpr float PAUSE_BUTTON_SIZE = 68;
  static constexpr float PAUSE_BUTTON_TOP = 20;
  static constexpr float PAUSE_BUTTON_LEFT = 91;

  engine::Handle<MainMenuConfig> config;
  engine::Handle<foundation::SceneChanger> sceneChanger;
  // The match's session, from the scene's builder.
  const foundation::MatchSession* session = &foundation::NullSession::Local();
  engine::Handle<engine::AudioSource> click;
  // The leave button's label: the first press turns it into "are you sure?".
  std::string leaveLabel;

  // Whether the options menu is open.
  bool State() const { return open; }
  // The match stands still for the menu (local matches only).
  bool Paused() const { return paused; }
  Page CurrentPage() const { return page; }
  // Opens or closes the menu, pausing and resuming a local match.
  void Menu(bool open);
  void OpenSettings();
  // Back to the menu's first page; the settings are stored.
  void CloseSettings();
  // Two presses: then back to the main menu, the match ended.
  void LeaveMatch();
  bool Leaving() const { return leaving; }
  void PlayClick();

  void Start() override;
  // Escape (also a phone's back button) opens and closes the menu, and steps back from its
  // settings page to the menu page.
  void Update(float deltaTime) override;
  // A battlefield that goes while paused must not leave the next scene frozen.
  void OnDestroy() override;

 private:
  bool open = false;
  bool paused = false;
  bool leaving = false;
  Page page = Page::Menu;
};

}  // namespace menu
