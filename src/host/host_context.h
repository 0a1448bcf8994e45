#pragma once
// What every connection of the host shares: its directory, the door, the log, the
// accounts, the galaxies with their nodes, the SSH key and the current settings
// (replaced on SIGHUP).
#include <memory>
#include <mutex>
#include <string>

#include "host/admission.h"
#include "host/galaxy.h"
#include "host/host_settings.h"
#include "host/penalty_box.h"

namespace host {

class AccountFile;
class HostLog;
class SshServerKey;

enum class Protocol { kTelnet, kSsh, kRlogin, kWeb };
const char* ProtocolName(Protocol protocol);

AdmissionLimits LimitsOf(const HostSettings& settings);
bool Listed(const std::vector<std::string>& addresses, const std::string& address);

class HostContext {
 public:
  HostContext(std::string hostDirectory, std::string door, HostLog& hostLog, AccountFile& accountFile,
              Galaxies games)
      : directory(std::move(hostDirectory)), doorProgram(std::move(door)), log(hostLog), accounts(accountFile),
        galaxies(std::move(games)) {}

  // The host's working directory, with HOST.CTL; the one game's without GAME lines.
  const std::string directory;
  const std::string doorProgram;
  HostLog& log;
  AccountFile& accounts;
  const Galaxies galaxies;  // as HOST.CTL listed them at the start, at least one
  SshServerKey* sshKey = nullptr;
  Admission admission;
  PenaltyBox penalties;

  // Puts `address` in the penalty box for `why` (logged), unless it is exempt.
  void Penalise(const std::string& address, const std::string& why);
  // Seconds the address's penalty still lasts (0 for an exempt one).
  int PenaltyLeft(const std::string& address);
  // Empty when `address` may make an account now, else the line that says why not.
  std::string RegistrationRefusal(const std::string& address);
  void Registered(const std::string& address);
  std::vector<std::string> GameDirectories() const;

  std::shared_ptr<const HostSettings> settings() const {
    const std::lock_guard<std::mutex> guard(mutex_);
    return settings_;
  }
  void ReplaceSettings(HostSettings settings) {
    auto fresh = std::make_shared<const HostSettings>(std::move(settings));
    const std::lock_guard<std::mutex> guard(mutex_);
    settings_ = std::move(fresh);
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const HostSettings> settings_ = std::make_shared<const HostSettings>();
};

}  // namespace host
