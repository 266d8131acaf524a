// Starting up: settings from a file and flags, and the certificate that a game pins.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "services/account/certificate.h"
#include "services/account/settings.h"
#include "tests/services/account/support/api_calls.h"

namespace account::testing {
namespace {

// Exercises the steps before the service can answer: reading settings from flags and a JSON file,
// making the access keys and making the certificate. The settings tests need only a temporary
// folder, while the certificate test inspects the folder of a RunningService that has already made
// its files. ReadText returns a whole file, or an empty string if it cannot be opened, so before
// and after can be compared.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ServiceSettings, FlagsWinOverTheFileAndMistakesAreNamed) {
  TemporaryFolder folder;
  const auto file = folder.Path() / "settings.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before ParseSettings reads it.
  std::ofstream(file) << R"({"port": 4000, "database": "postgresql://db.example.org/zarkol", "hash-cost": "moderate"})";
  // The port flag stands before the settings file, so 4100 beats 4000 by precedence and not by
  // coming last.
  const Settings settings = ParseSettings({"--port=4100", "--settings=" + file.string(), "--api-key=abc"});
  EXPECT_EQ(settings.port, 4100);
  EXPECT_EQ(settings.databaseUrl, "postgresql://db.example.org/zarkol");
  EXPECT_EQ(settings.hashCost, HashCost::Moderate);
  EXPECT_EQ(settings.apiKey, "abc");
  EXPECT_EQ(settings.bindAddress, "127.0.0.1") << "loopback unless told otherwise";

  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"--colour=red"}, {"--port=http"}, {"--port=70000"}, {"port=1"},
        {"--settings=" + (folder.Path() / "missing.json").string()}})
    EXPECT_THROW(ParseSettings(wrong), std::runtime_error) << wrong.front();
}

TEST(ServiceSettings, MissingKeysAreMadeOnceAndKept) {
  TemporaryFolder folder;
  Settings first;
  first.dataFolder = folder.Path();
  EnsureKeys(first);
  EXPECT_EQ(first.apiKey.size(), 36u);
  EXPECT_NE(first.apiKey, first.serverKey);
  // A second Settings on the same folder plays the part of a restart: its empty API key is filled
  // from what the first call kept, while the given server key stays.
  Settings again;
  again.dataFolder = folder.Path();
  again.serverKey = "given";
  EnsureKeys(again);
  EXPECT_EQ(again.apiKey, first.apiKey);
  EXPECT_EQ(again.serverKey, "given");
}

TEST(ServiceCertificate, TheSelfSignedCertificateIsServedKeptAndPinnedAsWritten) {
  RunningService service;
  const auto& data = service.DataFolder();
  const TlsFiles kept = EnsureCertificate({}, data);
  EXPECT_EQ(kept.certificate, data / "certificate.pem");
  const std::string pem = ReadText(kept.certificate);
  EnsureCertificate({}, data);
  EXPECT_EQ(ReadText(kept.certificate), pem) << "made once, then kept";

  // The Base64 text a game pins is the served certificate's DER.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(kept.certificate.c_str(), "r"), std::fclose);
  std::unique_ptr<X509, void (*)(X509*)> certificate(PEM_read_X509(file.get(), nullptr, nullptr, nullptr), X509_free);
  ASSERT_TRUE(certificate);
  unsigned char* der = nullptr;
  // With a null der, i2d_X509 allocates the buffer itself, which is why OPENSSL_free is needed
  // below.
  const int length = i2d_X509(certificate.get(), &der);
  // Base64 turns each started group of 3 bytes into 4 characters, and EVP_EncodeBlock adds a
  // terminating zero: 800 bytes need 4 * 267 + 1 = 1069. The resize to the returned length drops
  // that zero.
  std::string base64(4 * ((length + 2) / 3) + 1, '\0');
  base64.resize(static_cast<std::size_t>(
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(base64.data()), der, length)));
  OPENSSL_free(der);
  EXPECT_EQ(ReadText(data / "certificate.base64"), base64 + "\n");

  // A client that trusts only this certificate reaches the service on the loopback address.
  httplib::SSLClient trusting("127.0.0.1", service.Port());
  trusting.set_ca_cert_path(kept.certificate.c_str());
  trusting.enable_server_certificate_verification(true);
  const auto answer = trusting.Get(Url("motd").c_str());
  ASSERT_TRUE(answer) << httplib::to_string(answer.error());
  EXPECT_EQ(answer->status, 200);

  // Files named explicitly but absent are an error, not a reason to fall back to the self-signed
  // certificate.
  EXPECT_THROW(EnsureCertificate({data / "none.pem", data / "none-key.pem"}, data), std::runtime_error);
}

}  // namespace
}  // namespace account::testing
