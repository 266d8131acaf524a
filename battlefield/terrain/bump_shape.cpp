/*
 * Stamps smooth round hills into a height grid. BumpShape tabulates the weights of one radius and
 * AddTo scales and adds them, while BumpShapes keeps one table per radius for reuse.
 */
#include "battlefield/terrain/bump_shape.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace battlefield {

namespace {

// t comes from exact integers, so rounding can never carry a sample inside the disc to
// t ≥ 1, where the exponent would blow up.
float WeightAt(int dx, int dy, int radius) {
  int distanceSquared = dx * dx + dy * dy;
  int radiusSquared = radius * radius;
  if (distanceSquared >= radiusSquared) return 0.0f;
  double t = static_cast<double>(distanceSquared) / radiusSquared;
  // The centre weighs e^-1, about 0.368, so amplitude 10 raises it by 3.68, not 10. At radius 2
  // and dx 1, t is 0.25 and the weight about 0.264.
  return static_cast<float>(std::exp(-1.0 / (1.0 - t)));
}

}  // namespace

BumpShape::BumpShape(int radius) : radius_(std::max(radius, 0)) {
  int side = 2 * radius_;
  weights_.resize(static_cast<std::size_t>(side) * side);
  // Leaving out +R loses nothing, since a sample at that distance would weigh 0.
  for (int dy = -radius_; dy < radius_; ++dy)
    for (int dx = -radius_; dx < radius_; ++dx)
      weights_[static_cast<std::size_t>(dy + radius_) * side + (dx + radius_)] = WeightAt(dx, dy, radius_);
}

void BumpShape::AddTo(HeightArray& heights, float amplitude, int column, int row) const {
  int side = 2 * radius_;
  // Clipping happens before the loops, so a centre off the grid is fine. With radius 4 and column
  // 1, x starts at 0 and reads weight column 3.
  int firstColumn = std::max(column - radius_, 0);
  int endColumn = std::min(column + radius_, heights.columns);
  int firstRow = std::max(row - radius_, 0);
  int endRow = std::min(row + radius_, heights.rows);
  for (int y = firstRow; y < endRow; ++y) {
    const float* weights = &weights_[static_cast<std::size_t>(y - row + radius_) * side];
    float* samples = &heights.values[heights.Index(0, y)];
    for (int x = firstColumn; x < endColumn; ++x) samples[x] += amplitude * weights[x - column + radius_];
  }
}

const BumpShape& BumpShapes::ForRadius(int radius) {
  radius = std::max(radius, 0);
  if (static_cast<std::size_t>(radius) >= shapes_.size()) shapes_.resize(radius + 1);
  // Held by pointer so that references handed out earlier stay valid when a larger radius makes
  // the vector grow.
  if (!shapes_[radius]) shapes_[radius] = std::make_unique<BumpShape>(radius);
  return *shapes_[radius];
}

}  // namespace battlefield
