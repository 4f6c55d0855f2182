// What ends the process while it writes a file, on Windows: there are no
// write signals, and a console interrupt, a closed window or a terminated
// process ends the program outright; the temporary file is marked to be
// removed when its handle closes, which the system does however the process
// ends.
#include "platform/interrupts.h"

void TreatWriteSignalsAsErrors() {}

InterruptHold::InterruptHold() {}

InterruptHold::~InterruptHold() {}

TemporaryFileWatch::TemporaryFileWatch() {}

TemporaryFileWatch::~TemporaryFileWatch() {}

void TemporaryFileWatch::Watch(const char*) {}

bool RemoveOnClose(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO info;
  info.DeleteFile = remove ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &info,
                                    sizeof info) != FALSE;
}
