// Both programs' catalogues, as generated from base/messages.txt: what each
// message prints, and the English line that stands beside it.
#include "base/messages.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "t3m/t3m_messages.h"
#include "tests/console_text.h"

namespace {

struct Catalogue {
  const char* program;
  const Message* const* messages;
  size_t count;
};

const Catalogue kCatalogues[] = {
    {"turnel", msg::kAllMessages, std::size(msg::kAllMessages)},
    {"t3m", t3m_msg::kAllMessages, std::size(t3m_msg::kAllMessages)},
};

// The printf fields of a format, each as it is written ("%.4s", "%%").
std::vector<std::string> Fields(const std::string& format) {
  std::vector<std::string> fields;
  size_t at = format.find('%');
  while (at != std::string::npos) {
    size_t end = format.find_first_not_of("-+ #0123456789.*hlLjzt", at + 1);
    end = end == std::string::npos ? format.size() : end + 1;
    fields.push_back(format.substr(at, end - at));
    at = format.find('%', end);
  }
  return fields;
}

// The code page 932 bytes are the UTF-8 text as the system's own converter
// turns it; a wrong escape or a character of another code page shows here.
TEST(CataloguesTest, EveryMessageIsItsUtf8TextInCodePage932) {
  for (const Catalogue& catalogue : kCatalogues) {
    for (size_t i = 0; i < catalogue.count; ++i) {
      const Message& message = *catalogue.messages[i];
      EXPECT_EQ(std::string(message.cp932), ToCp932(message.utf8))
          << catalogue.program << ": " << message.english;
    }
  }
}

// The studio page fills in the English line with the Japanese text's
// arguments, so a field a translator dropped, added or swapped shows there.
TEST(CataloguesTest, EveryEnglishLineHasTheJapaneseFieldsInTheirOrder) {
  for (const Catalogue& catalogue : kCatalogues) {
    for (size_t i = 0; i < catalogue.count; ++i) {
      const Message& message = *catalogue.messages[i];
      EXPECT_EQ(Fields(message.english), Fields(message.utf8))
          << catalogue.program << ": " << message.english;
    }
  }
}

}  // namespace
