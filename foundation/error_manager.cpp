/*
 * Copies the stored error message in Awake, then in Start passes it through Translator::Reason to
 * showError and drops the copy.
 */
#include "foundation/error_manager.h"

#include "foundation/game_info.h"
#include "foundation/translator.h"

namespace foundation {

void ErrorManager::Awake() {
  if (GameInfo::errorInfo) pendingMessage = GameInfo::errorInfo->ErrorMessage;
}

void ErrorManager::Start() {
  if (pendingMessage && showError) showError(Translator::Reason(*pendingMessage));
  pendingMessage.reset();
}

}  // namespace foundation
