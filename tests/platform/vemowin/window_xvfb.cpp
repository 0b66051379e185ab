// The demo sheet in a real window on an X server (run under xvfb-run): the window shows the
// raster pixel for pixel, mouse and keys sent with xdotool give the same result as the same
// script headless, and the window manager's close request runs the close callback.
// The program waits for the demo's "ktw: wartet auf Eingabe <n>" lines instead of sleeping.
#include "tests/platform/vemowin/scratch.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {


using platform_test::Scratch_Folder;
using platform_test::Write_File;

constexpr int kWidth = 640, kHeight = 480;
constexpr int kGuardSeconds = 60;   // how long a step may take before the test gives up

struct Demo {
  pid_t pid = -1;
  int err = -1;          // read end of the demo's standard error
  std::string text;      // what it wrote so far
  long waits = 0;        // the highest wait number seen
  Demo() = default;
  Demo(Demo&& o) noexcept : pid(o.pid), err(o.err), text(std::move(o.text)), waits(o.waits) {
    o.pid = -1;
    o.err = -1;
  }
  Demo& operator=(Demo&&) = delete;
  // A demo a failed test left running is ended with it.
  ~Demo() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (err >= 0) close(err);
  }
};

int Spawn(const std::vector<std::string>& args, int stderr_fd) {
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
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

Demo Start_Demo(const std::filesystem::path& folder, const std::vector<std::string>& extra = {}) {
  int fds[2];
  Demo d;
  if (pipe2(fds, O_CLOEXEC) != 0) return d;
  std::vector<std::string> args = {KTW_SHEETDEMO, "--ktw-window=on", "--out=" + (folder / "out.txt").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  d.pid = Spawn(args, fds[1]);
  close(fds[1]);
  d.err = fds[0];
  return d;
}

// Reads the demo's standard error until it announces a wait numbered above `after`.
bool Wait_For_Wait(Demo& d, long after) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kGuardSeconds);
  while (std::chrono::steady_clock::now() < end) {
    size_t at = 0;
    while ((at = d.text.find("ktw: wartet auf Eingabe ", at)) != std::string::npos) {
      at += 24;
      d.waits = std::max(d.waits, std::strtol(d.text.c_str() + at, nullptr, 10));
    }
    if (d.waits > after) return true;
    pollfd p{d.err, POLLIN, 0};
    if (poll(&p, 1, 200) > 0) {
      char buffer[4096];
      const ssize_t n = read(d.err, buffer, sizeof buffer);
      if (n <= 0) return false;
      d.text.append(buffer, static_cast<size_t>(n));
    }
  }
  return false;
}

int Finish(Demo& d) {
  int status = 0;
  // The guard: a demo that does not end is ended, so that the test reports instead of hanging.
  for (int k = 0; k < kGuardSeconds * 10; ++k) {
    if (waitpid(d.pid, &status, WNOHANG) == d.pid) {
      d.pid = -1;
      char buffer[4096];
      ssize_t n = 0;
      while ((n = read(d.err, buffer, sizeof buffer)) > 0) d.text.append(buffer, static_cast<size_t>(n));
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(d.pid, SIGKILL);
  waitpid(d.pid, &status, 0);
  d.pid = -1;
  return -1;
}

std::string Name_Of(Display* x, Window w) {
  Atom net_name = XInternAtom(x, "_NET_WM_NAME", False), utf8 = XInternAtom(x, "UTF8_STRING", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string name;
  if (XGetWindowProperty(x, w, net_name, 0, 256, False, utf8, &type, &format, &count, &after, &data) == Success && data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return name;
}

long Pid_Of(Display* x, Window w) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type, &format, &count,
                         &after, &data) == Success && data) {
    if (count == 1 && format == 32) pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    XFree(data);
  }
  return pid;
}

// The window of that title that belongs to the process pid (a window of an earlier demo may
// not be gone yet).
Window Find_Window(Display* x, Window root, const std::string& title, pid_t pid) {
  Window r, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(x, root, &r, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned k = 0; k < n && !found; ++k) {
    if (Name_Of(x, children[k]) == title && Pid_Of(x, children[k]) == pid) found = children[k];
    else found = Find_Window(x, children[k], title, pid);
  }
  if (children) XFree(children);
  return found;
}

Window Wait_For_Window(Display* x, const std::string& title, pid_t pid) {
  for (int k = 0; k < kGuardSeconds * 10; ++k) {
    if (Window w = Find_Window(x, DefaultRootWindow(x), title, pid)) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

std::vector<uint32_t> Grab(Display* x, Window w) {
  std::vector<uint32_t> pixels;
  XImage* image = XGetImage(x, w, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  if (!image) return pixels;
  for (int yy = 0; yy < kHeight; ++yy)
    for (int xx = 0; xx < kWidth; ++xx) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, xx, yy)) & 0xFFFFFFu);
  XDestroyImage(image);
  return pixels;
}

std::vector<uint32_t> Png_Pixels(const std::filesystem::path& path) {
  std::vector<uint32_t> pixels;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(s) == kWidth &&
      cairo_image_surface_get_height(s) == kHeight) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int yy = 0; yy < kHeight; ++yy)
      for (int xx = 0; xx < kWidth; ++xx) {
        uint32_t p;
        std::memcpy(&p, data + yy * stride + 4 * xx, 4);
        pixels.push_back(p & 0xFFFFFFu);
      }
  }
  cairo_surface_destroy(s);
  return pixels;
}

void Send_Close_Request(Display* x, Window w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, w, False, NoEventMask, &e);
  XFlush(x);
}

// Xvfb's keyboard has no keys for umlauts and ß; xdotool would lend a key to each only while it
// types, which a program can read before the new mapping has reached it. The test gives them
// keys of their own first, as a German keyboard has.
void Give_Umlauts_Keys(Display* x) {
  int min = 0, max = 0, per = 0;
  XDisplayKeycodes(x, &min, &max);
  KeySym* map = XGetKeyboardMapping(x, static_cast<KeyCode>(min), max - min + 1, &per);
  if (!map) return;
  const KeySym wanted[][2] = {{XK_adiaeresis, XK_Adiaeresis}, {XK_odiaeresis, XK_Odiaeresis},
                              {XK_udiaeresis, XK_Udiaeresis}, {XK_ssharp, XK_ssharp}};
  size_t next = 0;
  for (int code = max; code >= min && next < 4; --code) {
    bool free = true;
    for (int k = 0; k < per; ++k) free = free && map[(code - min) * per + k] == NoSymbol;
    if (!free) continue;
    KeySym syms[2] = {wanted[next][0], wanted[next][1]};
    XChangeKeyboardMapping(x, code, 2, syms, 1);
    ++next;
  }
  XFree(map);
  XSync(x, False);
}

int Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"xdotool"};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t pid = Spawn(all, -1);
  if (pid < 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A window that is gone answers with an error, which must not end the test program.
int Ignore_X_Error(Display*, XErrorEvent*) { return 0; }

// The X server may still be starting when the test begins: it is asked again for a while.
Display* Open_Display() {
  for (int k = 0; k < kGuardSeconds * 10; ++k) {
    if (Display* x = XOpenDisplay(nullptr)) {
      XSetErrorHandler(Ignore_X_Error);
      return x;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return nullptr;
}

struct XDisplay {
  Display* x = Open_Display();
  ~XDisplay() {
    if (x) XCloseDisplay(x);
  }
};

}  // namespace

TEST(Window, TheWindowShowsTheSavedRasterPixelForPixel) {
  XDisplay d;
  ASSERT_NE(d.x, nullptr) << "no X server (run under xvfb-run)";
  const std::filesystem::path folder = Scratch_Folder();
  Demo demo = Start_Demo(folder, {"--ktw-screens=" + (folder / "screens").string()});
  ASSERT_GT(demo.pid, 0);
  ASSERT_TRUE(Wait_For_Wait(demo, 0)) << demo.text;
  const Window w = Wait_For_Window(d.x, "KTW Blechdemo", demo.pid);
  ASSERT_NE(w, 0u);
  const std::vector<uint32_t> saved = Png_Pixels(folder / "screens" / "screen_0001.png");
  ASSERT_EQ(saved.size(), static_cast<size_t>(kWidth * kHeight));
  // The X server may paint a moment after the demo announced its wait: look until it matches.
  std::vector<uint32_t> shown;
  for (int k = 0; k < kGuardSeconds * 10; ++k) {
    XSync(d.x, False);
    shown = Grab(d.x, w);
    if (shown == saved) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  size_t differing = 0;
  for (size_t k = 0; k < std::min(saved.size(), shown.size()); ++k) differing += saved[k] != shown[k];
  EXPECT_EQ(shown.size(), saved.size());
  EXPECT_EQ(differing, 0u);
  Send_Close_Request(d.x, w);
  EXPECT_EQ(Finish(demo), 0);
}

TEST(Window, XdotoolGivesTheSameOutputAsTheHeadlessScript) {
  XDisplay d;
  ASSERT_NE(d.x, nullptr);
  const std::filesystem::path folder = Scratch_Folder();
  // The same steps headless.
  Write_File(folder / "events.txt", "click 180 145\ntext 25\nkey Return\nclick 260 245\ntext  äß\nkey Return\nclick 510 396\n");
  const pid_t headless = Spawn({KTW_SHEETDEMO, "--ktw-window=off", "--ktw-events=" + (folder / "events.txt").string(),
                                "--out=" + (folder / "headless.txt").string()},
                               -1);
  ASSERT_GT(headless, 0);
  int status = 0;
  waitpid(headless, &status, 0);
  const std::string expected = Read_File(folder / "headless.txt");
  ASSERT_EQ(expected, "t = 25.0 mm\nVerbindung = 1\nWerkstoff = S235\nName = Knoten äß\nErgebnis = OK\n");

  Give_Umlauts_Keys(d.x);
  Demo demo = Start_Demo(folder);
  ASSERT_GT(demo.pid, 0);
  ASSERT_TRUE(Wait_For_Wait(demo, 0)) << demo.text;
  const Window w = Wait_For_Window(d.x, "KTW Blechdemo", demo.pid);
  ASSERT_NE(w, 0u);
  const std::string id = std::to_string(w);
  // Each step is something the demo answers, so that it announces its next wait.
  const std::vector<std::vector<std::string>> steps = {
      {"mousemove", "--window", id, "180", "145", "click", "1"},
      {"type", "25"},
      {"key", "Return"},
      {"mousemove", "--window", id, "260", "245", "click", "1"},
      {"type", " äß"},
      {"key", "Return"},
      {"mousemove", "--window", id, "510", "396", "click", "1"}};
  for (const auto& step : steps) {
    const long before = demo.waits;
    const int code = Xdotool(step);
    // The last click ends the demo; xdotool may then find its window gone (BadWindow), which
    // the output file below judges instead.
    if (&step == &steps.back()) break;
    if (code != 0) {
      ADD_FAILURE() << "xdotool " << step[0] << " failed, demo exit " << Finish(demo) << "\n" << demo.text;
      return;
    }
    ASSERT_TRUE(Wait_For_Wait(demo, before)) << step[0] << "\n" << demo.text;
  }
  EXPECT_EQ(Finish(demo), 0) << demo.text;
  EXPECT_EQ(Read_File(folder / "out.txt"), expected);
}

TEST(Window, TheWindowManagersCloseRequestRunsTheCloseCallback) {
  XDisplay d;
  ASSERT_NE(d.x, nullptr);
  const std::filesystem::path folder = Scratch_Folder();
  Demo demo = Start_Demo(folder);
  ASSERT_GT(demo.pid, 0);
  ASSERT_TRUE(Wait_For_Wait(demo, 0)) << demo.text;
  const Window w = Wait_For_Window(d.x, "KTW Blechdemo", demo.pid);
  ASSERT_NE(w, 0u);
  Send_Close_Request(d.x, w);
  EXPECT_EQ(Finish(demo), 0) << demo.text;
  EXPECT_EQ(Read_File(folder / "out.txt"), "geschlossen\n");
}
