/*
 * Builds game objects from JSON templates in a temporary assets folder and checks the resulting
 * trees, the logged messages and the paths that are refused. SetUp points Resources at a folder of
 * the test's own and registers Turret, whose Awake records what was ready when it ran. Tests write
 * their files, call Resources, and compare the result with what LogCapture caught. TearDown points
 * Resources elsewhere before the folder is deleted.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/collider.h"
#include "engine/component_registry.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/rigid_body.h"
#include "engine_fixture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::EngineTest;

// Sees its settings and its object's children in Awake, as the game's components expect.
class Turret : public Behaviour {
 public:
  // Doubles as the fallback when a template has no usable speed, because the factory passes the
  // current value as the default.
  float speed = 1;
  std::string cannonName;
  bool cannonFoundInAwake = false;
  // Starts at a value no template here uses, so reading 2.5 later shows that Awake ran after the
  // settings were applied.
  float speedInAwake = 0;
  void Awake() override {
    speedInAwake = speed;
    cannonFoundInAwake = transform().FindDeep(cannonName) != nullptr;
  }
};

class ResourcesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The test's name keeps the folders of different tests in one run apart.
    folder = fs::temp_directory_path() / ("zarkol-assets-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left behind by an interrupted run with the same seed would mix old files into this
    // test.
    fs::remove_all(folder);
    fs::create_directories(folder / "assets" / "Items");
    Resources::SetAssetsFolder(folder / "assets");
    // The name matches the "type" field of a component in a template. The factory adds the
    // component first and fills its fields afterwards, so Awake must wait until the factory has
    // returned, or it would see the defaults.
    ComponentRegistry::Register("Turret", [](GameObject& object, const Settings& settings) -> Component* {
      auto& turret = object.AddComponent<Turret>();
      turret.speed = settings.Get("speed", turret.speed);
      // Unlike an optional field, a missing required one is logged as a warning before the
      // fallback is used, as the Items/Odd test checks.
      turret.cannonName = settings.Require<std::string>("cannon", "Cannon");
      return &turret;
    });
  }
  void TearDown() override {
    Resources::SetAssetsFolder(ZARKOL_ASSETS_DIR);
    fs::remove_all(folder);
    EngineTest::TearDown();
  }
  // Paths are relative to the temporary folder, not to its assets folder, so a test can also put a
  // file outside the assets.
  void Write(const std::string& relative, const std::string& text) {
    // Creates the parent folders first, since opening a stream for writing does not make them.
    fs::create_directories((folder / relative).parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Resources reads it.
    std::ofstream(folder / relative) << text;
  }
  fs::path folder;
};

TEST_F(ResourcesTest, InstantiateBuildsTheTreeBeforeAnyAwake) {
  Write("assets/Tanks/Basic Tank.json", R"({
    "name": "Basic Tank", "tag": "Tank", "position": [1, 2, 3],
    "components": [{"type": "RigidBody", "mass": 40}, {"type": "BoxCollider", "size": [2, 1, 3]},
                   {"type": "Turret", "speed": 2.5, "cannon": "Barrel"}],
    "children": [{"name": "Head", "position": [0, 1, 0], "children": [{"name": "Barrel"}]}]
  })");
  GameObject* tank = Resources::Instantiate("Tanks/Basic Tank", {10, 0, 0}, Quaternion::Identity());
  ASSERT_NE(tank, nullptr);
  EXPECT_EQ(tank->name, "Basic Tank");
  EXPECT_EQ(tank->tag, "Tank");
  // The position passed to Instantiate replaces the template's own [1, 2, 3].
  EXPECT_EQ(tank->transform().Position(), (Vector3{10, 0, 0}));
  EXPECT_EQ(tank->GetComponent<RigidBody>()->mass, 40);
  EXPECT_EQ(tank->GetComponent<BoxCollider>()->size, (Vector3{2, 1, 3}));
  // Barrel is a grandchild, so the whole nested tree has to exist before Turret looks for it in
  // Awake.
  ASSERT_NE(tank->transform().Find("Head/Barrel"), nullptr);
  auto* turret = tank->GetComponent<Turret>();
  EXPECT_EQ(turret->speedInAwake, 2.5f);
  EXPECT_TRUE(turret->cannonFoundInAwake);
}

TEST_F(ResourcesTest, MissingOrBrokenResourcesLogAndGiveNull) {
  // The text ends in the middle of an object, so the file is found but does not parse. That tells
  // the two error messages apart.
  Write("assets/Items/Broken.json", "{\"name\": ");
  LogCapture log;
  EXPECT_EQ(Resources::Load("Items/Nothing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource not found: Items/Nothing"));
  EXPECT_EQ(Resources::Instantiate("Items/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Resource is not valid JSON: Items/Broken"));
  EXPECT_EQ(Resources::ReadText("Items/Nothing", ".txt"), std::nullopt);

  // Asked for every frame, a failure is reported the first time only.
  log.Clear();
  // Both failures were reported above, before the log was cleared. Silence now shows they are
  // remembered per path, and that a failure first met through Instantiate also counts for Load.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(Resources::Load("Items/Nothing"), nullptr);
    EXPECT_EQ(Resources::Load("Items/Broken"), nullptr);
  }
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, AMissingAssetsFolderIsNamed) {
  LogCapture log;
  Resources::SetAssetsFolder(folder / "nowhere");
  // The null result does not matter here. The log has to name the folder, because a wrong folder
  // would otherwise look like one missing resource.
  Resources::Load("Items/Anything");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Assets folder not found: " + (folder / "nowhere").string()));
}

TEST(SettingsText, ANumberWhereATextBelongsReadsAsNoText) {
  // Text gives an empty string for a number, a list or a missing key, so callers need no type
  // check of their own.
  auto node = nlohmann::json::parse(R"({"type": 5, "effect": "Explosion", "list": ["a"]})");
  EXPECT_EQ(Settings::Text(node, "type"), "");
  EXPECT_EQ(Settings::Text(node, "effect"), "Explosion");
  EXPECT_EQ(Settings::Text(node, "list"), "");
  EXPECT_EQ(Settings::Text(node, "missing"), "");
  // An array has no keys, and looking one up with operator[] in a json array throws. Text has to
  // cope with a node that is no object at all.
  EXPECT_EQ(Settings::Text(nlohmann::json::array({1}), "type"), "");
}

TEST_F(ResourcesTest, BadFieldsWarnAndKeepTheirDefaults) {
  // Holds a number as name, a text inside the position, a text as speed, an unknown component type
  // and a component with no type. One bad field must not cost the rest of the template.
  Write("assets/Items/Odd.json", R"({"name": 7, "position": [1, "up", 3],
    "components": [{"type": "Turret", "speed": "fast"}, {"type": "Hovercraft"}, {"speed": 1}]})");
  LogCapture log;
  GameObject* odd = Resources::Instantiate("Items/Odd");
  ASSERT_NE(odd, nullptr);
  // With no usable name, the object takes the last part of the template's path.
  EXPECT_EQ(odd->name, "Odd");
  // One bad element drops the whole position: the result is zero, not (1, 0, 3).
  EXPECT_EQ(odd->transform().localPosition, Vector3::Zero());
  EXPECT_EQ(odd->GetComponent<Turret>()->speed, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Template Items/Odd: field speed has the wrong type (string); using 1.0"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Template Items/Odd has no field cannon"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown component type Hovercraft in template Items/Odd"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "a component without a type name was skipped"));
}

TEST_F(ResourcesTest, NestedTemplatesAreBuiltAndALoopStops) {
  Write("assets/Parts/Wheel.json", R"({"components": [{"type": "SphereCollider", "radius": 0.4}]})");
  // The child takes its components from Parts/Wheel, while the name and position given beside the
  // reference apply to this use of it.
  Write("assets/Parts/Cart.json", R"({"children": [{"template": "Parts/Wheel", "name": "Left", "position": [-1, 0, 0]}]})");
  // A template that contains itself would build children forever, so the depth of nesting has to
  // be limited.
  Write("assets/Parts/Loop.json", R"({"children": [{"template": "Parts/Loop"}]})");
  GameObject* cart = Resources::Instantiate("Parts/Cart");
  Transform* left = cart->transform().Find("Left");
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->localPosition, (Vector3{-1, 0, 0}));
  EXPECT_FLOAT_EQ(left->gameObject().GetComponent<SphereCollider>()->radius, 0.4f);

  LogCapture log;
  // Reaching the limit is logged, but the part of the tree built so far is still returned.
  EXPECT_NE(Resources::Instantiate("Parts/Loop"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "nests too deeply"));
}

TEST_F(ResourcesTest, LoadAllListsAFolderInPathOrder) {
  Write("assets/Items/Explosive Shell.json", "{}");
  Write("assets/Items/Armor/Light.json", "{}");
  Write("assets/Items/Airstrike.json", "{}");
  Write("assets/Items/notes.txt", "not a template");
  std::vector<std::string> paths;
  // The listing goes into subfolders, and a path comes back without its extension, in the form
  // Load accepts.
  for (const Template* resource : Resources::LoadAll("Items/")) paths.push_back(resource->path);
  // The files were written in another order, so the list has to be sorted. "Armor/Light" stands
  // between the other two because whole paths are compared.
  EXPECT_EQ(paths, (std::vector<std::string>{"Items/Airstrike", "Items/Armor/Light", "Items/Explosive Shell"}));
}

TEST_F(ResourcesTest, PathsFromOutsideCannotLeaveTheAssetsFolder) {
  // Lies beside the assets folder, so a path that climbed out would find a real file and the null
  // checks below would fail.
  Write("secret.json", R"({"name": "secret"})");
  // Some of these, such as "./Items" and "Items//A", would stay inside but are refused as well: a
  // path must be plain names joined by single slashes. The explicit length of 9 keeps the zero
  // character and the "b" after it, where a plain literal would end at "Items/A".
  for (const std::string& path : std::vector<std::string>{"../secret", "Items/../../secret", "/etc/passwd", "Items\\..\\..\\secret", "", "Items//A",
                           "./Items", "C:secret", std::string("Items/A\0b", 9), "Items/A\nb"}) {
    EXPECT_FALSE(Resources::IsSafePath(path)) << path;
    EXPECT_EQ(Resources::Load(path), nullptr) << path;
  }
  EXPECT_TRUE(Resources::IsSafePath("Projectiles/Basic Weapon"));

  // A link planted inside the folder still may not lead out of it.
  fs::create_directory_symlink(folder, folder / "assets" / "Items" / "Outside");
  // Nothing in the text of this path gives the link away, so IsSafePath accepts it. ResolveInside
  // has to find where the path really leads, which here is the existing secret.json above the
  // assets folder.
  ASSERT_TRUE(Resources::IsSafePath("Items/Outside/secret"));
  EXPECT_EQ(Resources::ResolveInside(folder / "assets", "Items/Outside/secret", ".json"), std::nullopt);
  EXPECT_EQ(Resources::Load("Items/Outside/secret"), nullptr);
}

}  // namespace
}  // namespace engine
