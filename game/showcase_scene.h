#pragma once
// A small battlefield made only of the renderer's own pieces: rolling terrain under a sky,
// tanks, a shell with its trail, an explosion, labels and a HUD panel. For judging the look
// and for checking the renderer on a new device (`zarkol --showcase`).

namespace game {

class ShowcaseScene {
 public:
  static void Build();
};

}  // namespace game
