#pragma once
// What the player sees during a match. The rig is three nested parts: this pivot, moved to
// the point of interest; the orbit part `cameraRoll`, whose local angles are the orbit
// (x pitch, y yaw); and the zoom part `cameraZ`, at local (0, 0, z) behind the pivot, which
// holds the view camera. The camera follows the tank whose turn it is and lets its human
// player orbit and zoom by touch, follows the shot, looks at the airstrike jet, backs off
// from an exploding tank, circles the survivor, and turns slowly before the first turn.
// Each tank keeps the orbit and zoom of its own turns, so every player finds the view as
// they left it.
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/terrain_data.h"
#include "engine/transform.h"
#include "foundation/enums.h"

namespace battlefield {

class BattleSequencer;
class BattlefieldTerrain;
class Jet;
class Tank;

class GameCamera : public engine::Behaviour {
 public:
  using GameState = foundation::Enums::GameState;

  static constexpr float MIN_ZOOM = -25;
  static constexpr float MAX_ZOOM = -10;
  // The airstrike view backs off this far.
  static constexpr float AIRSTRIKE_ZOOM = -50;
  // An exploding tank is watched from this far back, whatever the zoom was: the view eases
  // out (or in) to it.
  static constexpr float EXPLOSION_ZOOM = -35;
  static constexpr float AIRSTRIKE_PITCH = 20;
  // Degrees per second.
  static constexpr float END_GAME_TURN_RATE = 5;
  static constexpr float BEGIN_GAME_TURN_RATE = 7;
  // The asteroid landscape floats: the pre-game circling looks at it from this height.
  static constexpr int ASTEROID_MAP = 3;
  static constexpr float ASTEROID_VIEW_HEIGHT = 40;
  // Before the first turn the view circles over the middle of the battlefield from this far
  // back, taking in the landscape as the tanks drop onto it; the first turn flies it in.
  static constexpr float OVERVIEW_ZOOM = -150;
  // Local x of the wind indicator per unit of the screen's aspect ratio.
  static constexpr float WIND_POINTER_SPREAD = 3.55f;
  // Touch rates fade by these every frame (pitch, yaw, zoom).
  static constexpr float PITCH_DECAY = 0.1f;
  static constexpr float YAW_DECAY = 0.4f;
  static constexpr float ZOOM_DECAY = 0.05f;
  // Every approach moves this share of the remaining distance per physics step.
  static constexpr float APPROACH = 0.1f;
  // A flying zoom this close to its goal is there.
  static constexpr float ZOOM_SETTLED = 0.05f;
  // The view stays this far above the ground and over the landscape, wherever the orbit,
  // a shell or the survivor would take it.
  static constexpr float GROUND_CLEARANCE = 3;
  // How far beyond the landscape's edges the view may go, as a share of its width: enough
  // to take it all in from the overview, not so far that it looks into the void.
  static constexpr float VIEW_MARGIN_SHARE = 0.5f;

  float minAngle = -20;
  float maxAngle = 90;
  // Rates from touch input, per physics step: pitch, yaw and zoom.
  float xz = 0;
  float y = 0;
  float wheel = 0;
  engine::Transform* windPointer = nullptr;
  // The zoom before an explosion or airstrike view, restored afterwards.
  engine::Vector3 storeCameraZ;
  engine::Handle<Jet> jet;
  bool watchTankExplode = false;
  bool watchAirstrike = false;
  // Until the first physics step of a turn has run.
  bool firstFrame = true;
  // A tank's saved view is being restored (at the end of the frame).
  bool lerpingCamera = false;
  // The look-at point while the airstrike's bombs fall.
  bool lockPosition = false;
  engine::Vector3 lockedPosition;
  // The survivor, at the end of the match.
  engine::Handle<Tank> lastTank;
  // Start of a one-finger drag; (-1, -1) when none.
  engine::Vector2 touchOrigin{-1, -1};

  engine::Transform* cameraRoll = nullptr;
  engine::Transform* cameraZ = nullptr;
  engine::Handle<engine::Camera> mainCamera;

  // The whole rig with its view camera (tagged "MainCamera") and wind indicator.
  static GameCamera& CreateRig();
  // The rig's objects alone, for a camera of another kind to be added to the pivot returned.
  static engine::GameObject& CreateRigObjects();

  // The orbit: x pitch, y yaw (both -180..180), z 0.
  engine::Vector3 Orbit() const { return orbit_; }
  void SetOrbit(engine::Vector3 angles);
  float Zoom() const { return cameraZ ? cameraZ->localPosition.z : 0; }

  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;
  void FixedUpdate(float deltaTime) override;
  void LateUpdate(float deltaTime) override;

 protected:
  // A turn's touch input for the tank, then the rates' decay: once per frame.
  void ReadTurnInput(Tank* tank);
  // Follows the tank and applies the rates: once per physics step of its turn.
  void PlayerTurn(Tank* tank);
  void TurnViewTowards(engine::Vector3 point);
  void ApproachPivot(engine::Vector3 target);

 private:
  bool overlooked_ = false;
  // The view was last held back from the orbit's place (under the ground, beyond the edge).
  bool heldBack_ = false;
  engine::Handle<BattlefieldTerrain> ground_;
  void ReadTouches(Tank& tank);
  void FollowingProjectile(const BattleSequencer& sequencer);
  void WatchingJet();
  void WatchTankExplode();
  void EndGame(const BattleSequencer& sequencer, float deltaTime);
  void BeginGame(const BattleSequencer& sequencer, float deltaTime);
  // Puts the view over the middle of the battlefield, once there is one.
  void OverlookBattlefield();
  void PointWind(const BattleSequencer& sequencer);
  void KeepViewOverBattlefield();
  // The battlefield's landscape, once there is one.
  const engine::TerrainData* Landscape();
  void RestoreView(Tank& tank);
  void ApproachZoom(engine::Vector3 target);
  void TurnYaw(float degrees);

  engine::Vector3 orbit_;
  // The tank whose saved view goes in at the end of this frame.
  engine::Handle<Tank> restoreFrom_;
};

}  // namespace battlefield
