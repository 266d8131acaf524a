#include "battlefield/terrain/flat_spot_search.h"

#include <algorithm>

namespace battlefield {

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

std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> LocalMinMaxScan::Result(int x, int y) const {
  if (Found()) return {lowest_, highest_};
  if (hasHighest_) return {highest_, highest_};
  return {TerrainBuilder::LocalMax{x, y, 0.0f}, TerrainBuilder::LocalMax{x, y, 0.0f}};
}

FlatSpotSearch::FlatSpotSearch(const std::vector<TerrainBuilder::LocalMax>& spots) : spots_(spots) {
  columns_.reserve(spots.size());
  for (const auto& spot : spots) columns_.push_back(spot.x);
}

std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> FlatSpotSearch::LocalMinMax(
    int x, int y, int radius) const {
  return LocalMinMaxScan::Doubling(spots_.size(), x, y, radius, [&](long long reach, LocalMinMaxScan& scan) {
    auto first = std::lower_bound(columns_.begin(), columns_.end(), x - reach);
    auto end = std::upper_bound(first, columns_.end(), x + reach);
    for (auto at = first; at != end; ++at) {
      const auto& spot = spots_[at - columns_.begin()];
      long long dx = spot.x - x, dy = spot.y - y;
      if (dx * dx + dy * dy <= reach * reach) scan.Visit(spot);
    }
  });
}

}  // namespace battlefield
