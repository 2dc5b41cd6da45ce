/*
 * Lets a test play an ill-behaved opponent: a real phone that sends whatever room calls,
 * properties and profile the test chooses, beside a local web server with pages of the test's
 * making. What goes to the room is sent from inside the phone, through the game's own room client,
 * with JSON turned into room values there. The pages and their hit counts are shared with the
 * server's threads and guarded by one mutex. The free functions measure a phone's memory, stored
 * settings and frames, and build PNG files to serve.
 */
#include "support/hostile_peer.h"

#include <httplib.h>
#include <zlib.h>

#include <array>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>

#include "match/room.h"
#include "platform/host/preferences.h"
#include "platform/rooms/client.h"
#include "platform/rooms/view.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "support/in_phone.h"
#include "support/lobby.h"
#include "support/world.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

// JSON has no vectors or byte strings, so these are written as objects: `{"v2": [1, 2]}`, `{"v3":
// [1, 2, 3]}` and `{"bytes": "ab"}`. Any other object throws.
rooms::Value ToRoomValue(const Json& json) {
  if (json.is_null()) return {};
  if (json.is_boolean()) return json.get<bool>();
  // Has to come before the test for numbers in general, which integers pass as well: 3 is sent as
  // an integer and 3.0 as a float. An integer beyond 32 bits is cut down, so 5000000000 goes out
  // as 705032704.
  if (json.is_number_integer()) return json.get<std::int32_t>();
  if (json.is_number()) return json.get<float>();
  if (json.is_string()) return json.get<std::string>();
  if (json.is_array()) {
    rooms::Value::Array values;
    for (const Json& each : json) values.push_back(ToRoomValue(each));
    return rooms::Value(std::move(values));
  }
  if (json.contains("v2")) return Vector2{json["v2"].at(0).get<float>(), json["v2"].at(1).get<float>()};
  if (json.contains("v3"))
    return Vector3{json["v3"].at(0).get<float>(), json["v3"].at(1).get<float>(),
                   json["v3"].at(2).get<float>()};
  if (json.contains("bytes")) {
    const std::string text = json["bytes"];
    // Copies the UTF-8 bytes of the text, so a character outside ASCII becomes more than one byte.
    return rooms::Bytes(text.begin(), text.end());
  }
  throw std::invalid_argument("no room value is written as " + json.dump());
}

rooms::Properties ToProperties(const std::string& key, const Json& value) {
  return {{key, ToRoomValue(value)}};
}

// The most arguments that any of the game's calls takes, and a few more.
constexpr std::size_t kMostArguments = 12;

template <std::size_t... Index>
bool SendCallOf(rooms::View& view, const std::string& name, const rooms::Value::Array& values,
                std::index_sequence<Index...>) {
  // Spreads the array into separate arguments: two values become `Call(name, others, values[0],
  // values[1])`.
  return view.Call(name, rooms::Target::others, values[Index]...);
}

// The room's values have no runtime-sized call, so the count picks the template.
template <std::size_t Count = 0>
bool SendCall(rooms::View& view, const std::string& name, const rooms::Value::Array& values) {
  // `if constexpr` is what ends the recursion for the compiler, which would otherwise instantiate
  // ever larger counts.
  if constexpr (Count > kMostArguments) {
    throw std::invalid_argument("a remote call of more arguments than any game sends");
  } else {
    // Counts up from 0 until it meets the size. For three values, the instances for 0, 1 and 2
    // pass the call on and the one for 3 sends it.
    if (values.size() == Count) return SendCallOf(view, name, values, std::make_index_sequence<Count>());
    return SendCall<Count + 1>(view, name, values);
  }
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  const auto appendNumber = [&png](std::uint32_t number) {
    // PNG numbers have their highest byte first: 258 is written as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((number >> shift) & 0xFF));
  };
  appendNumber(static_cast<std::uint32_t>(data.size()));
  // The length counts the data alone, but the checksum covers the type as well, hence the joined
  // string.
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  appendNumber(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())));
}

rooms::View& FindView(int id) {
  // Hidden objects are searched too, since a view may belong to something that is not on screen.
  for (rooms::View* each : Scene::FindAll<rooms::View>(Hidden::include))
    if (each->Id() == id) return *each;
  throw std::invalid_argument("there is no view " + std::to_string(id));
}

// Takes the place of one of its own game's receivers, and hears nothing that comes.
class Deaf : public Component {
 public:
  void Drop(const rooms::Player&) {}
};

}  // namespace

HostilePeer::HostilePeer(World& world)
    : world_(world),
      self_(StartAtMainMenu(world, Languege::eng, {.name = "hostile"})),
      server_(std::make_unique<httplib::Server>()) {
  self_.AllowError("");
  // The room service holds a sender that floods back, and the victim plays on meanwhile. The peer's own
  // pings wait behind its flood then, and it does not give up on the service for the silence.
  self_.SendWithoutWaiting();
  self_.Run([] { rooms::Client::Main().tuning.disconnectTimeoutMs = std::numeric_limits<int>::max(); });
  // Runs on the server's threads while the test may be calling `Serve` or `Hits`, so it holds the
  // lock until the body has been copied into the response. A path that was never served gets a 404
  // and is not counted.
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const std::scoped_lock lock(mutex_);
    const auto page = pages_.find(request.path);
    if (page == pages_.end()) {
      response.status = 404;
      return;
    }
    ++page->second.hits;
    response.status = page->second.status;
    response.set_content(page->second.body, page->second.contentType);
  });
  // Binding comes before the thread starts, so the port is known by the time `Serve` builds its
  // first link.
  port_ = server_->bind_to_any_port("127.0.0.1");
  // The constructor returns only once the server runs, so a link can be fetched at once and the
  // destructor's `stop` finds something to stop.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::yield();
}

HostilePeer::~HostilePeer() {
  // `stop` makes the listening call return; joining first would wait for ever. The join has to
  // happen before the members go, because the handler uses the pages and the mutex.
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void HostilePeer::Call(const std::string& name, const Json& arguments, int view, int times) {
  // The lambda runs in the phone and not in the test, so it captures nothing and is handed all it
  // needs as arguments.
  self_.Run(
      [](std::string callName, Json json, int viewId, int count) {
        // The view is looked up and the values are converted once, before the loop, so a flood of
        // calls costs little more than the sending.
        rooms::View& found = FindView(viewId);
        rooms::Value::Array values;
        for (const Json& each : json) values.push_back(ToRoomValue(each));
        for (int i = 0; i < count; ++i)
          if (!SendCall(found, callName, values)) throw std::runtime_error("the call was not sent");
      },
      name, arguments, view, times);
}

void HostilePeer::SetPlayerProperty(const std::string& key, const Json& value) {
  self_.Run([](std::string name,
               Json json) { rooms::Client::Main().SetPlayerProperties(ToProperties(name, json)); },
            key, value);
}

void HostilePeer::SetRoomProperty(const std::string& key, const Json& value) {
  self_.Run(
      [](std::string name, Json json) {
        // Unlike a player property, a room property that could not be sent fails the test here.
        if (!rooms::Client::Main().SetRoomProperties(ToProperties(name, json)))
          throw std::runtime_error("the room property was not sent");
      },
      key, value);
}

void HostilePeer::SetAvatarLink(const std::string& url) {
  self_.Run(
      [](std::string link) {
        const std::shared_ptr<Profile>& profile = GameManager::instance->profile;
        // Changes the phone's own profile and then publishes it whole, so the others receive an
        // ordinary profile in which only the link is odd.
        profile->data.avatar->iconLink = link;
        rooms::Client::Main().SetPlayerProperties(profile->ToHashtable());
      },
      url);
}

void HostilePeer::PublishProfile(const Json& patch) {
  self_.Run(
      [](Json changes) {
        Json form = GameManager::instance->profile->ToJsonMatchmaking();
        // Patches a copy, so the phone's own profile stays as it was. A null in the patch removes
        // the member, which makes a profile with gaps.
        form.merge_patch(changes);
        rooms::Client::Main().SetPlayerProperties({{"profile", CompactJson(form)}});
      },
      patch);
}

void HostilePeer::Deafen(const std::string& name, int view) {
  self_.Run(
      [](std::string callName, int viewId) {
        rooms::View& found = FindView(viewId);
        found.Register(callName, &found.object().Add<Deaf>(), &Deaf::Drop,
                       [](const rooms::Player&) { return false; });
      },
      name, view);
}

// Builds the arguments of a state answer as JSON that `Call` can send, after the test has altered
// some if it likes. The receiver tells them apart by position, so their order matters.
Json HostilePeer::LastStateAnswer() {
  return self_.Run([] {
    GameManager& game = *GameManager::instance;
    std::string engine;
    // `engine` is handed over to be filled, so this has to run before the array is put together.
    const std::shared_ptr<Room> idle = game.LoadLastIdleRound(engine);
    if (!idle) throw std::runtime_error("its game has stored no round to answer with");
    const Match& match = *game.room->Match;
    // The round is wrapped as `bytes` so that `ToRoomValue` does not send it as text. The times
    // remain floating point in JSON, so a whole 30 seconds still arrives as a float.
    return Json::array({{{"bytes", AsciiJson(idle->ToJson())}},
                        CompactJson(game.controller->LoadBallsData(false)),
                        PlayerController::LoadLastShot(),
                        match.turnTime.AsFloat(),
                        match.selectedPocketIndex,
                        engine,
                        match.player1->overallTime.AsFloat(),
                        match.player2->overallTime.AsFloat(),
                        game.controller->isIdle});
  });
}

std::string HostilePeer::Serve(const std::string& path, std::string body, int status,
                               const std::string& contentType) {
  const std::scoped_lock lock(mutex_);
  // Serving a path again replaces the page and starts its count from 0.
  pages_[path] = {std::move(body), status, contentType, 0};
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int HostilePeer::Hits(const std::string& path) const {
  const std::scoped_lock lock(mutex_);
  // Looks the path up without creating it, so asking about an unknown page gives 0 and does not
  // make it exist.
  const auto page = pages_.find(path);
  return page == pages_.end() ? 0 : page->second.hits;
}

std::int64_t ResidentBytes(Phone& phone) {
  // Has to be read inside the phone, where `self` is the phone's process. The line gives
  // kilobytes, and `stoll` skips the blanks and stops at the unit: 2048 kB becomes 2097152.
  return phone.Run([] {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6)) * 1024;
    throw std::runtime_error("no resident size in /proc/self/status");
  });
}

std::uintmax_t StoredSettingsBytes(Phone& phone) {
  return phone.Run([] {
    std::uintmax_t total = 0;
    // A setting that is not text counts as the size of an int, so a number under a key of four
    // letters adds 8 bytes.
    for (const std::string& key : Preferences::Keys())
      total += key.size() + Preferences::FindText(key).value_or(std::string(sizeof(int), ' ')).size();
    return total;
  });
}

Seconds SlowestFrame(Phone& phone) {
  return Seconds(phone.Run([] { return in_phone::TakeSlowestFrame(); }));
}

Json ProfileOf(Phone& phone) {
  return phone.Run([] { return GameManager::instance->profile->ToJson("", ""); });
}

namespace {

// An 8-bit grey PNG. `fillRow(y, row)` writes the pixels of each row after its filter byte, which stays 0.
std::string GreyPng(int width, int height, const std::function<void(int, std::string&)>& fillRow) {
  std::string header;
  // Width and height take four bytes each, and the five below complete the 13 bytes of an IHDR
  // chunk.
  for (const int side : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>((side >> shift) & 0xFF));
  // The length is given because the literal contains zero bytes, at the first of which the string
  // would otherwise end.
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, deflated, no filter, no interlace.

  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  // One row serves for the whole picture and is compressed at once, so even a huge picture never
  // lies in memory unpacked.
  std::string row(static_cast<std::size_t>(width) + 1, '\0');  // The filter byte, then the pixels.
  std::string deflated;
  std::array<Bytef, 1 << 16> out{};
  // Goes round once more than there are rows: the extra pass feeds nothing and finishes the
  // stream.
  for (int y = 0; y <= height; ++y) {
    const bool isLast = y == height;
    if (!isLast) fillRow(y, row);
    stream.next_in = reinterpret_cast<Bytef*>(row.data());
    stream.avail_in = isLast ? 0 : static_cast<uInt>(row.size());
    // A full output buffer may mean that more is waiting, so `deflate` is called again until it
    // leaves room.
    do {
      stream.next_out = out.data();
      stream.avail_out = out.size();
      deflate(&stream, isLast ? Z_FINISH : Z_NO_FLUSH);
      deflated.append(reinterpret_cast<char*>(out.data()), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);

  std::string png("\x89PNG\r\n\x1a\n", 8);
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", deflated);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace

std::string BlankPng(int width, int height) {
  // The rows stay zero and shrink about a thousandfold: 10000 by 10000 pixels unpack to 100 MB
  // from roughly 100 kB.
  return GreyPng(width, height, [](int, std::string&) {});
}

std::string NoisePng(int width, int height, unsigned seed) {
  // This generator turns a seed of 0 into 1, so without the addition seeds 0 and 1 would give the
  // same picture.
  std::minstd_rand random(seed + 1);
  return GreyPng(width, height, [&random](int, std::string& row) {
    // Starts at 1 to leave the filter byte alone, as a random one would make the row unreadable.
    // Noise hardly shrinks, so the file is about as large as its pixels.
    for (std::size_t x = 1; x < row.size(); ++x) row[x] = static_cast<char>(random() >> 8);
  });
}

}  // namespace lumen::test
