/*
 * Drives the battle view from the game state. Update turns touches into pitch, yaw and zoom rates;
 * FixedUpdate picks a movement by state and applies those rates during a turn; LateUpdate then
 * puts back a tank's saved view and holds the camera over the landscape. orbit_ is the master copy
 * of the angles, changed through SetOrbit, while the zoom lives in the local position of cameraZ.
 * The explosion and airstrike views share storeCameraZ, which the next turn eases back to.
 */
#include "battlefield/camera/game_camera.h"

#include <algorithm>
#include <cmath>

#include "battlefield/air/jet.h"
#include "battlefield/controls/tank_controller.h"
#include "battlefield/hud/battle_sequencer.h"
#include "battlefield/projectiles/projectile.h"
#include "battlefield/tank/tank.h"
#include "battlefield/terrain/battlefield_terrain.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/screen.h"
#include "foundation/game_info.h"
#include "foundation/utility.h"

namespace battlefield {
namespace {

using engine::Vector3;

// The same angle within -180..180.
float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

float Sign(float value) { return value < 0 ? -1.0f : 1.0f; }

void StepTowardsZero(float& value, float rate) { foundation::Utility::ApproximateValue(0, value, rate); }

// The point brought over the landscape's rectangle, widened by `margin` on every side, and
// at least `clearance` above its ground.
Vector3 Over(const engine::TerrainData& data, Vector3 point, float margin, float clearance) {
  point.x = engine::Clamp(point.x, data.position.x - margin, data.position.x + data.size.x + margin);
  point.z = engine::Clamp(point.z, data.position.z - margin, data.position.z + data.size.z + margin);
  // Height is read at the clamped x and z, so those come first. The point is raised but never
  // lowered: with ground at 5 and a clearance of 3, a point at 2 goes to 8 and one at 20 stays.
  point.y = std::max(point.y, data.position.y + data.GetHeight(point.x, point.z) + clearance);
  return point;
}

}  // namespace

void GameCamera::SetOrbit(Vector3 angles) {
  orbit_ = {Wrap(angles.x), Wrap(angles.y), 0};
  if (cameraRoll) cameraRoll->localRotation = engine::Quaternion::Euler(orbit_);
}

void GameCamera::Awake() {
  engine::Camera* view = GetComponentInChildren<engine::Camera>(true);
  if (!view) view = engine::Camera::Main();
  // Both parents are required, since zoom and orbit are applied to them; a view without them is
  // not taken, and the component switches itself off below.
  if (view && view->transform().Parent() && view->transform().Parent()->Parent()) {
    mainCamera = view;
    cameraZ = view->transform().Parent();
    cameraRoll = cameraZ->Parent();
  }
  if (!mainCamera) {
    engine::Log::Error("GameCamera needs a view camera under a zoom part and an orbit part");
    enabled = false;
    return;
  }
  if (!windPointer) windPointer = transform().FindDeep("Wind Pointer");
  // The angles set up in the rig become the starting orbit, so waking does not change the view's
  // pitch or yaw.
  Vector3 angles = cameraRoll->LocalEulerAngles();
  SetOrbit({angles.x, angles.y, 0});
}

void GameCamera::Start() {
  if (!windPointer) return;
  if (!foundation::GameInfo::gameRules.Wind()) {
    windPointer->gameObject().SetActive(false);
    return;
  }
  float aspect = engine::Screen::height > 0 ? static_cast<float>(engine::Screen::width) / engine::Screen::height : 1;
  // At 16:9 this is about -6.3; a wider screen moves the arrow further left.
  windPointer->localPosition.x = -aspect * WIND_POINTER_SPREAD;
}

void GameCamera::Update(float /*deltaTime*/) {
  BattleSequencer* sequencer = BattleSequencer::Find();
  if (!sequencer || sequencer->CurrentGameState() != GameState::PlayerTurn) return;
  ReadTurnInput(sequencer->CurrentTank());
}

void GameCamera::ReadTurnInput(Tank* tank) {
  if (tank) ReadTouches(*tank);
  StepTowardsZero(xz, PITCH_DECAY);
  StepTowardsZero(y, YAW_DECAY);
  StepTowardsZero(wheel, ZOOM_DECAY);
}

void GameCamera::ReadTouches(Tank& tank) {
  const TankController* controller = TankController::OfHuman(&tank);
  if (!controller || controller->GetMobileControlMode() != TankController::MobileControlMode::Camera) {
    touchOrigin = {-1, -1};
    return;
  }
  int count = engine::Input::TouchCount();
  if (count == 0) return;
  float sensitivity = foundation::GameInfo::gameConfig.sensitivity;
  if (count >= 2) {
    engine::Touch first = engine::Input::GetTouch(0), second = engine::Input::GetTouch(1);
    float before = ((first.position - first.deltaPosition) - (second.position - second.deltaPosition)).Magnitude();
    float now = (first.position - second.position).Magnitude();
    // Moving the fingers 10 pixels apart gives -10, hence +0.1 on the wheel, and a larger local z
    // lies nearer the pivot.
    float change = before - now;
    // Spreading the fingers zooms in.
    if (std::fabs(change) > 1) wheel += std::log10(std::fabs(change)) * Sign(change) * -0.1f;
    return;
  }
  engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::Touch::Phase::Began:
      // A finger on a button or the pad is not a drag of the view.
      touchOrigin = engine::Input::IsPointerOverUserInterface() ? engine::Vector2{-1, -1} : touch.position;
      break;
    case engine::Touch::Phase::Moved:
      if (touchOrigin.x >= 0) {
        float dx = touch.deltaPosition.x, dy = touch.deltaPosition.y;
        // The logarithm tames fast swipes: 8 pixels add 0.6 and 64 add 1.2, times the sensitivity.
        // Moves of one pixel or less are skipped, because their logarithm would be zero or
        // negative and could reverse the direction.
        if (std::fabs(dx) > 1) y += std::log2(std::fabs(dx)) * Sign(dx) * 0.2f * sensitivity;
        if (std::fabs(dy) > 1) xz += std::log10(std::fabs(dy)) * Sign(dy) * -0.2f * sensitivity;
      }
      break;
    case engine::Touch::Phase::Ended:
    case engine::Touch::Phase::Canceled:
      touchOrigin = {-1, -1};
      break;
    case engine::Touch::Phase::Stationary:
      break;
  }
}

void GameCamera::FixedUpdate(float deltaTime) {
  BattleSequencer* sequencer = BattleSequencer::Find();
  if (!sequencer) return;
  GameState state = sequencer->CurrentGameState();
  // Rearmed by every other state, so the first physics step of each turn sets up the view again.
  if (state != GameState::PlayerTurn) firstFrame = true;
  switch (state) {
    case GameState::PlayerTurn: PlayerTurn(sequencer->CurrentTank()); break;
    case GameState::FollowingProjectile: FollowingProjectile(*sequencer); break;
    case GameState::WatchingJet: WatchingJet(); break;
    case GameState::WatchTankExplode: WatchTankExplode(); break;
    case GameState::EndGame: EndGame(*sequencer, deltaTime); break;
    case GameState::BeginGame: BeginGame(*sequencer, deltaTime); break;
    case GameState::EndTurnDelay: break;
  }
  PointWind(*sequencer);
}

void GameCamera::PlayerTurn(Tank* tank) {
  if (tank) {
    if (watchTankExplode || watchAirstrike) {
      ApproachZoom(storeCameraZ);
      if (Vector3::Distance(cameraZ->localPosition, storeCameraZ) < 0.1f) watchTankExplode = watchAirstrike = false;
    }
    ApproachPivot(tank->transform().Position());
    if (firstFrame) {
      // A zero vector means no turn of this tank has saved a view yet.
      if (tank->storeCameraZ != Vector3::Zero()) RestoreView(*tank);
      mainCamera->transform().localRotation = engine::Quaternion::Identity();
      firstFrame = false;
      lockPosition = false;
      // The jet of an earlier shot may still be flying off; the next airstrike brings its own.
      jet = nullptr;
    }
  }
  // Until LateUpdate has put the saved view in, nothing below may run: it would overwrite the
  // tank's saved zoom and orbit with those of the previous view.
  if (lerpingCamera) return;
  SetOrbit({engine::Clamp(Wrap(orbit_.x + xz), minAngle, maxAngle), orbit_.y + y, 0});
  float zoom = cameraZ->localPosition.z;
  // Zoom is negative, so -25 is the far limit. From -150 with no wheel input the goal is -25: the
  // first step covers a tenth of the 125 units, to -137.5, and after about 75 steps the rest is
  // under 0.05 and is set directly.
  Vector3 wanted{0, 0, engine::Clamp(zoom + wheel, MIN_ZOOM, MAX_ZOOM)};
  // From the overview (or any view beyond the turn's limits) the view flies in over a
  // second instead of jumping there in one frame.
  if ((zoom < MIN_ZOOM || zoom > MAX_ZOOM) && std::fabs(wanted.z - zoom) > ZOOM_SETTLED) ApproachZoom(wanted);
  else cameraZ->localPosition = wanted;
  if (tank) {
    tank->storeCameraZ = cameraZ->localPosition;
    tank->storeCameraRoll = orbit_;
  }
}

void GameCamera::RestoreView(Tank& tank) {
  lerpingCamera = true;
  restoreFrom_ = &tank;
}

void GameCamera::LateUpdate(float /*deltaTime*/) {
  if (lerpingCamera) {
    if (Tank* tank = restoreFrom_.Get()) {
      SetOrbit(tank->storeCameraRoll);
      cameraZ->localPosition = tank->storeCameraZ;
    }
    // Cleared even when the tank is gone, or PlayerTurn would keep returning early.
    restoreFrom_ = nullptr;
    lerpingCamera = false;
  }
  KeepViewOverBattlefield();
}

void GameCamera::KeepViewOverBattlefield() {
  engine::Transform& view = mainCamera->transform();
  // Measured from the zoom part, which this method does not move, so a correction does not build
  // up from frame to frame.
  Vector3 free = cameraZ->Position();
  Vector3 kept = free;
  if (const engine::TerrainData* data = Landscape())
    kept = Over(*data, free, std::min(data->size.x, data->size.z) * VIEW_MARGIN_SHARE, GROUND_CLEARANCE);
  bool held = Vector3::Distance(free, kept) > 0.01f;
  view.SetPosition(kept);
  // Held back from where the orbit would put it, the view keeps the point of interest in
  // sight; once free again it looks along the orbit as before.
  if (held) view.SetRotation(engine::LookRotation(transform().Position() - kept));
  else if (heldBack_) view.localRotation = engine::Quaternion::Identity();
  // Remembered so the rotation is reset only in the frame of release; doing so every frame would
  // undo TurnViewTowards.
  heldBack_ = held;
}

void GameCamera::FollowingProjectile(const BattleSequencer& sequencer) {
  Projectile* projectile = sequencer.ActiveProjectile();
  if (Jet* strike = jet.Get(); strike && !strike->WeaponsExploded()) {
    if (!watchAirstrike) {
      // Taken once, before ApproachZoom changes it, or the stored zoom would drift to the
      // airstrike's.
      storeCameraZ = cameraZ->localPosition;
      watchAirstrike = true;
    }
    if (!projectile) return;
    if (!lockPosition) {
      lockPosition = true;
      // The first bomb seen fixes the spot, so the view does not jump between bombs as the active
      // projectile changes.
      lockedPosition = projectile->transform().Position();
    }
    TurnViewTowards(lockedPosition);
    ApproachZoom({0, 0, AIRSTRIKE_ZOOM});
    ApproachPivot(lockedPosition);
    float pitch = orbit_.x;
    foundation::Utility::ApproximateValue(AIRSTRIKE_PITCH, pitch, 0.2f);
    SetOrbit({pitch, orbit_.y, 0});
    return;
  }
  // The lock outlasts the bombs until the next turn's first step, so after an airstrike the pivot
  // stays put instead of following a projectile.
  if (lockPosition || !projectile) return;
  // A shell that leaves the landscape or digs into it is followed to the edge or the ground.
  const engine::TerrainData* data = Landscape();
  Vector3 at = projectile->transform().Position();
  transform().SetPosition(data ? Over(*data, at, 0, 0) : at);
}

const engine::TerrainData* GameCamera::Landscape() {
  // Searched again while there is none or the found one is gone; callers get a borrowed pointer
  // and ask anew each time.
  if (!ground_) ground_ = engine::GameObject::FindObjectOfType<BattlefieldTerrain>();
  const BattlefieldTerrain* ground = ground_.Get();
  return ground ? ground->Data().get() : nullptr;
}

void GameCamera::WatchingJet() {
  if (!jet) jet = engine::GameObject::FindObjectOfType<Jet>();
  if (Jet* strike = jet.Get()) TurnViewTowards(strike->transform().Position());
}

void GameCamera::WatchTankExplode() {
  if (!watchTankExplode) {
    storeCameraZ = cameraZ->localPosition;
    watchTankExplode = true;
  }
  ApproachZoom({0, 0, EXPLOSION_ZOOM});
}

void GameCamera::EndGame(const BattleSequencer& sequencer, float deltaTime) {
  // A living survivor is kept, so the view does not hop between tanks; with none alive the pivot
  // stays and only the yaw turns.
  if (!lastTank || lastTank->Dead()) {
    lastTank = nullptr;
    for (int i = 0; i < sequencer.TankCount(); ++i) {
      Tank* tank = sequencer.TankAt(i);
      if (tank && !tank->Dead()) {
        lastTank = tank;
        break;
      }
    }
  }
  if (Tank* survivor = lastTank.Get()) ApproachPivot(survivor->transform().Position());
  TurnYaw(END_GAME_TURN_RATE * deltaTime);
}

void GameCamera::BeginGame(const BattleSequencer& sequencer, float deltaTime) {
  if (!overlooked_) OverlookBattlefield();
  TurnYaw(BEGIN_GAME_TURN_RATE * deltaTime);
  if (sequencer.LoadedMap() == ASTEROID_MAP) {
    Vector3 position = transform().Position();
    transform().SetPosition({position.x, ASTEROID_VIEW_HEIGHT, position.z});
  }
}

void GameCamera::OverlookBattlefield() {
  const engine::TerrainData* landscape = Landscape();
  if (!landscape) return;
  // Set only once a landscape exists, so BeginGame keeps trying on each step until then.
  overlooked_ = true;
  const engine::TerrainData& data = *landscape;
  Vector3 middle = data.position + Vector3{data.size.x / 2, 0, data.size.z / 2};
  middle.y += data.GetHeight(middle.x, middle.z);
  transform().SetPosition(middle);
  cameraZ->localPosition.z = OVERVIEW_ZOOM;
}

void GameCamera::PointWind(const BattleSequencer& sequencer) {
  if (!windPointer || !foundation::GameInfo::gameRules.Wind()) return;
  Vector3 wind = sequencer.Wind();
  Vector3 flat{wind.x, 0, wind.z};
  // A nearly zero vector has no direction to look along, so in still air the arrow is not turned.
  if (flat.SqrMagnitude() > 1e-8f) windPointer->SetRotation(engine::LookRotation(flat));
}

void GameCamera::TurnViewTowards(Vector3 point) {
  engine::Transform& view = mainCamera->transform();
  engine::Quaternion target = engine::LookRotation(point - view.Position());
  // Only the view's own rotation turns here, not orbit_; the next turn's first step sets it back
  // to identity.
  view.SetRotation(engine::Quaternion::Slerp(view.Rotation(), target, APPROACH));
}

void GameCamera::ApproachPivot(Vector3 target) {
  Vector3 position = transform().Position();
  // Each step leaves 90% of the distance, so about 35% remains after 10 steps. The speed depends
  // on how often this is called, hence its use from FixedUpdate.
  transform().SetPosition(position + (target - position) * APPROACH);
}

void GameCamera::ApproachZoom(Vector3 target) {
  cameraZ->localPosition += (target - cameraZ->localPosition) * APPROACH;
}

void GameCamera::TurnYaw(float degrees) { SetOrbit({orbit_.x, orbit_.y + degrees, 0}); }

}  // namespace battlefield
