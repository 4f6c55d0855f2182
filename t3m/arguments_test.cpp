// t3m's arguments: paths of any kind, "--", help and the version asked for,
// a command's own letters as options, and every other "-" refused.
#include "t3m/arguments.h"

#include <gtest/gtest.h>

namespace {

// info has no letters of its own and takes one path. export takes u with a value and p as a flag.
// render takes s and v, both with values; export and render each take two paths.
const std::vector<CommandSpec> kCommands = {
    {"info", "", 1}, {"export", "up", 2, "p"}, {"render", "sv", 2}};

TEST(ArgumentsTest, PathsOptionsHelpAndTheVersion) {
  using P = ParsedArguments;
  // Each case names itself in the failure message.
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    P::Outcome outcome;
    std::vector<std::string> paths;
    std::string options;  // letter=value, space-separated
  } kCases[] = {
      {"an absolute path",
       {"info", "/home/me/cup.t3m"},
       P::kRun,
       {"/home/me/cup.t3m"},
       ""},
      {"/x, no letter of render's, is a path",
       {"render", "/x", "/tmp/x.png"},
       P::kRun,
       {"/x", "/tmp/x.png"},
       ""},
      {"options in either case, anywhere",
       {"/S:64x48", "render", "m.t3m", "-v:-30,10", "m.png"},
       P::kRun,
       {"m.t3m", "m.png"},
       "s=64x48 v=-30,10"},
      {"a flag",
       {"export", "m.t3m", "m.stl", "/p"},
       P::kRun,
       {"m.t3m", "m.stl"},
       "p="},
      {"after --, a path that looks like an option",
       {"export", "--", "-u", "/p"},
       P::kRun,
       {"-u", "/p"},
       ""},
      {"--help", {"--help"}, P::kHelp, {}, ""},
      {"a command's --help", {"render", "--help"}, P::kHelp, {}, ""},
      {"/h", {"/h"}, P::kHelp, {}, ""},
      {"-H", {"-H"}, P::kHelp, {}, ""},
      {"--version", {"info", "--version"}, P::kVersion, {}, ""},
      {"a wrong option", {"info", "-z", "m.t3m"}, P::kWrong, {}, ""},
      {"another command's letter",
       {"info", "-s:8x8", "m.t3m"},
       P::kWrong,
       {},
       ""},
      {"a long option t3m has not",
       {"info", "--verbose", "m.t3m"},
       P::kWrong,
       {},
       ""},
      {"a flag with a value",
       {"export", "/p:", "m.t3m", "m.stl"},
       P::kWrong,
       {},
       ""},
      {"help with a value", {"info", "/h:x", "m.t3m"}, P::kWrong, {}, ""},
      {"an option twice",
       {"render", "/s:8x8", "-s:9x9", "a", "b"},
       P::kWrong,
       {},
       ""},
      {"a path too many", {"info", "a.t3m", "b.t3m"}, P::kWrong, {}, ""},
      {"no command", {"/s:8x8"}, P::kWrong, {}, ""},
      {"an unknown command", {"show", "m.t3m"}, P::kWrong, {}, ""},
  };
  for (const auto& c : kCases) {
    const ParsedArguments parsed = ParseArguments(c.arguments, kCommands);
    EXPECT_EQ(parsed.outcome, c.outcome) << c.name;
    // Paths and options are not compared for a wrong, help or version outcome, since they hold
    // whatever parsing left there.
    if (c.outcome != P::kRun) continue;
    EXPECT_EQ(parsed.paths, c.paths) << c.name;
    std::string options;
    // std::map iterates in letter order, so the joined string is sorted, s before v, whatever
    // order the options stood in on the command line.
    for (const auto& [letter, value] : parsed.options) {
      // A flag has an empty value, so it shows as "p=", the form the cases write.
      options += std::string(options.empty() ? "" : " ") + letter + "=" + value;
    }
    EXPECT_EQ(options, c.options) << c.name;
  }
}

}  // namespace
