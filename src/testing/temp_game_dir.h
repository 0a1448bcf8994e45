#pragma once
// A fresh game directory for one test, removed when the test ends.
#include <filesystem>
#include <string>
#include <string_view>

namespace harness {

class TempGameDir {
 public:
  // With copyData, the repository's shipped data/ files are copied in.
  explicit TempGameDir(bool copyData = true);
  ~TempGameDir();
  TempGameDir(const TempGameDir&) = delete;
  TempGameDir& operator=(const TempGameDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The full name of a file in the directory.
  std::string File(std::string_view name) const;
  void Write(std::string_view name, std::string_view contents) const;
  std::string Read(std::string_view name) const;
  bool Exists(std::string_view name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace harness
