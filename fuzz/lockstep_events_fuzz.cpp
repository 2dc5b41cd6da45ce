// Two peers of a running lockstep session send whatever they like. An input's first byte is the rollback
// window; then comes a run of [event and sender, length, payload], with a tick after each.

#include <stdexcept>

#include "fixedpoint/components/physics2d_world_manager.h"
#include "fixedpoint/lockstep/abstract_lockstep.h"
#include "fixedpoint/lockstep/state_tracker.h"
#include "target.h"

namespace lumen::fuzz {
namespace {

using namespace Keelson;

constexpr int kFirstCode = AbstractLockstep::SYNCED_GAME_START_CODE;
constexpr int kCodes = 4;
constexpr int kFirstPeer = 2;

struct Wire : ICommunicator {
  int RoundTripTime() const override { return 0; }
  void OpRaiseEvent(uint8_t, const Payload&, bool, const Receivers&) override {}
  void AddEventListener(OnEventReceived listener) override { deliver = std::move(listener); }

  // The listener added last. Feed calls it directly, in place of a network.
  OnEventReceived deliver;
};

std::string Event(int code, int sender, const Payload& payload) {
  // Feed undoes this packing with a remainder and a division. Code kFirstCode + 1 from peer 3
  // gives 1 + 4 * 1 = 5, and there 5 % 4 is code 1 again and 5 / 4 % 3 is peer 3.
  const int head = code - kFirstCode + kCodes * (sender - kFirstPeer);
  // The length has one byte, so a payload must stay within 255 bytes, or its tail would be read as
  // further events.
  return std::string{static_cast<char>(head), static_cast<char>(payload.size())} +
         std::string(payload.begin(), payload.end());
}

std::string InputOf(uint8_t player, int tick) {
  const SyncedData data(player, tick);
  data.inputData->AddInt(0, tick);
  data.inputData->AddString(1, "a");
  return Event(AbstractLockstep::SEND_CODE, player, data.Encoded());
}

}  // namespace

std::vector<std::string> Seeds() {
  std::string game;
  // Both peers announce the start before any input is sent, and twelve ticks of inputs from each
  // follow.
  for (const uint8_t peer : {2, 3}) game += Event(kFirstCode, peer, SyncedInfo::Encode({peer}));
  for (int tick = 0; tick < 12; ++tick) game += InputOf(2, tick) + InputOf(3, tick);
  game += Event(AbstractLockstep::CHECKSUM_CODE, 2, SyncedInfo::Encode({2, 0, std::string(32, 'a')}));
  for (const uint8_t control : {0, 1, 3}) game += Event(AbstractLockstep::SIMULATION_CODE, 3, {control});
  // The same game twice, with a rollback window of 0 and of 4.
  return {'\0' + game, '\4' + game};
}

void Feed(std::string_view input) {
  if (input.empty()) return;
  const auto wire = std::make_shared<Wire>();
  const auto physics = std::make_shared<Physics2DWorldManager>();
  physics->Init();
  StateTracker::Init();
  const auto session = AbstractLockstep::NewInstance({.deltaTime = FP(1) / 50,
                                                      .communicator = wire,
                                                      .physicsManager = physics,
                                                      .syncWindow = 2,
                                                      .panicWindow = 5,
                                                      .rollbackWindow = input.front() & 7});
  // Player 1 is the local one and is never a sender on the wire. A head of 8 gives sender 2 + 8 /
  // 4 % 3 = 4, who is not among the players.
  for (const uint8_t player : {1, 2, 3}) session->AddPlayer(player, "player", /*isLocal=*/player == 1);
  session->RunSimulation(/*firstRun=*/true);

  for (input.remove_prefix(1); input.size() >= 2;) {
    const int head = static_cast<uint8_t>(input[0]);
    // substr stops at the end of the input, so a length that promises too much gives a shorter
    // payload and the removal below stays in range.
    const std::string_view payload = input.substr(2, static_cast<uint8_t>(input[1]));
    input.remove_prefix(2 + payload.size());
    try {
      wire->deliver(kFirstCode + head % kCodes, {payload.begin(), payload.end()},
                    kFirstPeer + head / kCodes % 3);
    } catch (const std::logic_error&) {
      // A refusal, which the transport logs.
    }
    // Runs after a refused event too, and outside the try, so that whatever a tick throws escapes
    // as a finding.
    session->Update();
  }
}

}  // namespace lumen::fuzz
