// Whether a write may replace what stands at a path: only a plain file, or a
// name with nothing at it yet, and only a file this user may write. A device,
// a FIFO, a socket or a directory is never turned into a plain file.
#ifndef TURNEL_PLATFORM_MAY_REPLACE_H_
#define TURNEL_PLATFORM_MAY_REPLACE_H_

#include <string>

// path names no link: the links on the way to it are followed already.
bool MayReplace(const std::string& path);

#endif  // TURNEL_PLATFORM_MAY_REPLACE_H_
