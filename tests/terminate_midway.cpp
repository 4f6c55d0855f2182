// A save that the process ends itself, halfway through writing, the way
// Task Manager or a closed console window ends a program: for the Windows
// checks, which run it under Wine and count what it left behind.
//
// Usage: terminate_midway.exe MODEL_PATH
#include <windows.h>

#include "platform/file_replace.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  ReplaceFileWhole(argv[1], RealFileApi(), [](const FileApi& api, HANDLE file) {
    WriteExactly(api, file, "half", 4);
    TerminateProcess(GetCurrentProcess(), 3);
    return true;
  });
  return 0;
}
