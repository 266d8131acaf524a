/*
 * Builds the models of shells, bombs, jets, parachutes and supplies in code, from boxes,
 * cylinders, cones and spheres. Attach asks Build for a name, Build picks a shape function, and
 * that function joins its painted parts into one mesh. Colour is stored in the mesh's colour list,
 * so a model of several colours needs just one renderer and one material. Models that fly point
 * along z.
 */
#include "battlefield/items/ordnance_models.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/mesh_renderer.h"

namespace battlefield {
namespace {

using engine::Color;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector3;

// Fixed trim colours; the main colour of a model comes from the caller.
const Color STEEL{0.45f, 0.47f, 0.5f, 1};
const Color DARK{0.16f, 0.17f, 0.18f, 1};
const Color BRASS{0.78f, 0.6f, 0.25f, 1};
const Color WHITE{0.92f, 0.92f, 0.9f, 1};
const Color FLARE{1, 0.25f, 0.1f, 1};

// Builds one mesh from coloured, placed primitive parts.
class ModelBuilder {
 public:
  // Paints the given part itself before joining it, so pass a freshly made mesh. The fill
  // overwrites existing colour entries and adds none, so a part with an empty colour list would
  // stay unpainted.
  ModelBuilder& Add(const std::shared_ptr<Mesh>& part, Color color, Vector3 position = {},
                    Vector3 degrees = {}, Vector3 scale = Vector3::One()) {
    std::fill(part->colors.begin(), part->colors.end(), color);
    mesh_->Append(*part, Matrix4x4::TRS(position, Quaternion::Euler(degrees), scale));
    return *this;
  }
  std::shared_ptr<Mesh> Done() { return mesh_; }

 private:
  std::shared_ptr<Mesh> mesh_ = std::make_shared<Mesh>();
};

// Shells fly nose first along z.
std::shared_ptr<Mesh> Shell(Color body, float length, float radius, Color nose) {
  // Cylinders and cones stand along y, and the 90 degree turn about x lays them along z. For
  // length 0.6 the body is 0.42 long around -0.09, from -0.3 to 0.12, and the nose adds 0.18 up to
  // 0.3, which keeps the shell centred. The brass band is 5% wider so that it shows outside the
  // body.
  return ModelBuilder()
      .Add(Mesh::Cylinder(radius, length * 0.7f, 12), body, {0, 0, -length * 0.15f}, {90, 0, 0})
      .Add(Mesh::Cone(radius, length * 0.3f, 12), nose, {0, 0, length * 0.2f}, {90, 0, 0})
      .Add(Mesh::Cylinder(radius * 1.05f, length * 0.08f, 12), BRASS, {0, 0, -length * 0.45f}, {90, 0, 0})
      .Done();
}

std::shared_ptr<Mesh> Bomb(Color body) {
  ModelBuilder model;
  model.Add(Mesh::Sphere(0.5f, 12, 8), body, {}, {}, {0.5f, 0.5f, 1.4f})
      .Add(Mesh::Cone(0.25f, 0.35f, 12), body, {0, 0, 0.62f}, {90, 0, 0});
  // Two plates crossed at a right angle make four tail fins.
  for (float roll : {0.0f, 90.0f})
    model.Add(Mesh::Box({0.6f, 0.04f, 0.3f}), DARK, {0, 0, -0.75f}, {0, 0, roll});
  return model.Done();
}

std::shared_ptr<Mesh> Marker(Color body) {
  return ModelBuilder()
      .Add(Mesh::Cylinder(0.12f, 0.5f, 10), body, {}, {90, 0, 0})
      .Add(Mesh::Sphere(0.1f, 8, 6), FLARE, {0, 0, 0.3f})
      .Done();
}

// Nose along z, wings along x.
std::shared_ptr<Mesh> Jet(Color body) {
  // The body runs from z -4.5 to 4.5, where the nose begins, and the dark nozzle continues behind
  // it from -4.5 to -4.9. The two tail fins mirror each other, so the sign of x and the sign of
  // the roll must change together.
  return ModelBuilder()
      .Add(Mesh::Cylinder(0.6f, 9, 16), body, {}, {90, 0, 0})
      .Add(Mesh::Cone(0.6f, 2.2f, 16), body, {0, 0, 4.5f}, {90, 0, 0})
      .Add(Mesh::Sphere(0.5f, 12, 8), Color{0.2f, 0.35f, 0.5f, 1}, {0, 0.45f, 2.6f}, {}, {0.8f, 0.6f, 2.2f})
      .Add(Mesh::Box({9, 0.15f, 2.6f}), body, {0, -0.1f, -0.6f})
      .Add(Mesh::Box({3.6f, 0.12f, 1.2f}), body, {0, 0, -4})
      .Add(Mesh::Box({0.12f, 1.8f, 1.3f}), body, {0.7f, 1, -3.9f}, {0, 0, -15})
      .Add(Mesh::Box({0.12f, 1.8f, 1.3f}), body, {-0.7f, 1, -3.9f}, {0, 0, 15})
      .Add(Mesh::Cylinder(0.45f, 0.4f, 12), DARK, {0, 0, -4.7f}, {90, 0, 0})
      .Done();
}

// The canopy above the load, with four lines down to it.
std::shared_ptr<Mesh> Parachute(Color canopy, bool round) {
  ModelBuilder model;
  if (round) {
    model.Add(Mesh::Sphere(2, 16, 8), canopy, {0, 5, 0}, {}, {1, 0.45f, 1});
  } else {
    model.Add(Mesh::Box({4.5f, 0.3f, 2.4f}), canopy, {0, 5, 0});
  }
  // The lines start just inside the canopy's edge: the flat one reaches 2.25 by 1.2 from its
  // centre, and its lines start at 2.1 by 1.1.
  float spreadX = round ? 1.5f : 2.1f, spreadZ = round ? 1.5f : 1.1f;
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f}) {
      Vector3 top{x * spreadX, 4.9f, z * spreadZ};
      Vector3 bottom{x * 0.3f, 0.4f, z * 0.3f};
      Vector3 middle = (top + bottom) * 0.5f;
      Vector3 along = top - bottom;
      // The right-hand turn applies first and lays the cylinder along z; the look rotation then
      // points z along the line. The lines are nearly vertical, so forward is the second
      // direction, as up would be almost parallel to them.
      Quaternion turn = engine::LookRotation(along, Vector3::Forward()) * Quaternion::Euler(90, 0, 0);
      // For a round canopy the line from (0.3, 0.4, 0.3) to (1.5, 4.9, 1.5) is about 4.81 long.
      auto line = Mesh::Cylinder(0.02f, along.Magnitude(), 4);
      std::fill(line->colors.begin(), line->colors.end(), WHITE);
      // Add takes angles in degrees, but this turn is a quaternion, so the line is painted and
      // joined by hand. Done returns the mesh still being built, which makes this possible.
      model.Done()->Append(*line, Matrix4x4::TRS(middle, turn, Vector3::One()));
    }
  return model.Done();
}

std::shared_ptr<Mesh> Crate(Color wood) {
  // The bands take 60% of the wood's brightness, so they follow any crate colour. They are 0.02
  // wider than the box, which keeps their faces from coinciding with its sides.
  Color band{wood.r * 0.6f, wood.g * 0.6f, wood.b * 0.6f, 1};
  return ModelBuilder()
      .Add(Mesh::Box({1, 1, 1}), wood)
      .Add(Mesh::Box({1.02f, 0.12f, 1.02f}), band, {0, 0.3f, 0})
      .Add(Mesh::Box({1.02f, 0.12f, 1.02f}), band, {0, -0.3f, 0})
      .Done();
}

std::shared_ptr<Mesh> ArmorPlate(Color steel) {
  // The bars are 0.2 deep against the plate's 0.15, so they stand out 0.025 on both faces.
  return ModelBuilder()
      .Add(Mesh::Box({1, 1.2f, 0.15f}), steel)
      .Add(Mesh::Box({0.8f, 0.1f, 0.2f}), DARK, {0, 0.35f, 0})
      .Add(Mesh::Box({0.8f, 0.1f, 0.2f}), DARK, {0, -0.35f, 0})
      .Done();
}

// A can for gasoline and the box of a repair kit share this shape, told apart by colour.
std::shared_ptr<Mesh> Canister(Color body) {
  return ModelBuilder()
      .Add(Mesh::Box({0.7f, 0.9f, 0.35f}), body)
      .Add(Mesh::Box({0.3f, 0.12f, 0.1f}), DARK, {0.1f, 0.52f, 0})
      .Add(Mesh::Cylinder(0.07f, 0.18f, 8), DARK, {-0.22f, 0.52f, 0})
      .Add(Mesh::Box({0.72f, 0.2f, 0.37f}), WHITE, {0, 0.1f, 0})
      .Done();
}

}  // namespace

// Searches the MODELS list and not the branches of Build, so a new model must be added to both; a
// name listed without a branch would exist here and still build null.
bool OrdnanceModels::Exists(std::string_view model) {
  return std::find(MODELS.begin(), MODELS.end(), model) != MODELS.end();
}

std::shared_ptr<engine::Mesh> OrdnanceModels::Build(std::string_view model, Color color) {
  if (model == "Shell") return Shell(color, 0.6f, 0.1f, color);
  if (model == "Heavy Shell") return Shell(color, 0.9f, 0.16f, DARK);
  if (model == "Piercing Shell") return Shell(color, 0.8f, 0.09f, STEEL);
  if (model == "Bomb") return Bomb(color);
  if (model == "Marker") return Marker(color);
  if (model == "Jet") return Jet(color);
  if (model == "Round Parachute") return Parachute(color, true);
  if (model == "Parachute") return Parachute(color, false);
  if (model == "Crate") return Crate(color);
  if (model == "Debris") return ModelBuilder().Add(Mesh::Box({0.35f, 0.25f, 0.3f}), color).Done();
  if (model == "Armor Plate") return ArmorPlate(color);
  if (model == "Canister") return Canister(color);
  return nullptr;
}

engine::MeshRenderer* OrdnanceModels::Attach(std::string_view model, Color color, engine::GameObject& object) {
  auto mesh = Build(model, color);
  // Leaves before anything is added, so an unknown name does not change the object.
  if (!mesh) return nullptr;
  engine::Material material;
  material.shininess = 16;
  return &object.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
}

}  // namespace battlefield
