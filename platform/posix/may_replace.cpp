// Whether a write may replace what stands at a path, on POSIX: a regular
// file with a write bit set, that the effective user may write, or nothing.
#include "platform/may_replace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool MayReplace(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno == ENOENT;
  if (!S_ISREG(info.st_mode)) return false;
  // A file with no write bit is read-only, as Windows keeps it, for every
  // user the superuser included; the access check then asks the system
  // whether this user may write it, whoever owns it.
  return (info.st_mode & 0222) != 0 &&
         faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}
