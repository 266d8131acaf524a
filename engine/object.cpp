#include "engine/object.h"

#include "engine/object_registry.h"
#include "engine/time.h"

namespace engine {

Object::Object() : self_(std::make_shared<Object*>(this)) {}

Object::~Object() { *self_ = nullptr; }

void Object::Destroy(Object* object, float delay) {
  if (!object) return;
  object->destroying_ = true;
  ObjectRegistry::Instance().ScheduleDestroy(*object, Time::time + (delay > 0 ? delay : 0));
}

}  // namespace engine
