#include "platform/host/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/host/application.h"
#include "platform/host/late_library.h"
#include "platform/host/window_painter.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/damage.h"
#include "platform/render/rasterizer.h"
#include "platform/render/screen.h"
#include "platform/scene/time.h"

namespace lumen {
namespace {

constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;
// How long a change of slow decorations alone may wait to be drawn, in seconds. Each drawn frame costs the
// driver's setting up, the read-back and the copy to the window however few pixels changed; drawn ten times a
// second, a drifting light steps less than two pixels and the still menu costs a few percent of a core. A
// little less than a tenth, so that a frame due just then is not left to the next.
constexpr double kCalmWait = 0.1 - 0.002;
// Mesa's CPU driver otherwise starts a rasterising thread for every core. A frame that draws only what
// changed is too small to share out among them, and waking them all costs more than it saves, the more so on
// a busy machine. Three still keep a frame that redraws the whole screen within a 60 Hz frame on a busy
// machine, where two would not. A player's own setting of the variable wins.
constexpr const char* kCpuDriverThreads = "3";

constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_KP_ENTER, Key::enter},
    {SDLK_AC_BACK, Key::escape},
    {SDLK_LEFT, Key::left},
    {SDLK_RIGHT, Key::right},
    {SDLK_UP, Key::up},
    {SDLK_DOWN, Key::down},
    {SDLK_HOME, Key::home},
    {SDLK_END, Key::end},
    {SDLK_LSHIFT, Key::leftShift},
    {SDLK_RSHIFT, Key::rightShift},
    {SDLK_LCTRL, Key::leftControl},
    {SDLK_RCTRL, Key::rightControl},
};

Key ToKey(const SDL_Keysym& symbol) {
  if (symbol.sym > 0 && symbol.sym <= SDLK_DELETE) return static_cast<Key>(symbol.sym);
  // Under a Persian layout the letter keys keep their Latin meaning as controls.
  if (symbol.scancode >= SDL_SCANCODE_A && symbol.scancode <= SDL_SCANCODE_Z) {
    return KeyOf(static_cast<char>('a' + (symbol.scancode - SDL_SCANCODE_A)));
  }
  const auto* named = std::ranges::find(kNamedKeys, symbol.sym, &std::pair<SDL_Keycode, Key>::first);
  return named == std::end(kNamedKeys) ? Key::none : named->second;
}

void FeedPointerAt(int x, int y) {
  Input::FeedPointerMove({static_cast<float>(x) + 0.5f, static_cast<float>(Screen::Height() - y) - 0.5f});
}

// Hands an input event to the game; false for an event that is not input. Any button counts as input, though
// only the left one is fed.
bool FeedInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      FeedPointerAt(event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        FeedPointerAt(event.button.x, event.button.y);
        Input::FeedPointerButton(event.type == SDL_MOUSEBUTTONDOWN);
      }
      return true;
    case SDL_MOUSEWHEEL:
      Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      Input::FeedKey(ToKey(event.key.keysym), event.type == SDL_KEYDOWN);
      return true;
    case SDL_TEXTINPUT:
      Input::FeedText(event.text.text);
      return true;
  }
  return false;
}

// Whether the window system may have spoiled the picture in the window, or changed its size, so that the
// kept picture must be shown whole: it was uncovered, shown, moved, resized, maximised or restored. Focus and
// the pointer coming or going leave it as it was.
bool MaySpoilThePicture(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return true;
  }
  return false;
}

// The X server's error codes for a window or a drawable that no longer exists.
constexpr unsigned char kBadWindow = 3;
constexpr unsigned char kBadDrawable = 9;

// The X windows that are gone, as the server told: another program destroyed them. Main thread only, as
// Xlib calls its error handler in the thread whose request failed.
std::vector<unsigned long> destroyedWindows;

// The fields of Xlib's XErrorEvent that are read, in its layout.
struct XError {
  int type;
  void* display;
  unsigned long resource;
  unsigned long serial;
  unsigned char errorCode;
  unsigned char requestCode;
  unsigned char minorCode;
};

// Xlib's own handler ends the process on any error. A window destroyed from outside makes every later request
// that names it fail, which ends the game in an orderly way instead; other errors are ignored, as the request
// that failed leaves the game as it was.
int NoteXError(void*, XError* error) {
  if (error->errorCode == kBadWindow || error->errorCode == kBadDrawable)
    destroyedWindows.push_back(error->resource);
  return 0;
}

// Notes the errors that follow the window's destruction, which SDL does not report: every request that names
// the window fails from then on.
// Returns the X window, or 0 for a window that is none.
unsigned long HandleXErrors(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  using Handler = int (*)(void*, XError*);
  using SetErrorHandler = Handler (*)(Handler);
  SetErrorHandler setErrorHandler = nullptr;
  // The window's Xlib, loaded already.
  LateLibrary("libX11.so.6").Find(setErrorHandler, "XSetErrorHandler");
  if (setErrorHandler) setErrorHandler(NoteXError);
  return info.info.x11.window;
}

// Held while SDL opens the video system: its connection to the message bus keeps a block for the life of the
// process that the leak checker would otherwise lay at the game's door.
struct MessageBusAllocations {
#if defined(__SANITIZE_ADDRESS__)
  MessageBusAllocations() { __lsan_disable(); }
  ~MessageBusAllocations() { __lsan_enable(); }
#endif
};

}  // namespace

// Holds SDL's video system open. Without a display SDL falls back on drivers that show nothing.
struct Window::Video {
  Video() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The close button comes as the window's own event, which the game may answer with a question; a signal
    // to stop still comes as SDL_QUIT.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Otherwise SDL would show the window's surface through OpenGL.
    if (WindowPainter::IsSoftwareAsked()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    setenv("LP_NUM_THREADS", kCpuDriverThreads, 0);
    if ([[maybe_unused]] const MessageBusAllocations opening; SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error("Cannot open a window: there is no display");
    }
  }
  ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

namespace {

SDL_Window* OpenWindow(const std::string& title, int width, int height) {
  // An OpenGL window loads the graphics driver even when nothing draws through it. Its pixels have an
  // alpha channel where the display offers one, so that the painter can read them back as they lie.
  struct Try {
    Uint32 flags;
    int alphaBits;
  };
  const std::vector<Try> tries =
      WindowPainter::IsSoftwareAsked()
          ? std::vector<Try>{{0, 0}}
          : std::vector<Try>{{SDL_WINDOW_OPENGL, 8}, {SDL_WINDOW_OPENGL, 0}, {0, 0}};
  for (const Try& attempt : tries) {
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attempt.alphaBits);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | attempt.flags);
    if (window) return window;
  }
  throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
}

// With LUMEN_FRAME_LOG set to a file name, every frame shown is written there as a line: the steady clock's
// microseconds when it was handed to the window system. Tools that measure the game from outside count and
// time frames by it.
class FrameLog {
 public:
  FrameLog() {
    const char* path = SDL_getenv("LUMEN_FRAME_LOG");
    if (path && *path) file_ = std::fopen(path, "w");
  }
  ~FrameLog() {
    if (file_) std::fclose(file_);
  }
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  void Shown(std::chrono::steady_clock::time_point handedOver) {
    if (!file_) return;
    const auto at = handedOver.time_since_epoch();
    std::fprintf(file_, "%lld\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(at).count()));
    std::fflush(file_);
  }

 private:
  std::FILE* file_ = nullptr;
};

// With LUMEN_FRESH_PICTURE set to a file name, the signal SIGUSR1 asks for the frame that the window shows,
// once the next frame due is shown, to be painted whole on the processor, apart from the window and the
// picture that it keeps, and written there as a PNG file. The game then shows no other frame until the file
// is taken away, or for kLongestHold at most, so that tests that drive the window from outside can read the
// window while it shows that very frame and compare the two. A frame asked for while one is held is the
// first shown after the window system's events that came meanwhile were taken in. Beside it, under the same
// name with ".movers" added, a line for each shape of a thing that moves of itself (see DrawList::Mover):
// "decoration" or "body", then its pixels' left, top, right and bottom, right and bottom exclusive; so a test
// that compares the frame with a later one can leave those aside, and only those.
class FreshPicture {
 public:
  FreshPicture() {
    const char* path = SDL_getenv("LUMEN_FRESH_PICTURE");
    if (!path || !*path) return;
    path_ = path;
    std::signal(SIGUSR1, [](int) { asked = true; });
  }
  FreshPicture(const FreshPicture&) = delete;
  FreshPicture& operator=(const FreshPicture&) = delete;

  // Whether it held the frame.
  bool Shown(const DrawList& list) const {
    if (path_.empty() || !asked.exchange(false)) return false;
    // Under another name first, so that the file is never read half written; the movers before the picture,
    // whose coming says that both are there.
    const std::string written = path_ + ".part";
    if (!WriteMovers(list, written) || std::rename(written.c_str(), (path_ + ".movers").c_str()) != 0)
      return false;
    if (!Rasterize(list).SavePng(written) || std::rename(written.c_str(), path_.c_str()) != 0) return false;
    const auto until = std::chrono::steady_clock::now() + kLongestHold;
    while (std::filesystem::exists(path_) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return true;
  }

 private:
  static bool WriteMovers(const DrawList& list, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    for (const DrawList::MoverRun& run : list.movers) {
      const char* kind = run.mover == DrawList::Mover::body ? "body" : "decoration";
      for (int shape = run.first; shape < run.end; ++shape) {
        const DrawList::Clip pixels = ShapeBounds(list, static_cast<std::size_t>(shape));
        if (!pixels.Empty())
          std::fprintf(file, "%s %d %d %d %d\n", kind, pixels.left, pixels.top, pixels.right, pixels.bottom);
      }
    }
    return std::fclose(file) == 0;
  }

  static constexpr auto kLongestHold = std::chrono::seconds(30);
  static inline std::atomic<bool> asked = false;
  std::string path_;
};

}  // namespace

struct Window::State {
  State(const std::string& title, int width, int height, std::unique_ptr<Video> openVideo)
      : video(std::move(openVideo)),
        window(OpenWindow(title, width, height), SDL_DestroyWindow),
        painter(window.get()),
        canvases{Canvas(width, height), Canvas(width, height)} {}

  void TellScreenItsSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    Screen::SetSize(width, height);
  }

  std::unique_ptr<Video> video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
  WindowPainter painter;
  // The frame being drawn and the one shown last, which it is compared with.
  std::array<Canvas, 2> canvases;
  int drawing = 0;
  bool hasShown = false;
  // The window system may have spoiled the picture, so the next frame is shown whole even when nothing
  // changed.
  bool mustShow = true;
  bool hasDrawn = false;
  // When a frame was last drawn, by the frame loop's real time, and whether input came since: a calm change
  // waits until kCalmWait after the one, and not at all after the other.
  std::optional<double> drawnAt;
  bool hadInput = false;
  FrameLog frameLog;
  FreshPicture freshPicture;
  // Whether the window system's events were taken in since a frame was last held: a frame held again before
  // then would be one drawn before what came while the game was held.
  bool tookEventsSinceHeld = true;
  bool closeRequested = false;
  unsigned long xWindow = 0;

  bool WasDestroyed() const { return xWindow != 0 && std::ranges::count(destroyedWindows, xWindow) > 0; }
};

Window::Window(const std::string& title, int width, int height)
    : Window(title, width, height, std::make_unique<Video>()) {
  state_->TellScreenItsSize();
}

Window::Window(Key, const std::string& title, int width, int height, std::unique_ptr<Video> video)
    : Window(title, width, height, std::move(video)) {}

Window::Window(const std::string& title, int width, int height, std::unique_ptr<Video> video)
    : state_(std::make_unique<State>(title, width, height, std::move(video))) {
  SDL_SetWindowMinimumSize(state_->window.get(), std::min(kSmallestWidth, width),
                           std::min(kSmallestHeight, height));
  SDL_StartTextInput();
  state_->xWindow = HandleXErrors(state_->window.get());
}

Window::Opening::Opening(std::optional<Window>& into, const std::string& title, int width, int height)
    : into_(into), title_(title), width_(width), height_(height), video_(std::make_unique<Video>()) {}

Window::Opening::~Opening() = default;

void Window::Opening::Finish() {
  into_.emplace(Key(), title_, width_, height_, std::move(video_));
  into_->state_->TellScreenItsSize();
}

Window::~Window() {
  // SDL would wait for ever for word from the server that a window already gone was hidden; the program is
  // ending, and the system takes back what is left.
  if (state_->WasDestroyed()) (void)state_.release();
}

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) state_->closeRequested = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
        !Application::GuardsClose())
      state_->closeRequested = true;
    if (event.type == SDL_WINDOWEVENT) {
      state_->TellScreenItsSize();
      if (MaySpoilThePicture(event.window)) state_->mustShow = true;
    }
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
      state_->painter.PictureLost();
      state_->mustShow = true;
    }
    if (FeedInput(event)) state_->hadInput = true;
  }
  Input::isKeyboardVisible = SDL_IsScreenKeyboardShown(state_->window.get());
  if (state_->WasDestroyed()) state_->closeRequested = true;
  state_->tookEventsSinceHeld = true;
}

void Window::KeepScreenOn() { SDL_DisableScreenSaver(); }

bool Window::CloseRequested() const { return state_->closeRequested; }

bool Window::IsMinimized() const { return SDL_GetWindowFlags(state_->window.get()) & SDL_WINDOW_MINIMIZED; }

void Window::Draw() {
  if (IsMinimized()) return;
  State& state = *state_;
  Canvas& canvas = state.canvases[state.drawing];
  Screen::Draw(canvas);
  const DrawList* shown = state.hasShown ? &state.canvases[1 - state.drawing].List() : nullptr;
  const bool hadInput = std::exchange(state.hadInput, false);
  const bool calmMayWait = !hadInput && state.drawnAt && Time::RealNow() - *state.drawnAt < kCalmWait;
  const bool mustShow = std::exchange(state.mustShow, false);
  if (!state.painter.Draw(canvas.List(), shown, mustShow, calmMayWait)) return;
  state.drawnAt = Time::RealNow();
  state.drawing = 1 - state.drawing;
  state.hasShown = true;
  state.hasDrawn = true;
  // What answers the player, and a picture that the desktop may have spoiled, is shown as soon as it is
  // drawn, a frame sooner than when it would be due.
  if (hadInput || mustShow) ShowDrawn();
}

void Window::ShowDrawn() {
  State& state = *state_;
  if (std::exchange(state.hasDrawn, false)) {
    if (const auto handedOver = state.painter.ShowDrawn()) state.frameLog.Shown(*handedOver);
  }
  // The frame drawn last, which the window now shows, with the pictures that it was drawn with.
  if (state.hasShown && state.tookEventsSinceHeld &&
      state.freshPicture.Shown(state.canvases[1 - state.drawing].List()))
    state.tookEventsSinceHeld = false;
}

bool Window::HasFrameDue() const { return state_->hasDrawn && !state_->painter.DrewOnlyCalmChanges(); }

Image Window::ReadBack() const { return state_->painter.ReadBack(); }

void Window::Present() {
  Draw();
  ShowDrawn();
}

}  // namespace lumen
