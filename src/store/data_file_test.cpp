/*
 * Runs DataFile against real files in a temporary directory made anew for each test. A handle
 * takes a final path and a creation path: Create and Write fill the new file, and Commit makes it
 * appear under the final name. Two handles on one final path stand for two nodes, which must end
 * up sharing the same bytes. An absent file only makes Open return false, while other failures
 * must arrive as FatalFileError.
 */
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
    // The random suffix keeps test runs that overlap out of each other's directories.
    dir_ = fs::temp_directory_path() /
           ("vantrel_data_file_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  // Handles local to a test body are destroyed before the fixture, so they are gone when the
  // directory is removed.
  ~DataFileTest() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  DataFile File(const char* name) const {
    return DataFile(Path(name), Path(name) + ".NEW1");
  }

  fs::path dir_;
};

TEST_F(DataFileTest, MissingFileIsNotOpenedUntilCreated) {
  DataFile file = File("X.VTL");
  EXPECT_FALSE(file.Open());
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 4};
  file.Create(bytes);
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(4u, file.Size());
  std::vector<std::uint8_t> got(2);
  file.Read(2, got);
  EXPECT_EQ((std::vector<std::uint8_t>{3, 4}), got);

  DataFile second = File("X.VTL");  // a second handle, as another node holds
  ASSERT_TRUE(second.Open());
  second.Write(0, std::vector<std::uint8_t>{9});
  file.Read(0, got);
  EXPECT_EQ(9, got[0]);
}

TEST_F(DataFileTest, ShortFileFailsNamingIt) {
  DataFile file = File("SHORT.VTL");
  file.Create(std::vector<std::uint8_t>(10));
  file.Commit();
  try {
    // One byte more than the ten that were written.
    file.RequireSize(11);
    FAIL() << "no error";
  } catch (const doorkit::FatalFileError& e) {
    EXPECT_EQ(Path("SHORT.VTL"), e.file());
  }
  std::vector<std::uint8_t> got(4);
  // Four bytes from offset 8 would end at 12, past the end at 10.
  EXPECT_THROW(file.Read(8, got), doorkit::FatalFileError);
}

TEST_F(DataFileTest, UnopenableFileIsAnErrorNotARecreation) {
  // A directory takes the name, so the path exists but cannot be opened as a data file. Returning
  // false here would tell the caller to create it.
  fs::create_directories(dir_ / "DIR.VTL");
  DataFile file = File("DIR.VTL");
  EXPECT_THROW(file.Open(), doorkit::FatalFileError);
  DataFile closed = File("NONE.VTL");
  std::vector<std::uint8_t> got(1);
  EXPECT_THROW(closed.Read(0, got), doorkit::FatalFileError);
}

TEST_F(DataFileTest, NewFileAppearsOnlyWhenComplete) {
  {
    // The inner scope destroys the handle without a Commit.
    DataFile file = File("USERS.VTL");
    file.Create(std::vector<std::uint8_t>{1, 2});
    file.Write(2, std::vector<std::uint8_t>{3});
    EXPECT_FALSE(fs::exists(Path("USERS.VTL")));  // an error here would leave nothing
  }
  DataFile again = File("USERS.VTL");
  EXPECT_FALSE(again.Open());
}

TEST_F(DataFileTest, NodeThatCreatesSecondUsesTheFirstNodesFile) {
  DataFile first(Path("COLONY.VTL"), Path("COLONY.VTL.NEW1"));
  DataFile second(Path("COLONY.VTL"), Path("COLONY.VTL.NEW2"));
  first.Create(std::vector<std::uint8_t>{1});
  second.Create(std::vector<std::uint8_t>{2});
  EXPECT_FALSE(first.Commit());
  // True means that the other node's file was there first, so this handle drops its own {2} and
  // goes on with that file.
  EXPECT_TRUE(second.Commit());
  second.Write(0, std::vector<std::uint8_t>{7});
  std::vector<std::uint8_t> got(1);
  first.Read(0, got);
  EXPECT_EQ(7, got[0]);
  EXPECT_FALSE(fs::exists(Path("COLONY.VTL.NEW1")));
  EXPECT_FALSE(fs::exists(Path("COLONY.VTL.NEW2")));
}

TEST_F(DataFileTest, MarkersAreTakenOnce) {
  EXPECT_FALSE(TakeMarker(Path("SMCHG1.VTL")));
  TouchMarker(Path("SMCHG1.VTL"), true);
  EXPECT_TRUE(fs::exists(Path("SMCHG1.VTL")));
  EXPECT_TRUE(TakeMarker(Path("SMCHG1.VTL")));
  // Taking a marker removes it, so a second take finds nothing.
  EXPECT_FALSE(TakeMarker(Path("SMCHG1.VTL")));

  { std::ofstream(Path("USCHG2.VTL")) << "x"; }
  TouchMarker(Path("USCHG2.VTL"), false);  // left as it is
  EXPECT_EQ(1u, fs::file_size(Path("USCHG2.VTL")));
  TouchMarker(Path("USCHG2.VTL"), true);
  EXPECT_EQ(0u, fs::file_size(Path("USCHG2.VTL")));
}

}  // namespace
}  // namespace store
