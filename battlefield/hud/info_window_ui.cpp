/*
 * Shows a message or a question in place of the open panel, and leads on to another window once it
 * is answered. Each Open fills the fields that Close, Confirm and Cancel read later, and all three
 * of these go out through Leave, which also enables the online buttons again.
 */
#include "battlefield/hud/info_window_ui.h"

#include <utility>

namespace battlefield {

engine::GameObject* InfoWindowUI::HideActivePanel() {
  for (const auto& panel : panels) {
    engine::GameObject* open = panel.Get();
    if (open && open != &gameObject() && open->ActiveSelf()) {
      open->SetActive(false);
      return open;
    }
  }
  return nullptr;
}

void InfoWindowUI::Open(engine::GameObject* next, std::string message, bool success) {
  HideActivePanel();
  text = std::move(message);
  nextWindow = next;
  question_ = false;
  gameObject().SetActive(true);
  if (engine::AudioSource* sound = (success ? successSound : errorSound).Get()) sound->Play();
}

void InfoWindowUI::Open(engine::GameObject* confirm, engine::GameObject* cancel, std::string question,
                        std::function<void()> onConfirm) {
  engine::GameObject* hidden = HideActivePanel();
  // When nothing was hidden either, this stays null and the answer just closes the window.
  confirmWindow = confirm ? confirm : hidden;
  cancelWindow = cancel ? cancel : hidden;
  text = std::move(question);
  action = std::move(onConfirm);
  question_ = true;
  gameObject().SetActive(true);
  if (engine::AudioSource* sound = successSound ? successSound.Get() : errorSound.Get()) sound->Play();
  SetOnlineButtons(false);
}

void InfoWindowUI::Close() { Leave(nextWindow.Get()); }

void InfoWindowUI::Confirm() {
  // Taken first: the action may open this window again with a new question.
  std::function<void()> confirmed = std::exchange(action, nullptr);
  // Must come before the action: if the action opens this window again, leaving afterwards would
  // close the new question.
  Leave(confirmWindow.Get());
  if (confirmed) confirmed();
}

void InfoWindowUI::Cancel() {
  // Dropped without being run, so a later Confirm cannot set it off.
  action = nullptr;
  Leave(cancelWindow.Get());
}

void InfoWindowUI::Leave(engine::GameObject* next) {
  gameObject().SetActive(false);
  if (next) next->SetActive(true);
  SetOnlineButtons(true);
}

void InfoWindowUI::SetOnlineButtons(bool interactable) const {
  if (setOnlineButtonsInteractable) setOnlineButtonsInteractable(interactable);
}

}  // namespace battlefield
