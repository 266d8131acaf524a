#pragma once
// A fresh headless engine per test: 1/60 s per Tick, seed 1.
#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Start(EngineOptions::Simulated()); }
  void TearDown() override { Engine::Shutdown(); }

  static void Frames(int count) {
    for (int i = 0; i < count; ++i) Engine::Tick();
  }
};

}  // namespace engine::testing
