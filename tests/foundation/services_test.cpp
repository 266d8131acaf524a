/*
 * Checks the shared services: the one-instance pattern, the queue that brings work to the main
 * loop, and the countdown label. The suites use one fixture that starts and stops a simulated
 * engine around every test. Work queued through the dispatcher runs when the engine ticks, so its
 * tests post, tick and then look at the results. Threads are joined before their results are read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/thread_pool.h"
#include "engine/time.h"
#include "foundation/dispatcher.h"
#include "foundation/singleton.h"
#include "foundation/timer_update.h"
#include "foundation/translator.h"
#include "foundation/utility.h"

namespace foundation {
namespace {

// Counts its constructions, so a test can tell a second instance from a second lookup. The count
// outlives the engine, so the tests set it to 0 first.
class Service : public Singleton<Service> {
 public:
  Service() { ++created; }
  static inline std::atomic<int> created = 0;
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Start(engine::EngineOptions::Simulated()); }
  void TearDown() override { engine::Engine::Shutdown(); }
};

using SingletonTest = EngineTest;

TEST_F(SingletonTest, ConcurrentFirstUseMakesOneInstance) {
  Service::created = 0;
  std::vector<Service*> seen(16, nullptr);
  // Holds the 16 threads back until all are created, so that their first calls to Instance meet as
  // closely as possible.
  std::atomic<bool> go = false;
  std::vector<std::thread> threads;
  for (std::size_t index = 0; index < seen.size(); ++index) {
    // The index is copied because the loop variable changes while threads run; each thread then
    // writes its own slot, which needs no lock.
    threads.emplace_back([&, index] {
      while (!go) std::this_thread::yield();
      seen[index] = Service::Instance();
    });
  }
  go = true;
  for (auto& thread : threads) thread.join();

  EXPECT_EQ(Service::created, 1);
  for (Service* instance : seen) EXPECT_EQ(instance, seen[0]);
  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(seen[0]->gameObject().name, "Service (Singleton)");
  EXPECT_TRUE(seen[0]->gameObject().KeptOnLoad());
}

TEST_F(SingletonTest, FindsAnInstanceAlreadyInTheScene) {
  Service::created = 0;
  Service& placed = engine::GameObject::Create("Placed")->AddComponent<Service>();
  EXPECT_EQ(Service::Instance(), &placed);
  EXPECT_EQ(Service::created, 1);
}

TEST_F(SingletonTest, DestroyedInstanceIsMadeAfreshButNotOnceQuitting) {
  Service::created = 0;
  engine::Object::Destroy(&Service::Instance()->gameObject());
  engine::Engine::Tick();
  EXPECT_NE(Service::Instance(), nullptr);
  EXPECT_EQ(Service::created, 2);

  engine::Engine::Shutdown();
  engine::LogCapture log;
  EXPECT_EQ(Service::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "[Singleton] Instance 'Service' already destroyed. Returning null."));
  // Quitting is not final: a restart lifts the refusal, and it also leaves a running engine for
  // TearDown to stop.
  engine::Engine::Start(engine::EngineOptions::Simulated());
  EXPECT_NE(Service::Instance(), nullptr) << "a new run of the engine gets a new instance";
}

using DispatcherTest = EngineTest;

TEST_F(DispatcherTest, ActionsRunNextFrameInOrderAndRequeuedOnesWaitAFrame) {
  Dispatcher::Initialize();
  std::vector<std::string> ran;
  Dispatcher::RunOnMainThread([&] {
    ran.push_back("first");
    // Queued during the run, this one waits for the next frame; an action that queues itself again
    // would otherwise keep the frame from ending.
    Dispatcher::RunOnMainThread([&] { ran.push_back("queued while running"); });
  });
  // The exception is logged and does not keep "second" from running.
  Dispatcher::RunOnMainThread([&] { throw std::runtime_error("broken"); });
  Dispatcher::RunOnMainThread([&] { ran.push_back("second"); });
  EXPECT_TRUE(ran.empty()) << "nothing runs on the submitting call";

  engine::LogCapture log;
  engine::Engine::Tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "broken"));
  engine::Engine::Tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "queued while running"}));
}

TEST_F(DispatcherTest, WorkFromPoolThreadsComesBackToTheMainLoop) {
  Dispatcher::Initialize();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> posted = 0;
  std::vector<int> results;
  bool allOnMain = true;
  for (int value = 0; value < 20; ++value) {
    Dispatcher::RunAsync(
        [&, mainThread](int state) {
          EXPECT_NE(std::this_thread::get_id(), mainThread);
          // The state is copied because the worker's function has returned by the time this runs.
          // allOnMain and results need no lock, as the posted actions run on the main loop.
          Dispatcher::RunOnMainThread([&, state, mainThread] {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            results.push_back(state);
          });
          ++posted;
        },
        value);
  }
  // With the pool finished, all 20 actions are queued, so one tick is enough to run them.
  engine::ThreadPool::Join();
  ASSERT_EQ(posted, 20);
  engine::Engine::Tick();
  EXPECT_EQ(results.size(), 20u);
  EXPECT_TRUE(allOnMain);
}

class FixedTranslator : public Translator {
 public:
  std::string Translate(std::string_view key) const override {
    return key == "Phrases.TimeLeft" ? "Time left" : std::string(key);
  }
  std::string CurrentLanguage() const override { return "English"; }
};

using TimerUpdateTest = EngineTest;

TEST_F(TimerUpdateTest, ShowsTranslatedLabelAndSecondsLeftNeverBelowZero) {
  Translator::SetCurrent(std::make_shared<FixedTranslator>());
  auto& timer = engine::GameObject::Create("Countdown")->AddComponent<TimerUpdate>();
  engine::Engine::Tick();
  EXPECT_EQ(timer.textHolder, "") << "no countdown yet";

  timer.SetMyTime(2.5);
  EXPECT_DOUBLE_EQ(timer.MyTime(), engine::Time::time + 2.5);
  engine::Engine::TickFor(1.0);
  EXPECT_EQ(timer.textHolder, "Time left\n" + Utility::RoundNumber(static_cast<float>(timer.time - engine::Time::time)));
  // About 1.5 seconds are left; matching just "1." leaves room for the length of a frame.
  EXPECT_EQ(timer.textHolder.rfind("Time left\n1.", 0), 0u) << timer.textHolder;
  engine::Engine::TickFor(3.0);
  EXPECT_EQ(timer.textHolder, "Time left\n0.0");
  Translator::SetCurrent(nullptr);
}

}  // namespace
}  // namespace foundation
