#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "battlefield/terrain/flat_spot_search.h"
#include "battlefield/terrain/terrain_builder.h"

namespace battlefield {

namespace {

constexpr int MERGE_DISTANCE = 75;    // cells
constexpr float MERGE_HEIGHT = 5.0f;  // world units

bool Mergeable(const TerrainBuilder::LocalMax& p, const TerrainBuilder::LocalMax& q) {
  const long long dx = p.x - q.x, dy = p.y - q.y;
  return dx * dx + dy * dy < static_cast<long long>(MERGE_DISTANCE) * MERGE_DISTANCE &&
         std::fabs(p.height - q.height) < MERGE_HEIGHT;
}

long long CellKey(long long cellX, long long cellY) { return (cellX << 32) ^ (cellY & 0xffffffffLL); }

long long CellOf(int coordinate) {
  return static_cast<long long>(std::floor(static_cast<double>(coordinate) / MERGE_DISTANCE));
}

}  // namespace

// Walking from the last entry down, each entry that is still there removes every earlier
// mergeable one. So an entry survives exactly when no later survivor is mergeable with it:
// keeping the survivors found so far in cells of the merge distance makes that a look at
// the 3 × 3 cells around each entry instead of a walk over the whole list.
void TerrainBuilder::ReduceLocalMax(std::vector<LocalMax>& list) {
  std::unordered_map<long long, std::vector<int>> survivorsByCell;
  std::vector<char> survives(list.size(), 0);
  for (int index = static_cast<int>(list.size()) - 1; index >= 0; --index) {
    const LocalMax& entry = list[index];
    long long cellX = CellOf(entry.x), cellY = CellOf(entry.y);
    bool merged = false;
    for (long long nearY = cellY - 1; nearY <= cellY + 1 && !merged; ++nearY)
      for (long long nearX = cellX - 1; nearX <= cellX + 1 && !merged; ++nearX) {
        auto found = survivorsByCell.find(CellKey(nearX, nearY));
        if (found == survivorsByCell.end()) continue;
        for (int survivor : found->second)
          if (Mergeable(list[survivor], entry)) { merged = true; break; }
      }
    if (merged) continue;
    survives[index] = 1;
    survivorsByCell[CellKey(cellX, cellY)].push_back(index);
  }
  std::size_t kept = 0;
  for (std::size_t index = 0; index < list.size(); ++index)
    if (survives[index]) list[kept++] = list[index];
  list.resize(kept);
}

std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> TerrainBuilder::GetLocalMinMax(
    const std::vector<LocalMax>& list, int x, int y, int radius) {
  for (long long reach = std::max(radius, 0);; reach = reach == 0 ? 1 : reach * 2) {
    LocalMinMaxScan scan;
    for (const LocalMax& spot : list) {
      const long long dx = spot.x - x, dy = spot.y - y;
      if (dx * dx + dy * dy <= reach * reach) scan.Visit(spot);
    }
    // Once every spot counts, doubling again cannot find the missing one.
    if (scan.Found() || scan.Counted() == list.size()) return scan.Result(x, y);
  }
}

TerrainBuilder::LocalMax TerrainBuilder::GetLocalMax(const std::vector<LocalMax>& list, int x, int y) {
  const LocalMax* nearest = nullptr;
  long long nearestDistance = 0;
  for (const LocalMax& entry : list) {
    long long dx = entry.x - x, dy = entry.y - y, distance = dx * dx + dy * dy;
    if (!nearest || distance < nearestDistance) {
      nearest = &entry;
      nearestDistance = distance;
    }
  }
  return nearest ? *nearest : LocalMax{x, y, 0.0f};
}

}  // namespace battlefield
