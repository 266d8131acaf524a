// The game camera: orbit and zoom by touch within their limits, each tank's own view, and
// the views of the shot, the exploding tank, the end and the start of a round.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battlefield/air/jet.h"
#include "battlefield/camera/game_camera.h"
#include "battlefield/controls/tank_controller.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/collider.h"
#include "engine/input.h"
#include "engine/rigid_body.h"
#include "engine/terrain_data.h"
#include "foundation/game_info.h"
#include "hud_sequencer_fixture.h"

namespace battlefield {
namespace {

using engine::Input;
using engine::Vector3;
using GameState = foundation::Enums::GameState;
using MobileControlMode = foundation::Enums::MobileControlMode;

// Steps the game frame by frame and reads back the camera's orbit, zoom and pivot position. Input
// comes either from fingers put on the screen or from the sequencer, whose state and current
// projectile choose what the camera shows, so a test changes those first and then lets frames
// pass. The fixture puts two tanks 40 m apart, gives them controllers and then creates the rig. A
// larger zoom value means a nearer view throughout.
class GameCameraTest : public SequencerFixture {
 protected:
  void SetUp() override {
    SequencerFixture::SetUp();
    first = &AddTank(owner, {0, 10, 0});
    second = &AddTank(other, {40, 10, 0});
    for (Tank* tank : {first, second}) tank->gameObject().AddComponent<TankController>();
    camera = &GameCamera::CreateRig();
  }

  // The finger rests for one frame before it moves, so the first step is measured from a known
  // point. Steps add up: dx 30 over 10 frames takes x from 600 to 900. It lifts where it stopped,
  // and one more frame lets the camera see that.
  void Drag(Vector3 from, float dx, float dy, int frames) {
    Input::FingerDown(1, {from.x, from.y});
    Frame();
    engine::Vector2 at{from.x, from.y};
    for (int i = 0; i < frames; ++i) {
      at = at + engine::Vector2{dx, dy};
      Input::FingerMove(1, at);
      Frame();
    }
    Input::FingerUp(1, at);
    Frame();
  }

  TankController& Controller(Tank& tank) { return *tank.GetComponent<TankController>(); }

  // A flat landscape 200 m square around the origin, 10 m high.
  const engine::TerrainData& AddLandscape() {
    // Heights are shares of the 50 m in size.y, so 0.2 puts the ground at 10 m. The local pointer
    // ends with the function, so the returned reference holds only while the terrain component
    // keeps its share of the data.
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(33);
    data->size = {200, 50, 200};
    data->position = {-100, 0, -100};
    data->SetHeights(0, 0, 33, 33, std::vector<float>(33 * 33, 0.2f));
    engine::GameObject::Create("Terrain")->AddComponent<BattlefieldTerrain>(data).Build();
    return *data;
  }

  Tank* first = nullptr;
  Tank* second = nullptr;
  GameCamera* camera = nullptr;
};

TEST_F(GameCameraTest, GesturesStayWithinPitchAndZoomLimits) {
  sequencer->Turn(0);
  Frame();
  float lowest = 1e9f, highest = -1e9f, nearest = -1e9f, farthest = 1e9f;
  auto record = [&] {
    lowest = std::min(lowest, camera->Orbit().x);
    highest = std::max(highest, camera->Orbit().x);
    nearest = std::max(nearest, camera->Zoom());
    farthest = std::min(farthest, camera->Zoom());
  };
  for (float dy : {-40.0f, 40.0f}) {
    Input::FingerDown(1, {600, 300});
    Frame();
    for (int i = 1; i <= 200; ++i) {
      Input::FingerMove(1, {600, 300 + dy * static_cast<float>(i)});
      Frame();
      record();
    }
    Input::FingerUp(1, {600, 300});
    Frames(60);
    record();
  }
  // Pinch both ways: fingers spreading apart, then squeezing together.
  for (float step : {30.0f, -30.0f}) {
    Input::FingerDown(1, {640, 360});
    Input::FingerDown(2, {1240, 360});
    Frame();
    // The gap starts at 600 pixels and ends at 1050 after spreading or 150 after squeezing, so the
    // fingers never cross and the direction of the pinch stays the same.
    for (int i = 1; i <= 15; ++i) {
      Input::FingerMove(2, {1240 + step * static_cast<float>(i), 360});
      Frame();
      record();
    }
    Input::FingerUp(1, {640, 360});
    Input::FingerUp(2, {700, 360});
    Frames(60);
    record();
  }
  // The one-sided checks catch an overshoot in a recorded frame, and the equalities below prove
  // that the limits were reached at all.
  EXPECT_GE(lowest, camera->minAngle);
  EXPECT_LE(highest, camera->maxAngle);
  EXPECT_FLOAT_EQ(lowest, camera->minAngle) << "a long drag reaches the limit";
  EXPECT_FLOAT_EQ(highest, camera->maxAngle);
  EXPECT_LE(nearest, GameCamera::MAX_ZOOM);
  EXPECT_GE(farthest, GameCamera::MIN_ZOOM);
  EXPECT_FLOAT_EQ(nearest, GameCamera::MAX_ZOOM);
  EXPECT_FLOAT_EQ(farthest, GameCamera::MIN_ZOOM);
}

TEST_F(GameCameraTest, DragsTurnTheViewOnlyInCameraModeAndBeyondOnePixel) {
  struct Case {
    MobileControlMode mode;
    float dx;
    bool turns;
  };
  // A step of exactly 1 pixel must not turn the view, so the threshold is exclusive. The last two
  // cases repeat the 30 pixel drag in modes that must leave the view alone.
  const Case cases[] = {
      {MobileControlMode::Camera, 30, true},
      {MobileControlMode::Camera, 1, false},
      {MobileControlMode::Camera, 0.5f, false},
      {MobileControlMode::Move, 30, false},
      {MobileControlMode::Aim, 30, false},
  };
  sequencer->Turn(0);
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)) + " dx " + std::to_string(c.dx));
    Controller(*first).SetMobileControlMode(c.mode);
    Frames(30);  // let earlier rates fade
    float yaw = camera->Orbit().y;
    Drag({600, 300, 0}, c.dx, 0, 10);
    Frames(10);
    if (c.turns) EXPECT_GT(camera->Orbit().y - yaw, 5.0f);
    else EXPECT_FLOAT_EQ(camera->Orbit().y, yaw);
  }
}

TEST_F(GameCameraTest, ReleasedDragCoastsToAStop) {
  sequencer->Turn(0);
  Frame();
  // The values are set by hand so that the decay can be read without a finger: one frame takes
  // 0.4, 0.1 and 0.05 off them.
  camera->y = 2;
  camera->xz = 1;
  camera->wheel = 0.12f;
  Frame();
  EXPECT_FLOAT_EQ(camera->y, 1.6f);
  EXPECT_FLOAT_EQ(camera->xz, 0.9f);
  EXPECT_FLOAT_EQ(camera->wheel, 0.07f);
  Frames(10);
  // The decay must stop at zero and not swing past it: 0.07 less 0.05 leaves 0.02, which is
  // smaller than another full step.
  EXPECT_FLOAT_EQ(camera->y, 0);
  EXPECT_FLOAT_EQ(camera->xz, 0);
  EXPECT_FLOAT_EQ(camera->wheel, 0);
}

TEST_F(GameCameraTest, EachTankGetsBackItsOwnView) {
  sequencer->Turn(0);
  Frames(2);
  Drag({600, 300, 0}, 40, -25, 8);
  Frames(60);
  Vector3 firstOrbit = camera->Orbit();
  float firstZoom = camera->Zoom();
  ASSERT_EQ(first->storeCameraRoll, firstOrbit);

  // The second tank has never had a turn: it takes the view as it is.
  sequencer->state = GameState::EndTurnDelay;
  Frames(5);
  sequencer->Turn(1);
  Frames(5);
  EXPECT_EQ(camera->Orbit(), firstOrbit);
  // The second tank's view has to move away from the first one's; otherwise the comparison after
  // the next change of turn would pass even if nothing were restored. The assert below makes sure
  // it did.
  camera->y = -3;
  camera->wheel = -0.5f;
  Frames(60);
  ASSERT_NE(camera->Orbit().y, firstOrbit.y);

  sequencer->state = GameState::EndTurnDelay;
  Frames(5);
  sequencer->Turn(0);
  // Two frames are all the restoring gets, so the stored orbit and zoom have to be put back at
  // once and not eased in.
  Frames(2);
  EXPECT_NEAR(camera->Orbit().x, firstOrbit.x, 1e-3f);
  EXPECT_NEAR(camera->Orbit().y, firstOrbit.y, 1e-3f);
  EXPECT_FLOAT_EQ(camera->Zoom(), firstZoom);
  // And the pivot goes to the tank whose turn it is.
  Frames(200);
  EXPECT_LT(Vector3::Distance(camera->transform().Position(), first->transform().Position()), 0.5f);
}

TEST_F(GameCameraTest, ExplosionViewBacksOffAndTheNextTurnReturnsTheZoom) {
  sequencer->Turn(0);
  Frames(5);
  float turnZoom = camera->Zoom();
  sequencer->state = GameState::WatchTankExplode;
  Frames(300);
  EXPECT_NEAR(camera->Zoom(), GameCamera::EXPLOSION_ZOOM, 0.05f);
  EXPECT_TRUE(camera->watchTankExplode);
  // The zoom of the turn is kept aside while the explosion is watched, since the camera's current
  // zoom is overwritten by that view.
  EXPECT_FLOAT_EQ(camera->storeCameraZ.z, turnZoom);

  sequencer->Turn(1);
  Frames(200);
  EXPECT_FALSE(camera->watchTankExplode);
  EXPECT_GE(camera->Zoom(), GameCamera::MIN_ZOOM);
  EXPECT_LE(camera->Zoom(), GameCamera::MAX_ZOOM);
}

TEST_F(GameCameraTest, FollowsTheShotInFlight) {
  engine::GameObject* shell = engine::GameObject::Create("Shell");
  shell->transform().SetPosition({12, 30, -7});
  auto& body = shell->AddComponent<engine::RigidBody>();
  body.isKinematic = true;
  shell->AddComponent<engine::SphereCollider>();
  sequencer->projectile = &shell->AddComponent<Projectile>();
  sequencer->state = GameState::FollowingProjectile;
  Frames(3);
  // Exact equality after three frames leaves no room for a pivot that trails behind the shell.
  EXPECT_EQ(camera->transform().Position(), (Vector3{12, 30, -7}));
  shell->transform().SetPosition({20, 25, -3});
  Frames(3);
  EXPECT_EQ(camera->transform().Position(), (Vector3{20, 25, -3}));
}

TEST_F(GameCameraTest, AirstrikeViewBacksOffOverTheBombsAndTheTurnTakesItBack) {
  sequencer->Turn(0);
  Frames(5);
  float turnZoom = camera->Zoom();
  engine::GameObject* plane = engine::GameObject::Create("Jet");
  plane->transform().SetPosition({60, 80, 60});
  engine::GameObject* bomb = engine::GameObject::Create("Bomb");
  bomb->transform().SetParent(&plane->transform(), false);
  bomb->AddComponent<engine::RigidBody>().isKinematic = true;
  bomb->AddComponent<engine::SphereCollider>();
  Projectile& shell = bomb->AddComponent<Projectile>();
  Jet& strike = plane->AddComponent<Jet>();
  strike.timeToDrop = 1000;  // the bombs stay aboard while the view is checked

  sequencer->state = GameState::WatchingJet;
  Frames(120);
  EXPECT_EQ(camera->jet.Get(), &strike);
  // Both vectors have length 1, so their dot product is the cosine of the angle between them;
  // above 0.99 the view is within about 8 degrees of the jet.
  Vector3 toJet = (plane->transform().Position() - camera->mainCamera->transform().Position()).Normalized();
  EXPECT_GT(Vector3::Dot(camera->mainCamera->transform().Forward(), toJet), 0.99f) << "the view turns to the jet";

  // The bomb is still aboard, but making it the current projectile takes the camera from looking
  // at the jet to the airstrike view with its locked pivot.
  sequencer->projectile = &shell;
  sequencer->state = GameState::FollowingProjectile;
  Frames(400);
  EXPECT_TRUE(camera->watchAirstrike);
  EXPECT_TRUE(camera->lockPosition);
  EXPECT_NEAR(camera->Zoom(), GameCamera::AIRSTRIKE_ZOOM, 0.1f);
  EXPECT_NEAR(camera->Orbit().x, GameCamera::AIRSTRIKE_PITCH, 1e-3f);
  EXPECT_LT(Vector3::Distance(camera->transform().Position(), camera->lockedPosition), 0.1f);
  EXPECT_FLOAT_EQ(camera->storeCameraZ.z, turnZoom);

  sequencer->projectile = nullptr;
  sequencer->Turn(1);
  Frames(200);
  EXPECT_FALSE(camera->watchAirstrike);
  EXPECT_FALSE(camera->lockPosition);
  // Whatever turning towards the jet left in the camera's own rotation must be gone, or it would
  // be added to the rig's orbit in later turns.
  EXPECT_EQ(camera->mainCamera->transform().localRotation, engine::Quaternion::Identity());
}

TEST_F(GameCameraTest, EndOfMatchCirclesTheSurvivor) {
  first->currentHealth = 0;
  sequencer->state = GameState::EndGame;
  Frame();
  float yaw = camera->Orbit().y;
  engine::Engine::TickFor(4);
  EXPECT_EQ(camera->lastTank.Get(), second);
  EXPECT_LT(Vector3::Distance(camera->transform().Position(), second->transform().Position()), 0.5f);
  // The yaw is compared without wrapping, so a reset at a full circle within the four seconds
  // would fail here.
  EXPECT_NEAR(camera->Orbit().y - yaw, 4 * GameCamera::END_GAME_TURN_RATE, 0.3f);
}

TEST_F(GameCameraTest, BeforeTheFirstTurnTheViewTurnsAndHoldsAboveTheAsteroid) {
  sequencer->map = GameCamera::ASTEROID_MAP;
  Frame();
  float yaw = camera->Orbit().y;
  engine::Engine::TickFor(2);
  EXPECT_NEAR(camera->Orbit().y - yaw, 2 * GameCamera::BEGIN_GAME_TURN_RATE, 0.3f);
  EXPECT_FLOAT_EQ(camera->transform().Position().y, GameCamera::ASTEROID_VIEW_HEIGHT);
}

TEST_F(GameCameraTest, BeforeTheFirstTurnTheViewOverlooksTheMiddleOfTheBattlefield) {
  AddLandscape();
  Frame();
  EXPECT_LT(Vector3::Distance(camera->transform().Position(), {0, 10, 0}), 0.01f);
  EXPECT_FLOAT_EQ(camera->Zoom(), GameCamera::OVERVIEW_ZOOM);
  // The first turn flies the view in to the tank: closer with every physics step, never a jump.
  sequencer->Turn(0);
  float previous = camera->Zoom();
  int framesToArrive = 0;
  // The loop ends on exact equality, so the flight has to land on MIN_ZOOM and not merely approach
  // it. The cap of 180 frames ends a flight that never arrives; framesToArrive is then 180 and
  // fails the upper bound of 120.
  for (int frame = 1; frame <= 180 && camera->Zoom() != GameCamera::MIN_ZOOM; ++frame) {
    Frame();
    float step = camera->Zoom() - previous;
    EXPECT_GE(step, 0) << "frame " << frame;
    EXPECT_LT(step, 15) << "frame " << frame;
    previous = camera->Zoom();
    framesToArrive = frame;
  }
  EXPECT_FLOAT_EQ(camera->Zoom(), GameCamera::MIN_ZOOM);
  EXPECT_GT(framesToArrive, 20);
  EXPECT_LT(framesToArrive, 120);
}

TEST_F(GameCameraTest, ViewStaysAboveTheGroundAndOverTheLandscape) {
  const engine::TerrainData& data = AddLandscape();
  auto expectOver = [&](const char* when) {
    Vector3 view = camera->mainCamera->transform().Position();
    // The landscape reaches 100 m from the origin on each side, and the view may hang over its
    // edge by a share of the full 200 m width.
    float margin = data.size.x * GameCamera::VIEW_MARGIN_SHARE;
    EXPECT_GE(view.y, data.GetHeight(view.x, view.z) + GameCamera::GROUND_CLEARANCE - 0.01f) << when;
    EXPECT_LE(std::fabs(view.x), 100 + margin + 0.01f) << when;
    EXPECT_LE(std::fabs(view.z), 100 + margin + 0.01f) << when;
    // Still looking at what it follows.
    Vector3 towards = (camera->transform().Position() - view).Normalized();
    EXPECT_GT(Vector3::Dot(towards, camera->mainCamera->transform().Forward()), 0.99f) << when;
  };
  engine::GameObject* shell = engine::GameObject::Create("Shell");
  shell->AddComponent<engine::RigidBody>().isKinematic = true;
  shell->AddComponent<engine::SphereCollider>();
  sequencer->projectile = &shell->AddComponent<Projectile>();
  sequencer->state = GameState::FollowingProjectile;
  // The lowest pitch brings the view nearest to the ground, which is the hardest case for the
  // clearance.
  camera->SetOrbit({GameCamera{}.minAngle, 30, 0});
  // The first shell is 30 m under the ground, the second 800 m past the edge in x and the third
  // 500 m past it in z, so the pivot must be lifted or pulled back onto the landscape.
  for (Vector3 at : {Vector3{5, -20, 5}, Vector3{900, 40, -30}, Vector3{-20, 12, -600}}) {
    shell->transform().SetPosition(at);
    Frames(3);
    Vector3 pivot = camera->transform().Position();
    EXPECT_GE(pivot.y, data.GetHeight(pivot.x, pivot.z) - 0.01f);
    EXPECT_LE(std::max(std::fabs(pivot.x), std::fabs(pivot.z)), 100.01f);
    expectOver("following a shell");
  }

  // The survivor circled from below the ground's level, as the winner screen once was.
  first->currentHealth = 0;
  sequencer->projectile = nullptr;
  sequencer->state = GameState::EndGame;
  for (int i = 0; i < 10; ++i) {
    engine::Engine::TickFor(1);
    expectOver("circling the survivor");
  }
}

TEST_F(GameCameraTest, WindIndicatorPointsAlongTheFlatWind) {
  // The flat part (3, -4) has length 5, which gives the direction (0.6, 0, -0.8). The upward 2
  // must be dropped before normalizing, or both values would come out smaller.
  sequencer->wind = {3, 2, -4};
  Frames(3);
  ASSERT_NE(camera->windPointer, nullptr);
  EXPECT_TRUE(camera->windPointer->gameObject().ActiveSelf());
  Vector3 pointing = camera->windPointer->Forward();
  EXPECT_NEAR(pointing.x, 0.6f, 1e-3f);
  EXPECT_NEAR(pointing.y, 0, 1e-3f);
  EXPECT_NEAR(pointing.z, -0.8f, 1e-3f);
  EXPECT_LT(camera->windPointer->localPosition.x, 0) << "placed on the left of the view";
}

TEST(GameCameraWindOff, IndicatorIsHidden) {
  engine::Engine::Start(engine::EngineOptions::Simulated());
  // The rule is static and outlives the engine, so it is switched on again at the end; otherwise
  // tests that run later in the same process would have no wind.
  foundation::GameInfo::gameRules.SetWind(false);
  GameCamera& camera = GameCamera::CreateRig();
  engine::Engine::Tick();
  EXPECT_FALSE(camera.windPointer->gameObject().ActiveSelf());
  foundation::GameInfo::gameRules.SetWind(true);
  engine::Engine::Shutdown();
}

}  // namespace
}  // namespace battlefield
