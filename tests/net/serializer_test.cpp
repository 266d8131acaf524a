#include "net/serializer.h"

#include <gtest/gtest.h>

#include <vector>

namespace net {
namespace {

TEST(Serializer, PacksVectorsAndReadsOnlyWholeGroups) {
  std::vector<engine::Vector3> vectors{{1, 2, 3}, {-4, 5, -6}};
  std::vector<float> floats = Serializer::SerializedVector3Array(vectors);
  EXPECT_EQ(floats, (std::vector<float>{1, 2, 3, -4, 5, -6}));
  EXPECT_EQ(Serializer::DeserializedVector3Array(floats), vectors);
  floats.push_back(7);  // a partial group is not a vector
  EXPECT_EQ(Serializer::DeserializedVector3Array(floats).size(), 2u);
  EXPECT_EQ(Serializer::DeserializedVector2Array(floats).size(), 3u);
  EXPECT_EQ(Serializer::DeserializedVector2Array(floats)[2], engine::Vector2(5, -6));
}

TEST(Serializer, SingleValuesReadTheirLeadingComponents) {
  engine::Color yellow(1, 0.92156863f, 0.015686275f, 1);
  EXPECT_EQ(Serializer::DeserializedColor(Serializer::SerializedColor(yellow)), yellow);
  engine::Quaternion rotation(0.1f, -0.2f, 0.3f, 0.9f);
  EXPECT_EQ(Serializer::DeserializedQuaternion(Serializer::SerializedQuaternion(rotation)), rotation);
  // The second vector of a Vector3x2 value is not read as part of the first.
  std::vector<float> pair{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(Serializer::DeserializedVector3(pair), engine::Vector3(1, 2, 3));
  EXPECT_EQ(Serializer::DeserializedVector2(pair), engine::Vector2(1, 2));
  // A short array cannot be read past its end.
  EXPECT_EQ(Serializer::DeserializedVector3(std::vector<float>{9}), engine::Vector3(9, 0, 0));
}

}  // namespace
}  // namespace net
