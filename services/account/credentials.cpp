/*
 * Hashes passwords and makes, digests and compares secrets with libsodium. PasswordHasher runs the
 * costly argon2id work behind a semaphore that Hash and Verify share, while tokens and compared
 * secrets go through the fast Digest.
 */
#include "services/account/credentials.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include <sodium.h>

namespace account {
namespace {

// The static is set once, even with several threads calling, and keeps its result: after a failed
// start every later call throws as well.
void StartSodium() {
  static const int started = sodium_init();
  if (started < 0) throw std::runtime_error("libsodium cannot start");
}

// sodium_bin2hex ends its text with a NUL, so the buffer has one character more, which is then
// dropped: 32 bytes need 65 and give 64.
std::string Hex(const unsigned char* bytes, std::size_t size) {
  std::string text(size * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes, size);
  text.pop_back();
  return text;
}

std::array<unsigned char, crypto_generichash_BYTES> Digest(std::string_view text) {
  std::array<unsigned char, crypto_generichash_BYTES> digest{};
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(text.data()),
                     text.size(), nullptr, 0);
  return digest;
}

}  // namespace

// Zero parallel hashes counts as one, because a semaphore without slots would block the first hash
// forever.
PasswordHasher::PasswordHasher(HashCost cost, unsigned parallelHashes)
    : slots_(static_cast<std::ptrdiff_t>(parallelHashes == 0 ? 1 : parallelHashes)) {
  StartSodium();
  switch (cost) {
    case HashCost::Interactive:
      operations_ = crypto_pwhash_OPSLIMIT_INTERACTIVE;
      memory_ = crypto_pwhash_MEMLIMIT_INTERACTIVE;
      break;
    case HashCost::Moderate:
      operations_ = crypto_pwhash_OPSLIMIT_MODERATE;
      memory_ = crypto_pwhash_MEMLIMIT_MODERATE;
      break;
    case HashCost::Minimum:
      operations_ = crypto_pwhash_OPSLIMIT_MIN;
      memory_ = crypto_pwhash_MEMLIMIT_MIN;
      break;
  }
}

// The text holds the salt and the cost beside the hash, so Verify needs neither `operations_` nor
// `memory_`, and hashes made at another cost still verify.
std::string PasswordHasher::Hash(std::string_view password) {
  std::array<char, crypto_pwhash_STRBYTES> text{};
  slots_.acquire();
  const int result = crypto_pwhash_str_alg(text.data(), password.data(), password.size(), operations_,
                                           memory_, crypto_pwhash_ALG_ARGON2ID13);
  // Given back before the result is checked, so a failed hash does not keep its slot.
  slots_.release();
  if (result != 0) throw std::runtime_error("password hashing ran out of memory");
  return text.data();
}

bool PasswordHasher::Verify(std::string_view storedHash, std::string_view password) {
  // libsodium wants a NUL-terminated string, which a string_view does not promise.
  const std::string hash(storedHash);
  slots_.acquire();
  const bool matches = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
  slots_.release();
  return matches;
}

std::string NewToken() {
  StartSodium();
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return Hex(bytes.data(), bytes.size());
}

std::string TokenDigest(std::string_view token) {
  const auto digest = Digest(token);
  return Hex(digest.data(), digest.size());
}

std::string NewUuid() {
  StartSodium();
  std::array<unsigned char, 16> b{};
  randombytes_buf(b.data(), b.size());
  // The high four bits of byte 6 become the version, 4, and the top two of byte 8 the variant, 10:
  // 0xA7 turns into 0x47 and 0xFF into 0xBF.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  const std::string hex = Hex(b.data(), b.size());
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) +
         "-" + hex.substr(20);
}

bool SecretsEqual(std::string_view a, std::string_view b) {
  StartSodium();
  // sodium_memcmp needs equal lengths; digests have them whatever the lengths of the secrets.
  const auto left = Digest(a);
  const auto right = Digest(b);
  return sodium_memcmp(left.data(), right.data(), left.size()) == 0;
}

}  // namespace account
