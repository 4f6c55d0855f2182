// What ends the process while it writes a file, on POSIX: the write signals
// are ignored, and every signal that would end the process and can be caught
// removes the watched temporary file, in a handler that makes only
// async-signal-safe calls, before the process ends by that signal.
#include "platform/interrupts.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace {

// The catchable signals whose default action ends the process: the ones a
// user, a terminal, a timer or a resource limit sends. Faults that a bug
// raises (SIGSEGV and its kin) are left alone: no file is promised then.
constexpr int kNamedSignals[] = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM,  SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,  SIGXCPU,
                                 SIGIO,   SIGPWR,  SIGABRT,   SIGSTKFLT};
// The named ones and every real-time signal, which ends the process too.
constexpr int kMaxEndingSignals = 128;
int ending[kMaxEndingSignals];
int ending_count = 0;

// Room for any path the file system takes.
char watched[4096 + 64];
volatile sig_atomic_t watching = 0;

struct sigaction earlier[kMaxEndingSignals];
bool replaced[kMaxEndingSignals];
struct sigaction default_action;
sigset_t ending_set;
sigset_t held_from;

void ListEndingSignals() {
  if (ending_count > 0) return;
  for (int signal_number : kNamedSignals)
    ending[ending_count++] = signal_number;
  for (int n = SIGRTMIN; n <= SIGRTMAX && ending_count < kMaxEndingSignals;
       ++n) {
    ending[ending_count++] = n;
  }
  sigemptyset(&ending_set);
  for (int i = 0; i < ending_count; ++i) sigaddset(&ending_set, ending[i]);
  std::memset(&default_action, 0, sizeof default_action);
  default_action.sa_handler = SIG_DFL;
  sigemptyset(&default_action.sa_mask);
}

// Runs with every ending signal blocked, so that a second one, the same or
// another, waits: the file is removed once, and the process then ends by the
// signal it got, raised again under its default action, as soon as the
// handler returns and the mask is lifted.
extern "C" void RemoveWatchedAndEnd(int signal_number) {
  if (watching) {
    watching = 0;
    unlink(watched);
  }
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

}  // namespace

void TreatWriteSignalsAsErrors() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

InterruptHold::InterruptHold() {
  ListEndingSignals();
  sigprocmask(SIG_BLOCK, &ending_set, &held_from);
}

InterruptHold::~InterruptHold() {
  sigprocmask(SIG_SETMASK, &held_from, nullptr);
}

TemporaryFileWatch::TemporaryFileWatch() {
  ListEndingSignals();
  watching = 0;
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = RemoveWatchedAndEnd;
  action.sa_mask = ending_set;
  for (int i = 0; i < ending_count; ++i) {
    replaced[i] = false;
    // A signal the process was told to ignore stays ignored.
    if (sigaction(ending[i], nullptr, &earlier[i]) != 0 ||
        earlier[i].sa_handler == SIG_IGN) {
      continue;
    }
    replaced[i] = sigaction(ending[i], &action, nullptr) == 0;
  }
}

TemporaryFileWatch::~TemporaryFileWatch() {
  watching = 0;
  for (int i = 0; i < ending_count; ++i) {
    if (replaced[i]) sigaction(ending[i], &earlier[i], nullptr);
  }
}

void TemporaryFileWatch::Watch(const char* path) {
  watching = 0;
  if (path == nullptr || std::strlen(path) >= sizeof watched) return;
  std::strcpy(watched, path);
  watching = 1;
}

bool RemoveOnClose(HANDLE, bool) { return true; }
