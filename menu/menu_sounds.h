#pragma once
// The menu's sounds: its looping theme and a button click.
#include <memory>

#include "engine/audio.h"

namespace menu {

// The "Music/Menu" theme: a calm A minor loop of about twenty seconds.
std::shared_ptr<engine::AudioClip> MenuMusic();
// A short soft tick for buttons.
std::shared_ptr<engine::AudioClip> ClickSound();

}  // namespace menu
