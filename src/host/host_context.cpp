/*
 * Answers the questions that depend on the current settings: who is penalised, who may make an
 * account and how many callers fit. The settings can be replaced while calls run, so a method that
 * needs several values takes one snapshot and reads them all from it.
 */
#include "host/host_context.h"

#include <algorithm>

#include "host/game_names.h"
#include "host/host_log.h"

namespace host {

AdmissionLimits LimitsOf(const HostSettings& settings) {
  AdmissionLimits limits;
  limits.perAddress = settings.maxPerAddress;
  limits.logins = settings.maxLogins;
  limits.pages = PagePlacesFor(settings.maxLogins);
  return limits;
}

// Addresses are compared as text, so a listed one must be spelled just as the peer's address is.
bool Listed(const std::vector<std::string>& addresses, const std::string& address) {
  return std::find(addresses.begin(), addresses.end(), address) != addresses.end();
}

void HostContext::Penalise(const std::string& address, const std::string& why) {
  const std::shared_ptr<const HostSettings> now = settings();
  // A penalty of 0 seconds turns the box off for everybody.
  if (now->penaltySeconds == 0 || Listed(now->penaltyExempt, address)) return;
  const int seconds =
      penalties.Penalise(address, PenaltyBox::Clock::now(), now->penaltySeconds, now->penaltyMaxSeconds);
  log.Line("penalty for " + address + ": " + std::to_string(seconds) + " s (" + why + ")");
}

int HostContext::PenaltyLeft(const std::string& address) {
  // The exemption is looked up at each question, so an address exempted by a reload is free at
  // once, even with a penalty still running.
  if (Listed(settings()->penaltyExempt, address)) return 0;
  return penalties.SecondsLeft(address, PenaltyBox::Clock::now());
}

std::string HostContext::RegistrationRefusal(const std::string& address) {
  const std::shared_ptr<const HostSettings> now = settings();
  if (!now->registration) return "New accounts are not made here. Please ask the sysop for one.";
  if (!Listed(now->penaltyExempt, address) &&
      !penalties.MayRegister(address, PenaltyBox::Clock::now(), now->registrationsPerHour))
    return "No more accounts can be made from your address just now. Please call again later.";
  bool room = false;
  // One galaxy with room is enough, and once it is found the others' player files are not read.
  for (const auto& galaxy : galaxies) room = room || GameHasRoom(galaxy->directory);
  if (!room) return "Sorry, but there is no more room.";
  return {};
}

std::vector<std::string> HostContext::GameDirectories() const {
  std::vector<std::string> directories;
  for (const auto& galaxy : galaxies) directories.push_back(galaxy->directory);
  return directories;
}

// Exempt addresses are recorded too; RegistrationRefusal just never asks the box about them.
void HostContext::Registered(const std::string& address) { penalties.Registered(address, PenaltyBox::Clock::now()); }

}  // namespace host
