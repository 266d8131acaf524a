#pragma once
// Finding the lowest and highest flat spot near a cell, as GetLocalMinMax does, for every
// cell of the texture-weight map without walking the whole list for each one.
#include <cstddef>
#include <utility>
#include <vector>

#include "battlefield/terrain/terrain_builder.h"

namespace battlefield {

// The rule of GetLocalMinMax over the spots visited, in list order: a spot higher than the
// highest so far becomes the highest, otherwise one lower than the lowest the lowest.
class LocalMinMaxScan {
 public:
  void Visit(const TerrainBuilder::LocalMax& spot);
  bool Found() const;
  std::size_t Counted() const { return counted_; }
  // When a reference is missing it takes the other one (or the cell itself at height 0),
  // which paints the cell with layer 0 as equal references do.
  std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> Result(int x, int y) const;

 private:
  TerrainBuilder::LocalMax lowest_{0, 0, 0.0f};
  TerrainBuilder::LocalMax highest_{0, 0, 0.0f};
  bool hasLowest_ = false;
  bool hasHighest_ = false;
  std::size_t counted_ = 0;
};

// Answers GetLocalMinMax for every cell of a map without walking the whole list per cell.
// Over a list in ascending column order (the order the flat-spot scan makes), the spots in
// reach of a column's cells form one stretch of the list, still in list order; and down a
// column, which spots are in reach changes only at a few rows, so an answer holds until a
// row where the spots in reach change at the levels of the radius that decided it.
class FlatSpotSearch {
 public:
  // rows: the map's row count; every row asked lies in [0, rows).
  FlatSpotSearch(const std::vector<TerrainBuilder::LocalMax>& spots, int radius, int rows);

  // Moves to column x; its rows are then asked in ascending order.
  void BeginColumn(int x);
  // The same answer as TerrainBuilder::GetLocalMinMax(spots, x, y, radius).
  std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> LocalMinMax(int y);

 private:
  struct Candidate {
    long long columnDistanceSquared;
    int row;
    int index;
  };
  // The spots in reach of some cell of the column at one radius of the doubling, and the
  // rows where one comes into reach or leaves it.
  struct Level {
    long long reach = 0;
    std::vector<Candidate> candidates;
    std::vector<int> changeRows;
    std::size_t nextChange = 0;
  };

  const std::vector<TerrainBuilder::LocalMax>& spots_;
  std::vector<int> columns_;
  int radius_;
  long long farthestRowDistance_ = 0;  // from any row of the map to any spot
  int column_ = 0;
  std::vector<Level> levels_;
  std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> answer_;
  int answerLevel_ = -1;
  int lastRow_ = -1;
};

}  // namespace battlefield
