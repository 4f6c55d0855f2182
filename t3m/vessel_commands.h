// The commands that make plots for vessels, "t3m vessel" and "t3m smooth",
// and the capacity line of "t3m info".
#ifndef TURNEL_T3M_VESSEL_COMMANDS_H_
#define TURNEL_T3M_VESSEL_COMMANDS_H_

#include <string>

#include "cmdline/command_line.h"
#include "t3m/model.h"

// "t3m vessel OUTER VESSEL [/w:WALL] [/f:FLOOR]": writes the vessel's plot,
// or nothing, and gives the exit status.
int RunVessel(const std::string& outer_path, const std::string& out_path,
              const OptionMap& options);

// "t3m smooth HANDLES PLOT [/n:MOST]": writes the plot that follows the
// smooth curve through the handles, and gives the exit status.
int RunSmooth(const std::string& handles_path, const std::string& out_path,
              const OptionMap& options);

// Prints "容量: N ml" for a model turned from a profile; nothing for others.
void PrintCapacity(const Model& model);

#endif  // TURNEL_T3M_VESSEL_COMMANDS_H_
