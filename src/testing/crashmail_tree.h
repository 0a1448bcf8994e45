#pragma once
// One FidoNet node's CrashMail II tree for tests that toss real packets: inbound,
// outbound, temp, the echo's folder msg/<folder>, msg/bad and crashmail.prefs, which
// carries the echo between this node and one link.
#include <filesystem>
#include <string>
#include <vector>

namespace harness {

bool HaveCrashmail();

class CrashmailTree {
 public:
  // `base` must be short: the tosser cuts long paths without a word.
  CrashmailTree(std::filesystem::path base, const std::string& aka, const std::string& link,
                const std::string& tag, const std::string& folder);

  std::string Path(const std::string& name) const { return (base / name).string(); }
  // crashmail with SCAN or TOSS, under a deadline; false when it failed.
  bool Run(const char* command) const;
  // The packets a scan left for the link.
  std::vector<std::filesystem::path> Packets() const;

  std::filesystem::path base;
};

}  // namespace harness
