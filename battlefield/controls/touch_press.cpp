/*
 * Follows a single finger by its id from touch-down to lift, reporting one event per call; other
 * fingers are ignored meanwhile. Update is meant to run once a frame.
 */
#include "battlefield/controls/touch_press.h"

#include "engine/time.h"

namespace battlefield {

bool TouchPress::GamePaused() { return engine::Time::timeScale <= 0; }

TouchPress::Event TouchPress::Update(engine::Rect area) {
  using Phase = engine::Touch::Phase;
  if (GamePaused()) {
    if (!fingerId_) return Event::None;
    fingerId_.reset();
    return Event::Dropped;
  }
  int count = engine::Input::TouchCount();
  if (fingerId_) {
    // A lifted finger and one missing from the list both end as Released, with position_ at the
    // last point seen.
    for (int i = 0; i < count; ++i) {
      engine::Touch touch = engine::Input::GetTouch(i);
      if (touch.fingerId != *fingerId_) continue;
      position_ = touch.position;
      if (touch.phase == Phase::Ended || touch.phase == Phase::Canceled) break;
      return Event::Held;
    }
    fingerId_.reset();
    return Event::Released;
  }
  for (int i = 0; i < count; ++i) {
    engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase != Phase::Began || !area.Contains(touch.position)) continue;
    fingerId_ = touch.fingerId;
    position_ = touch.position;
    return Event::Pressed;
  }
  return Event::None;
}

}  // namespace battlefield
