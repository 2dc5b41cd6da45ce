#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/http/http_client.h"
#include "platform/input/input.h"
#include "platform/rooms/wire/records.h"
#include "scenes/scenes.h"
#include "support/remote_call.h"
#include "support/target.h"

namespace lumen::test {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

class PhoneProcess;
class World;

struct PhoneOptions {
  // For messages. Unnamed phones are "phone1", "phone2" and so on.
  std::string name;
  // The scene loaded at launch; none when empty.
  std::string scene = kGameScene;
  // Runs in the phone at each launch, when the settings are open and before the scene loads: the place to
  // store settings, replace device services or build a scene of the test's own.
  void (*prepare)() = nullptr;
  int width = 1280;
  int height = 720;
  int frameRate = 60;
  // Of the game's random numbers; by default each phone has a fixed seed of its own.
  std::optional<std::uint64_t> seed;
  // Every line of the game's log reaches the test, even while the game has it switched off.
  bool keepsWholeLog = false;
  // "HOST:PORT" of a real line in front of the services, such as a `LineProxy`. The world does not wait for
  // what crosses it, so only a world that keeps the wall clock's pace should have such phones.
  std::string lineAddress;
};

// The real game in a child process, without a window. Get one from `PlayTest::StartPhone`.
//
// It stands still between calls. Reading it takes no simulated time; gestures and waits run the whole world,
// with every other phone. Whatever cannot be done throws, which fails the test with the reason, the texts on
// screen and the end of the phone's log, and leaves pictures in build/screens/failed/.
class Phone {
 public:
  static constexpr Seconds kPatience = 10s;

  Phone(World& world, PhoneOptions options, std::filesystem::path dataFolder);
  ~Phone();

  const std::string& Name() const { return options_.name; }
  const std::filesystem::path& DataFolder() const { return dataFolder_; }

  // ---- Code inside the phone

  // Runs a lambda in the phone, between two frames, and gives its result:
  //
  //   int coins = phone.Run([] { return GameManager::instance->profile->coin; });
  //   phone.Run([](int count, std::string why) { Shop::instance->Give(Itemtype::coin, why, count); }, 50,
  //   "test");
  //
  // It cannot capture. Arguments and results are anything that converts to `Json` (numbers, enumerations,
  // texts, `Json`, `Vector2`, `Vector3`, and optionals, vectors, pairs, tuples and maps of those). EXPECT_
  // works inside, and an exception comes out again. Static variables keep their values in the phone from call
  // to call.
  template <class Code, class... Args>
  auto Run(Code, const Args&... args) {
    using Call = RemoteCall<Code, Travelling<Args>...>;
    Json arguments = Json::array();
    (arguments.push_back(Json(args)), ...);
    const Json result = Invoke(&Call::Invoke, std::move(arguments));
    if constexpr (!std::is_void_v<typename Call::Result>) return result.template get<typename Call::Result>();
  }

  // Runs the world until such a lambda gives true, for at most a minute.
  template <class Code, class... Args>
  void WaitUntil(Code code, const Args&... args) {
    Await([&] { return static_cast<bool>(Run(code, args...)); }, 60s, "a condition inside it");
  }

  // ---- Fingers and keys. Points are screen pixels from the bottom left.

  // Waits until a finger can reach the target and it has stopped moving, scrolling to it if need be. So a
  // hidden, disabled or covered button fails. Returns a few frames after the release.
  void Tap(const Target& target, Seconds patience = kPatience);
  void TapAt(Vector2 point);
  // The finger rests before it lifts, so nothing coasts; for a fling use the three calls below.
  void Drag(const Target& target, Vector2 by, Seconds duration = 0.3s);
  void DragAt(Vector2 from, Vector2 to, Seconds duration = 0.3s);
  void Press(Vector2 point);
  void MoveTo(Vector2 point, Seconds duration = 0s);
  void Release();
  // Negative notches scroll down.
  void Wheel(const Target& target, float notches);

  // Into the input that has the keyboard.
  void Type(const std::string& text);
  // Taps the input, erases what it holds and types.
  void Fill(const Target& input, const std::string& text);
  void PressKey(Key key);
  void Back() { PressKey(Key::escape); }

  // ---- Eyes

  // Whether some text on screen contains this one, even under a popup. Give Persian unshaped.
  bool Sees(const std::string& text);
  // Whether an object that is not hidden matches.
  bool Shows(const Target& target) { return Count(target) > 0; }
  int Count(const Target& target);
  bool CanTap(const Target& target);
  // Waits and scrolls like `Tap`, and gives the point that it would tap.
  Vector2 Locate(const Target& target, Seconds patience = kPatience);
  std::vector<std::string> Texts();
  std::vector<std::string> TextsIn(const Target& target);
  // The texts in the target, joined by spaces.
  std::string TextOf(const Target& target);

  // Until it `Sees` that text or `Shows` an object of that name, and until it does neither.
  void WaitFor(const std::string& textOrName, Seconds patience = 30s);
  void WaitUntilGone(const std::string& textOrName, Seconds patience = 30s);

  // Saves the screen as it is this instant as build/screens/NAME.png. The name may have folders.
  std::filesystem::path Photograph(const std::string& name);

  // ---- The device

  void SetFrameRate(int framesPerSecond) { options_.frameRate = framesPerSecond; }
  // Its next frame comes that long after its last one, as on a phone that froze meanwhile.
  void Stall(Seconds duration);
  void Resize(int width, int height);
  void Minimize();
  void Restore();

  // Ends the process without warning, or as closing the window does. A game that quits closes its phone.
  void Kill();
  void Close();
  // Starts the game again on the same data. Request faults are gone; a cut or a delay stays.
  void Launch();
  // Kills, then launches.
  void Restart();
  bool IsRunning() const { return process_ != nullptr; }

  // What the game asked a browser to open, and the device stand-ins to do ("vibrate"), since its launch.
  std::vector<std::string> OpenedUrls();
  std::vector<std::string> DeviceJournal();

  // ---- The network

  // Nothing passes and nothing is refused, as in a tunnel: the game finds out through its time-outs.
  void CutOff();
  void Reconnect();
  // Cuts off, runs the world for that long and reconnects.
  void CutOff(Seconds duration);
  // Breaks the room connection so that both ends notice at once.
  void SeverRoomConnection();
  // Each way.
  void SetNetworkDelay(Seconds delay);
  // Frames run on without waiting for what it sends the room service to have arrived, as they wait for
  // every other phone's: for a sender that floods, and is held back for it, whose sends are not taken
  // until time has passed.
  void SendWithoutWaiting() { sendsAhead_ = true; }
  // For the next `count` requests (0: all) whose address contains the text, such as "/profile/".
  void FailRequests(const std::string& urlPart, HttpFault fault = {.kind = HttpFault::Kind::refuse},
                    int count = 0);
  void StopFailingRequests();
  // The addresses requested since the launch that contain the text, without the push stand-in's.
  std::vector<std::string> Requests(const std::string& urlPart = "");

  // ---- The log, over all launches. Any other error line fails the test. LUMEN_VERBOSE=1 prints every line.
  // A failed test saves each phone's log as build/screens/failed/TEST-PHONE.log.

  void AllowError(std::string text) { allowedErrors_.push_back(std::move(text)); }
  // Such an error must be logged before the test ends.
  void ExpectError(std::string text);
  // Lines of any level. While the game has its log switched off, only errors are written.
  int CountLogLines(std::string_view text) const;
  // When the first line since then that holds one of the texts was logged.
  std::optional<Seconds> FirstLogged(const std::vector<std::string>& texts, Seconds since) const;
  // Writes every line of the log, with the simulated time of each, as build/screens/NAME.log.
  std::filesystem::path SaveLog(const std::string& name) const;

 private:
  friend class World;

  struct LogLine {
    LogLevel level;
    std::string text;
    Seconds time;
  };

  Json Invoke(RemoteFunction function, Json arguments);
  Json AwaitReply();
  void Await(const std::function<bool()>& condition, Seconds patience, const std::string& what);
  [[noreturn]] void Fail(const std::string& reason);
  std::string Report();
  void CheckLog(std::vector<std::string> alsoAllowed) const;

  std::chrono::nanoseconds NextFrameAt(int frameRate) const;
  void RunFrame();
  void RunFrames(int count);
  void AwaitInput();
  void ApplyNetwork();

  World& world_;
  PhoneOptions options_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<PhoneProcess> process_;
  int launches_ = 0;
  std::chrono::nanoseconds lastFrameAt_{};
  std::chrono::nanoseconds stalledUntil_{};
  std::int64_t frames_ = 0;
  rooms::Traffic traffic_;
  bool sendsAhead_ = false;
  bool isQuitting_ = false;
  bool isCutOff_ = false;
  Seconds delay_{};
  Vector2 finger_{0, 0};
  std::vector<LogLine> log_;
  std::vector<std::string> allowedErrors_;
  std::vector<std::string> expectedErrors_;
};

}  // namespace lumen::test
