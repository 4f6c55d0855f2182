// The entry point of t3m, the tool that inspects, exports and previews model
// files; exits 0 on success and 1 on failure.
#include "base/messages.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "t3m/t3m_app.h"

int main(int argc, char** argv) {
  ReturnLargeBlocksWhenFreed();
  TreatWriteSignalsAsErrors();
#ifndef __EMSCRIPTEN__
  // A Linux tool's output is searched with grep in the user's own character
  // set; the page reads code page 932 whatever the browser's language.
  FollowLocaleForMessages();
#endif
  return RunT3m(argc, argv);
}
