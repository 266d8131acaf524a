#pragma once
// The battlefield as the things on it see it: the match session, the ground, the
// battlefield volume and the wind. Whoever builds the battlefield (the sequencer, the
// sandbox) hands it to the tanks it makes; a tank hands it to its shells and a shell to the
// jet it calls in. Something built outside a battlefield gets the empty one: local play,
// no ground, no volume, no wind.
#include "engine/collider.h"
#include "engine/math.h"
#include "engine/object.h"
#include "foundation/match_session.h"
#include "foundation/null_session.h"

namespace battlefield {

class BattlefieldTerrain;

struct World {
  foundation::MatchSession* session = &foundation::NullSession::Local();
  engine::Handle<BattlefieldTerrain> terrain;
  engine::Handle<engine::BoxCollider> bounds;
  // The round's wind, whether or not the rules let it act; world units per second squared.
  engine::Vector3 wind;

  foundation::MatchSession& Session() const { return *session; }
};

}  // namespace battlefield
