#include "store/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "doorkit/program_end.h"

namespace store {
namespace {

namespace fs = std::filesystem;

class DataFileTest : public ::testing::Test {
 protected:
  DataFileTest() {
    dir_ = fs::temp_directory_path() /
           ("vantrel_data_file_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  ~DataFileTest() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(DataFileTest, MissingFileIsNotOpenedUntilCreated) {
  DataFile file(Path("X.VTL"));
  EXPECT_FALSE(file.Open());
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
  file.Create(bytes);
  EXPECT_EQ(4u, file.Size());
  std::vector<std::uint8_t> got(2);
  file.Read(2, got);
  EXPECT_EQ((std::vector<std::uint8_t>{3, 4}), got);

  DataFile second(Path("X.VTL"));  // a second handle, as another node holds
  ASSERT_TRUE(second.Open());
  second.Write(0, std::vector<std::uint8_t>{9});
  file.Read(0, got);
  EXPECT_EQ(9, got[0]);
}

TEST_F(DataFileTest, ShortFileFailsNamingIt) {
  DataFile file(Path("SHORT.VTL"));
  file.Create(std::vector<std::uint8_t>(10));
  try {
    file.RequireSize(11);
    FAIL() << "no error";
  } catch (const doorkit::FatalFileError& e) {
    EXPECT_EQ(Path("SHORT.VTL"), e.file());
  }
  std::vector<std::uint8_t> got(4);
  EXPECT_THROW(file.Read(8, got), doorkit::FatalFileError);
}

TEST_F(DataFileTest, UnopenableFileIsAnErrorNotARecreation) {
  fs::create_directories(dir_ / "DIR.VTL");
  DataFile file(Path("DIR.VTL"));
  EXPECT_THROW(file.Open(), doorkit::FatalFileError);
  DataFile closed(Path("NONE.VTL"));
  std::vector<std::uint8_t> got(1);
  EXPECT_THROW(closed.Read(0, got), doorkit::FatalFileError);
}

TEST_F(DataFileTest, MarkersAreTakenOnce) {
  EXPECT_FALSE(TakeMarker(Path("SMCHG1.VTL")));
  TouchMarker(Path("SMCHG1.VTL"), true);
  EXPECT_TRUE(fs::exists(Path("SMCHG1.VTL")));
  EXPECT_TRUE(TakeMarker(Path("SMCHG1.VTL")));
  EXPECT_FALSE(TakeMarker(Path("SMCHG1.VTL")));

  { std::ofstream(Path("USCHG2.VTL")) << "x"; }
  TouchMarker(Path("USCHG2.VTL"), false);  // left as it is
  EXPECT_EQ(1u, fs::file_size(Path("USCHG2.VTL")));
  TouchMarker(Path("USCHG2.VTL"), true);
  EXPECT_EQ(0u, fs::file_size(Path("USCHG2.VTL")));
}

}  // namespace
}  // namespace store
