// The model's name as the exports carry it: taken from its file's name, and
// made safe for a header, XML and JSON.
#include "t3m/export/model_name.h"

#include <cctype>
#include <cstdint>

namespace {

// Each rejected byte or control character becomes these three bytes.
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at text[at], or 0: no overlong
// form, no surrogate, nothing past U+10FFFF.
size_t SequenceLength(const std::string& text, size_t at, uint32_t* code) {
  const auto byte = [&](size_t k) {
    return static_cast<unsigned char>(text[at + k]);
  };
  const unsigned char lead = byte(0);
  // Lead bytes 0x80 to 0xC1 and 0xF5 to 0xFF give 0. These are the continuation bytes and the
  // leads that could only start overlong forms or values past U+10FFFF.
  size_t length = lead < 0x80                    ? 1
                  : lead >= 0xC2 && lead <= 0xDF ? 2
                  : lead >= 0xE0 && lead <= 0xEF ? 3
                  : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                 : 0;
  // A sequence cut short by the end of the text is invalid.
  if (length == 0 || at + length > text.size()) return 0;
  // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for four.
  uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    value = value << 6 | (byte(k) & 0x3F);
  }
  // This holds the smallest value each length may carry. For example, E0 80 80 decodes to 0, which
  // is below 0x800, so it is rejected as overlong.
  static const uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  *code = value;
  return length;
}

bool IsControl(uint32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0xFFFE ||
         code == 0xFFFF;
}

}  // namespace

// "dir/Part.T3M" gives "Part". A bare ".t3m" keeps its name, because only names longer than four
// bytes lose the ending. A path that ends in '/' gives "model".
std::string ModelNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > 4) {
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (tail == ".t3m") name.resize(name.size() - 4);
  }
  name = ValidText(name);
  return name.empty() ? "model" : name;
}

std::string ValidText(const std::string& bytes) {
  std::string text;
  for (size_t at = 0; at < bytes.size();) {
    uint32_t code = 0;
    const size_t length = SequenceLength(bytes, at, &code);
    if (length == 0 || IsControl(code)) {
      text += kReplacement;
      // An invalid lead skips only one byte, so "\xC3(" becomes U+FFFD followed by "(". A control
      // character gives one replacement for its whole sequence.
      at += length == 0 ? 1 : length;
    } else {
      text.append(bytes, at, length);
      at += length;
    }
  }
  return text;
}

std::string CutUtf8(const std::string& text, size_t max_bytes) {
  if (text.size() <= max_bytes) return text;
  // Here the text is longer than max_bytes, so text[end] exists. For "aé" (61 C3 A9) with a limit
  // of 2, text[2] is a continuation byte, so end becomes 1 and the result is "a".
  size_t end = max_bytes;
  // Back to the start of the character the limit falls in.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return text.substr(0, end);
}

// This works byte by byte. The bytes of a multi-byte character are all 0x80 or above, so they pass
// through unchanged.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}
