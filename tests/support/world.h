#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <source_location>

#include "support/phone.h"
#include "support/temp_folder.h"

namespace lumen::server {
class LocalServices;
}

namespace lumen::test {

// Phones and the real services on one simulated clock, which moves only inside the calls that say so. Before
// each frame, everything sent earlier has arrived unless the test holds it up, so a scenario goes the same
// way however busy the machine is. Tests get one by deriving from `PlayTest`.
class World {
 public:
  // A Wednesday, 12 March 2025, at noon UTC, which is also the phones' local time.
  static constexpr std::int64_t kStartDate = 1741780800;

  World();
  ~World();

  // Installs and launches the game on a new phone; no frame has run yet. The phone lasts as long as the
  // world.
  Phone& StartPhone(PhoneOptions options = {});

  // ---- Time

  void RunFor(Seconds duration);
  // Tests the condition after every frame, and throws when the time is up.
  void RunUntil(const std::function<bool()>& condition, Seconds patience = 60s,
                std::source_location caller = std::source_location::current());
  [[nodiscard]] bool Eventually(const std::function<bool()>& condition, Seconds patience = 60s);
  // Like `RunFor` at four frames a second, for sitting out minutes or hours.
  void FastForward(Seconds duration);
  // Moves only the date, of the backend and of every phone, at once. No frame runs and nothing times out; a
  // running game learns the new server time when it next asks for it.
  void SkipAhead(Seconds duration);

  // From now on the clock moves no faster than the wall clock, as a real line needs: its delays and time-outs
  // are real.
  void KeepWallClockPace();

  // Simulated time since the world began, without what was skipped.
  Seconds Elapsed() const { return now_.load(); }
  // Seconds since 1970.
  double Date() const { return kStartDate + skippedSeconds_ + Elapsed().count(); }

  // ---- The services. They run from the start, in this process, and come back with their data and their
  // ports.

  void StopServices();
  void StartServices();
  server::LocalServices& Services();
  // Ends in a slash.
  std::string ServerUrl() const;
  // Where the backend and the room service listen, for a line in front of them.
  const std::string& ServicesAddress() const { return address_; }
  int BackendPort() const { return port_; }
  int RoomsPort() const { return roomsPort_; }
  std::filesystem::path ServicesFolder() const { return folder_.Path() / "services"; }

  // ---- The verdict

  // On every phone.
  void AllowPhoneError(std::string text) { allowedErrors_.push_back(std::move(text)); }

 protected:
  void CheckLogs() const;
  // Prints each phone's texts and last log lines, and photographs it.
  void ReportPhones(const std::string& testName);
  void ClosePhones();

 private:
  friend class Phone;

  // Moves the clock to the next frame that is due, but not beyond the limit, and runs the frames due then.
  void Step(std::chrono::nanoseconds limit = std::chrono::nanoseconds::max());
  void SettleRooms();
  bool HaveRoomsSettled();
  // A phone waits for a server before its frame, when the room traffic has settled; the room service, which
  // runs only when the world lets it, may be the server (a download from its port), so it runs meanwhile.
  void ServeWhileAPhoneWaits();
  std::vector<Phone*> RunningPhones();

  TempFolder folder_;
  std::string address_;
  int port_ = 0;
  int roomsPort_ = 0;
  // The backend's threads read the clock.
  std::atomic<std::chrono::nanoseconds> now_{};
  std::atomic<double> skippedSeconds_ = 0;
  std::optional<int> frameRateOfAll_;
  struct Pace {
    std::chrono::steady_clock::time_point wallStart;
    std::chrono::nanoseconds simulatedStart;
  };
  std::optional<Pace> pace_;
  std::unique_ptr<server::LocalServices> services_;
  std::deque<Phone> phones_;
  std::vector<std::string> allowedErrors_;
};

}  // namespace lumen::test
