// The converter's message catalogue, msg::kName for every text it prints
// (generated from base/messages.txt), and the printing of a message.
#ifndef TURNEL_BASE_MESSAGES_H_
#define TURNEL_BASE_MESSAGES_H_

#include "base/message.h"
#include "base/turnel_messages.h"

// Prints a catalogue message to standard output, filling in its fields, in
// the form the console shows (see ConsoleShowsUtf8).
void PrintMessage(Message message, ...);

// The same, to standard error.
void PrintErrorMessage(Message message, ...);

// From now on, messages take the form of the user's locale wherever they go,
// a pipe or a file included, so that a Linux tool's output can be searched
// for the text the terminal shows. The converter never calls it: into a
// pipe it prints code page 932, the same bytes on every system.
void FollowLocaleForMessages();

// Prints a text to standard output exactly as it stands.
void PrintText(const char* text);

#endif  // TURNEL_BASE_MESSAGES_H_
