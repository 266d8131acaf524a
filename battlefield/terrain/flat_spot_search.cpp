/*
 * Finds a low and a high spot near a grid cell, doubling the search radius until a scan yields
 * both or has counted every spot. BeginColumn prepares the radii, called levels, for one column,
 * and LocalMinMax then answers row by row. Rows should rise, because each level walks forward
 * through a sorted list of the rows where its set of spots changes. Between such rows the previous
 * answer is reused.
 */
#include "battlefield/terrain/flat_spot_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace battlefield {

// The order of visits matters, because a spot that becomes the highest is not tried as the lowest.
// Heights 8 then 5 give both, while 5 then 8 leave no lowest. A second spot as high as the first
// does count as the lowest.
void LocalMinMaxScan::Visit(const TerrainBuilder::LocalMax& spot) {
  ++counted_;
  if (!hasHighest_ || spot.height > highest_.height) {
    highest_ = spot;
    hasHighest_ = true;
  } else if (!hasLowest_ || spot.height < lowest_.height) {
    lowest_ = spot;
    hasLowest_ = true;
  }
}

bool LocalMinMaxScan::Found() const { return hasLowest_ && hasHighest_; }

// With only a highest spot, it serves as both ends; with no spots, the result is the given cell at
// height 0.
std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> LocalMinMaxScan::Result(int x, int y) const {
  if (Found()) return {lowest_, highest_};
  if (hasHighest_) return {highest_, highest_};
  return {TerrainBuilder::LocalMax{x, y, 0.0f}, TerrainBuilder::LocalMax{x, y, 0.0f}};
}

namespace {

// The largest h with h² <= value, for value >= 0.
long long SquareRootDown(long long value) {
  // The double may round either way for large values, so the loops below settle the exact integer.
  auto root = static_cast<long long>(std::sqrt(static_cast<double>(value)));
  while (root * root > value) --root;
  while ((root + 1) * (root + 1) <= value) ++root;
  return root;
}

}  // namespace

// The spots must be sorted by x, since BeginColumn runs binary searches on their columns. The row
// distance is the farthest any spot lies from the first or last row: with 100 rows, a spot at row
// 30 gives 69.
FlatSpotSearch::FlatSpotSearch(const std::vector<TerrainBuilder::LocalMax>& spots, int radius, int rows)
    : spots_(spots), radius_(std::max(radius, 0)) {
  columns_.reserve(spots.size());
  for (const auto& spot : spots) {
    columns_.push_back(spot.x);
    farthestRowDistance_ = std::max({farthestRowDistance_, std::abs(static_cast<long long>(spot.y)),
                                     std::abs(static_cast<long long>(rows) - 1 - spot.y)});
  }
}

void FlatSpotSearch::BeginColumn(int x) {
  column_ = x;
  levels_.clear();
  answerLevel_ = -1;
  lastRow_ = -1;
  if (spots_.empty()) return;
  // Levels up to a reach that takes in every spot from every row, where the doubling stops.
  const long long farthestColumn = std::max(std::abs(static_cast<long long>(x) - columns_.front()),
                                            std::abs(static_cast<long long>(x) - columns_.back()));
  const long long covering = farthestColumn * farthestColumn + farthestRowDistance_ * farthestRowDistance_;
  // Radius 5 gives reaches 5, 10, 20 and so on; 0 has to step to 1 or doubling would never move
  // on.
  for (long long reach = radius_;; reach = reach == 0 ? 1 : reach * 2) {
    Level& level = levels_.emplace_back();
    level.reach = reach;
    auto first = std::lower_bound(columns_.begin(), columns_.end(), x - reach);
    auto end = std::upper_bound(first, columns_.end(), x + reach);
    for (auto at = first; at != end; ++at) {
      const int index = static_cast<int>(at - columns_.begin());
      const long long dx = *at - x, left = reach * reach - dx * dx;
      if (left < 0) continue;
      const long long rowReach = SquareRootDown(left);
      const int row = spots_[index].y;
      level.candidates.push_back({dx * dx, row, index});
      // The spot enters at this row and is gone at the one pushed next. With reach 5, dx 3 and row
      // 10, rowReach is 4, so the changes fall at rows 6 and 15.
      level.changeRows.push_back(static_cast<int>(std::clamp<long long>(row - rowReach, INT32_MIN, INT32_MAX)));
      level.changeRows.push_back(static_cast<int>(std::clamp<long long>(row + rowReach + 1, INT32_MIN, INT32_MAX)));
    }
    std::sort(level.changeRows.begin(), level.changeRows.end());
    if (reach * reach >= covering) break;
  }
}

std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> FlatSpotSearch::LocalMinMax(int y) {
  if (spots_.empty()) return LocalMinMaxScan().Result(column_, y);
  // The change lists cannot run backwards, so asking for the same or an earlier row rebuilds the
  // column.
  if (y <= lastRow_) BeginColumn(column_);
  // Did the spots in reach change, since the last row, at a level up to the deciding one?
  bool changed = answerLevel_ < 0;
  for (std::size_t k = 0; k < levels_.size(); ++k) {
    Level& level = levels_[k];
    while (level.nextChange < level.changeRows.size() && level.changeRows[level.nextChange] <= y) {
      // Only levels up to the deciding one can alter the answer, but the others must still advance
      // to stay in step with the row.
      changed = changed || static_cast<int>(k) <= answerLevel_;
      ++level.nextChange;
    }
  }
  lastRow_ = y;
  if (!changed) return answer_;

  for (std::size_t k = 0; k < levels_.size(); ++k) {
    const Level& level = levels_[k];
    LocalMinMaxScan scan;
    for (const Candidate& candidate : level.candidates) {
      const long long dy = candidate.row - y;
      // Candidates keep the order of the spot list, which the scan's result depends on. The
      // integer test agrees exactly with the change rows.
      if (candidate.columnDistanceSquared + dy * dy <= level.reach * level.reach) scan.Visit(spots_[candidate.index]);
    }
    // Once every spot is counted, a wider reach can add nothing. An accepted scan has seen at
    // least one spot, so its result does not depend on y and can be reused for later rows.
    if (scan.Found() || scan.Counted() == spots_.size()) {
      answer_ = scan.Result(column_, y);
      answerLevel_ = static_cast<int>(k);
      return answer_;
    }
  }
  // Not reached: the last level takes in every spot.
  return LocalMinMaxScan().Result(column_, y);
}

}  // namespace battlefield
