#pragma once
// The small message window of the menus and connection errors: a message with one button
// that leads on to a next window, or a question whose answer leads to a confirm or a
// cancel window. Opening it closes whichever of the menus' panels is open.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace battlefield {

class InfoWindowUI : public engine::Behaviour {
 public:
  // The menus' panels; at most one of them is open at a time.
  std::vector<engine::Handle<engine::GameObject>> panels;
  engine::Handle<engine::AudioSource> successSound;
  engine::Handle<engine::AudioSource> errorSound;
  // The online panel's buttons wait while a question is open; the online layer installs this.
  std::function<void(bool interactable)> setOnlineButtonsInteractable;

  std::string text;
  engine::Handle<engine::GameObject> nextWindow;
  engine::Handle<engine::GameObject> confirmWindow;
  engine::Handle<engine::GameObject> cancelWindow;
  std::function<void()> action;

  // A message; `success` picks the sound. Closing it opens `next` (if any).
  void Open(engine::GameObject* next, std::string message, bool success = false);
  // A question. A missing confirm or cancel window means going back to the panel it hid.
  void Open(engine::GameObject* confirm, engine::GameObject* cancel, std::string question, std::function<void()> onConfirm);
  void Close();
  void Confirm();
  void Cancel();

  bool IsOpen() const { return gameObject().ActiveSelf(); }
  bool IsQuestion() const { return question_; }

 private:
  // Closes the open panel other than this window and returns it, or null.
  engine::GameObject* HideActivePanel();
  void Leave(engine::GameObject* next);
  void SetOnlineButtons(bool interactable) const;

  bool question_ = false;
};

}  // namespace battlefield
