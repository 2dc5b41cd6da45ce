#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/json.h"
#include "support/phone.h"

namespace httplib {
class Server;
}

namespace lumen::test {

class World;

// An opponent who sends what no honest game would. It is a real player with an account of its own, in a phone
// of its own: the test pairs it with the victim the ordinary way (`MatchTest::StartMatch(victim,
// peer.Self())`), so that the room, the fees and the first turn are real. From then on everything it sends
// bypasses its own game: any remote call with any arguments, any property, and any picture address, served
// by a web server of its own on loopback.
//
// Arguments are JSON and travel as the room's values: booleans, integers (32 bits), floats, texts and
// arrays as they are, {"v2": [x, y]} and {"v3": [x, y, z]} as vectors, {"bytes": "text"} as bytes and null
// as nothing. A receiver drops a call whose types differ from its own, so a double of JSON is a float here.
//
// Its own game may well fail at what comes back, so its error lines are allowed. The world does not wait
// for what it sends while the room service holds it back, so a flood reaches the victim as fast as the
// service lets it, while the victim's frames run on.
class HostilePeer {
 public:
  explicit HostilePeer(World& world);
  ~HostilePeer();
  HostilePeer(const HostilePeer&) = delete;
  HostilePeer& operator=(const HostilePeer&) = delete;

  Phone& Self() { return self_; }

  // ---- What it sends, to every other member of its room, from its own room client, at its next frame.

  // On the view of that id (see match/view_ids.h), `times` copies at once.
  void Call(const std::string& name, const Json& arguments, int view, int times = 1);
  void SetPlayerProperty(const std::string& key, const Json& value);
  void SetRoomProperty(const std::string& key, const Json& value);
  // Gives its own profile the avatar's picture at this address, and publishes it. Before the pairing, that is
  // the profile that the victim reads at the set-up.
  void SetAvatarLink(const std::string& url);
  // Publishes its profile with these JSON merge patches applied to the short form that the room carries.
  void PublishProfile(const Json& patch);

  // ---- What it leaves to itself to answer

  // From now on its own game drops every call of that name on that view, so that whatever the other phones
  // hear in reply is what the test has the peer send.
  void Deafen(const std::string& name, int view);
  // The arguments of "OnReceiveLastState" as its own game would answer a rejoin's question now, with the room
  // record as {"bytes": text}, for the test to change and send with `Call`.
  Json LastStateAnswer();

  // ---- Its web server

  // Answers GET requests for the path (beginning with a slash) with the body, and gives the whole address.
  std::string Serve(const std::string& path, std::string body, int status = 200,
                    const std::string& contentType = "image/png");
  // How often the path was requested, by anybody: its own game shows its own avatar too.
  int Hits(const std::string& path) const;

 private:
  struct Page {
    std::string body;
    int status = 200;
    std::string contentType;
    int hits = 0;
  };

  World& world_;
  Phone& self_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Page> pages_;
};

// ---- The victim's health, read from outside its game.

// Its resident memory, in bytes.
std::int64_t ResidentBytes(Phone& phone);

// The most that a victim may hold while it is attacked. The address sanitizer's shadow memory and quarantine
// hold a few hundred megabytes of their own, so its builds allow for them; either bound is far below the
// gigabytes that a decoded picture bomb takes.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr std::int64_t kMostResidentBytes = std::int64_t{900} << 20;
#else
inline constexpr std::int64_t kMostResidentBytes = std::int64_t{300} << 20;
#endif
// Of what its stored settings hold, keys and values: the file's own size also moves with its journal.
std::uintmax_t StoredSettingsBytes(Phone& phone);
// The longest that one frame of its game took in real time since the last call (or its launch): what a
// tap waits for before anything answers.
Seconds SlowestFrame(Phone& phone);
// The signed-in profile as a save would upload it.
Json ProfileOf(Phone& phone);
// A PNG of that size, all black, deflated, which is small on the wire however large it is decoded.
std::string BlankPng(int width, int height);
// A PNG of that size whose grey pixels are random, so that it takes about a byte a pixel however it is kept.
std::string NoisePng(int width, int height, unsigned seed);

}  // namespace lumen::test
