// What ends the process while it writes a file, and what that leaves: a write
// that meets the file-size limit or a closed pipe fails as a write, and any
// signal that ends the process and can be caught (an interrupt, a
// termination, a hang-up, a quit, a timer, a user signal...) removes a
// half-written temporary file before the process ends by that signal. On
// Windows the temporary file is marked to go when its handle closes, so that
// an ended process leaves none.
#ifndef TURNEL_PLATFORM_INTERRUPTS_H_
#define TURNEL_PLATFORM_INTERRUPTS_H_

#include "winapi.h"

// Call once at the start of a program, before anything is written.
void TreatWriteSignalsAsErrors();

// Holds back the signals that end the process while it lives; one that came
// meanwhile arrives when it goes. Not to be nested.
class InterruptHold {
 public:
  InterruptHold();
  ~InterruptHold();
  InterruptHold(const InterruptHold&) = delete;
  InterruptHold& operator=(const InterruptHold&) = delete;
};

// While one lives, a signal that ends the process removes the watched file
// once, then ends the process by that signal as it would have ended anyway,
// however many arrive; a signal the process ignores stays ignored. One at a
// time.
class TemporaryFileWatch {
 public:
  TemporaryFileWatch();
  ~TemporaryFileWatch();
  TemporaryFileWatch(const TemporaryFileWatch&) = delete;
  TemporaryFileWatch& operator=(const TemporaryFileWatch&) = delete;

  // The file a signal removes, or none (null). Call inside an InterruptHold
  // together with the step that creates or removes the file, so that the
  // name and the file system agree whenever a signal arrives.
  void Watch(const char* path);
};

// Marks an open file to be removed when its last handle closes, as it will
// be when the process ends however it ends, or clears the mark. On POSIX,
// where the signal handler does that work, nothing is marked. False when
// the system refuses.
bool RemoveOnClose(HANDLE file, bool remove);

#endif  // TURNEL_PLATFORM_INTERRUPTS_H_
