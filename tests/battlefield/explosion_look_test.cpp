// An explosion looks as big as its blast: shells that share an effect template still show
// their own blast radius.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battlefield/projectiles/ordnance_effects.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/resources.h"
#include "ordnance_fixture.h"

namespace battlefield {
namespace {

using ExplosionLook = OrdnanceFixture;

// The blast's light reaches four times its radius.
std::vector<float> FlashRadii() {
  // Holds one entry for each light alive, so comparing the result with a one-element list also
  // checks that exactly one explosion light is left. Dividing by 4 is exact in binary floating
  // point, which lets the caller compare with plain equality: a range of 18 gives 4.5.
  std::vector<float> radii;
  for (const engine::PointLight* light : engine::PointLight::All()) radii.push_back(light->range / 4);
  return radii;
}

TEST_F(ExplosionLook, EachShellsExplosionTakesItsOwnBlastRadius) {
  Ground();
  Bounds({0, 20, 0}, {60, 40, 60});
  struct {
    const char* shell;
    float hitRadius;
  } cases[] = {{"Projectiles/Stabilized Shell", 4.5f}, {"Projectiles/Airstrike Bomb", 6}, {"Projectiles/Explosive Shell", 5.5f}};
  for (const auto& c : cases) {
    // Lights from the previous shell would add entries to FlashRadii, so they go first, and the
    // tick lets their removal take effect before the next shot.
    for (engine::PointLight* light : engine::PointLight::All()) engine::Object::Destroy(&light->gameObject());
    engine::Engine::Tick();
    // The handle turns empty when the projectile is destroyed, which is how the loop below notices
    // the explosion. The limit of 200 frames makes a shell that never lands fail the test instead
    // of hanging it.
    engine::Handle<Projectile> shot(&Shot(c.shell, {0, GROUND_HEIGHT + 3, 0}));
    ASSERT_FLOAT_EQ(shot->hitRadius, c.hitRadius) << c.shell;
    for (int frame = 0; shot && frame < 200; ++frame) engine::Engine::Tick();
    ASSERT_FALSE(shot) << c.shell << " fell to the ground and exploded";
    EXPECT_EQ(FlashRadii(), std::vector<float>{c.hitRadius}) << c.shell;
  }
}

TEST_F(ExplosionLook, SizingAnEffectLeavesTheTemplateAndOtherEffectsAlone) {
  const engine::Template* explosion = engine::Resources::Load("Effects/Explosion");
  ASSERT_NE(explosion, nullptr);
  // The size asked for, 6, differs from the template's own 5.5, so a change that leaked into the
  // shared template would show.
  engine::Template sized = OrdnanceEffects::SizedTo(*explosion, 6);
  EXPECT_EQ(sized.data["components"][0]["radius"], 6);
  EXPECT_EQ(explosion->data["components"][0]["radius"], 5.5) << "the shared template keeps its size";
  EXPECT_EQ(OrdnanceEffects::SizedTo(*explosion, 0).data, explosion->data) << "no blast radius: the template's own";

  const engine::Template* smoke = engine::Resources::Load("Effects/Signal Smoke");
  ASSERT_NE(smoke, nullptr);
  // A template that is not sized by a blast comes back with its data unchanged, even when a radius
  // is given.
  EXPECT_EQ(OrdnanceEffects::SizedTo(*smoke, 6).data, smoke->data);

  // A component whose type is a number is passed over, not thrown at.
  engine::Template odd{"Effects/Odd", nlohmann::json::parse(R"({"components": [{"type": 5, "effect": 1},
      {"type": "OrdnanceEffect", "effect": "Explosion", "radius": 1}]})")};
  // The explosion sits after the odd component, so its radius going from 1 to 6 proves that the
  // walk carries on past the entry it cannot read.
  EXPECT_EQ(OrdnanceEffects::SizedTo(odd, 6).data["components"][1]["radius"], 6);
}

}  // namespace
}  // namespace battlefield
