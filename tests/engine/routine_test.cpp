/*
 * Runs coroutines through simulated frames and checks when they resume, how they nest and when
 * their frames are freed. StartRoutine runs a routine at once up to its first wait; after that it
 * moves on as the test calls Frames. The routines of Script note their progress in events, often
 * with the frame number, so a test can compare order and timing after the fact. Guards inside
 * Parent and Child show when those coroutine frames are destroyed.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine_fixture.h"

namespace engine {
namespace {

using testing::EngineTest;

// Sets a flag when destroyed, to see a routine's frame go.
struct Guard {
  // Keeps a reference, so the flag must outlive the coroutine frame that holds the guard.
  explicit Guard(bool& destroyed) : destroyed(destroyed) {}
  ~Guard() { destroyed = true; }
  bool& destroyed;
};

class Script : public Behaviour {
 public:
  std::vector<std::string> events;
  bool ready = false;

  Routine WaitSeconds(double seconds) {
    co_await Seconds(seconds);
    events.push_back("seconds at frame " + std::to_string(Time::frameCount));
  }
  Routine WaitUntilReady() {
    // The predicate reads the member through this when it is tested, so a later change to ready is
    // seen.
    co_await Until([this] { return ready; });
    events.push_back("ready at frame " + std::to_string(Time::frameCount));
  }
  Routine CountFrames(int count) {
    for (int i = 0; i < count; ++i) {
      // Noted before the wait, so the first entry appears during StartRoutine. A count of 3 gives
      // entries at frames 0, 1 and 2, and the routine ends in frame 3 after its last wait.
      events.push_back("frame " + std::to_string(Time::frameCount));
      co_await NextFrame();
    }
  }
  Routine Child(double seconds, bool& childFrameGone) {
    // Being a local of the coroutine, the guard is destroyed when the routine ends and also when
    // its suspended frame is freed early.
    Guard guard(childFrameGone);
    events.push_back("child begins");
    co_await Seconds(seconds);
    events.push_back("child ends");
  }
  Routine Parent(double seconds, bool& parentFrameGone, bool& childFrameGone) {
    Guard guard(parentFrameGone);
    events.push_back("parent begins");
    co_await Child(seconds, childFrameGone);
    events.push_back("parent resumes at frame " + std::to_string(Time::frameCount));
  }
  Routine Immediate() {
    events.push_back("immediate");
    // This statement makes the function a coroutine although it never waits. Without it, the body
    // would be a plain function that returns no Routine.
    co_return;
  }
  Routine AwaitsImmediate() {
    co_await Immediate();
    events.push_back("after immediate");
    co_await NextFrame();
    events.push_back("next frame");
  }
  Routine Throws() {
    // Waiting first makes the exception come out of a later frame's update instead of the
    // StartRoutine call.
    co_await NextFrame();
    throw std::runtime_error("broken shell");
  }
  Routine ThrowingChild() {
    co_await NextFrame();
    throw std::runtime_error("child broke");
  }
  Routine CatchesChild() {
    try {
      // An exception that leaves the child is rethrown at this co_await, so an ordinary try block
      // can handle it.
      co_await ThrowingChild();
    } catch (const std::runtime_error& error) {
      events.push_back(std::string("caught ") + error.what());
    }
  }
  Routine StopsItself() {
    co_await NextFrame();
    // The routine stops itself while its own code is running, so its frame cannot be freed on the
    // spot. It runs on to its next wait and is not resumed from there.
    StopAllRoutines();
    events.push_back("still running after stop");
    co_await NextFrame();
    events.push_back("never");
  }
  Routine PhysicsSteps(int& stepsSeen) {
    // Has no end of its own and runs until it is stopped along with its behaviour.
    for (;;) {
      co_await WaitForFixedUpdate();
      ++stepsSeen;
    }
  }
};

class RoutineTest : public EngineTest {
 protected:
  Script& MakeScript() { return GameObject::Create("script")->AddComponent<Script>(); }
};

TEST_F(RoutineTest, SecondsFollowScaledEngineTime) {
  struct Case {
    float timeScale;
    double seconds;
    int frame;  // first frame at which engine time reaches the deadline
  };
  // Frames last 1/60 s, and the deadline counts scaled time. At scale 2 one second passes in 30
  // frames; at scale 0.5 half a second takes 60. A wait of 0 still ends in frame 1, not within
  // StartRoutine.
  for (Case c : {Case{1, 1.0, 60}, Case{2, 1.0, 30}, Case{0.5f, 0.5, 60}, Case{1, 0, 1}}) {
    // Starting the engine anew sets the frame count back to 0, so the expected frame numbers hold
    // for each case.
    Engine::Start(EngineOptions::Simulated());
    Time::timeScale = c.timeScale;
    Script& script = MakeScript();
    script.StartRoutine(script.WaitSeconds(c.seconds));
    // Two frames beyond the deadline would reveal a second resume. The event holds the frame in
    // which it was noted, so running longer does not blur the timing.
    Frames(c.frame + 2);
    ASSERT_EQ(script.events.size(), 1u) << "time scale " << c.timeScale;
    EXPECT_EQ(script.events[0], "seconds at frame " + std::to_string(c.frame)) << "time scale " << c.timeScale;
  }
}

TEST_F(RoutineTest, UntilResumesInTheFirstFrameAfterThePredicateHolds) {
  Script& script = MakeScript();
  script.StartRoutine(script.WaitUntilReady());
  Frames(5);
  EXPECT_TRUE(script.events.empty());
  // Set between frames 5 and 6, so frame 6 is the first that can see it.
  script.ready = true;
  Frames(1);
  EXPECT_EQ(script.events, std::vector<std::string>{"ready at frame 6"});
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  Script& script = MakeScript();
  script.StartRoutine(script.CountFrames(3));
  EXPECT_EQ(script.events, std::vector<std::string>{"frame 0"});
  Frames(4);
  EXPECT_EQ(script.events, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToCompletionBeforeTheAwaitingOneGoesOn) {
  Script& script = MakeScript();
  bool parentGone = false, childGone = false;
  RoutineHandle handle = script.StartRoutine(script.Parent(0.5, parentGone, childGone));
  EXPECT_EQ(script.events, (std::vector<std::string>{"parent begins", "child begins"}));
  // Half a second is 30 frames, so after 29 the child is still waiting and nothing new is noted.
  Frames(29);
  EXPECT_EQ(script.events.size(), 2u);
  Frames(1);
  // The parent goes on in the same frame in which the child ends; finishing an awaited routine
  // costs no extra frame.
  EXPECT_EQ(script.events, (std::vector<std::string>{"parent begins", "child begins", "child ends",
                                                     "parent resumes at frame 30"}));
  EXPECT_TRUE(childGone);
  EXPECT_TRUE(parentGone);
  EXPECT_FALSE(script.IsRunning(handle));
}

TEST_F(RoutineTest, AwaitingAFinishedRoutineDoesNotLoseAFrame) {
  Script& script = MakeScript();
  script.StartRoutine(script.AwaitsImmediate());
  // Both entries exist before any frame has run: awaiting a routine that never waits continues
  // straight away.
  EXPECT_EQ(script.events, (std::vector<std::string>{"immediate", "after immediate"}));
  Frames(1);
  EXPECT_EQ(script.events.back(), "next frame");
}

TEST_F(RoutineTest, EndsWithItsBehaviourAndFreesEveryFrame) {
  Script& script = MakeScript();
  bool parentGone = false, childGone = false;
  // Ten seconds are 600 frames, so both routines are still suspended when the object goes.
  script.StartRoutine(script.Parent(10, parentGone, childGone));
  Frames(3);
  Object::Destroy(&script.gameObject());
  // Destroy is given one frame to take effect before the flags are read.
  Frames(1);
  EXPECT_TRUE(parentGone);
  EXPECT_TRUE(childGone);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  Script& script = MakeScript();
  bool parentGone = false, childGone = false;
  script.StartRoutine(script.Parent(10, parentGone, childGone));
  script.gameObject().SetActive(false);
  // No frame runs in between: deactivating frees the waiting parent and child within the SetActive
  // call.
  EXPECT_TRUE(parentGone);
  EXPECT_TRUE(childGone);
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
  LogCapture log;
  Script& script = MakeScript();
  script.StartRoutine(script.Throws());
  // Runs on the same script as the throwing routine, so reaching frame 2 shows that the failure in
  // frame 1 did not stop its neighbour.
  script.StartRoutine(script.CountFrames(3));
  Frames(3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken shell"));
  EXPECT_EQ(script.events.back(), "frame 2");
}

TEST_F(RoutineTest, AnExceptionFromAnAwaitedRoutineReachesTheAwaitingOne) {
  LogCapture log;
  Script& script = MakeScript();
  script.StartRoutine(script.CatchesChild());
  Frames(2);
  EXPECT_EQ(script.events, std::vector<std::string>{"caught child broke"});
  // A handled exception is no error, so nothing may reach the log.
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RoutineTest, ARoutineMayStopItselfWhileRunning) {
  Script& script = MakeScript();
  RoutineHandle handle = script.StartRoutine(script.StopsItself());
  Frames(3);
  EXPECT_EQ(script.events, std::vector<std::string>{"still running after stop"});
  EXPECT_FALSE(script.IsRunning(handle));
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesAfterEachPhysicsStep) {
  Script& script = MakeScript();
  int steps = 0;
  script.StartRoutine(script.PhysicsSteps(steps));
  Frames(60);  // one second: 50 steps of 0.02 s
  EXPECT_EQ(steps, 50);
}

}  // namespace
}  // namespace engine
