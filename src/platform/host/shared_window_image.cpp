#include "platform/host/shared_window_image.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/host/late_library.h"
#include "platform/render/image.h"

namespace lumen {
namespace {

using std::chrono::steady_clock;

// From the GLX registry; not every system has the header that names it.
constexpr int kRendererAccelerated = 0x8186;
// How long the X server may take to say that it copied an image before it is written again all the same: a
// server that never answers would otherwise stop the game, where writing early only tears one frame.
constexpr std::chrono::milliseconds kPatience{1000};
// How long a frame just sent is waited for before the game goes on with the next. The server is woken on the
// processor of the thread that woke it, and the game's threads, which ask for short turns, would keep it
// waiting there; on a busy machine every tenth frame then reached the screen 2 to 4 ms late. Half a frame,
// so that a server slower than that holds back no frame of the game's.
constexpr std::chrono::milliseconds kPatienceForTheFrameSent{8};

// Xlib and its extension library, which the X11 window has loaded already; opened late, so that a program
// that never shows a window through them does not wait for them at its start.
struct XLibraries {
  decltype(&XOpenDisplay) OpenDisplay = nullptr;
  decltype(&XCloseDisplay) CloseDisplay = nullptr;
  decltype(&XDisplayString) NameOf = nullptr;
  decltype(&XConnectionNumber) SocketOf = nullptr;
  decltype(&XGetWindowAttributes) GetWindowAttributes = nullptr;
  decltype(&XCreateGC) CreateGC = nullptr;
  decltype(&XFreeGC) FreeGC = nullptr;
  decltype(&XSync) Sync = nullptr;
  decltype(&XFlush) Flush = nullptr;
  decltype(&XCheckTypedEvent) CheckTypedEvent = nullptr;
  decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
  decltype(&XShmQueryExtension) ShmQueryExtension = nullptr;
  decltype(&XShmGetEventBase) ShmGetEventBase = nullptr;
  decltype(&XShmCreateImage) ShmCreateImage = nullptr;
  decltype(&XShmAttach) ShmAttach = nullptr;
  decltype(&XShmDetach) ShmDetach = nullptr;
  decltype(&XShmPutImage) ShmPutImage = nullptr;
  std::string failure;  // Why they can't be used; then no function may be called.
};

XLibraries LoadX() {
  XLibraries x;
  LateLibrary xlib("libX11.so.6");
  xlib.Find(x.OpenDisplay, "XOpenDisplay");
  xlib.Find(x.CloseDisplay, "XCloseDisplay");
  xlib.Find(x.NameOf, "XDisplayString");
  xlib.Find(x.SocketOf, "XConnectionNumber");
  xlib.Find(x.GetWindowAttributes, "XGetWindowAttributes");
  xlib.Find(x.CreateGC, "XCreateGC");
  xlib.Find(x.FreeGC, "XFreeGC");
  xlib.Find(x.Sync, "XSync");
  xlib.Find(x.Flush, "XFlush");
  xlib.Find(x.CheckTypedEvent, "XCheckTypedEvent");
  xlib.Find(x.SetErrorHandler, "XSetErrorHandler");
  LateLibrary extensions("libXext.so.6");
  extensions.Find(x.ShmQueryExtension, "XShmQueryExtension");
  extensions.Find(x.ShmGetEventBase, "XShmGetEventBase");
  extensions.Find(x.ShmCreateImage, "XShmCreateImage");
  extensions.Find(x.ShmAttach, "XShmAttach");
  extensions.Find(x.ShmDetach, "XShmDetach");
  extensions.Find(x.ShmPutImage, "XShmPutImage");
  x.failure = xlib.Failure().empty() ? extensions.Failure() : xlib.Failure();
  return x;
}

const XLibraries& X() {
  static const XLibraries x = LoadX();
  return x;
}

struct OpenGl {
  decltype(&glPixelStorei) PixelStorei = nullptr;
  decltype(&glReadPixels) ReadPixels = nullptr;
};

// Pixels of four bytes, red and blue swapped in place.
void SwapRedAndBlue(std::uint32_t* pixels, int count) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t pixel = pixels[i];
    pixels[i] = (pixel & 0xFF00FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
  }
}

bool theRequestFailed = false;

int NoteFailure(Display*, XErrorEvent*) {
  theRequestFailed = true;
  return 0;
}

}  // namespace

struct SharedWindowImage::Connection {
  // One image that the X server shares with us.
  struct Image {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    // The server has been asked to copy from it and has not yet said that it did.
    bool copying = false;
  };

  Connection(const XLibraries& x, const OpenGl& gl) : x(x), gl(gl) {}

  ~Connection() {
    if (!display) return;
    Release();
    // Closing the display frees the server's side of it, but not Xlib's.
    if (gc) x.FreeGC(display, gc);
    x.CloseDisplay(display);
  }

  // Whether `request`, sent to the server, went through. The server's answer is waited for.
  template <class Request>
  bool Succeeds(Request request) {
    theRequestFailed = false;
    const auto previous = x.SetErrorHandler(NoteFailure);
    request();
    x.Sync(display, False);
    x.SetErrorHandler(previous);
    return !theRequestFailed;
  }

  bool Make(Image& made, int width, int height) {
    made.image = x.ShmCreateImage(display, visual, depth, ZPixmap, nullptr, &made.segment, width, height);
    // Laid out as the driver reads its pixels back: blue, green, red and a fourth byte, in this order.
    if (!made.image || made.image->bits_per_pixel != 32 || made.image->byte_order != LSBFirst) return false;
    made.segment.shmid =
        shmget(IPC_PRIVATE, static_cast<std::size_t>(made.image->bytes_per_line) * height, IPC_CREAT | 0600);
    if (made.segment.shmid < 0) return false;
    made.segment.shmaddr = static_cast<char*>(shmat(made.segment.shmid, nullptr, 0));
    // Gone once both sides have let go of it, however this process ends.
    shmctl(made.segment.shmid, IPC_RMID, nullptr);
    if (made.segment.shmaddr == reinterpret_cast<char*>(-1)) {
      made.segment.shmaddr = nullptr;
      return false;
    }
    made.image->data = made.segment.shmaddr;
    made.segment.readOnly = False;
    made.attached = Succeeds([&] { x.ShmAttach(display, &made.segment); });
    return made.attached;
  }

  void Release() {
    for (Image& image : images) AwaitCopied(image);
    bool detached = false;
    for (Image& image : images) {
      if (image.attached) detached = x.ShmDetach(display, &image.segment) || detached;
    }
    if (detached) x.Sync(display, False);
    for (Image& image : images) {
      if (image.image) {
        // The memory is the segment's, which the image must not free.
        image.image->data = nullptr;
        XDestroyImage(image.image);
      }
      if (image.segment.shmaddr) shmdt(image.segment.shmaddr);
      image = Image{};
    }
  }

  // Waits until the server has copied from `image` what it was asked to, so that it may be written again.
  void AwaitCopied(Image& image) {
    if (!AwaitCopiedWithin(image, kPatience)) image.copying = false;
  }

  // Whether the server said within `patience` that it has copied from `image` what it was asked to.
  bool AwaitCopiedWithin(Image& image, std::chrono::milliseconds patience) {
    const auto until = steady_clock::now() + patience;
    while (image.copying) {
      XEvent event;
      if (x.CheckTypedEvent(display, completion, &event)) {
        const auto& copied = reinterpret_cast<const XShmCompletionEvent&>(event);
        for (Image& each : images) {
          if (each.attached && each.segment.shmseg == copied.shmseg) each.copying = false;
        }
        continue;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd answer{x.SocketOf(display), POLLIN, 0};
      poll(&answer, 1, static_cast<int>(left.count()));
    }
    return true;
  }

  const XLibraries& x;
  OpenGl gl;
  // The renderer's, which need not be current when a frame has nothing new to draw.
  SDL_Window* sdlWindow = nullptr;
  SDL_GLContext context = nullptr;
  // A connection of our own, so that the server's word that it has copied an image comes to us, not to the
  // window's event queue.
  Display* display = nullptr;
  ::Window window = 0;
  GC gc = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  int completion = 0;
  int width = 0;
  int height = 0;
  // Written in turn, so that a frame's image is written while the server may still copy the last frame's.
  std::array<Image, 2> images;
  int next = 0;
};

SharedWindowImage::SharedWindowImage(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)) {}

SharedWindowImage::~SharedWindowImage() = default;

std::unique_ptr<SharedWindowImage> SharedWindowImage::Open(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  // A graphics card's picture would have to come back from the card for each frame; a driver that draws on
  // the processor keeps it in memory.
  using QueryRenderer = Bool (*)(int, unsigned*);
  const auto queryRenderer =
      reinterpret_cast<QueryRenderer>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"));
  unsigned accelerated = 1;
  if (!queryRenderer || !queryRenderer(kRendererAccelerated, &accelerated) || accelerated) return nullptr;
  OpenGl gl;
  gl.PixelStorei = reinterpret_cast<decltype(gl.PixelStorei)>(SDL_GL_GetProcAddress("glPixelStorei"));
  gl.ReadPixels = reinterpret_cast<decltype(gl.ReadPixels)>(SDL_GL_GetProcAddress("glReadPixels"));
  if (!gl.PixelStorei || !gl.ReadPixels) return nullptr;
  const XLibraries& x = X();
  if (!x.failure.empty()) return nullptr;

  auto connection = std::make_unique<Connection>(x, gl);
  Connection& c = *connection;
  c.display = x.OpenDisplay(x.NameOf(info.info.x11.display));
  if (!c.display || !x.ShmQueryExtension(c.display)) return nullptr;
  c.window = info.info.x11.window;
  c.sdlWindow = window;
  c.context = SDL_GL_GetCurrentContext();
  XWindowAttributes attributes{};
  if (!c.Succeeds([&] { x.GetWindowAttributes(c.display, c.window, &attributes); }) || !attributes.visual)
    return nullptr;
  // The pixels go to the window as the driver would send them, in the layout that it reads them back in.
  const Visual& visual = *attributes.visual;
  if (attributes.depth != 24 || visual.red_mask != 0xFF0000 || visual.green_mask != 0xFF00 ||
      visual.blue_mask != 0xFF)
    return nullptr;
  c.visual = attributes.visual;
  c.depth = attributes.depth;
  c.gc = x.CreateGC(c.display, c.window, 0, nullptr);
  c.completion = x.ShmGetEventBase(c.display) + ShmCompletion;
  return std::unique_ptr<SharedWindowImage>(new SharedWindowImage(std::move(connection)));
}

bool SharedWindowImage::Read(std::span<const SDL_Rect> rects, int width, int height) {
  Connection& c = *connection_;
  if (c.width != width || c.height != height) {
    c.Release();
    c.width = width;
    c.height = height;
    if (!std::ranges::all_of(c.images, [&](auto& image) { return c.Make(image, width, height); })) {
      c.Release();
      c.width = 0;
      return false;
    }
  }
  Connection::Image& image = c.images[c.next];
  c.AwaitCopied(image);
  if (SDL_GL_GetCurrentContext() != c.context && SDL_GL_MakeCurrent(c.sdlWindow, c.context) != 0)
    return false;
  const int stride = image.image->bytes_per_line;
  c.gl.PixelStorei(GL_PACK_ROW_LENGTH, stride / 4);
  // Each read waits until the driver has drawn what it reads. The driver keeps the picture's texture with
  // red first, as it does every texture of eight bits a channel, and reads it out as it lies much faster
  // than in the X server's order, blue first, to which the rows are then turned here.
  for (const SDL_Rect& rect : rects) {
    char* first = image.image->data + static_cast<std::ptrdiff_t>(rect.y) * stride + rect.x * 4;
    c.gl.ReadPixels(rect.x, rect.y, rect.w, rect.h, GL_RGBA, GL_UNSIGNED_BYTE, first);
    for (int row = 0; row < rect.h; ++row)
      SwapRedAndBlue(reinterpret_cast<std::uint32_t*>(first + row * stride), rect.w);
  }
  // The renderer reads pixels back in its own way, without it.
  c.gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
  return true;
}

bool SharedWindowImage::Write(std::span<const SDL_Rect> rects, const Image& picture) {
  Connection& c = *connection_;
  if (c.width == 0 || c.width != picture.Width() || c.height != picture.Height()) return false;
  Connection::Image& image = c.images[c.next];
  c.AwaitCopied(image);
  const int stride = image.image->bytes_per_line;
  for (const SDL_Rect& rect : rects) {
    for (int row = rect.y; row < rect.y + rect.h; ++row) {
      auto* to = reinterpret_cast<std::uint8_t*>(image.image->data) +
                 static_cast<std::ptrdiff_t>(row) * stride + rect.x * 4;
      for (int column = rect.x; column < rect.x + rect.w; ++column, to += 4) {
        const Pixel& pixel = picture.At(column, row);
        to[0] = pixel.b;
        to[1] = pixel.g;
        to[2] = pixel.r;
        to[3] = pixel.a;
      }
    }
  }
  return true;
}

void SharedWindowImage::Show(std::span<const SDL_Rect> rects) {
  Connection& c = *connection_;
  Connection::Image& image = c.images[c.next];
  if (!image.attached || rects.empty()) return;
  // A server that has not yet taken the last frame is behind: another frame would only queue up behind it
  // and reach the screen late, however early it was sent.
  c.AwaitCopied(c.images[1 - c.next]);
  // Only the last copy asks for word when it is done: the server copies in the order asked.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const SDL_Rect& rect = rects[i];
    c.x.ShmPutImage(c.display, c.window, c.gc, image.image, rect.x, rect.y, rect.x, rect.y, rect.w, rect.h,
                    i + 1 == rects.size());
  }
  image.copying = true;
  c.x.Flush(c.display);
  c.AwaitCopiedWithin(image, kPatienceForTheFrameSent);
  c.next = 1 - c.next;
}

}  // namespace lumen
