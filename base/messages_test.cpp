// A message reaches standard output as its code page 932 bytes, its fields
// filled in, with the tilde that only code page 932 maps as the messages need.
#include "base/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/console_text.h"

namespace {

TEST(MessagesTest, TheTildeIsTheFullWidthOneOfCodePage932) {
  // U+FF5E, which only code page 932 maps to 0x81 0x60 ("`").
  const std::string text = msg::kAccuracyOutOfRange.cp932;
  EXPECT_NE(text.find("1\x81`10"), std::string::npos);
}

TEST(MessagesTest, PrintMessageFillsInTheLineIndexAndThePercentSign) {
  std::string out = StdoutOf([] {
    PrintMessage(msg::kPlotConversion, 7);
    PrintMessage(msg::kPathHasPercent);
  });
  EXPECT_EQ(out, ToCp932("入力プロット 7行:数値変換に失敗。\n"
                         "%記号はファイル名として認めていません\n"));
}

}  // namespace
