// The game in a real window on a virtual display, driven as a player would drive it: through the X server's
// pointer and keyboard. Its picture is then compared with a headless phone's after the same gestures, since
// every other scenario trusts that photographs taken without a display show what a window shows.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <random>
#include <span>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/core/assets.h"
#include "platform/host/window.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/image.h"
#include "platform/render/particles.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/widgets/box.h"
#include "platform/widgets/label.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/toolkit_test.h"
#include "platform/widgets/tween.h"
#include "support/play_test.h"
#include "support/programs.h"
#include "support/temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace lumen::test {
namespace {

using std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr auto kPatience = 20s;

// An X server without a screen, on a display number of its own choosing. Without `sharesMemory` it shares
// no memory with its clients, as a display on another machine cannot.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& folder, bool sharesMemory = true, int width = kWidth,
                          int height = kHeight) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    std::vector<std::string> command{"Xvfb",      "-displayfd", "3",
                                     "-screen",   "0",          fmt::format("{}x{}x24", width, height),
                                     "-nolisten", "tcp"};
    if (!sharesMemory) command.insert(command.end(), {"-extension", "MIT-SHM"});
    server_ = Spawn(command, {}, folder / "display.log", ends[1]);
    close(ends[1]);
    std::string number;
    char letter = 0;
    while (read(ends[0], &letter, 1) == 1 && letter != '\n') number += letter;
    close(ends[0]);
    if (number.empty())
      throw std::runtime_error("the X server did not start: " + FileText(folder / "display.log"));
    name_ = ":" + number;
    AwaitConnections(folder);
  }
  ~VirtualDisplay() { Stop(server_); }

  const std::string& Name() const { return name_; }

 private:
  // On a busy machine the server may name its display a moment before it takes connections there, and a
  // program that tries only once, as a window manager does, then finds no display.
  void AwaitConnections(const std::filesystem::path& folder) const {
    for (const auto until = std::chrono::steady_clock::now() + kPatience;
         std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
      if (Display* connection = XOpenDisplay(name_.c_str())) {
        XCloseDisplay(connection);
        return;
      }
    }
    throw std::runtime_error("the X server takes no connections: " + FileText(folder / "display.log"));
  }

  pid_t server_ = 0;
  std::string name_;
};

// A thing that the game says moves of itself in a frame (see DrawList::Mover), and its pixels.
struct Mover {
  bool isBody = false;
  DrawList::Clip pixels;
};

// A frame as the game paints it afresh, with its movers.
struct Frame {
  Image picture;
  std::vector<Mover> movers;
};

std::vector<Mover> ReadMovers(const std::filesystem::path& file) {
  std::vector<Mover> movers;
  std::istringstream lines(FileText(file));
  std::string kind;
  for (DrawList::Clip pixels; lines >> kind >> pixels.left >> pixels.top >> pixels.right >> pixels.bottom;)
    movers.push_back({kind == "body", pixels});
  return movers;
}

// `pool` in a window on the display, with a data folder of its own and nobody to serve it, which this scene
// never asks for.
class WindowedGame {
 public:
  // With an empty `scene`, the game's own, served from `server`.
  WindowedGame(const VirtualDisplay& display, const std::filesystem::path& folder, const std::string& scene,
               const std::string& server = "127.0.0.1:9", const std::string& profile = "")
      : display_(display), folder_(folder), log_(folder / "pool.log") {
    std::filesystem::create_directories(folder / "data");
    std::vector<std::string> command{LUMEN_POOL_PROGRAM, "--server", server};
    if (!scene.empty()) command.insert(command.end(), {"--scene", scene});
    if (!profile.empty()) command.insert(command.end(), {"--profile", profile});
    game_ = Spawn(command,
                  {"DISPLAY=" + display.Name(), "XDG_DATA_HOME=" + (folder / "data").string(),
                   "LUMEN_VERBOSE=1", "LUMEN_FRESH_PICTURE=" + (folder / "fresh.png").string(),
                   "LUMEN_FRAME_LOG=" + (folder / "frames.txt").string()},
                  log_);
  }
  ~WindowedGame() {
    if (game_) Stop(game_);
  }

  // How many frames the game has handed to the window system since the given time.
  int FramesShownSince(steady_clock::time_point since) const {
    const auto from = std::chrono::duration_cast<std::chrono::microseconds>(since.time_since_epoch()).count();
    std::istringstream lines(FileText(folder_ / "frames.txt"));
    int count = 0;
    for (long long at = 0; lines >> at;) count += at > from ? 1 : 0;
    return count;
  }

  // The frame that the window shows once the next frame due is shown, painted whole afresh, and what
  // `readWindow` reads while the game holds that frame. The game then goes on.
  std::pair<Frame, std::optional<Image>> HeldFrame(const std::function<std::optional<Image>()>& readWindow) {
    Frame fresh = NextHeldFrame();
    std::optional<Image> shown = readWindow();
    Release();
    return {std::move(fresh), std::move(shown)};
  }

  // Asks for the frame that the window shows once the next frame due is shown, and lets a frame that the
  // game holds go: the game holds the next one that it shows, which is the first that it draws after
  // whatever came meanwhile. It holds it until Release or the next call.
  Frame NextHeldFrame() {
    Ask();
    Release();
    return AwaitHeld();
  }

  // Asks the game to hold the next frame that it shows, without waiting for it.
  void Ask() { kill(game_, SIGUSR1); }

  // The frame that the game holds as asked, once it holds it.
  Frame AwaitHeld() {
    const std::filesystem::path picture = FreshPicture();
    for (const auto until = steady_clock::now() + kPatience; steady_clock::now() < until;) {
      if (std::filesystem::exists(picture))
        return {Image::Decode(FileText(picture)).value(), ReadMovers(folder_ / "fresh.png.movers")};
      std::this_thread::sleep_for(2ms);
    }
    throw std::runtime_error("the game drew no fresh picture:\n" + FileText(log_));
  }

  void Release() { std::filesystem::remove(FreshPicture()); }
  // The game's exit code once it has ended, or nothing while it runs.
  std::optional<int> AwaitExit(std::chrono::seconds patience = kPatience) {
    for (const auto until = steady_clock::now() + patience; steady_clock::now() < until;) {
      int status = 0;
      if (waitpid(game_, &status, WNOHANG) == game_) {
        game_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

  const std::filesystem::path& LogFile() const { return log_; }
  std::filesystem::path FreshPicture() const { return folder_ / "fresh.png"; }

  // Whether the game still runs, or how it ended; for a game that runs, where each of its threads is, when a
  // debugger is at hand, so that a game that hangs says where.
  std::string Account() {
    int status = 0;
    if (game_ && waitpid(game_, &status, WNOHANG) == game_) {
      game_ = 0;
      ended_ = WIFEXITED(status) ? fmt::format("ended with exit code {}", WEXITSTATUS(status))
                                 : fmt::format("ended by signal {}", WTERMSIG(status));
    }
    if (!game_) return ended_.empty() ? "ended\n" : ended_ + "\n";
    std::string account = fmt::format("running as process {}\n", game_);
    if (OnPath("gdb")) {
      const std::filesystem::path stacks = folder_ / "stacks.txt";
      Wait(Spawn({"gdb", "-p", std::to_string(game_), "-batch", "-ex", "thread apply all backtrace 30"}, {},
                 stacks));
      account += FileText(stacks);
    }
    return account;
  }

  void Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (Wait(Spawn(command, {"DISPLAY=" + display_.Name()}, folder_ / "xdotool.log")) != 0) {
      throw std::runtime_error("xdotool failed: " + FileText(folder_ / "xdotool.log"));
    }
  }

  void AwaitWindow(const std::string& title = "Lumen Pool") {
    for (const auto until = steady_clock::now() + kPatience; steady_clock::now() < until;) {
      const pid_t search = Spawn({"xdotool", "search", "--onlyvisible", "--name", title},
                                 {"DISPLAY=" + display_.Name()}, folder_ / "xdotool.log");
      if (Wait(search) == 0) return;
      std::this_thread::sleep_for(100ms);
    }
    throw std::runtime_error("the game's window never showed:\n" + FileText(log_));
  }

  // Waits for the game to log a line with this text in it. Each step waits so, and one that failed ends the
  // test, since the next would wait in vain.
  void AwaitLine(const std::string& text) {
    for (const auto until = steady_clock::now() + kPatience; steady_clock::now() < until;) {
      if (FileText(log_).find(text) != std::string::npos) return;
      std::this_thread::sleep_for(50ms);
    }
    throw std::runtime_error(fmt::format("the game never logged \"{}\":\n{}", text, FileText(log_)));
  }

  Image Capture() {
    const std::filesystem::path picture = folder_ / "window.png";
    EXPECT_EQ(Wait(Spawn({"import", "-display", display_.Name(), "-window", "root", picture.string()}, {},
                         folder_ / "import.log")),
              0)
        << FileText(folder_ / "import.log");
    return Image::Decode(FileText(picture)).value();
  }

 private:
  const VirtualDisplay& display_;
  std::filesystem::path folder_;
  std::filesystem::path log_;
  pid_t game_ = 0;
  std::string ended_;
};

// The share of pixels whose colour differs by more than a rounding of the blend would explain.
double ShareThatDiffers(const Image& one, const Image& other) {
  int differing = 0;
  for (std::size_t i = 0; i < one.Pixels().size(); ++i) {
    const Pixel a = one.Pixels()[i];
    const Pixel b = other.Pixels()[i];
    const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    if (most > 24) ++differing;
  }
  return static_cast<double>(differing) / static_cast<double>(one.Pixels().size());
}

class RealWindow : public PlayTest {
 protected:
  void SetUp() override {
    for (const char* program : {"Xvfb", "xdotool", "import"}) {
      if (!OnPath(program)) GTEST_SKIP() << program << " is missing: make test installs it";
    }
  }

  TempFolder folder;
};

TEST_F(RealWindow, WidgetsAnswerTheXPointerAndKeyboardAndLookAsPhotographed) {
  const VirtualDisplay display(folder.Path());
  WindowedGame game(display, folder.Path(), "Widgets");
  game.AwaitWindow();
  game.AwaitLine("try each control");
  const auto click = [&](int x, int y) {
    game.Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
  };

  click(184, 164);
  game.AwaitLine("the button was pressed 1 times");
  click(184, 164);
  game.AwaitLine("the button was pressed 2 times");

  game.Xdotool({"mousemove", "304", "256", "mousedown", "1", "mousemove", "360", "256", "sleep", "0.1",
                "mousemove", "424", "256", "sleep", "0.3", "mouseup", "1"});
  game.AwaitLine("the slider was left at 75%");

  click(300, 348);
  game.Xdotool({"type", "--delay", "80", "سارا"});
  game.Xdotool({"key", "Return"});
  game.AwaitLine("the name is سارا");

  game.Xdotool({"mousemove", "1016", "400", "click", "--repeat", "3", "--delay", "30", "5"});
  game.AwaitLine("the list begins at row");
  std::this_thread::sleep_for(1.5s);
  const Image controls = game.Capture();

  click(184, 444);
  game.AwaitLine("the popup was opened");
  std::this_thread::sleep_for(1s);
  const Image popup = game.Capture();

  Phone& phone = StartPhone({.scene = "Widgets", .width = kWidth, .height = kHeight});
  phone.Tap("Press");
  phone.Tap("Press");
  phone.Drag("Handle", {120, 0});
  phone.Fill("Name", "سارا");
  phone.PressKey(Key::enter);
  phone.Wheel("List", -3);
  RunFor(1.5s);
  const std::filesystem::path headlessControls = phone.Photograph("widgets/headless_controls");
  phone.Tap("OpenPopup");
  RunFor(1s);
  const std::filesystem::path headlessPopup = phone.Photograph("widgets/headless_popup");

  for (const auto& [window, photograph] :
       {std::pair(&controls, headlessControls), std::pair(&popup, headlessPopup)}) {
    std::string windowPicture = photograph.string();
    windowPicture.replace(windowPicture.rfind("headless"), 8, "window");
    window->SavePng(windowPicture);
    const Image headless = Image::Decode(FileText(photograph)).value();
    ASSERT_EQ(std::pair(window->Width(), window->Height()), std::pair(headless.Width(), headless.Height()));
    // No pixel differed on this machine; a handle 60 pixels off under the popup's shade makes 0.0002.
    EXPECT_LT(ShareThatDiffers(*window, headless), 0.00005)
        << "compare " << photograph << " with " << windowPicture;
  }

  click(640, 467);
  game.AwaitLine("the popup was closed");
}

}  // namespace
}  // namespace lumen::test

namespace lumen::test {
namespace {

// A window in this process on a display of its own. Each frame draws only its changes over the picture kept
// in the window, which must come out as a window that draws the frame whole.
class KeptWindow : public ToolkitTest {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    // The display's own libraries (the message bus, the CPU driver) keep what they allocate on the first
    // window for the life of the process, which the leak checker would otherwise lay at this test's door.
    __lsan_disable();
#endif
    if (const char* outer = std::getenv("DISPLAY")) outerDisplay = outer;
    if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is missing: make test installs it";
    display.emplace(folder.Path());
    setenv("DISPLAY", display->Name().c_str(), 1);
  }
  void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    if (outerDisplay) {
      setenv("DISPLAY", outerDisplay->c_str(), 1);
    } else {
      unsetenv("DISPLAY");
    }
  }

  static int DifferingPixels(const Image& one, const Image& other) {
    if (one.Width() != other.Width() || one.Height() != other.Height()) return -1;
    int differing = 0;
    for (std::size_t i = 0; i < one.Pixels().size(); ++i)
      differing += one.Pixels()[i] == other.Pixels()[i] ? 0 : 1;
    return differing;
  }

  // What the display server shows, which is what was copied to the window.
  Image OnScreen() {
    const std::filesystem::path picture = folder.Path() / "screen.png";
    const pid_t import = Spawn({"import", "-display", display->Name(), "-window", "root", picture.string()},
                               {}, folder.Path() / "import.log");
    EXPECT_EQ(Wait(import), 0) << FileText(folder.Path() / "import.log");
    return Image::Decode(FileText(picture)).value_or(Image(1, 1));
  }

  static int DifferingColours(const Image& one, const Image& other) {
    if (one.Width() != other.Width() || one.Height() != other.Height()) return -1;
    int differing = 0;
    for (std::size_t i = 0; i < one.Pixels().size(); ++i) {
      const Pixel a = one.Pixels()[i];
      const Pixel b = other.Pixels()[i];
      differing += a.r == b.r && a.g == b.g && a.b == b.b ? 0 : 1;
    }
    return differing;
  }

  static int MostChannelDifference(const Image& one, const Image& other) {
    if (one.Width() != other.Width() || one.Height() != other.Height()) return 256;
    int most = 0;
    for (std::size_t i = 0; i < one.Pixels().size(); ++i) {
      const Pixel a = one.Pixels()[i];
      const Pixel b = other.Pixels()[i];
      most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    return most;
  }

  using Changes = std::vector<std::pair<const char*, std::function<void()>>>;

  // Makes each change in turn and presents it in `kept`, which must then hold the pixels of a window that
  // draws the frame whole; with `alsoOnScreen`, what the display server shows must be that picture too,
  // although only what changed was copied to the window.
  void ExpectKeptAsWhole(Window& kept, const Changes& changes, bool alsoOnScreen = false) {
    for (const auto& [name, change] : changes) {
      change();
      kept.Present();
      const Image picture = kept.ReadBack();
      if (alsoOnScreen && OnPath("import")) {
        EXPECT_EQ(DifferingColours(OnScreen(), picture), 0) << name;
      }
      Window whole("Whole", kWidth, kHeight);
      whole.Present();
      EXPECT_EQ(DifferingPixels(picture, whole.ReadBack()), 0) << name;
    }
  }

  void ExpectChangesAndResizesReachTheScreen();

  TempFolder folder;
  std::optional<VirtualDisplay> display;
  std::optional<std::string> outerDisplay;
};

TEST_F(KeptWindow, DrawingOnlyTheChangesGivesTheWholeFramesPixels) {
  Box& panel = Put<Box>(root, Center(600, 400));
  panel.style = {.top = Color{0.13f, 0.22f, 0.35f, 1},
                 .bottom = Color{0.1f, 0.18f, 0.29f, 1},
                 .radius = 24,
                 .shadow = Color{0, 0, 0, 0.6f},
                 .shadowBlur = 16};
  Box& button = Put<Box>(panel.object(), Center(240, 56));
  button.style = {.top = Color{0.2f, 0.7f, 0.4f, 1},
                  .bottom = Color{0.09f, 0.6f, 0.35f, 1},
                  .radius = 12,
                  .borderWidth = 2,
                  .border = Color{1, 1, 1, 0.4f}};
  Label& caption = Put<Label>(button.object(), Fill());
  caption.SetText("Play 1 000");
  Label& timer = Put<Label>(root, TopLeft(24, 24, 240, 40));
  timer.SetText("00:59");
  Box& outline = Put<Box>(button.object(), Fill());
  outline.style = {.top = Color{0, 0, 0, 0},
                   .bottom = Color{0, 0, 0, 0},
                   .radius = 12,
                   .borderWidth = 3,
                   .border = Color{0.95f, 0.78f, 0.35f, 1}};

  Window kept("Kept", kWidth, kHeight);
  kept.Present();
  kept.Present();
  const Changes changes = {
      {"a timer ticks", [&] { timer.SetText("00:58"); }},
      {"a button pulses",
       [&] {
         button.color = Color{1, 0.95f, 0.8f, 1};
       }},
      {"a button glides",
       [&] {
         button.SetPosition(button.Position() + Vector2{0.4f, 2.7f});
       }},
      {"an outline pulses around the button", [&] { outline.SetAlpha(0.55f); }},
      {"it swells",
       [&] {
         outline.object().transform().SetLocalScale({1.05f, 1.1f, 1});
       }},
      {"a caption changes language", [&] { caption.SetText("بازی"); }},
      {"a panel goes", [&] { panel.object().SetActive(false); }},
  };
  ExpectKeptAsWhole(kept, changes);
}

// Several changes far apart in one frame are painted in one pass over the shapes, each shape only into the
// areas that it reaches and only with its triangles that reach them.
TEST_F(KeptWindow, ChangesFarApartInOneFrameGiveTheWholeFramesPixels) {
  Box& backdrop = Put<Box>(root, Fill());
  backdrop.style = {
      .top = Color{0.11f, 0.18f, 0.29f, 1}, .bottom = Color{0.03f, 0.06f, 0.11f, 1}, .radius = 40};
  std::vector<Label*> corners;
  for (const auto& place : {TopLeft(16, 16, 200, 40), TopRight(16, 16, 200, 40), BottomLeft(16, 16, 200, 40),
                            BottomRight(16, 16, 200, 40)}) {
    corners.push_back(&Put<Label>(root, place));
    corners.back()->SetText("00:30");
  }
  // Long lines of glyphs through the badge and across its top and bottom edges, which its changes cut.
  for (const float shift : {-60.0f, 0.0f, 60.0f}) {
    Put<Label>(root, Center(0, shift, 1200, 48))
        .SetText("Ball in hand · Practice 00:30 · توپ در دست · Ball in hand · Practice 00:30");
  }
  Box& badge = Put<Box>(root, Center(120, 120));
  badge.style = {.top = Color{0.9f, 0.5f, 0.2f, 0.8f},
                 .bottom = Color{0.7f, 0.3f, 0.1f, 0.8f},
                 .radius = 60,
                 .borderWidth = 3,
                 .border = Color{1, 1, 1, 0.5f},
                 .shadow = Color{0, 0, 0, 0.5f},
                 .shadowBlur = 12};

  Window kept("Kept", kWidth, kHeight);
  kept.Present();
  kept.Present();
  const Changes changes = {
      {"four corners tick",
       [&] {
         for (Label* corner : corners) corner->SetText("00:29");
       }},
      {"the corners tick as a badge pulses and glides",
       [&] {
         for (Label* corner : corners) corner->SetText("00:28");
         badge.color = Color{1, 1, 1, 0.7f};
         badge.SetPosition(badge.Position() + Vector2{0.3f, -1.6f});
       }},
      {"a badge goes as two corners tick",
       [&] {
         corners[0]->SetText("00:27");
         corners[3]->SetText("۰۰:۲۷");
         badge.object().SetActive(false);
       }},
  };
  ExpectKeptAsWhole(kept, changes, /*alsoOnScreen=*/true);
}

// An area whose first shape is an opaque picture over all of it is painted without black beneath: wherever
// that does not hold (the picture ends inside the area, or lets a little through), the kept picture must not
// show.
TEST_F(KeptWindow, ChangesOverPicturesGiveTheWholeFramesPixels) {
  Image gradient(60, 50);
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 60; ++x)
      gradient.At(x, y) = Pixel{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90, 255};
  }
  Picture& backdrop = Put<Picture>(root, Fill());
  backdrop.keepAspect = false;
  backdrop.texture = Texture::FromImage(gradient);
  Picture& opaque = Put<Picture>(root, Center(-300, 0, 440, 440));
  opaque.keepAspect = false;
  opaque.texture = Texture::FromImage(gradient);
  Image almost(2, 2, Pixel{200, 120, 40, 255});
  almost.At(1, 1) = Pixel{60, 30, 10, 128};
  Picture& translucent = Put<Picture>(root, Center(300, 0, 440, 440));
  translucent.keepAspect = false;
  translucent.texture = Texture::FromImage(almost);
  Box& badge = Put<Box>(root, Center(80, 80));
  badge.style = {.top = Color{0.9f, 0.5f, 0.2f, 0.8f}, .bottom = Color{0.7f, 0.3f, 0.1f, 0.8f}, .radius = 40};

  Window kept("Kept", kWidth, kHeight);
  kept.Present();
  kept.Present();
  const Changes changes = {
      {"a badge glides over the backdrop",
       [&] {
         badge.SetPosition(badge.Position() + Vector2{0.3f, -1.6f});
       }},
      {"the backdrop goes", [&] { backdrop.object().SetActive(false); }},
      {"the badge glides inside an opaque picture",
       [&] {
         badge.SetPosition(opaque.Position() + Vector2{0.4f, 1.3f});
       }},
      {"the badge pulses there",
       [&] {
         badge.color = Color{1, 1, 1, 0.6f};
       }},
      {"the badge glides across the picture's edge",
       [&] {
         badge.SetPosition(opaque.Position() + Vector2{220, 0});
       }},
      {"the badge glides over a picture that lets a little through",
       [&] {
         badge.SetPosition(translucent.Position() + Vector2{-0.7f, 0.2f});
       }},
      {"the badge pulses there",
       [&] {
         badge.color = Color{1, 1, 1, 1};
       }},
  };
  ExpectKeptAsWhole(kept, changes);
}

// What the display server shows is the kept picture however the changes come: areas at the window's very
// edges, several in one frame, frame after frame, after the window was made smaller and then larger, and in a
// window made larger than it was made.
void KeptWindow::ExpectChangesAndResizesReachTheScreen() {
  if (!OnPath("import") || !OnPath("xdotool")) GTEST_SKIP() << "import or xdotool is missing";
  Box& backdrop = Put<Box>(root, Fill());
  backdrop.style = {.top = Color{0.11f, 0.18f, 0.29f, 1}, .bottom = Color{0.03f, 0.06f, 0.11f, 1}};
  std::vector<Box*> corners;
  for (const auto& place :
       {TopLeft(0, 0, 90, 30), TopRight(0, 0, 90, 30), BottomLeft(0, 0, 90, 30), BottomRight(0, 0, 90, 30)}) {
    corners.push_back(&Put<Box>(root, place));
    corners.back()->style = {.top = Color{0.9f, 0.5f, 0.2f, 1}, .bottom = Color{0.2f, 0.6f, 0.9f, 1}};
  }
  Label& caption = Put<Label>(root, Center(400, 60));
  caption.SetText("Ball in hand");
  const auto paint = [&](int frame) {
    for (std::size_t i = 0; i < corners.size(); ++i) {
      if ((frame + i) % 3 != 0) corners[i]->color = Color{0.3f + 0.1f * frame, 1, 1 - 0.05f * i, 1};
    }
    caption.SetText(frame % 2 ? "توپ در دست" : "Ball in hand " + std::to_string(frame));
  };

  std::optional<Window> kept;
  kept.emplace("Kept", kWidth, kHeight);
  kept->Present();
  kept->Present();
  Changes changes;
  for (int frame = 1; frame <= 4; ++frame)
    changes.emplace_back("corners and caption change", [&, frame] { paint(frame); });
  ExpectKeptAsWhole(*kept, changes, /*alsoOnScreen=*/true);

  const std::filesystem::path log = folder.Path() / "xdotool.log";
  const auto xdotool = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xdotool");
    EXPECT_EQ(Wait(Spawn(arguments, {"DISPLAY=" + display->Name()}, log)), 0) << FileText(log);
    return FileText(log).substr(0, FileText(log).find('\n'));
  };
  int frame = 10;
  const auto resizeAndPaint = [&](int width, int height) {
    const std::string window = xdotool({"search", "--name", "^Kept$"});
    xdotool({"windowmove", "--sync", window, "0", "0"});
    xdotool({"windowsize", "--sync", window, std::to_string(width), std::to_string(height)});
    for (const auto until = steady_clock::now() + kPatience;
         Screen::Width() != width && steady_clock::now() < until;) {
      kept->PumpEvents();
      std::this_thread::sleep_for(10ms);
    }
    ASSERT_EQ(std::pair(Screen::Width(), Screen::Height()), std::pair(width, height));
    for (int change = 0; change < 3; ++change) {
      paint(++frame);
      kept->Present();
      const Image picture = kept->ReadBack();
      ASSERT_EQ(std::pair(picture.Width(), picture.Height()), std::pair(width, height));
      const Image screen = OnScreen();
      Image shown(width, height);
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) shown.At(x, y) = screen.At(x, y);
      }
      EXPECT_EQ(DifferingColours(shown, picture), 0) << width << " x " << height << ", change " << change;
      // At the size of the screen, a window drawn whole can be made alongside.
      if (width == kWidth && height == kHeight) {
        Window whole("Whole", kWidth, kHeight);
        whole.Present();
        EXPECT_EQ(DifferingPixels(picture, whole.ReadBack()), 0)
            << width << " x " << height << ", change " << change;
      }
    }
  };
  resizeAndPaint(900, 500);
  resizeAndPaint(kWidth, kHeight);
  // A window made smaller than it is made later, whose picture outgrows the size it was made with.
  kept.reset();
  kept.emplace("Kept", 900, 500);
  kept->Present();
  resizeAndPaint(kWidth, kHeight);
}

TEST_F(KeptWindow, ChangesAtTheEdgesAndAfterResizesReachTheScreen) {
  ExpectChangesAndResizesReachTheScreen();
}

// Where the X server can't share memory with the game, as on another machine, the driver copies each area to
// the window itself.
TEST_F(KeptWindow, ChangesAtTheEdgesAndAfterResizesReachTheScreenOfADisplayThatSharesNoMemory) {
  display.reset();
  display.emplace(folder.Path(), /*sharesMemory=*/false);
  setenv("DISPLAY", display->Name().c_str(), 1);
  ExpectChangesAndResizesReachTheScreen();
}

// Lights that drift and an outline that pulses are all that changes: the window shows their changes ten
// times a second, each time the whole frame's picture. A glide, or a frame that had input, is shown at once.
TEST_F(KeptWindow, ACalmChangeWaitsATenthOfASecondAndAnythingElseIsShownAtOnce) {
  frameSeconds = 1.0 / 60;
  Box& backdrop = Put<Box>(root, Fill());
  backdrop.style = {.top = Color{0.11f, 0.18f, 0.29f, 1}, .bottom = Color{0.03f, 0.06f, 0.11f, 1}};
  CalmLights(root, 20);
  Box& card = Put<Box>(root, Center(240, 120));
  card.style = {.top = Color{0.13f, 0.22f, 0.35f, 1}, .bottom = Color{0.1f, 0.18f, 0.29f, 1}, .radius = 16};
  CalmOutline(card);
  Box& badge = Put<Box>(root, TopLeft(40, 40, 80, 80));
  badge.style = {.top = Color{0.9f, 0.5f, 0.2f, 1}, .bottom = Color{0.7f, 0.3f, 0.1f, 1}, .radius = 40};
  RunFor(1);

  Window kept("Kept", kWidth, kHeight);
  const auto xdotool = [&](const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(Wait(Spawn(command, {"DISPLAY=" + display->Name()}, folder.Path() / "xdotool.log")), 0);
  };
  // The window's own news (shown, entered, focused, uncovered) is shown whatever changed; it is taken in
  // first, with the pointer already inside.
  const auto settle = [&] {
    for (const auto until = steady_clock::now() + 500ms; steady_clock::now() < until;) {
      kept.PumpEvents();
      std::this_thread::sleep_for(20ms);
    }
    RunFrames();
    kept.Present();
  };
  const auto whole = [&] {
    Window window("Whole", kWidth, kHeight);
    window.Present();
    return window.ReadBack();
  };
  if (OnPath("xdotool")) xdotool({"mousemove", "600", "300"});
  kept.Present();
  settle();
  // Frames of a 60 Hz game, each alike: what it changes, how many frames in a row, and whether the window
  // then shows the whole frame or still the picture that it showed before.
  struct Step {
    const char* name;
    std::function<void()> change;
    int frames;
    bool shown;
  };
  const auto glide = [&] { badge.SetPosition(badge.Position() + Vector2{0.4f, -1.3f}); };
  const Step steps[] = {
      {"the lights drift and the outline pulses", [] {}, 5, false},
      {"a tenth of a second after the last drawing", [] {}, 1, true},
      {"they go on", [] {}, 5, false},
      {"a tenth of a second later", [] {}, 1, true},
      {"a badge glides", glide, 1, true},
      {"they go on", [] {}, 2, false},
      {"the badge glides again", glide, 1, true},
      {"they go on, a tenth of a second after the glide", [] {}, 5, false},
      {"and are drawn", [] {}, 1, true},
  };
  for (const Step& step : steps) {
    for (int frame = 0; frame < step.frames; ++frame) {
      const Image before = kept.ReadBack();
      step.change();
      RunFrames();
      kept.Present();
      const Image now = kept.ReadBack();
      const Image expected = whole();
      EXPECT_GT(DifferingPixels(before, expected), 0) << step.name << ", frame " << frame;
      EXPECT_EQ(DifferingPixels(now, step.shown ? expected : before), 0) << step.name << ", frame " << frame;
    }
  }
  if (!OnPath("xdotool")) return;

  // The pointer moves in a frame that would wait.
  settle();
  const Image before = kept.ReadBack();
  const Vector2 pointer = Input::PointerPosition();
  xdotool({"mousemove", "620", "310"});
  for (const auto until = steady_clock::now() + kPatience; Input::PointerPosition() == pointer;) {
    ASSERT_LT(steady_clock::now(), until) << "the pointer's move never came";
    kept.PumpEvents();
    RunFrames();
  }
  kept.Present();
  const Image expected = whole();
  EXPECT_GT(DifferingPixels(before, expected), 0);
  EXPECT_EQ(DifferingPixels(kept.ReadBack(), expected), 0) << "a frame with input";
}

// A few small lights that drift are painted on the processor, straight into the image that goes to the
// window: the window shows what the painter keeps, and that is the picture drawn whole, but for a level of
// rounding here and there. The kept frame, which they skipped, catches up with the next frame drawn through
// the driver, so that the whole picture shown again after the window moved has none of the lights' old
// places.
TEST_F(KeptWindow, SmallCalmChangesPaintedOnTheProcessorReachTheScreenAndTheKeptPicture) {
  if (!OnPath("import") || !OnPath("xdotool")) GTEST_SKIP() << "import or xdotool is missing";
  frameSeconds = 1.0 / 60;
  Box& backdrop = Put<Box>(root, Fill());
  backdrop.style = {.top = Color{0.11f, 0.18f, 0.29f, 1}, .bottom = Color{0.03f, 0.06f, 0.11f, 1}};
  CalmLights(root, 2);
  Box& badge = Put<Box>(root, TopLeft(40, 40, 80, 80));
  badge.style = {.top = Color{0.9f, 0.5f, 0.2f, 1}, .bottom = Color{0.7f, 0.3f, 0.1f, 1}, .radius = 40};
  RunFor(2);

  Window kept("Kept", kWidth, kHeight);
  const auto whole = [&] {
    Window window("Whole", kWidth, kHeight);
    window.Present();
    return window.ReadBack();
  };
  const auto present = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      kept.PumpEvents();
      RunFrames();
      kept.Present();
    }
  };
  present(30);
  // Each step goes on until the window shows the lights' next places, which it does a tenth of a second
  // after the last.
  for (int step = 0; step < 3; ++step) {
    const Image before = kept.ReadBack();
    Image picture = before;
    for (int frame = 0; frame < 12 && DifferingPixels(picture, before) == 0; ++frame) {
      present(1);
      picture = kept.ReadBack();
    }
    ASSERT_GT(DifferingPixels(picture, before), 0) << "the lights stood still";
    EXPECT_EQ(DifferingColours(OnScreen(), picture), 0) << "step " << step;
    // Our rasteriser rounds a few of the driver's pixels the other way.
    EXPECT_LE(MostChannelDifference(picture, whole()), 1) << "step " << step;
  }
  // The badge is drawn through the driver, and moving the window shows the kept frame whole.
  badge.SetPosition(badge.Position() + Vector2{0.4f, -1.3f});
  present(1);
  EXPECT_EQ(DifferingColours(OnScreen(), kept.ReadBack()), 0) << "a glide";
  // Away and back, so that the screen's picture is the window's again.
  EXPECT_EQ(
      Wait(Spawn({"sh", "-c",
                  "w=$(xdotool search --name '^Kept$' | head -1); xdotool windowmove $w 30 20; sleep 0.2; "
                  "xdotool windowmove $w 0 0"},
                 {"DISPLAY=" + display->Name()}, folder.Path() / "xdotool.log")),
      0);
  for (const auto until = steady_clock::now() + 500ms; steady_clock::now() < until;) {
    kept.PumpEvents();
    std::this_thread::sleep_for(20ms);
  }
  kept.Present();
  EXPECT_EQ(DifferingColours(OnScreen(), whole()), 0);
}

}  // namespace
}  // namespace lumen::test

namespace lumen::test {
namespace {

// A game's window as the X server holds it, read straight from the server, and the news of what the desktop
// does to it.
class WatchedWindow {
 public:
  WatchedWindow(const std::string& display, const std::string& window)
      : display_(XOpenDisplay(display.c_str())), window_(std::stoul(window)) {
    if (!display_) throw std::runtime_error("cannot open the display " + display);
    XSelectInput(display_, window_, StructureNotifyMask | ExposureMask | VisibilityChangeMask);
    XSync(display_, False);
  }
  ~WatchedWindow() { XCloseDisplay(display_); }
  WatchedWindow(const WatchedWindow&) = delete;
  WatchedWindow& operator=(const WatchedWindow&) = delete;

  // Whether the desktop changed or uncovered the window since the last call.
  bool TookNews() {
    bool any = false;
    for (XEvent event; XPending(display_); any = true) XNextEvent(display_, &event);
    return any;
  }

  // What the window shows, or nothing while it cannot be read whole (it is not mapped, or reaches past the
  // screen).
  std::optional<Image> Picture() {
    failed = false;
    const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) {
      failed = true;
      return 0;
    });
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display_, window_, &attributes) && attributes.map_state == IsViewable)
      image = XGetImage(display_, window_, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    XSync(display_, False);
    XSetErrorHandler(previous);
    if (!image) return std::nullopt;
    std::optional<Image> picture;
    if (!failed && image->bits_per_pixel == 32) {
      picture.emplace(image->width, image->height);
      for (int y = 0; y < image->height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
        for (int x = 0; x < image->width; ++x) {
          picture->At(x, y) =
              Pixel{static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8),
                    static_cast<std::uint8_t>(row[x]), 255};
        }
      }
    }
    XDestroyImage(image);
    return picture;
  }

 private:
  static inline bool failed = false;
  Display* display_;
  ::Window window_;
};

// Changes that differ by no more than this in every channel are a rounding of the blend, and are let be.
constexpr int kRounding = 24;

bool Differs(Pixel a, Pixel b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > kRounding;
}

bool IsBlack(Pixel pixel) { return pixel.r < 4 && pixel.g < 4 && pixel.b < 4; }

struct Comparison {
  // Pixels that one picture shows otherwise than the other.
  int differing = 0;
  // Of those, the ones black in the first picture only, which the game never paints.
  int black = 0;
  // The first picture with those pixels in red.
  Image marked;
};

// The pixels of the frames' movers, those of bodies too or not, as the game tells them: the parts of a frame
// that a later frame of the same screen may show otherwise.
std::vector<bool> MoversAside(std::initializer_list<const Frame*> frames, bool bodiesToo) {
  const int width = (*frames.begin())->picture.Width();
  const int height = (*frames.begin())->picture.Height();
  std::vector<bool> aside(std::size_t(width) * height);
  for (const Frame* frame : frames) {
    for (const Mover& mover : frame->movers) {
      if (mover.isBody && !bodiesToo) continue;
      for (int y = std::max(mover.pixels.top, 0); y < std::min(mover.pixels.bottom, height); ++y) {
        for (int x = std::max(mover.pixels.left, 0); x < std::min(mover.pixels.right, width); ++x)
          aside[std::size_t(y) * width + x] = true;
      }
    }
  }
  return aside;
}

// Where two pictures of the same size differ, but for `aside`. Only areas count: a line of pixels one wide
// is an edge that the graphics driver and the processor round apart, where what the desktop spoils and a
// layout out of place make areas, which hold two by two pixels that all differ.
Comparison Compare(const Image& shown, const Image& fresh, const std::vector<bool>& aside = {}) {
  const int width = fresh.Width();
  const int height = fresh.Height();
  std::vector<bool> differs(fresh.Pixels().size());
  for (std::size_t i = 0; i < differs.size(); ++i)
    differs[i] = (aside.empty() || !aside[i]) && Differs(shown.Pixels()[i], fresh.Pixels()[i]);
  const auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height && differs[std::size_t(y) * width + x];
  };
  std::vector<bool> inABlock(differs.size());
  for (int y = 0; y + 1 < height; ++y) {
    for (int x = 0; x + 1 < width; ++x) {
      if (!at(x, y) || !at(x + 1, y) || !at(x, y + 1) || !at(x + 1, y + 1)) continue;
      for (const std::size_t i : {std::size_t(y) * width + x, std::size_t(y) * width + x + 1,
                                  std::size_t(y + 1) * width + x, std::size_t(y + 1) * width + x + 1})
        inABlock[i] = true;
    }
  }
  Comparison comparison{.marked = shown};
  for (std::size_t i = 0; i < differs.size(); ++i) {
    if (aside.empty() || !aside[i]) continue;
    const Pixel a = shown.Pixels()[i];
    comparison.marked.Pixels()[i] =
        Pixel{static_cast<std::uint8_t>(a.r / 3), static_cast<std::uint8_t>(a.g / 3),
              static_cast<std::uint8_t>(a.b / 3), 255};
  }
  // Each area in turn, found from its first pixel.
  std::vector<bool> seen(differs.size());
  for (std::size_t start = 0; start < differs.size(); ++start) {
    if (!inABlock[start] || seen[start]) continue;
    std::vector<std::size_t> area{start};
    seen[start] = true;
    for (std::size_t next = 0; next < area.size(); ++next) {
      const int x = static_cast<int>(area[next] % width);
      const int y = static_cast<int>(area[next] / width);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (x + dx < 0 || y + dy < 0 || x + dx >= width || y + dy >= height) continue;
          const std::size_t i = std::size_t(y + dy) * width + x + dx;
          if (inABlock[i] && !seen[i]) {
            seen[i] = true;
            area.push_back(i);
          }
        }
      }
    }
    for (const std::size_t i : area) {
      ++comparison.differing;
      comparison.black += IsBlack(shown.Pixels()[i]) && !IsBlack(fresh.Pixels()[i]) ? 1 : 0;
      comparison.marked.Pixels()[i] = Pixel{255, 0, 0, 255};
    }
  }
  return comparison;
}

// How many of the game's log lines hold any of these texts.
std::size_t LinesWith(const std::filesystem::path& log, std::initializer_list<std::string_view> texts) {
  const std::string text = FileText(log);
  std::size_t count = 0;
  for (const std::string_view line : texts) {
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
  }
  return count;
}

// The lines of the game's log that tell of a turn that ran out or ended, of one that began, and of a
// connection that the services dropped. Around each, the screen changes by the game's rules over a second
// or two: the cue goes, a notice shows and goes, the lobby says it has no connection. A game held for its
// pictures on a slow build may miss the services' deadline.
std::size_t TurnEvents(const std::filesystem::path& log) {
  return LinesWith(log, {"Change Turn to", "Pitok : ", "disconnected: serverTimeout"});
}

// Back from the background, the lobby connects again, on a page of its own, and then shows the main menu.
constexpr std::string_view kConnectingAgain = "connecting....";
constexpr std::string_view kConnected = "connected to master";

// The game on a desktop: a light window manager on a virtual display larger than the game, the real services
// on loopback, and the game's own scene. Whatever the desktop does to the window, the window must show the
// game's picture right after, with nothing of the desktop, another window or the black beneath left in it.
class OnADesktop : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 1920;
  static constexpr int kScreenHeight = 1080;

  void SetUp() override {
    for (const char* program : {"Xvfb", "xdotool", "import", "openbox", "wmctrl"}) {
      if (!OnPath(program)) GTEST_SKIP() << program << " is missing: make test installs it";
    }
    std::error_code ignored;
    std::filesystem::remove_all(KeptFolder(), ignored);
    display.emplace(folder.Path(), /*sharesMemory=*/true, kScreenWidth, kScreenHeight);
    ASSERT_NO_FATAL_FAILURE(StartTheWindowManager());
    ASSERT_NO_FATAL_FAILURE(StartServices());
  }

  // A window manager that has taken the display. On a busy machine its first try to open the display may
  // fail although the display serves, and it is then started again.
  void StartTheWindowManager() {
    const std::filesystem::path log = folder.Path() / "openbox.log";
    for (int attempt = 0; attempt < 3; ++attempt) {
      manager = Spawn({"openbox", "--sm-disable"}, {"DISPLAY=" + display->Name()}, log);
      bool exited = false;
      Within([&] {
        exited = waitpid(manager, nullptr, WNOHANG) == manager;
        return exited || Run({"wmctrl", "-m"}) == 0;
      });
      if (!exited && Run({"wmctrl", "-m"}) == 0) return;
      if (!exited) Stop(manager);
      manager = 0;
    }
    FAIL() << "the window manager never took the display: " << FileText(log);
  }

  // A loopback port, with its neighbour, that nobody listens on, below the system's range for outgoing
  // connections: on a machine whose programs hold thousands of connections, a port of that range that was
  // free a moment ago is soon taken by one.
  static int PortPairBelowTheOutgoingRange() {
    int lowest = 32768;
    std::istringstream(FileText("/proc/sys/net/ipv4/ip_local_port_range")) >> lowest;
    std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<int> ports(std::max(lowest - 20000, 1024), lowest - 2);
    for (;;) {
      const int port = ports(random);
      const auto isFree = [](int candidate) {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(candidate)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        return bound;
      };
      if (isFree(port) && isFree(port + 1)) return port;
    }
  }

  // The services, serving before the game starts: a game that finds nobody there waits a while before it
  // asks again. A port that another program took meanwhile is given up for another.
  void StartServices() {
    std::filesystem::create_directories(folder.Path() / "services");
    const std::filesystem::path log = folder.Path() / "services.log";
    for (int attempt = 0; attempt < 5; ++attempt) {
      port = PortPairBelowTheOutgoingRange();
      services = Spawn({LUMEN_SERVER_PROGRAM, "--port", std::to_string(port), "--data",
                        (folder.Path() / "services").string()},
                       {}, log);
      bool exited = false;
      Within([&] {
        exited = waitpid(services, nullptr, WNOHANG) == services;
        return exited || FileText(log).find("Serving on") != std::string::npos;
      });
      if (!exited && FileText(log).find("Serving on") != std::string::npos) return;
      if (!exited) Stop(services);
      services = 0;
    }
    FAIL() << "the services never served: " << FileText(log);
  }
  void TearDown() override {
    if (HasFailure()) KeepWhatFailed();
    game.reset();
    otherGame.reset();
    if (services) Stop(services);
    if (manager) Stop(manager);
    if (HasFailure()) KeepTheFolder();
  }

  // Where a failed case keeps all that it had: each game's log (its standard output and errors), frame log
  // and held pictures, the services', window manager's and display's logs, and the desktop as it was.
  static std::filesystem::path KeptFolder() {
    const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = fmt::format("{}.{}", test.test_suite_name(), test.name());
    std::ranges::replace(name, '/', '-');
    return Assets::Path("screens").parent_path().parent_path() / "screens" / "failed" / "desktop" / name;
  }

  // What only a running desktop can tell: what it showed, which windows it held, and what each game was
  // doing.
  void KeepWhatFailed() {
    Run({"import", "-window", "root", (folder.Path() / "desktop at the end.png").string()});
    Run({"xwininfo", "-root", "-tree"});
    std::error_code ignored;
    std::filesystem::copy_file(folder.Path() / "tool.log", folder.Path() / "windows at the end.txt",
                               std::filesystem::copy_options::overwrite_existing, ignored);
    for (const auto& each : {game.get(), otherGame.get()}) {
      if (!each) continue;
      std::ofstream(each->LogFile().parent_path() / "the game at the end.txt") << each->Account();
    }
  }

  void KeepTheFolder() {
    const std::filesystem::path kept = KeptFolder();
    std::error_code ignored;
    std::filesystem::remove_all(kept, ignored);
    std::filesystem::create_directories(kept);
    std::filesystem::copy(
        folder.Path(), kept,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_symlinks, ignored);
    std::cout << "What the failed case had is kept in " << kept << "\n";
  }

  static bool Within(const std::function<bool()>& condition, std::chrono::seconds patience = kPatience) {
    for (const auto until = steady_clock::now() + patience; steady_clock::now() < until;) {
      if (condition()) return true;
      std::this_thread::sleep_for(100ms);
    }
    return condition();
  }

  int Run(std::vector<std::string> command) {
    std::filesystem::remove(folder.Path() / "tool.log");
    return Wait(Spawn(command, {"DISPLAY=" + display->Name()}, folder.Path() / "tool.log"));
  }
  void Do(std::vector<std::string> command) {
    ASSERT_EQ(Run(command), 0) << command.front() << ": " << FileText(folder.Path() / "tool.log");
  }
  std::string Output(std::vector<std::string> command) {
    Run(command);
    const std::string text = FileText(folder.Path() / "tool.log");
    return text.substr(0, text.find('\n'));
  }

  // Starts the game, takes the new player past the terms and waits for the main menu, in a window of
  // 1280 x 720 at the top left.
  // With a profile, the game's title names it, so that two games can be told apart.
  void StartAtTheMainMenu(const std::string& name, const std::string& profile = "", int left = 0) {
    game.reset();
    game = std::make_unique<WindowedGame>(*display, folder.Path() / name, "",
                                          fmt::format("127.0.0.1:{}", port), profile);
    const std::string title = profile.empty() ? "^Lumen Pool$" : "^Lumen Pool \\(" + profile + "\\)$";
    game->AwaitWindow(title);
    window = Output({"xdotool", "search", "--onlyvisible", "--name", title});
    // Without waiting for the move, which never comes where the window manager put it there already.
    Do({"xdotool", "windowmove", window, std::to_string(left), "0"});
    Settle(1.5s);
    Click(763, 499);
    game->AwaitLine("Trying connect to master");
    Settle(2s);
  }

  // Through the settings page and its language chooser, back to the main menu.
  void SpeakPersian() {
    for (const auto& [x, y] : {std::pair(70, 653), {470, 544}, {640, 380}, {640, 480}, {70, 44}}) {
      Click(x, y);
      Settle(1.5s);
    }
  }

  // Whether the turn that began last is the player's own, as the game's log tells.
  bool OnOwnTurn() const {
    constexpr std::string_view kTurn = "Change Turn to : ";
    constexpr std::string_view kMe = " i am: ";
    const std::string text = FileText(game->LogFile());
    const std::size_t at = text.rfind(kTurn);
    if (at == std::string::npos) return false;
    const std::string line = text.substr(at + kTurn.size(), text.find('\n', at) - at - kTurn.size());
    const std::size_t me = line.find(kMe);
    if (me == std::string::npos) return false;
    const std::string whose = line.substr(0, me);
    return line.compare(me + kMe.size(), whose.size(), whose) == 0;
  }

  // The break, pulled on the power bar on the player's own turn once its controls are in place. The practice
  // table's other side has the first turn, which runs out; a turn that runs out while the bar is pulled
  // takes the pull with it, and the next own turn is waited for.
  void Break() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      const std::size_t shots = LinesWith(game->LogFile(), {"Shot parameters"});
      if (!Within([&] { return OnOwnTurn(); }, kLongestTurn)) break;
      Settle(2s);
      Do({"xdotool",   "mousemove", "--window", window,  "46",    "236",     "mousedown", "1",
          "mousemove", "--window",  window,     "46",    "300",   "sleep",   "0.1",       "mousemove",
          "--window",  window,      "46",       "450",   "sleep", "0.1",     "mousemove", "--window",
          window,      "46",        "580",      "sleep", "0.2",   "mouseup", "1"});
      if (Within([&] { return LinesWith(game->LogFile(), {"Shot parameters"}) > shots; }, 5s)) return;
    }
    FAIL() << "the break was never shot:\n" << FileText(game->LogFile());
  }
  // Longer than the practice table's turn.
  static constexpr auto kLongestTurn = 90s;

  // Raises the window first, as another game's may lie over it.
  void Click(int x, int y) {
    Do({"xdotool", "windowactivate", "--sync", window});
    Do({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
  }
  static void Settle(std::chrono::duration<double> time) { std::this_thread::sleep_for(time); }

  Image Window() {
    const std::filesystem::path picture = folder.Path() / "window.png";
    EXPECT_EQ(Run({"import", "-display", display->Name(), "-window", window, picture.string()}), 0);
    return Image::Decode(FileText(picture)).value_or(Image(1, 1));
  }

  // Each thing that the desktop does, one after the other, each leaving the window as the next expects it.
  struct Disturbance {
    const char* name;
    std::function<void()> doIt;
    // It may lead to another screen, whose picture is not the one from before.
    bool leadsElsewhere = false;
    // What the game is to live through first, unheld.
    std::function<void()> livedThrough;
  };
  std::vector<Disturbance> Disturbances() {
    const auto size = [&](int width, int height) {
      // Without waiting for the change, which never comes for a window that has that size already.
      return [=, this] {
        Do({"xdotool", "windowsize", window, std::to_string(width), std::to_string(height)});
      };
    };
    const auto maximised = [&](const char* how) {
      return [=, this] {
        Do({"wmctrl", "-i", "-r", window, "-b", std::string(how) + ",maximized_vert,maximized_horz"});
      };
    };
    return {
        {"made 900 x 500", size(900, 500)},
        {"made 1280 x 720 again", size(kWidth, kHeight)},
        {"made 1600 x 900", size(1600, 900)},
        {"made 1280 x 720 again", size(kWidth, kHeight)},
        {"maximised", maximised("add")},
        {"restored",
         [=, this] {
           maximised("remove")();
           size(kWidth, kHeight)();
         }},
        {"moved",
         [&] {
           Do({"xdotool", "windowmove", "--sync", window, "200", "120"});
         }},
        {"moved back",
         [&] {
           Do({"xdotool", "windowmove", "--sync", window, "0", "0"});
         }},
        {"the window manager's switcher shown over it",
         [&] {
           Do({"xdotool", "keydown", "alt", "key", "Tab", "sleep", "0.5", "keyup", "alt"});
         }},
        {"another window passed over it", [&] { PassAWindowOver(); }},
        // Going to the background and back may lead elsewhere, as it does on a phone (the lobby reconnects
        // and shows the main menu), so it comes last; the picture is the game's all the same.
        {"minimised and restored",
         [&] {
           Do({"wmctrl", "-i", "-a", window});
         },
         /*leadsElsewhere=*/true,
         [&] {
           Do({"xdotool", "windowminimize", "--sync", window});
           Settle(500ms);
         }},
    };
  }

  // Another game's window, with a picture of its own, over the middle of this one for 0.3 s.
  void PassAWindowOver() {
    std::filesystem::create_directories(folder.Path() / "cover" / "data");
    const pid_t cover =
        Spawn({LUMEN_POOL_PROGRAM, "--profile", "cover", "--scene", "Widgets", "--size", "700x400",
               "--server", "127.0.0.1:9"},
              {"DISPLAY=" + display->Name(), "XDG_DATA_HOME=" + (folder.Path() / "cover" / "data").string()},
              folder.Path() / "cover.log");
    std::string coverWindow;
    EXPECT_TRUE(Within([&] {
      coverWindow = Output({"xdotool", "search", "--onlyvisible", "--name", "^Lumen Pool \\(cover\\)$"});
      return !coverWindow.empty() && coverWindow.find_first_not_of("0123456789") == std::string::npos;
    })) << FileText(folder.Path() / "cover.log");
    Run({"xdotool", "windowmove", coverWindow, "300", "200"});
    Settle(300ms);
    Stop(cover);
  }

  // How long the desktop may stay silent while it is still at work on the window.
  static constexpr auto kQuiet = 200ms;
  // Long enough for whatever springs, glides or fades after a change of the window to come to rest.
  static constexpr auto kSettling = 800ms;
  // The screen at rest is read twice, this far apart, to tell that nothing moves there but the movers.
  static constexpr auto kBetweenSamples = 150ms;
  // Where the screen does not come to rest, as while the balls roll or when the game goes elsewhere in a
  // while, the first frame is compared with one this much later.
  static constexpr auto kSoonAfter = 150ms;
  // Long enough for the power bar to slide away after a shot.
  static constexpr auto kControlsAway = 500ms;
  // Long enough for the game to log a turn's end that changed the table a little before.
  static constexpr auto kTurnAftermath = 3s;

  // What the window shows, read until two readings agree, as the X server may still be copying the frame
  // that the game has just sent; nothing while it cannot be read.
  static std::optional<Image> ReadWindow(WatchedWindow& watched) {
    std::optional<Image> picture = watched.Picture();
    for (int reading = 0; picture && reading < 10; ++reading) {
      std::optional<Image> again = watched.Picture();
      if (again && again->Pixels() == picture->Pixels()) return again;
      picture = std::move(again);
      std::this_thread::sleep_for(5ms);
    }
    return std::nullopt;
  }

  // A frame that the game holds, as the window shows it and as the game paints it afresh.
  struct Held {
    Image shown;
    Frame fresh;
  };

  // The first frame that the game draws after the desktop has done a disturbance to the window and fallen
  // silent, as the window shows it and as the game paints it afresh; the game holds it until released. The
  // game is held meanwhile, so that the desktop's words wait for it and the frame that follows is drawn with
  // all of them taken in; a game that is minimised and restored runs on through both, as it would, and the
  // frame looked at is the first that it shows once the desktop is silent. A frame of another size
  // than the window's was drawn before the game took in the new size, and the next one is looked at. Nothing
  // if the game never showed a frame of the window's size.
  std::optional<Held> FrameAfterTheDesktop(WatchedWindow& watched, const Disturbance& disturbance) {
    if (disturbance.livedThrough) {
      disturbance.livedThrough();
    } else {
      game->Ask();
      game->AwaitHeld();
    }
    disturbance.doIt();
    for (const auto until = steady_clock::now() + kPatience; steady_clock::now() < until;) {
      AwaitQuiet(watched);
      // The frame held was drawn before the desktop's last word.
      Frame fresh = game->NextHeldFrame();
      std::optional<Image> shown = ReadWindow(watched);
      // Word that came while the game drew is looked at in the frame after it.
      if (watched.TookNews()) continue;
      if (shown && shown->Width() == fresh.picture.Width() && shown->Height() == fresh.picture.Height())
        return Held{std::move(*shown), std::move(fresh)};
    }
    game->Release();
    return std::nullopt;
  }

  // Until the desktop has said nothing of the window for a while.
  static void AwaitQuiet(WatchedWindow& watched) {
    const auto until = steady_clock::now() + kPatience;
    for (auto last = steady_clock::now(); steady_clock::now() < std::min(last + kQuiet, until);
         std::this_thread::sleep_for(1ms)) {
      if (watched.TookNews()) last = steady_clock::now();
    }
  }

  // The first frame after a disturbance shows the screen as a later frame of it does, but for what moves
  // of itself: nothing at an old size or in an old place. Where the screen comes to rest, the later frame is
  // the screen at rest, and nothing moves there but what the game says moves. A turn's end or beginning
  // changes the table by the rules meanwhile, and is let be when the log tells of one since
  // `turnEventsBefore`.
  void ExpectLaidOutAsLater(const std::string& name, const Frame& first, bool atRest, bool bodiesMove,
                            std::size_t turnEventsBefore) {
    const std::filesystem::path screens = ScreensFolder();
    const auto held = [&] { return game->HeldFrame([] { return std::nullopt; }).first; };
    Settle(atRest ? kSettling : kSoonAfter);
    std::vector<Frame> later{held()};
    if (atRest) {
      Settle(kBetweenSamples);
      later.push_back(held());
    }
    for (const Frame& frame : later) {
      ASSERT_EQ(std::pair(frame.picture.Width(), frame.picture.Height()),
                std::pair(first.picture.Width(), first.picture.Height()))
          << name << ": a later frame has another size";
    }
    const auto turnChangedIt = [&] {
      Settle(kTurnAftermath);
      if (TurnEvents(game->LogFile()) == turnEventsBefore) return false;
      std::cout << name
                << ": a turn or a connection ended or began meanwhile, so the later screen is another\n";
      return true;
    };
    if (atRest) {
      const Comparison still = Compare(later[0].picture, later[1].picture,
                                       MoversAside({&later[0], &later[1]}, /*bodiesToo=*/false));
      if (still.differing > 0) {
        still.marked.SavePng(screens / (name + ", moving at rest.png"));
        if (!turnChangedIt()) {
          ADD_FAILURE() << name << ": " << still.differing
                        << " pixels change at rest where the game says nothing moves; see "
                        << screens / (name + ", moving at rest.png");
        }
      }
    }
    const Comparison layout =
        Compare(first.picture, later[0].picture, MoversAside({&first, &later[0]}, bodiesMove));
    if (layout.differing == 0) return;
    later[0].picture.SavePng(screens / (name + ", later.png"));
    layout.marked.SavePng(screens / (name + ", out of place.png"));
    if (!turnChangedIt()) {
      ADD_FAILURE() << name << ": " << layout.differing
                    << " pixels of the first frame are not as a later frame shows them; see "
                    << screens / (name + ", out of place.png");
    }
  }

  static std::filesystem::path ScreensFolder() {
    return Assets::Path("screens").parent_path().parent_path() / "screens" / "desktop";
  }

  // After each disturbance, the window shows the game's frame, and that frame shows the screen as a later
  // one does: at rest, or, while the balls roll, a moment later with the balls aside.
  // A turn's events logged since `turnEventsFrom` (by default, from now on) let the first step's first frame
  // show the table as it was before them.
  void ExpectEachDisturbanceMended(const std::string& screen, std::size_t count = 99, bool comesToRest = true,
                                   std::optional<std::size_t> turnEventsFrom = std::nullopt) {
    WatchedWindow watched(display->Name(), window);
    const std::vector<Disturbance> disturbances = Disturbances();
    const std::filesystem::path screens = ScreensFolder();
    std::filesystem::create_directories(screens);
    std::size_t turnEventsBefore = turnEventsFrom.value_or(TurnEvents(game->LogFile()));
    for (const Disturbance& disturbance :
         std::span(disturbances).first(std::min(count, disturbances.size()))) {
      const std::string name = screen + ", " + disturbance.name;
      // Since the step before this one, whose changes by the rules may still show in this one's first frame.
      const std::size_t turnEventsSince = std::exchange(turnEventsBefore, TurnEvents(game->LogFile()));
      const std::size_t connectingBefore = LinesWith(game->LogFile(), {kConnectingAgain});
      const std::size_t connectedBefore = LinesWith(game->LogFile(), {kConnected});
      const std::optional<Held> first = FrameAfterTheDesktop(watched, disturbance);
      ASSERT_TRUE(first) << name << ": the game never showed a frame of the window's size again";
      ExpectShownAsPainted(name, *first);
      game->Release();
      const auto connectingAgain = [&] {
        return LinesWith(game->LogFile(), {kConnectingAgain}) > connectingBefore;
      };
      if (!disturbance.leadsElsewhere || !Within(connectingAgain, 1s)) {
        ExpectLaidOutAsLater(name, first->fresh, comesToRest, !comesToRest, turnEventsSince);
        continue;
      }
      // The connecting page shows only until the lobby is back: what is looked at is the main menu that
      // follows, once the game says it is there and the page has come in.
      const std::string back = name + ", back";
      ASSERT_TRUE(Within([&] { return LinesWith(game->LogFile(), {kConnected}) > connectedBefore; }))
          << name << ": the lobby never connected again";
      Settle(kSettling);
      auto [fresh, shown] = game->HeldFrame([&] { return ReadWindow(watched); });
      ASSERT_TRUE(shown) << back << ": the window could not be read";
      ExpectShownAsPainted(back, {std::move(*shown), fresh});
      ExpectLaidOutAsLater(back, fresh, comesToRest, !comesToRest, turnEventsSince);
    }
  }

  // The window shows the very frame that the game painted: nothing of the desktop, of another window or of
  // the black beneath.
  void ExpectShownAsPainted(const std::string& name, const Held& held) {
    const std::filesystem::path screens = ScreensFolder();
    const std::string picture = (screens / (name + ".png")).string();
    held.shown.SavePng(picture);
    const Comparison comparison = Compare(held.shown, held.fresh.picture);
    if (comparison.differing > 0) {
      std::filesystem::copy_file(game->LogFile(), screens / (name + ".log"),
                                 std::filesystem::copy_options::overwrite_existing);
      held.fresh.picture.SavePng((screens / (name + ", fresh.png")).string());
      comparison.marked.SavePng((screens / (name + ", differing.png")).string());
    }
    EXPECT_EQ(comparison.differing, 0) << name << ": see " << picture;
    EXPECT_EQ(comparison.black, 0) << name << ": see " << picture;
  }

  TempFolder folder;
  std::optional<VirtualDisplay> display;
  pid_t manager = 0;
  pid_t services = 0;
  int port = 0;
  std::unique_ptr<WindowedGame> game;
  std::string window;
  // A second player's game, while the first is `game`.
  std::unique_ptr<WindowedGame> otherGame;
  std::string otherWindow;

  void SwitchGames() {
    std::swap(game, otherGame);
    std::swap(window, otherWindow);
  }
};

// The screens that the desktop is tried on, each in both languages: the main menu, the table cards that 1 on
// 1's Play leads to, and the practice table, at rest and while the break rolls.
enum class DesktopScreen { mainMenu, tableCards, table };

class OnADesktopScreen : public OnADesktop,
                         public ::testing::WithParamInterface<std::tuple<DesktopScreen, bool>> {};

TEST_P(OnADesktopScreen, WhateverTheDesktopDoesTheWindowShowsTheGamesPicture) {
  const auto [screen, persian] = GetParam();
  const std::string language = persian ? "fa" : "en";
  const auto start = [&](const std::string& name) {
    StartAtTheMainMenu(name + "-" + language);
    if (persian) SpeakPersian();
  };
  switch (screen) {
    case DesktopScreen::mainMenu:
      start("menu");
      ExpectEachDisturbanceMended("main menu, " + language);
      break;
    case DesktopScreen::tableCards:
      start("cards");
      Click(151, 392);
      Settle(2s);
      ExpectEachDisturbanceMended("table cards, " + language);
      break;
    case DesktopScreen::table:
      start("table");
      Click(1067, 368);
      game->AwaitLine("Change Turn to");
      Settle(2s);
      ExpectEachDisturbanceMended("table, " + language);
      {
        // A turn that runs out while the bar is pulled changes the table by the rules meanwhile, and the
        // game may take it in only after the first frame looked at.
        const std::size_t beforeTheBreak = TurnEvents(game->LogFile());
        ASSERT_NO_FATAL_FAILURE(Break());
        // The shot's own controls slide away first; the balls roll on for a few seconds.
        Settle(kControlsAway);
        ExpectEachDisturbanceMended("table during the break, " + language, 4, /*comesToRest=*/false,
                                    beforeTheBreak);
      }
      break;
  }
}

std::string DesktopCaseName(const ::testing::TestParamInfo<std::tuple<DesktopScreen, bool>>& info) {
  constexpr const char* kNames[] = {"MainMenu", "TableCards", "Table"};
  return std::string(kNames[static_cast<int>(std::get<0>(info.param))]) +
         (std::get<1>(info.param) ? "InPersian" : "InEnglish");
}

INSTANTIATE_TEST_SUITE_P(Each, OnADesktopScreen,
                         ::testing::Combine(::testing::Values(DesktopScreen::mainMenu,
                                                              DesktopScreen::tableCards,
                                                              DesktopScreen::table),
                                            ::testing::Values(false, true)),
                         DesktopCaseName);

}  // namespace
}  // namespace lumen::test

namespace lumen::test {
namespace {

// The close button ends the game at once, but at the table, where it asks the match's own question first;
// a window destroyed by another program ends the game too, without an error.
TEST_F(OnADesktop, TheCloseButtonAsksAtTheTableAndADestroyedWindowEndsTheGame) {
  StartAtTheMainMenu("menu");
  Do({"wmctrl", "-i", "-c", window});
  EXPECT_EQ(game->AwaitExit(), 0) << "closed on the main menu";

  StartAtTheMainMenu("finding");
  Click(151, 392);
  Settle(2s);
  Click(256, 540);  // The first table's Play
  Settle(2s);
  Do({"wmctrl", "-i", "-c", window});
  EXPECT_EQ(game->AwaitExit(), 0) << "closed while finding an opponent";

  StartAtTheMainMenu("table");
  Click(1067, 368);
  game->AwaitLine("Change Turn to");
  Settle(2s);
  const Image table = Window();
  Do({"wmctrl", "-i", "-c", window});
  Settle(1s);
  EXPECT_EQ(game->AwaitExit(1s), std::nullopt) << "closed at the table";
  const Image asked = Window();
  asked.SavePng(Assets::Path("screens").parent_path().parent_path() / "screens" / "desktop" /
                "closed at the table.png");
  EXPECT_GT(ShareThatDiffers(asked, table), 0.05) << "the leave question is not shown";
  Click(763, 447);  // Leave
  game->AwaitLine("Clearing match Data");
  Settle(2s);
  EXPECT_EQ(game->AwaitExit(1s), std::nullopt) << "left the match";
  Do({"xdotool", "windowclose", window});
  EXPECT_EQ(game->AwaitExit(), 0) << "destroyed on the main menu";
  EXPECT_EQ(FileText(game->LogFile()).find("X Error"), std::string::npos) << FileText(game->LogFile());
}

// Two players meet at the first table. The one who closes the window is asked, and after Leave the other
// wins, as when the match's own Leave is taken.
TEST_F(OnADesktop, ClosingTheWindowInAMatchLeavesItByTheLeaveRules) {
  StartAtTheMainMenu("second", "second", 640);
  SwitchGames();
  StartAtTheMainMenu("first", "first", 0);
  for (int player = 0; player < 2; ++player) {
    Click(151, 392);
    Settle(2s);
    Click(256, 540);
    SwitchGames();
  }
  game->AwaitLine("Change Turn to");
  otherGame->AwaitLine("Change Turn to");
  Settle(2s);
  Do({"wmctrl", "-i", "-c", window});
  Settle(1s);
  EXPECT_EQ(game->AwaitExit(1s), std::nullopt) << "the question was not asked";
  EXPECT_EQ(FileText(otherGame->LogFile()).find("OnPlayerLeft"), std::string::npos);
  Click(763, 447);  // Leave
  otherGame->AwaitLine("OnPlayerLeft");
  otherGame->AwaitLine("End game called by condition");
  game->AwaitLine("Clearing match Data");
  SwitchGames();
  const std::filesystem::path screens = Assets::Path("screens").parent_path().parent_path() / "screens";
  Settle(2s);
  Do({"xdotool", "windowactivate", "--sync", window});
  Settle(500ms);
  Window().SavePng(screens / "desktop" / "the other player after the window was closed.png");
  EXPECT_EQ(game->AwaitExit(1s), std::nullopt);
}

}  // namespace
}  // namespace lumen::test
