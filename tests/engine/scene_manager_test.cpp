/*
 * Checks when SceneManager changes scenes and which objects survive. SetUp registers two scene
 * builders that each create one named object, so finding that name tells which scene was built. A
 * requested load takes effect while Frames runs, not inside the call.
 */
#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

class SceneManagerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::Register(0, [] { GameObject::Create("menu"); });
    SceneManager::Register(1, [] { GameObject::Create("battlefield"); });
  }
};

class Leaver : public Behaviour {
 public:
  explicit Leaver(bool& lateUpdateAfterRequest) : lateUpdateAfterRequest(lateUpdateAfterRequest) {}
  bool& lateUpdateAfterRequest;
  bool requested = false;
  void Update(float) override {
    // Asks once, in its first Update. LateUpdate then notes whether the rest of that frame still
    // ran on this object after the request.
    if (!requested) SceneManager::LoadScene(1);
    requested = true;
  }
  void LateUpdate(float) override { lateUpdateAfterRequest = requested; }
};

TEST_F(SceneManagerTest, LoadingDestroysAllButTheKeptObjectsAtTheEndOfTheFrame) {
  SceneManager::LoadScene(0);
  Frames(1);
  ASSERT_EQ(SceneManager::ActiveSceneIndex(), 0);
  // Service is marked only through its child: keeping part keeps the root above it, and with it
  // the whole tree.
  GameObject* service = GameObject::Create("service");
  GameObject* part = GameObject::Create("part");
  part->transform().SetParent(&service->transform());
  GameObject::DontDestroyOnLoad(part);  // keeps its root, and so itself
  // A handle turns false once its object is destroyed, where a raw pointer would dangle.
  Handle<GameObject> menu(GameObject::Find("menu"));
  bool lateUpdateAfterRequest = false;
  GameObject::Create("leaver")->AddComponent<Leaver>(lateUpdateAfterRequest);

  int loaded = -1;
  SceneManager::SceneLoaded().AddListener([&loaded](int index) { loaded = index; });
  Frames(1);
  EXPECT_TRUE(lateUpdateAfterRequest);
  EXPECT_FALSE(menu);
  EXPECT_EQ(GameObject::Find("leaver"), nullptr);
  EXPECT_NE(GameObject::Find("battlefield"), nullptr);
  EXPECT_EQ(GameObject::Find("service"), service);
  EXPECT_EQ(GameObject::Find("part"), part);
  EXPECT_EQ(loaded, 1);
  // The listener holds a reference to the local variable loaded, so it has to go before this test
  // returns.
  SceneManager::SceneLoaded().RemoveAllListeners();
}

TEST_F(SceneManagerTest, AsyncLoadWaitsForActivation) {
  auto operation = SceneManager::LoadSceneAsync(1);
  operation->allowSceneActivation = false;
  Frames(3);
  // While activation is held back, progress stops at 0.9 and the new scene's objects do not exist
  // yet.
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  EXPECT_FALSE(operation->isDone);
  EXPECT_EQ(GameObject::Find("battlefield"), nullptr);
  operation->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(operation->isDone);
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
  EXPECT_NE(GameObject::Find("battlefield"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreLoggedAndIgnored) {
  LogCapture log;
  SceneManager::LoadScene(7);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown scene 7"));
  // No scene was loaded before, so the index keeps its starting value of -1.
  EXPECT_EQ(SceneManager::ActiveSceneIndex(), -1);
}

}  // namespace
}  // namespace engine
