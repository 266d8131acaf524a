// The four shipped tank templates, and what a broken or unknown one does.
#include <gtest/gtest.h>

#include <string>

#include "battlefield/tank/tank.h"
#include "battlefield/tank/tank_models.h"
#include "engine/audio_source.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/rigid_body.h"
#include "foundation/constants.h"
#include "tank_fixture.h"

namespace battlefield {
namespace {

using TankTemplateFiles = TankFixture;

// Every entry of the model table has to give a complete tank, so a model added there is covered
// without changing the test.
TEST_F(TankTemplateFiles, EveryModelOfTheTankTableBuildsAWholeTank) {
  for (const foundation::TankModel& model : foundation::Constants::tankModels) {
    SCOPED_TRACE(model.Model());
    // Capturing starts before the spawn, because messages about a template appear while it is
    // being built.
    engine::LogCapture log;
    Tank& tank = Spawn(std::string(foundation::Constants::TANKS) + model.Model(), owner);
    // Any line above plain information fails, so a shipped template may not lean on defaults that
    // cause a warning.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    // These parts are asserted and not merely expected, since later steps read through some of
    // them.
    ASSERT_NE(tank.head, nullptr);
    ASSERT_NE(tank.cannon, nullptr);
    ASSERT_NE(tank.projectileStart, nullptr);
    ASSERT_NE(tank.barrelTip, nullptr);
    ASSERT_NE(tank.Body(), nullptr);
    ASSERT_NE(tank.Collider(), nullptr);
    EXPECT_NE(tank.tankIdle, nullptr);
    EXPECT_NE(tank.tankMove, nullptr);
    EXPECT_FALSE(tank.hitSound.empty());
    EXPECT_EQ(tank.currentHealth, tank.health);
    EXPECT_FLOAT_EQ(tank.gas, tank.gasoline);
    // Wheels, or a walker that probes the ground under its capsule.
    if (tank.wheelAxis.empty()) {
      EXPECT_NE(tank.GetComponent<engine::CapsuleCollider>(), nullptr);
      // A walker has no wheels to drive, and its head and cannon must both be moved by the
      // animator.
      EXPECT_TRUE(tank.headControlledByAnimator && tank.cannonControlledByAnimator);
    } else {
      for (const WheelAxis& axis : tank.wheelAxis) EXPECT_TRUE(axis.leftWheel && axis.rightWheel);
    }
    // Shots leave forward of the cannon pivot, in front of the tank.
    EXPECT_GT(engine::Vector3::Dot(tank.ProjectileDirection(), tank.transform().Forward()), 0.5f);
    // These effects and wrecks are named by path only, so a wrong name would otherwise show up
    // only when a tank fires or dies.
    for (const std::string& path : {tank.barrelFire, tank.tankDeathEffect, tank.deadTank, tank.deadTankEffect})
      EXPECT_NE(engine::Resources::Load(path), nullptr) << path;

    // Counts the painted parts, because a model without any tagged part would pass the colour
    // check without testing anything.
    int painted = 0;
    for (engine::MeshRenderer* renderer : tank.GetComponentsInChildren<engine::MeshRenderer>()) {
      if (!renderer->gameObject().CompareTag("PrimaryColor")) continue;
      EXPECT_EQ(renderer->material.color, owner->PlayerColor());
      ++painted;
    }
    EXPECT_GT(painted, 0);
    engine::Object::Destroy(&tank.gameObject());
  }
}

TEST_F(TankTemplateFiles, MissingFieldsKeepTheDefaultsAndWarnByTemplate) {
  // Only the model and health are given. Health must come from the template as 300, while
  // gasoline, maxAngle and turnSpeed keep their defaults of 200, 53 and 25.
  engine::Template sparse{"Tanks/Sparse", nlohmann::json::parse(R"({"components": [{"type": "Tank", "model": "T34",
      "health": 300}]})")};
  engine::LogCapture log;
  engine::GameObject* object = engine::Resources::Instantiate(sparse);
  ASSERT_NE(object, nullptr);
  Tank* tank = object->GetComponent<Tank>();
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->health, 300);
  EXPECT_FLOAT_EQ(tank->gasoline, 200);
  EXPECT_FLOAT_EQ(tank->maxAngle, 53);
  EXPECT_FLOAT_EQ(tank->turnSpeed, 25);
  // The warning must name the template and the missing field, so that whoever edits the file can
  // find the place.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Tanks/Sparse"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "gasoline"));
  EXPECT_FALSE(tank->wheelAxis.empty()) << "the model is still built";
}

// A model name that is not known gives a warning with that name and still a usable object; the box
// collider is the sign that a body was built.
TEST_F(TankTemplateFiles, UnknownModelFallsBackToTheBasicTank) {
  engine::Template odd{"Tanks/Odd", nlohmann::json::parse(R"({"components": [{"type": "Tank", "model": "Zeppelin"}]})")};
  engine::LogCapture log;
  engine::GameObject* object = engine::Resources::Instantiate(odd);
  ASSERT_NE(object, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Zeppelin"));
  EXPECT_NE(object->GetComponent<engine::BoxCollider>(), nullptr);
}

// Both an unknown name and a path that climbs out of its folder give null, and no half-built tank
// may stay in the scene.
TEST_F(TankTemplateFiles, UnknownPathIsAnErrorAndNoObject) {
  engine::LogCapture log;
  EXPECT_EQ(engine::Resources::Instantiate("Tanks/Nonexistent"), nullptr);
  EXPECT_EQ(engine::Resources::Instantiate("Tanks/../Config/deployment"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Tanks/Nonexistent"));
  EXPECT_TRUE(engine::GameObject::FindObjectsOfType<Tank>().empty());
}

}  // namespace
}  // namespace battlefield
