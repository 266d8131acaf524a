/*
 * Destroys the marker's object as soon as a collider enters whose root object carries a Tank,
 * ignoring other colliders.
 */
#include "tutorial/drive_in_marker.h"

#include "battlefield/tank/tank.h"
#include "engine/collider.h"
#include "engine/game_object.h"

namespace tutorial {

void DriveInMarker::OnTriggerEnter(engine::Collider& other) {
  if (other.transform().Root().gameObject().GetComponent<battlefield::Tank>()) engine::Object::Destroy(&gameObject());
}

}  // namespace tutorial
