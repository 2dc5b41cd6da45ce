#include "platform/host/window.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/host/window_painter.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/screen.h"

namespace lumen {
namespace {

constexpr int kSmallestWidth = 480;
constexpr int kSmallestHeight = 270;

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

void FeedInput(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return FeedPointerAt(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      FeedPointerAt(event.button.x, event.button.y);
      return Input::FeedPointerButton(event.type == SDL_MOUSEBUTTONDOWN);
    case SDL_MOUSEWHEEL:
      return Input::FeedWheel({event.wheel.preciseX, event.wheel.preciseY});
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return Input::FeedKey(ToKey(event.key.keysym), event.type == SDL_KEYDOWN);
    case SDL_TEXTINPUT:
      return Input::FeedText(event.text.text);
  }
}

// Holds SDL's video system open. Without a display SDL falls back on drivers that show nothing.
struct VideoSystem {
  VideoSystem() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Otherwise SDL would show the window's surface through OpenGL.
    if (WindowPainter::IsSoftwareAsked()) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      throw std::runtime_error("Cannot open a window: there is no display");
    }
  }
  ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

SDL_Window* OpenWindow(const std::string& title, int width, int height) {
  // An OpenGL window loads the graphics driver even when nothing draws through it.
  const Uint32 firstTry = WindowPainter::IsSoftwareAsked() ? 0 : SDL_WINDOW_OPENGL;
  for (const Uint32 flags : {firstTry, Uint32{0}}) {
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          width, height, SDL_WINDOW_RESIZABLE | flags);
    if (window) return window;
  }
  throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
}

}  // namespace

struct Window::State {
  State(const std::string& title, int width, int height)
      : window(OpenWindow(title, width, height), SDL_DestroyWindow),
        painter(window.get()),
        canvas(width, height) {}

  void TellScreenItsSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.get(), &width, &height);
    Screen::SetSize(width, height);
  }

  VideoSystem video;
  std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window;
  WindowPainter painter;
  Canvas canvas;
  bool closeRequested = false;
};

Window::Window(const std::string& title, int width, int height)
    : state_(std::make_unique<State>(title, width, height)) {
  SDL_SetWindowMinimumSize(state_->window.get(), std::min(kSmallestWidth, width),
                           std::min(kSmallestHeight, height));
  SDL_StartTextInput();
  state_->TellScreenItsSize();
}

Window::~Window() = default;

void Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) state_->closeRequested = true;
    if (event.type == SDL_WINDOWEVENT) state_->TellScreenItsSize();
    FeedInput(event);
  }
  Input::isKeyboardVisible = SDL_IsScreenKeyboardShown(state_->window.get());
}

void Window::KeepScreenOn() { SDL_DisableScreenSaver(); }

bool Window::CloseRequested() const { return state_->closeRequested; }

bool Window::IsMinimized() const { return SDL_GetWindowFlags(state_->window.get()) & SDL_WINDOW_MINIMIZED; }

void Window::Present() {
  if (IsMinimized()) return;
  Screen::Draw(state_->canvas);
  state_->painter.Show(state_->canvas.List());
}

}  // namespace lumen
