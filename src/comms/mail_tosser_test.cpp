// Mail written in the game and scanned by a real tosser (CrashMail II), as a BBS that
// carries the area in an echo runs it: what leaves the system, and what the reader
// makes of the tosser's files afterwards.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "comms/mail.h"
#include "comms/mail_test_node.h"
#include "testing/crashmail_tree.h"

namespace comms {
namespace {

namespace fs = std::filesystem;

// The tosser cuts long paths without a word: its tree lives under a short one.
class TosserTest : public testing::MailTest {
 protected:
  void SetUp() override {
    if (!harness::HaveCrashmail()) GTEST_SKIP() << "crashmail is not installed (scripts/ensure-deps installs it)";
    char name[] = "/tmp/vtcmXXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(name));
    tree_.emplace(name, "2:250/1", "2:250/2", "TESTECHO", "echo");
    node.game.config.fidoFormat = true;
    node.game.config.messageDir = Path("msg/echo");
  }
  void TearDown() override {
    std::error_code ignored;
    if (tree_) fs::remove_all(tree_->base, ignored);
  }

  std::string Path(const char* name) const { return tree_->Path(name); }

  void Scan() { ASSERT_TRUE(tree_->Run("SCAN")); }

  // Every packet the scan left for the link, in one string.
  std::string Exported() const {
    std::string bytes;
    for (const fs::path& packet : tree_->Packets()) {
      std::ifstream in(packet, std::ios::binary);
      bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return bytes;
  }

  void Compose(const std::string& to, bool isPrivate, const std::string& text) {
    node.Try([](visit::Game& g) { WriteMail(g); },
        to + "\rSubject\r" + (isPrivate ? "Y" : "N") + "\r" + text + "\rS\r");
    ASSERT_EQ(harness::TestNode::End::kReturned, node.last) << node.CallerText();
  }

  std::optional<harness::CrashmailTree> tree_;
};

TEST_F(TosserTest, PrivateMailStaysHomeAndTypedSeenByLinesTravelAsText) {
  Compose("All", false, "Public news\rSEEN-BY: 250/9 9\r");
  Compose("Bob", true, "Secret coordinates\r");
  Scan();
  const std::string sent = Exported();
  // This must hold first: the checks for absent text below would also pass on an empty export.
  ASSERT_NE(std::string::npos, sent.find("Public news\r")) << "nothing exported";
  EXPECT_NE(std::string::npos, sent.find("\r SEEN-BY: 250/9 9\r"));
  EXPECT_EQ(std::string::npos, sent.find("Secret coordinates"));
  EXPECT_EQ(std::string::npos, sent.find("Bob"));
}

TEST_F(TosserTest, ANewReaderStartsAfterTheTossersHighWaterMark) {
  Compose("All", false, "First post\r");
  Scan();
  ASSERT_TRUE(fs::exists(Path("msg/echo/1.msg"))) << "the scan wrote no high-water mark";
  const std::string shown = node.Try(ReadMail, "Q\r");
  EXPECT_EQ(std::string::npos, shown.find("Message is private.")) << shown;
  EXPECT_NE(std::string::npos, shown.find("    Num: 2")) << shown;
  EXPECT_NE(std::string::npos, shown.find("First post")) << shown;
  SetMark(0);
  EXPECT_EQ(1, CountNewMail(node.game));
}

}  // namespace
}  // namespace comms
