/*
 * Finds the turn source by a fresh scene search on each call, so no pointer outlives its scene.
 */
#include "battlefield/controls/turn_source.h"

#include "engine/game_object.h"

namespace battlefield {

TurnSource* TurnSource::Find() { return engine::GameObject::FindObjectOfType<TurnSource>(); }

Tank* TurnSource::CurrentTankOr(Tank* fallback) {
  const TurnSource* turns = Find();
  // The fallback serves only when no source exists; a source without a current tank yields null.
  return turns ? turns->CurrentTank() : fallback;
}

}  // namespace battlefield
