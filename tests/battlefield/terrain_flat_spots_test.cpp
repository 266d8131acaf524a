/*
 * Checks how flat spots are thinned and how each cell finds its lowest and highest reference spot.
 * Hand-written tables pin the edge cases, while random lists compare the faster routines with
 * plain walks: ReduceLocalMax against ReduceLiterally, and FlatSpotSearch against GetLocalMinMax.
 * List order matters throughout, because it decides which spot survives and which one wins a tie,
 * so both sides of a comparison get the same list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "battlefield/terrain/flat_spot_search.h"
#include "battlefield/terrain/terrain_builder.h"

namespace battlefield {
namespace {

using LocalMax = TerrainBuilder::LocalMax;
using Spots = std::vector<LocalMax>;

// The thinning walked literally: erase and shift, as the list was always thinned.
void ReduceLiterally(Spots& list) {
  // Walks from the end, so a later spot removes earlier ones. Erasing at q moves the spot at p
  // down by one, and --p keeps the index on it; otherwise the next comparison would use a
  // different spot.
  for (int p = static_cast<int>(list.size()) - 1; p >= 0; --p) {
    for (int q = p - 1; q >= 0; --q) {
      double distance = std::sqrt(std::pow(list[p].x - list[q].x, 2) + std::pow(list[p].y - list[q].y, 2));
      if (distance < 75 && std::fabs(list[p].height - list[q].height) < 5) {
        list.erase(list.begin() + q);
        --p;
      }
    }
  }
}

Spots RandomSpots(std::mt19937& generator, int count, int span, float heightSpread) {
  std::uniform_int_distribution<int> cell(0, span - 1);
  std::uniform_real_distribution<float> height(50.0f, 50.0f + heightSpread);
  Spots spots;
  // Braced initialisers are evaluated left to right, so the draws come in a fixed order: x, y,
  // then height.
  for (int i = 0; i < count; ++i) spots.push_back({cell(generator), cell(generator), height(generator)});
  return spots;
}

struct ReduceCase {
  const char* what;
  Spots list;
  Spots expected;
};

TEST(TerrainReduceLocalMax, MergesNearSpotsOfSimilarHeightKeepingTheLater) {
  // The diagonal is √(52² + 53²) ≈ 74.2, just under 75. In the row of three, 140 removes 70 first,
  // so 70 can no longer remove 0, and 0 stays because it is 140 away from the survivor.
  const ReduceCase cases[] = {
      {"74 cells, 4.9 units: the earlier goes", {{0, 0, 50}, {74, 0, 54.9f}}, {{74, 0, 54.9f}}},
      {"74 cells, 5 units: both stay", {{0, 0, 50}, {74, 0, 55}}, {{0, 0, 50}, {74, 0, 55}}},
      {"75 cells: both stay", {{0, 0, 50}, {75, 0, 50}}, {{0, 0, 50}, {75, 0, 50}}},
      {"diagonal under 75", {{0, 0, 50}, {52, 53, 50}}, {{52, 53, 50}}},
      {"a removed spot removes nothing",
       {{0, 0, 50}, {70, 0, 50}, {140, 0, 50}},
       {{0, 0, 50}, {140, 0, 50}}},
      {"height chain: each merges only with its neighbour",
       {{0, 0, 50}, {1, 0, 54}, {2, 0, 58}},
       {{0, 0, 50}, {2, 0, 58}}},
      {"empty", {}, {}},
  };
  for (const auto& test : cases) {
    Spots list = test.list;
    TerrainBuilder::ReduceLocalMax(list);
    EXPECT_EQ(list, test.expected) << test.what;
  }
}

TEST(TerrainReduceLocalMax, SameResultAsTheLiteralWalk) {
  std::mt19937 generator(7);
  for (int round = 0; round < 30; ++round) {
    // Narrow and wide height spreads, dense and sparse lists, negative cells too.
    Spots spots = RandomSpots(generator, 50 + round * 60, round % 2 ? 512 : 200, round % 3 ? 12.0f : 40.0f);
    // Every fifth round moves x down by 300, which puts a span of 200 wholly at -300 to -101.
    if (round % 5 == 0)
      for (auto& spot : spots) spot.x -= 300;
    Spots expected = spots;
    ReduceLiterally(expected);
    TerrainBuilder::ReduceLocalMax(spots);
    ASSERT_EQ(spots, expected) << "round " << round;
  }
}

struct MinMaxCase {
  const char* what;
  Spots list;
  LocalMax lowest, highest;
};

TEST(TerrainGetLocalMinMax, FindsReferencesDoublingTheRadius) {
  // All rows search from cell (0, 0). In the rising row, radius 20 sees only height 1 and radius
  // 40 sees 1 then 2; each raises the highest, so no lowest exists yet. Radius 80 adds 0.5 as the
  // lowest and stops before the spot at 150.
  const MinMaxCase cases[] = {
      {"both within 20", {{10, 0, 7}, {0, 10, 3}, {90, 0, 1}}, {0, 10, 3}, {10, 0, 7}},
      {"one within 20: doubles to 40", {{5, 0, 7}, {0, 35, 3}, {0, 75, 1}}, {0, 35, 3}, {5, 0, 7}},
      {"rising order up to 40: doubles to 80",
       {{0, 5, 1}, {0, 30, 2}, {0, 60, 0.5f}, {0, 150, 0.1f}},
       {0, 60, 0.5f},
       {0, 30, 2}},
      {"equal heights: the second is the lowest", {{1, 0, 4}, {2, 0, 4}}, {2, 0, 4}, {1, 0, 4}},
      {"a tie replaces neither", {{1, 0, 9}, {2, 0, 9}, {3, 0, 4}, {4, 0, 4}}, {3, 0, 4}, {1, 0, 9}},
      {"only rising spots: the highest serves as both", {{1, 0, 1}, {300, 300, 2}}, {300, 300, 2}, {300, 300, 2}},
      {"one spot", {{400, 9, 6}}, {400, 9, 6}, {400, 9, 6}},
      {"no spot: the cell at height 0", {}, {0, 0, 0}, {0, 0, 0}},
  };
  for (const auto& test : cases) {
    auto [lowest, highest] = TerrainBuilder::GetLocalMinMax(test.list, 0, 0, 20);
    EXPECT_EQ(lowest, test.lowest) << test.what;
    EXPECT_EQ(highest, test.highest) << test.what;
  }
}

TEST(TerrainGetLocalMinMax, ColumnSearchAgreesOnEveryCell) {
  std::mt19937 generator(11);
  for (int round = 0; round < 8; ++round) {
    // Round 0 gives an empty list, which covers the search without spots.
    Spots spots = RandomSpots(generator, round * 12, 128, 20.0f);
    // Stable, so spots in the same column keep their drawn order, which settles ties in height.
    std::stable_sort(spots.begin(), spots.end(), [](const LocalMax& a, const LocalMax& b) { return a.x < b.x; });
    FlatSpotSearch search(spots, 20, 128);
    // Every row of some columns, and rows with gaps in others.
    for (int x = 0; x < 128; x += 5) {
      // Must come before the LocalMinMax calls, which pass only the row.
      search.BeginColumn(x);
      // Columns ending in 5 step by four rows, the others by one.
      for (int y = 0; y < 128; y += 1 + (x % 10 == 5 ? 3 : 0))
        ASSERT_EQ(search.LocalMinMax(y), TerrainBuilder::GetLocalMinMax(spots, x, y, 20))
            << "round " << round << " cell " << x << "," << y;
    }
  }
}

TEST(TerrainGetLocalMax, NearestFirstOnTies) {
  // (3, 4) and (4, 3) are both at distance 5, and the one earlier in the list wins.
  Spots spots{{10, 0, 1}, {0, 10, 2}, {3, 4, 3}, {4, 3, 4}};
  EXPECT_EQ(TerrainBuilder::GetLocalMax(spots, 0, 0), (LocalMax{3, 4, 3}));
}

}  // namespace
}  // namespace battlefield
