/*
 * Defines the tank table and supplies the online settings, which are read from one JSON resource
 * when an accessor is first called. The accessors share the single copy held by Deployment(), so a
 * later change to the resource has no effect until the program restarts. Loading begins with
 * built-in defaults and overwrites only the members found as strings.
 */
#include "foundation/constants.h"

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/resources.h"

namespace foundation {

TankModel::TankModel(std::string model, std::string title, bool invertY)
    : model_(std::move(model)), title_(std::move(title)), invertY_(invertY) {}

const std::array<TankModel, 4> Constants::tankModels = {
    TankModel("Basic Tank", "Basic Tank", false),
    TankModel("T34", "T-34", true),
    TankModel("BasicMech", "FG-79", false),
    TankModel("SKP-1", "SKP-1", false),
};

namespace {

struct DeploymentSettings {
  std::string apiKey = "00000000-0000-0000-0000-000000000000";
  std::string apiWebsite = "localhost:3000";
  std::string serverHost = "localhost:30000";
  std::string gameId = "0000000";
  std::string apiCertificate;
};

// Leaves target untouched when the key is absent or holds another type, so the caller's default
// survives; only the wrong type is logged. For GAME_ID, a bare 1234567 is rejected while "1234567"
// in quotes is taken.
void ReadString(const nlohmann::json& json, const char* key, std::string& target) {
  auto member = json.find(key);
  if (member == json.end()) return;
  if (member->is_string()) {
    target = member->get<std::string>();
  } else {
    engine::Log::Error(std::string("Deployment setting is not a text: ") + key);
  }
}

DeploymentSettings LoadDeploymentSettings() {
  DeploymentSettings settings;
  std::optional<std::string> text = engine::Resources::ReadText("Config/deployment", ".json");
  if (!text) {
    engine::Log::Warning("No deployment settings, using local account service defaults");
    return settings;
  }
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // the check below catches both bad syntax and a wrong top level such as an array.
  nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    engine::Log::Error("Deployment settings are not a JSON object, using defaults");
    return settings;
  }
  ReadString(json, "AWS_API_KEY", settings.apiKey);
  ReadString(json, "AWS_API_WEBSITE", settings.apiWebsite);
  ReadString(json, "AWS_SERVER_HOST", settings.serverHost);
  ReadString(json, "GAME_ID", settings.gameId);
  ReadString(json, "API_CERTIFICATE", settings.apiCertificate);
  return settings;
}

// Read once, on first use from any thread.
const DeploymentSettings& Deployment() {
  static const DeploymentSettings settings = LoadDeploymentSettings();
  return settings;
}

}  // namespace

const std::string& Constants::AWS_API_KEY() { return Deployment().apiKey; }
const std::string& Constants::AWS_API_WEBSITE() { return Deployment().apiWebsite; }
const std::string& Constants::AWS_SERVER_HOST() { return Deployment().serverHost; }
const std::string& Constants::GAME_ID() { return Deployment().gameId; }
const std::string& Constants::API_CERTIFICATE() { return Deployment().apiCertificate; }

}  // namespace foundation
