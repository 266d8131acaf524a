#pragma once
// The service's TLS certificate. Without one in the settings it makes a self-signed one for
// "localhost" and 127.0.0.1 on first start and keeps it in the data folder, together with the
// certificate's DER in Base64, which is what a game pins.
#include <filesystem>

namespace account {

struct TlsFiles {
  std::filesystem::path certificate;
  std::filesystem::path privateKey;
};

// The files to serve: `given` when both are set (they must exist), otherwise the data
// folder's own, made first where they are missing. Throws std::runtime_error on failure.
TlsFiles EnsureCertificate(const TlsFiles& given, const std::filesystem::path& dataFolder);

}  // namespace account
