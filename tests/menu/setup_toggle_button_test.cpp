/*
 * Checks that a toggle button steps through its translated labels in a ring, keeps its option
 * within their number and copes with having none.
 */
#include "menu/toggle_button.h"

#include <gtest/gtest.h>

#include "tests/menu/setup_fixture.h"

namespace menu {
namespace {

class SetupToggleButtonTest : public SetupFixture {};

TEST_F(SetupToggleButtonTest, StepsThroughItsLabelsAndWraps) {
  ToggleButton toggle({"Phrases.Human", "Phrases.CPU"});
  EXPECT_EQ(toggle.childText, "Human");
  const char* expected[] = {"CPU", "Human", "CPU"};
  for (const char* label : expected) {
    toggle.Toggle();
    EXPECT_EQ(toggle.childText, label);
  }
  EXPECT_EQ(toggle.Option(), 1);
  // Options outside the two labels wrap round: -1 becomes 1, and 4 becomes 0.
  toggle.SetOption(-1);
  EXPECT_EQ(toggle.Option(), 1);
  EXPECT_EQ(toggle.childText, "CPU");
  toggle.SetOption(4);
  EXPECT_EQ(toggle.childText, "Human");

  ToggleButton empty;
  empty.Toggle();
  EXPECT_EQ(empty.Option(), 0);
  EXPECT_TRUE(empty.childText.empty());
}

}  // namespace
}  // namespace menu
