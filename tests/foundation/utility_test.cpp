/*
 * Checks Utility's static helpers for stepping values, number texts, placeholders, colours,
 * resource paths and email texts against fixed results. The tests share no state and can run in
 * any order. Those with a table of cases loop over it and stream the input into the failure
 * message, so that a failing row can be told from its neighbours.
 */
#include "foundation/utility.h"

#include <gtest/gtest.h>

#include "foundation/constants.h"

namespace foundation {
namespace {

TEST(UtilityTest, ApproximateValueStepsTowardTarget) {
  struct Case {
    float value, target, rate, expected;
  };
  // The first row would overshoot, 10 + 0.35 being past 10.2, so it lands on the target. The
  // second moves one full step to 10.1, the third steps downwards to 9.75, and the last is already
  // there and stays.
  for (Case c : {Case{10, 10.2f, 0.35f, 10.2f}, Case{10, 10.2f, 0.1f, 10.1f}, Case{10, 9, 0.25f, 9.75f},
                 Case{-3, -3, 0.5f, -3}}) {
    // ApproximateValue changes its second argument in place, so it gets a copy and the message can
    // still show the starting value.
    float value = c.value;
    Utility::ApproximateValue(c.target, value, c.rate);
    EXPECT_FLOAT_EQ(value, c.expected) << c.value << " -> " << c.target << " by " << c.rate;
  }
}

TEST(UtilityTest, NumberTextsTruncateTowardZero) {
  struct Case {
    float number;
    const char* oneDecimal;
    const char* twoDecimals;
    const char* money;
  };
  // Digits are cut, not rounded: 2.999 gives 2.9 and 2.99. A negative number that is cut to zero
  // loses its sign, so -0.06 reads 0.0 with one decimal but -0.06 with two. Whole numbers are
  // padded to two decimals, while 1234.5 keeps its single one.
  for (Case c : {
           Case{12.37f, "12.3", "12.37", "$ 12.37"},
           Case{5, "5.0", "5.00", "$ 5.00"},
           Case{-0.06f, "0.0", "-0.06", "$ -0.06"},
           Case{-0.006f, "0.0", "0.00", "$ 0.00"},
           Case{0, "0.0", "0.00", "$ 0.00"},
           Case{2.999f, "2.9", "2.99", "$ 2.99"},
           Case{1234, "1234.0", "1234.00", "$ 1234.00"},
           Case{1234.5f, "1234.5", "1234.5", "$ 1234.5"},
           // 1.15 is 1.1499999 in binary; the shown text must not lose a cent.
           Case{1.15f, "1.1", "1.15", "$ 1.15"},
           Case{-7.89f, "-7.8", "-7.89", "$ -7.89"},
           Case{1e-5f, "0.0", "0.00", "$ 0.00"},
       }) {
    EXPECT_EQ(Utility::RoundNumber(c.number), c.oneDecimal) << c.number;
    EXPECT_EQ(Utility::RoundNumber2(c.number), c.twoDecimals) << c.number;
    EXPECT_EQ(Utility::Money(c.number), c.money) << c.number;
  }
}

TEST(UtilityTest, GetBracketsInStringFindsPlaceholdersInOrder) {
  EXPECT_EQ(Utility::GetBracketsInString("a {x} b {y}"), (std::vector<std::string>{"x", "y"}));
  // Pairs that touch, with no text between them, are still separate placeholders.
  EXPECT_EQ(Utility::GetBracketsInString("Messages.DifferentVersion{0.1.0}{0.2.0}"),
            (std::vector<std::string>{"0.1.0", "0.2.0"}));
  // An empty pair counts and yields an empty string, while a brace that is never closed yields
  // nothing.
  EXPECT_EQ(Utility::GetBracketsInString("{} {unclosed"), (std::vector<std::string>{""}));
  EXPECT_TRUE(Utility::GetBracketsInString("none } here {").empty());
}

// The first half of the range blends the first colour into the second and the other half the
// second into the third. So 0.25 is midway from green to yellow, with red at 0.5, and 0.75 is
// midway from yellow to red, with green at 0.5.
TEST(UtilityTest, TripleColorLerpBlendsThroughTheMiddleColour) {
  engine::Color green{0, 1, 0, 1}, yellow{1, 1, 0, 1}, red{1, 0, 0, 1};
  EXPECT_EQ(Utility::TripleColorLerp(green, yellow, red, 0), green);
  EXPECT_EQ(Utility::TripleColorLerp(green, yellow, red, 0.5f), yellow);
  EXPECT_EQ(Utility::TripleColorLerp(green, yellow, red, 1), red);
  engine::Color quarter = Utility::TripleColorLerp(green, yellow, red, 0.25f);
  EXPECT_FLOAT_EQ(quarter.r, 0.5f);
  EXPECT_FLOAT_EQ(quarter.g, 1);
  engine::Color threeQuarters = Utility::TripleColorLerp(green, yellow, red, 0.75f);
  EXPECT_FLOAT_EQ(threeQuarters.r, 1);
  EXPECT_FLOAT_EQ(threeQuarters.g, 0.5f);
}

TEST(UtilityTest, NextAvailableColorSkipsUsedColoursAndWraps) {
  const auto& swatch = Constants::ColorSwatch;
  // Red is current; green, red and blue are taken: purple is next.
  EXPECT_EQ(Utility::NextAvailableColor({swatch[0], swatch[1], swatch[2]}, swatch[1]), swatch[3]);
  // From the last colour the walk wraps to the first free one at the start.
  EXPECT_EQ(Utility::NextAvailableColor({swatch[0]}, swatch[12]), swatch[1]);
  // The walk starts behind the current colour, so index 12, the last, leads to index 0 even when
  // no colour is taken.
  EXPECT_EQ(Utility::NextAvailableColor({}, swatch[12]), swatch[0]);
  // A colour from outside the palette starts again at its beginning.
  EXPECT_EQ(Utility::NextAvailableColor({swatch[0]}, engine::Color{0.3f, 0.3f, 0.3f, 1}), swatch[0]);
}

TEST(UtilityTest, ItemResourcePathByKind) {
  EXPECT_EQ(Utility::ItemResourcePath("Airstrike", Enums::ItemType::Weapon), "Projectiles/Airstrike");
  EXPECT_EQ(Utility::ItemResourcePath("Light Armor", Enums::ItemType::Armor), "Armor/Light Armor");
  EXPECT_EQ(Utility::ItemResourcePath("Repair Kit", Enums::ItemType::Utility), "Utility/Repair Kit");
  // A kind without a folder of its own gives the bare name.
  EXPECT_EQ(Utility::ItemResourcePath("Odd", static_cast<Enums::ItemType>(7)), "Odd");
}

// A true result says that the text contains an address, not that it is one. The part after the @
// needs a dot, which rules out player@localhost, and something must stand before the @.
TEST(UtilityTest, ValidateEmailMatchesAnywhereInTheText) {
  struct Case {
    const char* text;
    bool valid;
  };
  for (Case c : {Case{"player@example.com", true}, Case{"a@b.c.d", true}, Case{"mail me: x1@host.org!", true},
                 Case{"player@localhost", false}, Case{"@example.com", false}, Case{"player.example.com", false},
                 Case{"", false}}) {
    EXPECT_EQ(Utility::ValidateEmail(c.text), c.valid) << c.text;
  }
}

}  // namespace
}  // namespace foundation
