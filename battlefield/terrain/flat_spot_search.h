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

  // Scans with the radius doubling until both references are found, or until every one
  // of spotCount spots counts and doubling again could find nothing new.
  // visitWithin(reach, scan) visits, in list order, every spot within reach of (x, y).
  template <typename VisitWithin>
  static std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> Doubling(
      std::size_t spotCount, int x, int y, int radius, VisitWithin visitWithin) {
    for (long long reach = radius > 0 ? radius : 0;; reach = reach == 0 ? 1 : reach * 2) {
      LocalMinMaxScan scan;
      visitWithin(reach, scan);
      if (scan.Found() || scan.Counted() == spotCount) return scan.Result(x, y);
    }
  }

 private:
  TerrainBuilder::LocalMax lowest_{0, 0, 0.0f};
  TerrainBuilder::LocalMax highest_{0, 0, 0.0f};
  bool hasLowest_ = false;
  bool hasHighest_ = false;
  std::size_t counted_ = 0;
};

// Over a list in ascending column order (the order the flat-spot scan makes), the spots
// within a radius of a cell form one stretch of the list bounded by column, in list
// order, so only that stretch is visited.
class FlatSpotSearch {
 public:
  explicit FlatSpotSearch(const std::vector<TerrainBuilder::LocalMax>& spots);

  // The same answer as TerrainBuilder::GetLocalMinMax(spots, x, y, radius).
  std::pair<TerrainBuilder::LocalMax, TerrainBuilder::LocalMax> LocalMinMax(int x, int y, int radius) const;

 private:
  const std::vector<TerrainBuilder::LocalMax>& spots_;
  std::vector<int> columns_;
};

}  // namespace battlefield
