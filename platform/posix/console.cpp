// Which form of the messages the console shows, on POSIX: the terminal's
// locale, as the environment names it, decides.
#include "platform/console.h"

#include <langinfo.h>
#include <strings.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

bool LocaleIsUtf8() {
  // The programs themselves run in the "C" locale, whose conversions and
  // character classes they rely on; the user's is only looked at.
  if (std::setlocale(LC_CTYPE, "") == nullptr) {
    // A locale that is named but not installed still says which character
    // set the terminal shows.
    return LocaleNameIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                            std::getenv("LANG"));
  }
  const char* codeset = nl_langinfo(CODESET);
  const bool utf8 = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

}  // namespace

bool LocaleNameIsUtf8(const char* lc_all, const char* lc_ctype,
                      const char* lang) {
  const char* name = lang;
  if (lc_ctype != nullptr && *lc_ctype != '\0') name = lc_ctype;
  if (lc_all != nullptr && *lc_all != '\0') name = lc_all;
  if (name == nullptr) return false;
  // language_TERRITORY.CODESET@modifier
  const char* dot = std::strchr(name, '.');
  if (dot == nullptr) return false;
  const size_t length = std::strcspn(dot + 1, "@");
  return (length == 5 && strncasecmp(dot + 1, "UTF-8", 5) == 0) ||
         (length == 4 && strncasecmp(dot + 1, "utf8", 4) == 0);
}

bool ConsoleShowsUtf8() {
  // A pipe or a file costs no look at the locale.
  static const bool shows = isatty(STDOUT_FILENO) && LocaleShowsUtf8();
  return shows;
}

bool LocaleShowsUtf8() {
  static const bool shows = LocaleIsUtf8();
  return shows;
}
