// The character set of a locale that is named but not installed: the
// variable the C library would take, and its character set in any spelling.
#include "platform/console.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleTest, AUtf8LocaleIsKnownByItsNameWhereItIsNotInstalled) {
  const struct {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool utf8;
  } kCases[] = {
      {nullptr, nullptr, "ja_JP.UTF-8", true},
      {nullptr, nullptr, "en_US.utf8", true},
      {nullptr, nullptr, "de_DE.Utf-8@euro", true},
      {nullptr, nullptr, "ja_JP.SJIS", false},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, nullptr, false},
      {nullptr, "C", "ja_JP.UTF-8", false},
      {"", "", "ja_JP.UTF-8", true},
      {"ja_JP.eucJP", nullptr, "en_US.UTF-8", false},
      {nullptr, nullptr, "xx.UTF-88", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(LocaleNameIsUtf8(c.lc_all, c.lc_ctype, c.lang), c.utf8)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-")
        << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
