#pragma once
// Plain row-major grids the terrain code computes into before handing them to the
// terrain data: heights (one value per sample) and texture weights (one per layer).
#include <cstddef>
#include <vector>

namespace battlefield {

struct HeightArray {
  int columns = 0;
  int rows = 0;
  std::vector<float> values;  // [row * columns + column]

  HeightArray() = default;
  HeightArray(int columns_, int rows_, float fill)
      : columns(columns_), rows(rows_), values(static_cast<std::size_t>(columns_) * rows_, fill) {}

  float& operator()(int column, int row) { return values[Index(column, row)]; }
  float operator()(int column, int row) const { return values[Index(column, row)]; }
  std::size_t Index(int column, int row) const {
    return static_cast<std::size_t>(row) * columns + column;
  }
  bool operator==(const HeightArray&) const = default;
};

struct WeightArray {
  static constexpr int LAYERS = 3;
  int columns = 0;
  int rows = 0;
  std::vector<float> values;  // [(row * columns + column) * LAYERS + layer]

  WeightArray() = default;
  WeightArray(int columns_, int rows_)
      : columns(columns_), rows(rows_), values(static_cast<std::size_t>(columns_) * rows_ * LAYERS, 0.0f) {}

  float& operator()(int column, int row, int layer) { return values[Index(column, row, layer)]; }
  float operator()(int column, int row, int layer) const { return values[Index(column, row, layer)]; }
  std::size_t Index(int column, int row, int layer) const {
    return (static_cast<std::size_t>(row) * columns + column) * LAYERS + layer;
  }
  bool operator==(const WeightArray&) const = default;
};

}  // namespace battlefield
