// The model's name as the exports carry it: taken from its file's name, and
// made safe for a header, XML and JSON.
#ifndef TURNEL_T3M_EXPORT_MODEL_NAME_H_
#define TURNEL_T3M_EXPORT_MODEL_NAME_H_

#include <string>

// The file's name without its folder and without a ".t3m" ending in any
// case, as valid text; "model" where nothing is left.
std::string ModelNameOf(const std::string& path);

// Valid UTF-8 without control characters: every byte that starts no valid
// sequence, and every control character, becomes U+FFFD.
std::string ValidText(const std::string& bytes);

// At most max_bytes of valid UTF-8, cut between characters.
std::string CutUtf8(const std::string& text, size_t max_bytes);

// The text with the five characters XML reserves written as entities.
std::string XmlEscaped(const std::string& text);

#endif  // TURNEL_T3M_EXPORT_MODEL_NAME_H_
