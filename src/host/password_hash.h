#pragma once
// Passwords are kept only as libsodium's argon2id strings. Each hash takes tens of
// megabytes for a moment, so only a few are worked out at once; the others wait.
#include <optional>
#include <semaphore>
#include <string>
#include <string_view>

namespace host {

class PasswordHasher {
 public:
  // The argon2id string for `password`; nullopt when memory ran out.
  std::optional<std::string> Hash(std::string_view password);
  bool Verify(const std::string& hash, std::string_view password);
  // Costs the time of a real check, so an unknown name cannot be told from a known one.
  void VerifyNothing(std::string_view password);

 private:
  std::counting_semaphore<2> slots_{2};
};

}  // namespace host
