// What is only seen and heard cannot change the match: the same seeded sandbox battle,
// played headless, on a dedicated server and in a window, leaves the same world, down to
// the next random draw.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "battlefield/sandbox/sandbox.h"
#include "battlefield/tank/tank.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/presentation/presentation.h"
#include "engine/random.h"
#include "engine/rigid_body.h"
#include "engine/scene_manager.h"
#include "engine/terrain_data.h"
#include "foundation/game_info.h"
#include "foundation/my_engine.h"
#include "foundation/scenes.h"

namespace game {
namespace {

// Each run starts the engine from this one seed, so a difference between two worlds must come from
// the mode and not from the dice.
constexpr std::uint64_t SEED = 7;
// Thirteen seconds: the tanks settle and the gunner lands two shells, with their effects,
// debris, sounds and craters.
constexpr int FRAMES = 780;

// Headless and Dedicated both set the engine's headless option. They differ in that Dedicated also
// turns presenting off, and Windowed leaves both on the presenting side.
enum class Mode { Headless, Dedicated, Windowed };

// The one place this test plays a dedicated server: a program that presents nothing.
void RunAsDedicatedServer(bool dedicated) { foundation::MyEngine::SetPresenting(!dedicated); }

// A snapshot held by value, so it can still be compared after the engine that produced it has shut
// down.
struct World {
  std::vector<engine::Vector3> tankPositions;
  std::vector<int> tankHealth;
  std::vector<float> heights;
  std::size_t rigidBodies = 0;
  int shotsFired = 0;
  std::uint64_t nextDraw = 0;
};

// Reads live objects, so the engine must still be running. Tanks are stored in the order the
// search finds them and compared index by index, so a changed order counts as a difference too.
World Take(const battlefield::Sandbox& sandbox) {
  World world;
  for (const battlefield::Tank* tank : engine::GameObject::FindObjectsOfType<battlefield::Tank>()) {
    world.tankPositions.push_back(tank->transform().Position());
    world.tankHealth.push_back(tank->Health());
  }
  world.heights = sandbox.world.terrain->Data()->Heights();
  world.rigidBodies = engine::GameObject::FindObjectsOfType<engine::RigidBody>().size();
  world.shotsFired = sandbox.shotsFired;
  // Drawing moves the generator on, so it comes last. A run that drew one number more or fewer
  // stands at another place in the sequence, even if everything visible agrees.
  world.nextDraw = engine::Random::Bits();
  return world;
}

class SameWorld : public ::testing::Test {
 protected:
  // Play cleans up after itself. This covers a run that ended early, hence the check that the
  // engine is still running. The window closes last because it outlives the runs.
  void TearDown() override {
    if (engine::Engine::IsRunning()) engine::Engine::Shutdown();
    foundation::Scenes::ClearBuilders();
    foundation::GameInfo::Reset();
    RunAsDedicatedServer(false);
    if (presentation_.GetWindow().IsOpen()) presentation_.Close();
  }

  // Null when no window can be opened here.
  engine::Presentation* Window() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return nullptr;
    engine::PresentationOptions options;
    options.window.width = 320;
    options.window.height = 180;
    options.window.resizable = false;
    options.audio = false;
    return presentation_.Open(options) ? &presentation_ : nullptr;
  }

  // One whole engine life, from start to shutdown, so the next mode inherits nothing from this
  // one.
  static World Play(Mode mode, engine::Presentation* window = nullptr) {
    engine::EngineOptions options = engine::EngineOptions::Simulated(SEED);
    options.headless = mode != Mode::Windowed;
    // Set before the engine starts, so that loading the scene already happens in the right mode.
    RunAsDedicatedServer(mode == Mode::Dedicated);
    engine::Engine::Start(options);
    foundation::Scenes::ClearBuilders();
    battlefield::Sandbox::Install();
    foundation::Scenes::Register();
    engine::SceneManager::LoadScene(foundation::Scenes::BATTLEFIELD);
    for (int frame = 0; frame < FRAMES; ++frame) {
      engine::Engine::Tick();
      // Drawn after every tick, so anything drawing changes would carry into the following ticks
      // and reach the snapshot.
      if (window) window->Draw();
    }
    auto* sandbox = engine::GameObject::FindObjectOfType<battlefield::Sandbox>();
    // Without a sandbox the world is empty with no shots fired, which fails the test's first
    // assertion.
    World world = sandbox ? Take(*sandbox) : World{};
    engine::Engine::Shutdown();
    foundation::Scenes::ClearBuilders();
    foundation::GameInfo::Reset();
    RunAsDedicatedServer(false);
    return world;
  }

  static void ExpectSame(const World& expected, const World& actual) {
    EXPECT_EQ(actual.tankPositions, expected.tankPositions);
    EXPECT_EQ(actual.tankHealth, expected.tankHealth);
    // Compared as a bool so that a failure prints the short message and not the height values.
    EXPECT_TRUE(actual.heights == expected.heights) << "the craters differ";
    EXPECT_EQ(actual.rigidBodies, expected.rigidBodies);
    EXPECT_EQ(actual.shotsFired, expected.shotsFired);
    EXPECT_EQ(actual.nextDraw, expected.nextDraw);
  }

  engine::Presentation presentation_;
};

TEST_F(SameWorld, HeadlessDedicatedAndWindowedRunsAgree) {
  World headless = Play(Mode::Headless);
  // Guards against agreement over nothing: two worlds without shots or tanks would also be equal.
  ASSERT_GE(headless.shotsFired, 2);
  ASSERT_GE(headless.tankPositions.size(), 2u);
  {
    SCOPED_TRACE("dedicated server");
    ExpectSame(headless, Play(Mode::Dedicated));
  }
  engine::Presentation* window = Window();
  // The dedicated comparison has already run by now, so it counts even where no window opens.
  if (!window) GTEST_SKIP() << "no window here: the windowed run is left out";
  SCOPED_TRACE("windowed");
  ExpectSame(headless, Play(Mode::Windowed, window));
}

}  // namespace
}  // namespace game
