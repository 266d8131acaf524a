/*
 * Checks how a Mesh records which vertices changed since TakeChanges was last called, and what the
 * shape builders, Append and RecalculateNormals produce. The change tests mark vertex ranges, take
 * them and compare the merged result, starting from WithVertices where a clean record is needed.
 * The shape tests judge geometry by winding, normals and bounds instead of long lists of expected
 * vertices.
 */
#include <gtest/gtest.h>

#include "engine/mesh.h"

namespace engine {
namespace {

using Range = Mesh::VertexRange;

// A new mesh has a whole-mesh change pending, so the record is emptied here; otherwise the marks
// made by a test would be swallowed by that full change and come out as no ranges.
Mesh WithVertices(int count) {
  Mesh mesh;
  mesh.vertices.resize(count);
  mesh.TakeChanges();  // as if uploaded once
  return mesh;
}

TEST(MeshChanges, RangesMergeAndStayInsideTheVertices) {
  // A range is a first vertex and a count, not a first and a last. In "bridging two", {0, 4}
  // covers 0 to 3, {20, 4} covers 20 to 23 and {3, 18} covers 3 to 20, so the late mark overlaps
  // both and one range of 24 remains. In "clamped at the start", {-5, 10} covers -5 to 4 and keeps
  // 0 to 4, hence a count of 5.
  struct Case {
    const char* what;
    std::vector<Range> marked;
    std::vector<Range> expected;
  } cases[] = {
      {"apart", {{10, 5}, {0, 3}}, {{0, 3}, {10, 5}}},
      {"overlapping", {{0, 10}, {5, 10}}, {{0, 15}}},
      {"touching", {{0, 10}, {10, 5}}, {{0, 15}}},
      {"bridging two", {{0, 4}, {20, 4}, {3, 18}}, {{0, 24}}},
      {"inside another", {{0, 50}, {10, 5}}, {{0, 50}}},
      {"clamped at the end", {{95, 20}}, {{95, 5}}},
      {"clamped at the start", {{-5, 10}}, {{0, 5}}},
      {"empty or outside", {{10, 0}, {120, 5}, {30, -4}}, {}},
  };
  for (const Case& c : cases) {
    // A separate mesh for each case keeps the marks of one row out of the next.
    Mesh mesh = WithVertices(100);
    // Marks go in as listed, and "apart" lists the later range first, so the result has to come
    // back sorted by first vertex.
    for (Range r : c.marked) mesh.MarkChanged(r.first, r.count);
    Mesh::Changes changes = mesh.TakeChanges();
    EXPECT_FALSE(changes.all) << c.what;
    EXPECT_EQ(changes.ranges, c.expected) << c.what;
  }
}

TEST(MeshChanges, TakingClearsAndAFullChangeCoversEverything) {
  Mesh mesh = WithVertices(100);
  mesh.MarkChanged(4, 4);
  EXPECT_TRUE(mesh.HasChanges());
  EXPECT_EQ(mesh.TakeChanges().ranges.size(), 1u);
  EXPECT_FALSE(mesh.HasChanges());
  EXPECT_TRUE(mesh.TakeChanges().ranges.empty());

  // Marks on both sides of the full change check that it absorbs earlier ranges and ignores later
  // ones. Whoever reads the changes can then look at the flag alone.
  mesh.MarkChanged(4, 4);
  mesh.MarkAllChanged();
  mesh.MarkChanged(50, 4);
  Mesh::Changes changes = mesh.TakeChanges();
  EXPECT_TRUE(changes.all);
  EXPECT_TRUE(changes.ranges.empty());
}

TEST(MeshChanges, ManyScatteredRangesStayFewAndStillCoverEveryChange) {
  Mesh mesh = WithVertices(1000);
  std::vector<bool> marked(1000, false);
  // Marks vertices 0 and 1, 10 and 11, up to 990 and 991. Eight unmarked vertices separate
  // neighbours, so merging only what overlaps or touches would leave 100 ranges. To stay within
  // 32, the mesh has to join ranges across gaps.
  for (int i = 0; i < 100; ++i) {
    mesh.MarkChanged(i * 10, 2);
    marked[i * 10] = marked[i * 10 + 1] = true;
  }
  Mesh::Changes changes = mesh.TakeChanges();
  EXPECT_LE(changes.ranges.size(), 32u);
  std::vector<bool> covered(1000, false);
  int end = 0;
  for (Range r : changes.ranges) {
    // A range may start exactly where the previous one ended, but not before it, or vertices would
    // be covered twice.
    EXPECT_GE(r.first, end) << "sorted and disjoint";
    end = r.first + r.count;
    for (int v = r.first; v < end; ++v) covered[v] = true;
  }
  // The check runs one way: a marked vertex must be covered, while an unmarked one may be, because
  // joining across gaps takes in vertices that did not change.
  for (int v = 0; v < 1000; ++v) {
    if (marked[v]) {
      EXPECT_TRUE(covered[v]) << "vertex " << v;
    }
  }
}

TEST(MeshChanges, NewAndCopiedMeshesUploadWhole) {
  Mesh fresh;
  EXPECT_TRUE(fresh.TakeChanges().all);
  Mesh original = WithVertices(10);
  // The copy has its own id and a full change pending, although the original's changes were
  // already taken. Its vertices have not been uploaded under the new id.
  Mesh copy(original);
  EXPECT_NE(copy.Id(), original.Id());
  EXPECT_TRUE(copy.TakeChanges().all);
}

// Triangles must be clockwise seen from outside, or culling hides their front.
void ExpectOutwardAndClosed(const Mesh& mesh, const char* what) {
  // These checks come first because the loop below indexes normals by vertex number and reads
  // triangles in threes. A failed ASSERT leaves this helper only; the calling test goes on with
  // its next line.
  ASSERT_EQ(mesh.normals.size(), mesh.vertices.size()) << what;
  ASSERT_EQ(mesh.triangles.size() % 3, 0u) << what;
  ASSERT_FALSE(mesh.triangles.empty()) << what;
  for (size_t i = 0; i < mesh.triangles.size(); i += 3) {
    uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    ASSERT_LT(std::max({a, b, c}), mesh.vertices.size()) << what;
    // The cross product of two edges gives the side the winding faces, and its length is twice the
    // triangle's area. A triangle with no area gives 0 and so fails the strict comparison with the
    // normal.
    Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    Vector3 centre = (mesh.vertices[a] + mesh.vertices[b] + mesh.vertices[c]) / 3;
    EXPECT_GT(Vector3::Dot(face, mesh.normals[a]), 0) << what << " triangle " << i / 3;
    // Convex shapes around the origin: the front faces away from the middle.
    if (centre.SqrMagnitude() > 1e-6f) {
      // The expected cone spans y = 0 to 2, so the origin lies on its surface, and a face through
      // the origin gives a product of about 0. The small negative bound leaves room for rounding
      // there.
      EXPECT_GE(Vector3::Dot(face, centre), -1e-5f) << what << " triangle " << i / 3;
    }
  }
  for (const Vector3& n : mesh.normals) EXPECT_NEAR(n.Magnitude(), 1, 1e-4f) << what;
}

TEST(MeshShapes, FaceOutwardWithBoundsAroundThem) {
  struct Case {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    // Built from a centre and a full size, not half extents: a cylinder of radius 1 and height 3
    // fills 2 x 3 x 2.
    Bounds bounds;
  } cases[] = {
      {"box", Mesh::Box({2, 4, 6}), Bounds({0, 0, 0}, {2, 4, 6})},
      {"cylinder", Mesh::Cylinder(1, 3, 12), Bounds({0, 0, 0}, {2, 3, 2})},
      {"sphere", Mesh::Sphere(2, 12, 8), Bounds({0, 0, 0}, {4, 4, 4})},
      {"cone", Mesh::Cone(1, 2, 12), Bounds({0, 1, 0}, {2, 2, 2})},
  };
  for (const Case& c : cases) {
    ExpectOutwardAndClosed(*c.mesh, c.what);
    EXPECT_LT((c.mesh->bounds.center - c.bounds.center).Magnitude(), 1e-3f) << c.what;
    EXPECT_LT((c.mesh->bounds.extents - c.bounds.extents).Magnitude(), 1e-3f) << c.what;
  }
}

TEST(MeshShapes, PlaneIsAGridFacingUpInRowOrder) {
  auto plane = Mesh::Plane({10, 20}, 4, 2);
  // Neighbouring cells share vertices, so 4 x 2 cells need 5 x 3 of them. Two triangles of three
  // indices per cell make 48 indices.
  ASSERT_EQ(plane->VertexCount(), 5 * 3);
  EXPECT_EQ(plane->triangles.size(), 4u * 2 * 2 * 3);
  // Vertex (x, z) at z * (cellsX + 1) + x.
  EXPECT_EQ(plane->vertices[0], (Vector3{-5, 0, -10}));
  // Index 7 is row 1, column 2: the middle of 3 rows and of 5 columns, hence the origin.
  EXPECT_EQ(plane->vertices[1 * 5 + 2], (Vector3{0, 0, 0}));
  EXPECT_EQ(plane->vertices[2 * 5 + 4], (Vector3{5, 0, 10}));
  for (size_t i = 0; i < plane->triangles.size(); i += 3) {
    const auto& v = plane->vertices;
    Vector3 face = Vector3::Cross(v[plane->triangles[i + 1]] - v[plane->triangles[i]],
                                  v[plane->triangles[i + 2]] - v[plane->triangles[i]]);
    EXPECT_GT(face.y, 0);
  }
}

TEST(MeshShapes, AppendPlacesPartsAndKeepsNormalsUnderScale) {
  Mesh model;
  auto box = Mesh::Box({1, 1, 1});
  // The scale applies first, then the turn, then the move. Scaling by 4 along one axis also
  // stretches normals, so Append has to bring them back to unit length.
  model.Append(*box, Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {1, 1, 4}));
  model.Append(*Mesh::Sphere(1, 8, 4), Matrix4x4::Identity());
  EXPECT_EQ(model.VertexCount(), box->VertexCount() + Mesh::Sphere(1, 8, 4)->VertexCount());
  // Scaled 4 along its z, then turned so that z lies along world x: 4 long in x.
  EXPECT_NEAR(model.bounds.Max().x, 12, 1e-4f);
  // The box spans x = 8 to 12, so the lower bound comes from the sphere of radius 1 at the origin.
  // Bounds must grow to hold both parts.
  EXPECT_NEAR(model.bounds.Min().x, -1, 1e-4f);
  // The box was appended first, so its normals fill the first slots of the model under the same
  // indices.
  for (size_t i = 0; i < box->normals.size(); ++i) {
    // A box face's normal stays along one world axis after the turn, at unit length.
    Vector3 n = model.normals[i];
    EXPECT_NEAR(n.Magnitude(), 1, 1e-4f);
    // With the length at 1, a largest component of 1 leaves nothing for the other two, whichever
    // axis the face ends up on.
    EXPECT_NEAR(std::max({std::fabs(n.x), std::fabs(n.y), std::fabs(n.z)}), 1, 1e-4f);
  }
  EXPECT_TRUE(model.TakeChanges().all);
}

TEST(MeshShapes, RecalculatedNormalsFollowTheSurface) {
  auto plane = Mesh::Plane({4, 4}, 2, 2);
  // Tilt it into a slope rising along x: its normals lean back towards -x.
  for (Vector3& v : plane->vertices) v.y = v.x;
  plane->RecalculateNormals();
  for (const Vector3& n : plane->normals) {
    // On the slope y = x the upward normal is (-1, 1, 0) divided by its length, the square root of
    // 2, which gives about -0.707 and 0.707.
    EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-4f);
  }
}

}  // namespace
}  // namespace engine
