#pragma once
// Fixed names, numbers and tables of the game: network parameters, input factors, resource
// paths, the tank models, the player colours and the computer players' names. The online
// endpoints and keys differ per deployment, so they are read from the deployment settings
// resource "Config/deployment" instead of being built in.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "foundation/network_constants.h"

namespace foundation {

class TankModel {
 public:
  TankModel(std::string model, std::string title, bool invertY);

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  // Name of the model resource under "Tanks/".
  const std::string& Model() const { return model_; }
  void SetModel(std::string model) { model_ = std::move(model); }
  // The controller negates the vertical aiming input for models built upside down.
  bool InvertY() const { return invertY_; }
  void SetInvertY(bool invertY) { invertY_ = invertY; }

 private:
  std::string model_;
  std::string title_;
  bool invertY_;
};

class Constants : public NetworkConstants {
 public:
  // Input.
  static constexpr bool IS_MOBILE = true;
  static constexpr float SENSITIVITY = 0.2f;
  static constexpr float WHEEL_SENSITIVITY = 2.0f;
  static constexpr float MOBILE_SENSITIVITY = 0.2f;
  static constexpr float MOBILE_WHEEL_SENSITIVITY = 0.1f;

  // Resource paths.
  static constexpr std::string_view ITEMS = "Items/";
  static constexpr std::string_view BASIC_PROJECTILE = "Items/BasicProjectile";
  static constexpr std::string_view PARACHUTE = "Utilities/RoundParachute";
  static constexpr std::string_view ROUND_PARACHUTE = "Utilities/RoundParachute";
  static constexpr std::string_view JET = "Utilities/F22";
  static constexpr std::string_view DROP_CRATE = "Utilities/DropCrate";
  static constexpr std::string_view UI_POPUP_DAMAGE = "UI/Popup Damage";
  static constexpr std::string_view STANDARD_FONT = "Fonts/DisposableDroidBB";
  static constexpr std::string_view JAPANESE_FONT = "Fonts/komorebi-gothic";
  static constexpr std::string_view RUSSIAN_FONT = "Fonts/Snowstorm";
  static constexpr std::string_view CHINESE_FONT = "Fonts/SourceHanSerifSC-Regular";
  static constexpr std::string_view TERRAIN_LAYER_GRASS = "TerrainLayers/Grass";
  static constexpr std::string_view TERRAIN_LAYER_GRAVEL = "TerrainLayers/Gravel";
  static constexpr std::string_view TERRAIN_LAYER_ROCK = "TerrainLayers/Rock";
  static constexpr std::string_view TERRAIN_LAYER_SNOW = "TerrainLayers/Snow";
  static constexpr std::string_view TERRAIN_LAYER_ICEWALL = "TerrainLayers/IceWall";
  static constexpr std::string_view TERRAIN_LAYER_ROCKYSAND = "TerrainLayers/RockySand";
  static constexpr std::string_view TERRAIN_LAYER_THICKDUNE = "TerrainLayers/ThickDune";
  static constexpr std::string_view TERRAIN_LAYER_DESERTSTONES = "TerrainLayers/DesertStones";
  static constexpr std::string_view TANKS = "Tanks/";

  // Online services. The settings below come from the deployment settings; each falls back
  // to a placeholder (a local account service) when the resource lacks it.
  static const std::string& AWS_API_KEY();      // 36-character UUID
  static const std::string& AWS_API_WEBSITE();  // "host:3000"
  // Base64 of the account service's DER certificate, the only one the game trusts; no
  // placeholder: without it no request to the service is made.
  static const std::string& API_CERTIFICATE();
  static const std::string& AWS_SERVER_HOST();  // "host:30000"
  static const std::string& GAME_ID();          // seven digits
  static constexpr bool TEST_MODE = false;
  static constexpr int AD_RATIO = 2;

  static const std::array<TankModel, 4> tankModels;

  static constexpr std::array<engine::Color, 13> ColorSwatch = {{
      {0.0f, 1.0f, 0.0f, 1.0f},                  // green
      {1.0f, 0.0f, 0.0f, 1.0f},                  // red
      {0.0f, 0.0f, 1.0f, 1.0f},                  // blue
      {0.5f, 0.0f, 0.5f, 1.0f},                  // purple
      {1.0f, 0.5f, 0.0f, 1.0f},                  // orange
      {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f},  // yellow
      {1.0f, 0.5f, 1.0f, 1.0f},                  // pink
      {0.5f, 0.5f, 0.5f, 1.0f},                  // grey
      {0.0f, 1.0f, 1.0f, 1.0f},                  // cyan
      {0.5f, 0.25f, 0.0f, 1.0f},                 // brown
      {0.0f, 0.0f, 0.5f, 1.0f},                  // navy
      {0.0f, 0.0f, 0.0f, 1.0f},                  // black
      {0.92f, 0.92f, 0.92f, 1.0f},               // off-white
  }};

  // Names drawn for computer-controlled players.
  static constexpr std::array<std::string_view, 19> names = {
      "Maverick",     "Mr. Handy",     "K-9",           "The Terminator", "Pacification Unit #144",
      "Sigma",        "Overlord",      "Rex",           "Lucy",           "Metal Gear",
      "POD BOT",      "1001010111010", "Agent Smith",   "Puppet Master",  "Batou",
      "Magma Dragoon", "Ultron",       "Tomahawk",      "NEO",
  };
};

}  // namespace foundation
