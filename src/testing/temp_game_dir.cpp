// Temporary game directories for tests.
#include "testing/temp_game_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace harness {

namespace fs = std::filesystem;

TempGameDir::TempGameDir(bool copyData) {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0;; ++attempt) {
    fs::path candidate = fs::temp_directory_path() / ("vantrel-test-" + std::to_string(random()));
    // Returns false when the name already exists, so a directory left by another test is not
    // adopted and the next pass draws a new number.
    if (fs::create_directory(candidate)) {
      path_ = std::move(candidate);
      break;
    }
    // The count starts at 0, so the 102nd name already taken gives up instead of looping for ever.
    if (attempt > 100) throw std::runtime_error("cannot make a temporary game directory");
  }
  const fs::path data = fs::path(VANTREL_SOURCE_DIR) / "data";
  std::error_code error;
  // The error-code overload makes a missing data directory simply false, which leaves the new
  // directory empty.
  if (copyData && fs::is_directory(data, error)) {
    for (const auto& entry : fs::directory_iterator(data))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), path_ / entry.path().filename());
  }
}

TempGameDir::~TempGameDir() {
  std::error_code error;
  // With an error code a failed removal is ignored; a destructor must not throw.
  fs::remove_all(path_, error);
}

std::string TempGameDir::File(std::string_view name) const { return (path_ / name).string(); }

void TempGameDir::Write(std::string_view name, std::string_view contents) const {
  // Binary mode keeps line endings exactly as the test gives them.
  std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
  out << contents;
  if (!out) throw std::runtime_error("cannot write " + File(name));
}

std::string TempGameDir::Read(std::string_view name) const {
  std::ifstream in(File(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + File(name));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TempGameDir::Exists(std::string_view name) const { return fs::exists(path_ / name); }

}  // namespace harness
