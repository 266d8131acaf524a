#pragma once
// One hill of the generated landscape: the smooth bump e^(-1 / (1 - t)) with
// t = (dx² + dy²) / R², over the samples dx, dy in [-R, R). Its weights depend on the
// radius alone, so they are computed once per radius and reused for every bump of it.
#include <memory>
#include <vector>

#include "battlefield/terrain/sample_grid.h"

namespace battlefield {

class BumpShape {
 public:
  explicit BumpShape(int radius);

  int Radius() const { return radius_; }
  // Adds amplitude × weight around (column, row); the disc is cut at the grid's edges.
  void AddTo(HeightArray& heights, float amplitude, int column, int row) const;

 private:
  int radius_;
  std::vector<float> weights_;  // (2R)² values, row-major from offset (-R, -R)
};

// The shapes of every radius in use, each computed on first use.
class BumpShapes {
 public:
  const BumpShape& ForRadius(int radius);

 private:
  std::vector<std::unique_ptr<BumpShape>> shapes_;  // index = radius
};

}  // namespace battlefield
