// The table page in a real window on an X server (run under xvfb-run): xdotool adds a row,
// types 12.5 into the first row, moves down with the arrow key, types 7, presses OK, and the
// rows read back equal those of the same script run headless. The driver waits for the page's
// "ktw: wartet auf Eingabe <n>" lines instead of sleeping (the same way as the platform's
// window test, tests/platform/vemowin/window_xvfb.cpp, whose helpers these follow).
#include <gtest/gtest.h>
#include "tests/test_support.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr int kGuardSeconds = 60;

std::filesystem::path Scratch() {
  const char* root = std::getenv("KB_TEST_TMP");
  const auto base = root && *root ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
  const auto folder = base / ("sheetkit_table_window_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

pid_t Spawn(const std::vector<std::string>& args, int stderr_fd) {
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stderr_fd, 2);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

int Wait_Exit(pid_t pid) {
  int status = 0;
  for (int k = 0; k < kGuardSeconds * 10; ++k) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

struct Page {
  pid_t pid = -1;
  int err = -1;
  std::string text;
  long waits = 0;
  ~Page() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (err >= 0) close(err);
  }
  // Reads standard error until a wait numbered above `after` is announced.
  bool Wait_For_Wait(long after) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kGuardSeconds);
    while (std::chrono::steady_clock::now() < end) {
      size_t at = 0;
      while ((at = text.find("ktw: wartet auf Eingabe ", at)) != std::string::npos) {
        at += 24;
        waits = std::max(waits, std::strtol(text.c_str() + at, nullptr, 10));
      }
      if (waits > after) return true;
      pollfd p{err, POLLIN, 0};
      if (poll(&p, 1, 200) > 0) {
        char buffer[4096];
        const ssize_t n = read(err, buffer, sizeof buffer);
        if (n <= 0) return false;
        text.append(buffer, static_cast<size_t>(n));
      }
    }
    return false;
  }
};

std::string Title_Of(Display* x, Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_NAME", False), 0, 256, False, XInternAtom(x, "UTF8_STRING", False),
                         &type, &format, &count, &after, &data) == Success && data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return name;
}

Window Find(Display* x, Window root, const std::string& title) {
  Window r, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(x, root, &r, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned k = 0; k < n && !found; ++k) found = Title_Of(x, children[k]) == title ? children[k] : Find(x, children[k], title);
  if (children) XFree(children);
  return found;
}

int Ignore_X_Error(Display*, XErrorEvent*) { return 0; }

TEST(TableWindow, XdotoolAddsARowTypesMovesDownAndReadsBackAsTheScriptDoes) {
  Display* x = nullptr;
  for (int k = 0; k < kGuardSeconds * 10 && !x; ++k) {
    x = XOpenDisplay(nullptr);
    if (!x) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(x, nullptr) << "no X server (run under xvfb-run)";
  XSetErrorHandler(Ignore_X_Error);
  const auto folder = Scratch();
  // The steps on the screen: the add-row button under the first row, the field of row 1, the
  // arrow down to row 2, OK.
  std::ofstream(folder / "events.txt") << "click 265 62\nclick 75 41\nkey End\n"
                                          "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                                          "text 12.5\nkey Down\nkey End\n"
                                          "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
                                          "text 7\nkey Return\nclick 438 331\n";
  const pid_t headless = Spawn({SHEETKIT_TABLEDEMO, "--ktw-window=off", "--ktw-events=" + (folder / "events.txt").string(),
                                "--out=" + (folder / "headless.txt").string()},
                               -1);
  ASSERT_GT(headless, 0);
  EXPECT_EQ(Wait_Exit(headless), 0);
  const std::string expected = Read_File(folder / "headless.txt");
  ASSERT_EQ(expected, "12.5 0\n7 0\n");

  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  Page page;
  page.pid = Spawn({SHEETKIT_TABLEDEMO, "--ktw-window=on", "--out=" + (folder / "window.txt").string()}, fds[1]);
  close(fds[1]);
  page.err = fds[0];
  ASSERT_GT(page.pid, 0);
  ASSERT_TRUE(page.Wait_For_Wait(0)) << page.text;
  Window w = 0;
  for (int k = 0; k < kGuardSeconds * 10 && !w; ++k) {
    w = Find(x, DefaultRootWindow(x), "KTW Tabellendemo");
    if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_NE(w, 0u);
  const std::string id = std::to_string(w);
  std::vector<std::vector<std::string>> steps = {{"mousemove", "--window", id, "265", "62", "click", "1"},
                                                 {"mousemove", "--window", id, "75", "41", "click", "1"},
                                                 {"key", "End"}};
  for (int k = 0; k < 4; ++k) steps.push_back({"key", "BackSpace"});
  steps.push_back({"type", "12.5"});
  steps.push_back({"key", "Down"});
  steps.push_back({"key", "End"});
  for (int k = 0; k < 4; ++k) steps.push_back({"key", "BackSpace"});
  steps.push_back({"type", "7"});
  steps.push_back({"key", "Return"});
  steps.push_back({"mousemove", "--window", id, "438", "331", "click", "1"});
  for (size_t k = 0; k < steps.size(); ++k) {
    const long before = page.waits;
    std::vector<std::string> all = {"xdotool"};
    all.insert(all.end(), steps[k].begin(), steps[k].end());
    const pid_t tool = Spawn(all, -1);
    ASSERT_GT(tool, 0);
    const int code = Wait_Exit(tool);
    if (k + 1 == steps.size()) break;   // the last click ends the page; its window may be gone
    ASSERT_EQ(code, 0) << steps[k][0] << "\n" << page.text;
    ASSERT_TRUE(page.Wait_For_Wait(before)) << steps[k][0] << "\n" << page.text;
  }
  EXPECT_EQ(Wait_Exit(page.pid), 0) << page.text;
  page.pid = -1;
  EXPECT_EQ(Read_File(folder / "window.txt"), expected);
  XCloseDisplay(x);
}

}  // namespace
