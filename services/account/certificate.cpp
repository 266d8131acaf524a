/*
 * Chooses the TLS files to serve and, where the data folder has no complete pair, makes a P-256
 * key and a certificate signed with it. EnsureCertificate is the way in and calls MakeSelfSigned,
 * which finishes and signs the certificate in memory before it opens a file, so a failure up to
 * the signing leaves the old files untouched. Failures leave as exceptions, and the unique_ptr
 * aliases free the OpenSSL objects and close the files on the way out.
 */
#include "services/account/certificate.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include "services/account/service_log.h"

namespace account {
namespace {

// Ten years of 365 days, 315,360,000 seconds, which still fits a 32-bit long, the type
// X509_gmtime_adj takes.
constexpr long VALID_SECONDS = 10L * 365 * 24 * 3600;

template <auto Free>
struct Deleter {
  template <class T>
  void operator()(T* pointer) const {
    Free(pointer);
  }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Extension = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION_free>>;
using File = std::unique_ptr<FILE, Deleter<std::fclose>>;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("cannot make a certificate: " + what); }

// Opened for the owner alone: the private key must not be readable by anyone else.
File OpenPrivate(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) Fail("cannot write " + path.string());
  // Once fdopen succeeds, the FILE owns the descriptor and closes it; only after a failure must it
  // be closed by hand.
  FILE* file = ::fdopen(fd, "w");
  if (!file) {
    ::close(fd);
    Fail("cannot write " + path.string());
  }
  return File(file);
}

void AddExtension(X509* certificate, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
  Extension extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
  if (!extension || !X509_add_ext(certificate, extension.get(), -1)) Fail("extension");
}

std::string Base64Der(X509* certificate) {
  // The first call only measures. The second writes and moves the cursor to the end, so `der`
  // itself must not be handed over.
  const int length = i2d_X509(certificate, nullptr);
  if (length <= 0) Fail("DER encoding");
  std::vector<unsigned char> der(static_cast<std::size_t>(length));
  unsigned char* cursor = der.data();
  i2d_X509(certificate, &cursor);
  // Four characters for every three bytes begun, plus the NUL that EVP_EncodeBlock writes: 400
  // bytes need 4 * 134 + 1 = 537, and the resize then leaves 536.
  std::string text(4 * ((der.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), der.data(), length);
  text.resize(static_cast<std::size_t>(written));
  return text;
}

void MakeSelfSigned(const TlsFiles& files, const std::filesystem::path& base64File) {
  Key key(EVP_EC_gen("P-256"));
  if (!key) Fail("key generation");
  Certificate certificate(X509_new());
  if (!certificate) Fail("out of memory");
  // Versions count from zero: 2 means X.509 v3, which the extensions need.
  X509_set_version(certificate.get(), 2);
  unsigned char serial[16];
  if (RAND_bytes(serial, sizeof serial) != 1) Fail("random serial");
  // With the top bit clear the serial is a positive DER integer without an extra leading zero
  // byte, so it stays within 16 bytes.
  serial[0] &= 0x7F;
  std::unique_ptr<BIGNUM, Deleter<BN_free>> number(BN_bin2bn(serial, sizeof serial, nullptr));
  BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(certificate.get()));
  // Valid from an hour ago, so a client whose clock runs a little slow still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), VALID_SECONDS);
  X509_set_pubkey(certificate.get(), key.get());
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Zarkol"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1,
                             0);
  X509_set_issuer_name(certificate.get(), name);
  AddExtension(certificate.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
  AddExtension(certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
  // Signing comes last: the signature covers the names, dates, key and extensions, and a later
  // change to them would break it.
  if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0) Fail("signing");

  File keyFile = OpenPrivate(files.privateKey);
  if (!PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr)) Fail("key file");
  File certificateFile(std::fopen(files.certificate.c_str(), "w"));
  if (!certificateFile || !PEM_write_X509(certificateFile.get(), certificate.get())) Fail("certificate file");
  File base64(std::fopen(base64File.c_str(), "w"));
  const std::string pin = Base64Der(certificate.get()) + "\n";
  if (!base64 || std::fputs(pin.c_str(), base64.get()) < 0) Fail("certificate.base64");
}

}  // namespace

TlsFiles EnsureCertificate(const TlsFiles& given, const std::filesystem::path& dataFolder) {
  if (!given.certificate.empty() || !given.privateKey.empty()) {
    // An unset path does not exist either, so setting only one of the two throws.
    if (!std::filesystem::exists(given.certificate) || !std::filesystem::exists(given.privateKey))
      throw std::runtime_error("the certificate and private key of the settings must both exist");
    return given;
  }
  const TlsFiles own{dataFolder / "certificate.pem", dataFolder / "private-key.pem"};
  // One missing file remakes both, since a certificate is of use only with its own key; the pinned
  // Base64 changes too.
  if (!std::filesystem::exists(own.certificate) || !std::filesystem::exists(own.privateKey)) {
    MakeSelfSigned(own, dataFolder / "certificate.base64");
    log::Info("Made a self-signed certificate in " + own.certificate.string());
  }
  return own;
}

}  // namespace account
