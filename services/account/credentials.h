#pragma once
// Passwords, login tokens and keys. Passwords are kept only as argon2id hashes; tokens are
// drawn at random and stored only as digests, so a copy of the database logs nobody in.
#include <semaphore>
#include <string>
#include <string_view>

namespace account {

// How much work one password hash costs. Interactive is libsodium's advice for logins;
// Minimum exists for tests, which hash hundreds of passwords.
enum class HashCost { Interactive, Moderate, Minimum };

class PasswordHasher {
 public:
  // At most `parallelHashes` hashes run at once, so a burst of logins cannot take more memory
  // than that many hashes need.
  PasswordHasher(HashCost cost, unsigned parallelHashes);

  std::string Hash(std::string_view password);
  bool Verify(std::string_view storedHash, std::string_view password);

 private:
  unsigned long long operations_;
  std::size_t memory_;
  std::counting_semaphore<> slots_;
};

// 256 random bits as 64 hexadecimal digits.
std::string NewToken();
// The digest under which a token is stored and looked up.
std::string TokenDigest(std::string_view token);
// A random version-4 UUID in its 36-character text form.
std::string NewUuid();
// Compares two secrets in time that does not depend on where they differ.
bool SecretsEqual(std::string_view a, std::string_view b);

}  // namespace account
