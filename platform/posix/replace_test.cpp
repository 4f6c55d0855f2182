// On POSIX a replace follows symbolic links to the file they name, replaces
// nothing but a plain file, and an ending signal halfway, or two, leaves
// neither a temporary file nor a changed one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_replace.h"
#include "tests/scoped_temp_dir.h"

namespace {

using Names = std::vector<std::string>;

// Replaces path with "new" through the real calls.
int32_t ReplaceWithNew(const std::string& path) {
  return ReplaceFileWhole(path.c_str(), RealFileApi(),
                          [](const FileApi& api, HANDLE file) {
                            // WriteExactly fails unless all three bytes go out in the one call, so
                            // a short write comes back as kReplaceWriteFailed.
                            return WriteExactly(api, file, "new", 3);
                          });
}

// Each case starts from a fresh directory in which real.t3m and d/real.t3m both hold "old", adds
// its links and then replaces through m.t3m. The link itself must survive, and only the file at
// the end of the chain may change.
TEST(FileReplaceTest, ALinkIsWrittenThroughAndKept) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    // Each pair is created with the second string as the link's text, so a relative target
    // resolves from the link's own directory. The link d/l2 to real.t3m therefore names
    // d/real.t3m, not the top-level real.t3m.
    std::vector<std::pair<const char*, const char*>> links;  // link, target
    int32_t status;
    const char* replaced;  // the file that holds "new"; null: none
  } kCases[] = {
      {"relative link into another directory",
       {{"m.t3m", "d/real.t3m"}},
       kReplaceDone,
       "d/real.t3m"},
      {"chain of links",
       {{"m.t3m", "d/l2"}, {"d/l2", "real.t3m"}},
       kReplaceDone,
       "d/real.t3m"},
      {"link to nothing yet",
       {{"m.t3m", "d/new.t3m"}},
       kReplaceDone,
       "d/new.t3m"},
      {"links in a loop",
       {{"m.t3m", "d/l2"}, {"d/l2", "../m.t3m"}},
       kReplaceCannotCreate,
       nullptr},
  };
  for (const auto& c : kCases) {
    ScopedTempDir dir;
    fs::create_directory(dir.PathOf("d"));
    dir.Write("real.t3m", "old");
    dir.Write("d/real.t3m", "old");
    for (const auto& [link, target] : c.links) {
      fs::create_symlink(target, dir.PathOf(link));
    }
    EXPECT_EQ(ReplaceWithNew(dir.PathOf("m.t3m")), c.status) << c.name;
    // Even the refused loop must leave m.t3m a link, since nothing is ever moved onto the link's
    // own name.
    EXPECT_TRUE(fs::is_symlink(dir.PathOf("m.t3m"))) << c.name;
    if (c.replaced != nullptr) {
      EXPECT_EQ(dir.Read(c.replaced), "new") << c.name;
    }
    for (const char* untouched : {"real.t3m", "d/real.t3m"}) {
      // Every file but the replaced one must still read "old"; in the loop case that means both
      // files.
      if (c.replaced == nullptr || std::string(untouched) != c.replaced) {
        EXPECT_EQ(dir.Read(untouched), "old") << c.name << " " << untouched;
      }
    }
  }
}

// A device, a FIFO or a directory is never turned into a plain file, nor is
// a file with no write bit, whoever runs the program.
TEST(FileReplaceTest, OnlyAPlainFileIsReplaced) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    // Sets up what stands at m.t3m before the replace; "nothing yet" leaves the name free.
    void (*make)(const ScopedTempDir& dir);
    int32_t status;
  } kCases[] = {
      {"a plain file",
       [](const ScopedTempDir& dir) { dir.Write("m.t3m", "old"); },
       kReplaceDone},
      {"nothing yet", [](const ScopedTempDir&) {}, kReplaceDone},
      {"a FIFO",
       [](const ScopedTempDir& dir) {
         mkfifo(dir.PathOf("m.t3m").c_str(), 0644);
       },
       kReplaceCannotCreate},
      {"a link to a character device",
       [](const ScopedTempDir& dir) {
         fs::create_symlink("/dev/null", dir.PathOf("m.t3m"));
       },
       kReplaceCannotCreate},
      {"a directory",
       [](const ScopedTempDir& dir) {
         fs::create_directory(dir.PathOf("m.t3m"));
       },
       kReplaceCannotCreate},
      {"a file of mode 0444",
       [](const ScopedTempDir& dir) {
         dir.Write("m.t3m", "old");
         chmod(dir.PathOf("m.t3m").c_str(), 0444);
       },
       kReplaceCannotCreate},
  };
  for (const auto& c : kCases) {
    ScopedTempDir dir;
    c.make(dir);
    const std::string path = dir.PathOf("m.t3m");
    struct stat before;
    // lstat rather than stat, so the link to /dev/null is compared as the link and not as the
    // device.
    const bool existed = lstat(path.c_str(), &before) == 0;
    EXPECT_EQ(ReplaceWithNew(path), c.status) << c.name;
    struct stat after;
    // m.t3m exists afterwards exactly when it existed before or the replace created it.
    ASSERT_EQ(lstat(path.c_str(), &after) == 0,
              existed || c.status == kReplaceDone)
        << c.name;
    if (c.status != kReplaceDone) {
      // A refusal must leave the very same object in place, with the same mode bits and inode, so
      // nothing was moved over it.
      EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
      EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
    }
    // Whatever the outcome, no ~t3m temporary file is left in the directory.
    EXPECT_EQ(dir.List(), Names{"m.t3m"}) << c.name;
  }
}

TEST(FileReplaceTest, AnEndingSignalHalfwayRemovesTheTemporaryFile) {
  const struct {
    const char* name;
    std::vector<int> signals;  // raised together, while held back
    bool ignored;              // the process ignores it and goes on
  } kCases[] = {
      {"interrupt", {SIGINT}, false},
      {"termination", {SIGTERM}, false},
      {"hang-up", {SIGHUP}, false},
      {"quit", {SIGQUIT}, false},
      {"user signal", {SIGUSR1}, false},
      {"alarm", {SIGALRM}, false},
      {"real-time signal", {SIGRTMIN + 1}, false},
      {"a termination twice", {SIGTERM, SIGTERM}, false},
      {"a termination and an interrupt together", {SIGTERM, SIGINT}, false},
      {"ignored hang-up", {SIGHUP}, true},
  };
  for (const auto& c : kCases) {
    ScopedTempDir dir;
    dir.Write("m.t3m", "earlier");
    const std::string path = dir.PathOf("m.t3m");
    // Each case runs in a forked child, since the signal is meant to end that process; the parent
    // judges it from the wait status and the directory.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Ignored before the replace starts, so TemporaryFileWatch leaves this signal at SIG_IGN and
      // the child runs on to write "new".
      if (c.ignored) signal(c.signals[0], SIG_IGN);
      const int32_t status = ReplaceFileWhole(
          path.c_str(), RealFileApi(), [&c](const FileApi& api, HANDLE file) {
            // Two of the three bytes are written, so a signal arriving now finds a half-written
            // temporary file.
            bool written = WriteExactly(api, file, "ne", 2);
            // Held back, so that they arrive as one burst when let go.
            sigset_t set, before;
            sigemptyset(&set);
            for (int n : c.signals) sigaddset(&set, n);
            // The signals stay pending until the old mask is restored, then arrive together while
            // the file is half written.
            sigprocmask(SIG_BLOCK, &set, &before);
            for (int n : c.signals) kill(getpid(), n);
            sigprocmask(SIG_SETMASK, &before, nullptr);
            return written && WriteExactly(api, file, "w", 1);
          });
      // _exit skips the child's atexit handlers; the exit code is 0 only for kReplaceDone.
      _exit(status == kReplaceDone ? 0 : 1);
    }
    int wait_status = 0;
    ASSERT_EQ(waitpid(child, &wait_status, 0), child);
    if (c.ignored) {
      EXPECT_TRUE(WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == 0)
          << c.name;
      EXPECT_EQ(dir.Read("m.t3m"), "new") << c.name;
    } else {
      // The child must end by one of the raised signals and not by exiting; when two are raised,
      // either may be the one reported.
      EXPECT_TRUE(WIFSIGNALED(wait_status) &&
                  std::count(c.signals.begin(), c.signals.end(),
                             WTERMSIG(wait_status)) > 0)
          << c.name;
      // The replace never reached its move, so the original bytes remain.
      EXPECT_EQ(dir.Read("m.t3m"), "earlier") << c.name;
    }
    EXPECT_EQ(dir.List(), Names{"m.t3m"}) << c.name;
  }
}

}  // namespace
