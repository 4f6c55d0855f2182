// t3m's command line as Linux users expect it: --help, --version and --,
// a command's own option letters after "/" or "-", and every other argument
// a path, absolute ones included.
#include "t3m/arguments.h"

#include <cctype>
#include <cstring>

namespace {

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool SameName(const std::string& text, const char* name) {
  if (text.size() != std::strlen(name)) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (Lower(text[i]) != name[i]) return false;
  }
  return true;
}

// The letter of "/x", "-x" or "/x:value" where x is one of letters; 0 when
// the argument is no such option.
char OptionLetter(const std::string& argument, const char* letters) {
  if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) {
    return 0;
  }
  const char letter = Lower(argument[1]);
  if (!std::isalpha(static_cast<unsigned char>(argument[1])) ||
      std::strchr(letters, letter) == nullptr) {
    return 0;
  }
  return argument.size() == 2 || argument[2] == ':' ? letter : 0;
}

bool IsHelp(const std::string& argument) {
  return argument == "--help" ||
         (argument.size() == 2 && OptionLetter(argument, "h") == 'h');
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                               const std::vector<CommandSpec>& commands) {
  ParsedArguments parsed;
  // Asking for help or the version wins, wherever it stands before "--".
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (IsHelp(argument)) {
      parsed.outcome = ParsedArguments::kHelp;
      return parsed;
    }
    if (argument == "--version") {
      parsed.outcome = ParsedArguments::kVersion;
      return parsed;
    }
  }
  size_t command_at = arguments.size();
  for (size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
    if (!arguments[i].empty() && arguments[i][0] != '/' &&
        arguments[i][0] != '-') {
      command_at = i;
      break;
    }
  }
  if (command_at == arguments.size()) return parsed;
  for (const CommandSpec& command : commands) {
    if (SameName(arguments[command_at], command.name))
      parsed.command = &command;
  }
  if (parsed.command == nullptr) return parsed;
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (i == command_at) continue;
    if (!options_ended && argument == "--") {
      options_ended = true;
      continue;
    }
    // Help alone was taken above: with a value, it is a wrong option.
    if (!options_ended && OptionLetter(argument, "h") != 0) return parsed;
    const char letter =
        options_ended ? 0 : OptionLetter(argument, parsed.command->letters);
    if (letter != 0) {
      // A flag's ":" would say it has a value, even an empty one.
      if (argument.size() > 2 &&
          std::strchr(parsed.command->flags, letter) != nullptr) {
        return parsed;
      }
      const std::string value =
          argument.size() > 2 ? argument.substr(3) : std::string();
      if (!parsed.options.emplace(letter, value).second) return parsed;
      continue;
    }
    if (!options_ended && !argument.empty() && argument[0] == '-') {
      return parsed;
    }
    parsed.paths.push_back(argument);
  }
  if (static_cast<int>(parsed.paths.size()) != parsed.command->paths) {
    return parsed;
  }
  parsed.outcome = ParsedArguments::kRun;
  return parsed;
}

bool ParseOptionNumber(const std::string& text, size_t max_digits, int32_t low,
                       int32_t high, int32_t* value) {
  if (text.empty() || text.size() > max_digits) return false;
  int32_t parsed = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    parsed = parsed * 10 + (c - '0');
  }
  if (parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}
