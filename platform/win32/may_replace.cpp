// Whether a write may replace what stands at a path, on Windows: a file on
// disk that opens for writing, or nothing. The reserved device names (NUL,
// CON, COM1, LPT1 and their kin, with any extension) open as character
// devices and are refused by the same rule.
#include "platform/may_replace.h"

#include <windows.h>

bool MayReplace(const std::string& path) {
  // Writing is asked for, so that the read-only attribute and the file's
  // access rules both answer; the directory flag lets a directory open, to
  // be refused as one.
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  }
  // The read-only attribute is asked for on its own as well: an account
  // that may open any file for writing, as an administrator's backup rights
  // or a superuser under a compatibility layer do, still keeps off it.
  BY_HANDLE_FILE_INFORMATION info;
  const bool plain = GetFileType(file) == FILE_TYPE_DISK &&
                     GetFileInformationByHandle(file, &info) &&
                     (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY |
                                               FILE_ATTRIBUTE_READONLY)) == 0;
  CloseHandle(file);
  return plain;
}
