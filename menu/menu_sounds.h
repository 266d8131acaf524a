#pragma once
// The menu's sounds, synthesized at start-up: a calm looping theme and a button click.
#include <memory>

#include "engine/audio.h"

namespace menu {

// About ten seconds in A minor that loop without a seam.
std::shared_ptr<engine::AudioClip> MenuMusic();
// A short soft tick for buttons.
std::shared_ptr<engine::AudioClip> ClickSound();

}  // namespace menu
