// Printing a catalogue message in the form the console shows, and a text as
// it stands.
#include "base/messages.h"

#include <cstdarg>
#include <cstdio>

#include "platform/console.h"

namespace {

bool follow_locale = false;

const char* FormOf(const Message& message) {
  const bool utf8 = follow_locale ? LocaleShowsUtf8() : ConsoleShowsUtf8();
  return utf8 ? message.utf8 : message.cp932;
}

}  // namespace

void PrintMessage(Message message, ...) {
  va_list args;
  va_start(args, message);
  std::vprintf(FormOf(message), args);
  va_end(args);
}

void PrintErrorMessage(Message message, ...) {
  va_list args;
  va_start(args, message);
  std::vfprintf(stderr, FormOf(message), args);
  va_end(args);
}

void FollowLocaleForMessages() { follow_locale = true; }

void PrintText(const char* text) { std::fputs(text, stdout); }
