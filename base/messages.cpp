// Printing a catalogue message in the form the console shows, and a text as
// it stands.
#include "base/messages.h"

#include <cstdarg>
#include <cstdio>

#include "platform/console.h"

void PrintMessage(Message message, ...) {
  va_list args;
  va_start(args, message);
  std::vprintf(ConsoleShowsUtf8() ? message.utf8 : message.cp932, args);
  va_end(args);
}

void PrintText(const char* text) { std::fputs(text, stdout); }
