/*
 * Feeds PcKeyDecoder lists of bytes, keys and end marks and compares the whole output stream with
 * the expected bytes. Decode is the shared driver: it plays one list into a new decoder, then
 * drains it. The two lookup functions are also tested directly, at the edges of their ranges and
 * along the keyboard's rows.
 */
#include "doorkit/pc_keys.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace doorkit {
namespace {

// Stands for a call of EndOfInput in an input list, so a case can choose whether a held ESC is
// released.
struct End {};
using Input = std::variant<int, PcKey, End>;

std::vector<int> Decode(const std::vector<Input>& inputs) {
  PcKeyDecoder decoder;
  std::vector<int> out;
  for (const Input& input : inputs) {
    if (const int* byte = std::get_if<int>(&input)) decoder.Feed(static_cast<std::uint8_t>(*byte));
    if (const PcKey* key = std::get_if<PcKey>(&input)) decoder.FeedKey(*key);
    if (std::holds_alternative<End>(input)) decoder.EndOfInput();
  }
  // Drains only after all input is in. A zero byte is real output, the lead of an extended key, so
  // the loop must stop at -1 and not at 0.
  for (int b = decoder.Next(); b != -1; b = decoder.Next()) out.push_back(b);
  return out;
}

TEST(PcKeysTest, DecodesTerminalInput) {
  struct Case {
    const char* name;
    std::vector<Input> inputs;
    std::vector<int> bytes;
  };
  // An ESC with no End after it yields nothing, while the same ESC with End yields 27; the two
  // cases together pin down the holding.
  const std::vector<Case> cases = {
      {"plain bytes", {'a', 'B', 13}, {'a', 'B', 13}},
      {"delete is backspace", {127}, {8}},
      {"up", {PcKey::kUp}, {0, 72}},
      {"down left right", {PcKey::kDown, PcKey::kLeft, PcKey::kRight}, {0, 80, 0, 75, 0, 77}},
      {"home end pages insert delete",
       {PcKey::kHome, PcKey::kEnd, PcKey::kPageUp, PcKey::kPageDown, PcKey::kInsert,
        PcKey::kDelete},
       {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"alt-d", {27, 'd'}, {0, 32}},
      {"alt-C upper case", {27, 'C'}, {0, 46}},
      {"alt-f alt-i alt-h", {27, 'f', 27, 'i', 27, 'h'}, {0, 33, 0, 23, 0, 35}},
      {"alt-1 alt-0", {27, '1', 27, '0'}, {0, 120, 0, 129}},
      {"lone escape", {27, End{}}, {27}},
      {"escape held until more comes", {27}, {}},
      {"escape then punctuation", {27, '['}, {27, '['}},
      {"escape escape letter", {27, 27, 'x'}, {27, 0, 45}},
      {"escape then key", {27, PcKey::kUp}, {27, 0, 72}},
      {"end without escape is nothing", {'q', End{}}, {'q'}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.bytes, Decode(c.inputs)) << c.name;
  }
}

TEST(PcKeysTest, FunctionKeys) {
  EXPECT_EQ(59, static_cast<int>(*FunctionKey(1)));
  EXPECT_EQ(68, static_cast<int>(*FunctionKey(10)));
  EXPECT_EQ(133, static_cast<int>(*FunctionKey(11)));
  EXPECT_EQ(134, static_cast<int>(*FunctionKey(12)));
  // 0 and 13 are the nearest numbers outside 1..12.
  EXPECT_FALSE(FunctionKey(0).has_value());
  EXPECT_FALSE(FunctionKey(13).has_value());
}

TEST(PcKeysTest, AltScanCodesFollowTheKeyboardRows) {
  // Codes rise by one from left to right in each row, starting at 16, 30 and 44, so the position
  // gives the expected value: "E" is third in its row and must give 18.
  const char* row = "QWERTYUIOP";
  for (int i = 0; row[i] != '\0'; ++i) EXPECT_EQ(16 + i, *AltScanCode(row[i])) << row[i];
  row = "ASDFGHJKL";
  for (int i = 0; row[i] != '\0'; ++i) EXPECT_EQ(30 + i, *AltScanCode(row[i])) << row[i];
  row = "ZXCVBNM";
  for (int i = 0; row[i] != '\0'; ++i) EXPECT_EQ(44 + i, *AltScanCode(row[i])) << row[i];
  EXPECT_FALSE(AltScanCode('[').has_value());
  EXPECT_FALSE(AltScanCode(200).has_value());
}

}  // namespace
}  // namespace doorkit
