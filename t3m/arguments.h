// t3m's command line as Linux users expect it: --help, --version and --,
// a command's own option letters after "/" or "-", and every other argument
// a path, absolute ones included.
#ifndef TURNEL_T3M_ARGUMENTS_H_
#define TURNEL_T3M_ARGUMENTS_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A command: its name, its option letters (lower case; "h", for help, every
// command has), how many paths it takes, and which of its letters take no
// value.
struct CommandSpec {
  const char* name;
  const char* letters;
  int paths;
  const char* flags = "";
};

struct ParsedArguments {
  enum Outcome { kRun, kHelp, kVersion, kWrong };
  Outcome outcome = kWrong;
  const CommandSpec* command = nullptr;
  std::vector<std::string> paths;
  // Option letter, lower case, to its value (empty for /p).
  std::map<char, std::string> options;
};

// The rules, for the arguments after the program's own name:
// - "--help" and "--version" ask for those, wherever they stand, as do "/h"
//   and "-h"; "--" ends the options, so that every argument after it is a
//   path.
// - The command is the first argument that begins with neither "/" nor "-";
//   a name the table does not hold is wrong.
// - An option is "/" or "-", then one of the command's letters in either
//   case, then nothing or ":" and its value; a flag, and help, take none.
//   Any other argument that begins with "-" is wrong; any other that begins
//   with "/" is a path.
// - Each option at most once; as many paths as the command takes.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                               const std::vector<CommandSpec>& commands);

// An option's number: plain digits only, at most max_digits of them so
// that none can overflow, from low to high. False for anything else, value
// left as it was.
bool ParseOptionNumber(const std::string& text, size_t max_digits, int32_t low,
                       int32_t high, int32_t* value);

#endif  // TURNEL_T3M_ARGUMENTS_H_
