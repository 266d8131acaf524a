/*
 * Pins down the life of objects and behaviours: when Awake, Start, Update and OnDestroy run, how
 * long a destroyed object lasts, and which objects lookups can see. Small behaviours write their
 * callbacks to one shared journal, and the tests compare its lines to prove the order. Time moves
 * only through Frames, at 1/60 s a frame, so frame numbers and delays are exact.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// One list for the whole process, which outlives the engine. Recorders destroyed at the end of a
// test still write to it, so it has to be emptied before the next test and not after the last one.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes each callback to the journal under its label, which keeps several recorders apart.
// Updates are also counted per instance, for tests that need a number and not an order.
class Recorder : public Behaviour {
 public:
  explicit Recorder(std::string label = "recorder") : label(std::move(label)) {}
  std::string label;
  int updates = 0;

  void Awake() override { Journal().push_back(label + " awake"); }
  void Start() override { Journal().push_back(label + " start at frame " + std::to_string(Time::frameCount)); }
  void Update(float) override {
    ++updates;
    Journal().push_back(label + " update");
  }
  void OnDestroy() override { Journal().push_back(label + " destroyed"); }
};

// Makes another object during its first update.
class Spawner : public Behaviour {
 public:
  void Update(float) override {
    // The pointer doubles as the guard, so later updates make no further objects.
    if (!spawned) spawned = &GameObject::Create("spawned")->AddComponent<Recorder>("spawned");
  }
  Recorder* spawned = nullptr;
};

class Thrower : public Behaviour {
 public:
  void Update(float) override { throw std::runtime_error("bad update"); }
};

class GameObjectTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Journal().clear();
  }
};

TEST_F(GameObjectTest, AwakeAtOnceStartBeforeTheFirstUpdateAndOnlyOnce) {
  GameObject::Create("tank")->AddComponent<Recorder>("tank");
  // Awake has run inside AddComponent, before any frame.
  EXPECT_EQ(Journal(), std::vector<std::string>{"tank awake"});
  Frames(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"tank awake", "tank start at frame 1", "tank update", "tank update"}));
}

TEST_F(GameObjectTest, AnObjectMadeDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  auto& spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
  Frames(1);
  ASSERT_NE(spawner.spawned, nullptr);
  // Made in the middle of frame 1, the object sits out the rest of that frame and must not be
  // updated in it.
  EXPECT_EQ(spawner.spawned->updates, 0);
  Frames(1);
  EXPECT_EQ(spawner.spawned->updates, 1);
  // Entry 0 is the Awake written during frame 1, so entry 1 shows that Start waited for frame 2.
  EXPECT_EQ(Journal()[1], "spawned start at frame 2");
}

TEST_F(GameObjectTest, InactiveObjectsWaitForAwakeAndGetNoUpdates) {
  GameObject* object = GameObject::Create("hidden");
  // Must come before AddComponent, which would otherwise call Awake at once.
  object->SetActive(false);
  auto& recorder = object->AddComponent<Recorder>("hidden");
  Frames(2);
  EXPECT_TRUE(Journal().empty());
  object->SetActive(true);
  // Activation itself calls the overdue Awake, with no frame in between.
  EXPECT_EQ(Journal(), std::vector<std::string>{"hidden awake"});
  Frames(1);
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(GameObjectTest, DisabledBehaviourIsNotUpdated) {
  auto& recorder = GameObject::Create("tank")->AddComponent<Recorder>();
  recorder.enabled = false;
  Frames(2);
  EXPECT_EQ(recorder.updates, 0);
  recorder.enabled = true;
  Frames(1);
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(GameObjectTest, DestroyWithDelayTakesEffectAtTheEndOfTheDueFrame) {
  GameObject* wreck = GameObject::Create("wreck");
  GameObject* turret = GameObject::Create("turret");
  // The turret is given no destruction of its own. It must go because its parent goes.
  turret->transform().SetParent(&wreck->transform());
  turret->AddComponent<Recorder>("turret");
  // Handles turn false when their object is gone, while the plain pointers would dangle after the
  // last frame.
  Handle<GameObject> wreckHandle(wreck), turretHandle(turret);

  Object::Destroy(wreck, 0.5f);
  // The object is marked at once, although half a second remains.
  EXPECT_TRUE(wreck->IsDestroying());
  Frames(29);  // 0.483 s
  EXPECT_TRUE(wreckHandle);
  Frames(1);  // 0.5 s
  EXPECT_FALSE(wreckHandle);
  EXPECT_FALSE(turretHandle);
  // Being reached through the parent must not run OnDestroy twice.
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "turret destroyed"), 1);
  EXPECT_EQ(GameObject::Find("turret"), nullptr);
}

TEST_F(GameObjectTest, DestroyedObjectStaysUsableUntilTheEndOfTheFrame) {
  class Destroyer : public Behaviour {
   public:
    GameObject* target = nullptr;
    bool foundAfterDestroy = false;
    void Update(float) override {
      Object::Destroy(target);
      // Asked within the same update, right after Destroy, as the object is gone once the frame
      // ends. The answer is kept in a field because the test can look only after that.
      foundAfterDestroy = GameObject::Find("target") == target;
    }
  };
  GameObject* target = GameObject::Create("target");
  auto& destroyer = GameObject::Create("destroyer")->AddComponent<Destroyer>();
  destroyer.target = target;
  Frames(1);
  EXPECT_TRUE(destroyer.foundAfterDestroy);
  EXPECT_EQ(GameObject::Find("target"), nullptr);
}

TEST_F(GameObjectTest, DestroyingAComponentLeavesItsObject) {
  GameObject* object = GameObject::Create("crate");
  auto& recorder = object->AddComponent<Recorder>("crate");
  // Passing the component rather than its object limits the destruction to the component.
  Object::Destroy(&recorder);
  Frames(1);
  EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(GameObject::Find("crate"), object);
  EXPECT_EQ(Journal().back(), "crate destroyed");
}

TEST_F(GameObjectTest, AThrowingBehaviourIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  GameObject::Create("broken")->AddComponent<Thrower>();
  auto& recorder = GameObject::Create("fine")->AddComponent<Recorder>();
  // Two frames show that the exception stops neither the other behaviour in the same frame nor the
  // frames after it.
  Frames(2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bad update"));
  EXPECT_EQ(recorder.updates, 2);
}

TEST_F(GameObjectTest, LookupsSkipInactiveObjectsUnlessAsked) {
  GameObject* tank = GameObject::Create("tank");
  tank->tag = "Player";
  GameObject* cannon = GameObject::Create("cannon");
  cannon->transform().SetParent(&tank->transform());
  auto& recorder = cannon->AddComponent<Recorder>();

  EXPECT_EQ(GameObject::Find("cannon"), cannon);
  EXPECT_EQ(GameObject::FindWithTag("Player"), tank);
  EXPECT_EQ(tank->GetComponentInChildren<Recorder>(), &recorder);
  EXPECT_EQ(cannon->GetComponentInParent<Recorder>(), &recorder);
  EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);

  // Only the parent is switched off. The cannon's own setting is unchanged, yet lookups must treat
  // it as inactive too.
  tank->SetActive(false);
  EXPECT_EQ(GameObject::Find("cannon"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(), nullptr);
  // Passing true includes inactive objects, so the recorder is found again.
  EXPECT_EQ(GameObject::FindObjectOfType<Recorder>(true), &recorder);
  EXPECT_EQ(tank->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(tank->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(GameObjectTest, ShutdownTellsEveryBehaviourBeforeAnythingIsDestroyed) {
  class Service : public Behaviour {
   public:
    void OnApplicationQuit() override {
      // Both answers are taken during the callback and stored as text, since the scene can no
      // longer be asked once Shutdown returns.
      Journal().push_back(std::string("quit, quitting ") + (Engine::IsQuitting() ? "yes" : "no") +
                          ", other alive " + (GameObject::Find("other") ? "yes" : "no"));
    }
  };
  GameObject::Create("service")->AddComponent<Service>();
  GameObject::Create("other")->AddComponent<Recorder>("other");
  Engine::Shutdown();
  // Entry 0 is the other object's Awake. The quit line comes next, ahead of the destruction that
  // ends the journal.
  EXPECT_EQ(Journal()[1], "quit, quitting yes, other alive yes");
  EXPECT_EQ(Journal().back(), "other destroyed");
  // Starts the engine again so that TearDown has one to shut down, and shows that the quitting
  // flag does not carry over.
  Engine::Start(EngineOptions::Simulated());
  EXPECT_FALSE(Engine::IsQuitting());
}

}  // namespace
}  // namespace engine
