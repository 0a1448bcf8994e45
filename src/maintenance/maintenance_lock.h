#pragma once
// Only one daily run at a time: a run holds MAINT.LCK in the game directory while it
// works. The lock goes with the process, so a killed run never leaves it behind.
#include <optional>
#include <string>

namespace maintenance {

inline constexpr const char* kMaintenanceLockFile = "MAINT.LCK";

class MaintenanceLock {
 public:
  // Without waiting; nullopt when another run holds it. A lock file that cannot be
  // created is fatal (doorkit::FatalFileError naming it).
  static std::optional<MaintenanceLock> Acquire(const std::string& path);
  MaintenanceLock(MaintenanceLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  MaintenanceLock& operator=(MaintenanceLock&&) = delete;
  MaintenanceLock(const MaintenanceLock&) = delete;
  ~MaintenanceLock();

 private:
  explicit MaintenanceLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace maintenance
