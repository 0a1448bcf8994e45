/*
 * Makes and checks libsodium password strings. Each method holds one of two semaphore slots while
 * it computes, so a third caller blocks until a slot is given back.
 */
#include "host/password_hash.h"

#include <sodium.h>

namespace host {

namespace {

class Slot {
 public:
  explicit Slot(std::counting_semaphore<2>& slots) : slots_(slots) { slots_.acquire(); }
  ~Slot() { slots_.release(); }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

 private:
  std::counting_semaphore<2>& slots_;
};

}  // namespace

std::optional<std::string> PasswordHasher::Hash(std::string_view password) {
  Slot slot(slots_);
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::nullopt;
  return std::string(out);
}

bool PasswordHasher::Verify(const std::string& hash, std::string_view password) {
  // The check reads a string of at most crypto_pwhash_STRBYTES with its ending zero, so a longer
  // one fails before it takes a slot.
  if (hash.size() >= crypto_pwhash_STRBYTES) return false;
  Slot slot(slots_);
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void PasswordHasher::VerifyNothing(std::string_view password) {
  Slot slot(slots_);
  // The key is thrown away, so a fixed salt will do; what counts is using the same limits as Hash.
  unsigned char salt[crypto_pwhash_SALTBYTES] = {};
  unsigned char key[32];
  if (crypto_pwhash(key, sizeof key, password.data(), password.size(), salt, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    return;
}

}  // namespace host
