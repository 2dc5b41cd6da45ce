/*
 * Runs a small physics arena on several phones at once and checks that their lockstep simulations
 * agree tick by tick, under network delay, the loss of a peer, forged events and replay. Inside a
 * phone, Puck feeds inputs and forces into the simulation while Referee records the state before a
 * tick in globals. The Lockstep fixture puts phones in a room, builds the arena on them, calls
 * Init on them and starts the run from the first one. The tests wait until ticks are safe from
 * rollback, then fetch the globals through Run and compare them.
 */
#include <filesystem>
#include <set>

#include "fixedpoint/components/keelson_behaviour.h"
#include "fixedpoint/components/physics2d_world_manager.h"
#include "fixedpoint/components/small_table.h"
#include "fixedpoint/components/stepping_thread.h"
#include "fixedpoint/lockstep/abstract_lockstep.h"
#include "fixedpoint/lockstep/checksum_extractor.h"
#include "fixedpoint/lockstep/ks_input.h"
#include "fixedpoint/math/ks_random.h"
#include "fixedpoint/physics2d/sample_worlds.h"
#include "fixedpoint/physics3d/thread_manager.h"
#include "platform/host/application.h"
#include "platform/render/debug_gui.h"
#include "platform/rooms/client.h"
#include "server/local_services.h"
#include "support/match_test.h"

namespace lumen::test {
namespace {

using namespace Keelson;
using testing::ElementsAre;
using testing::StartsWith;
// Before each tick: the raw world, the time, the next random number and the world's checksum.
using History = std::vector<std::pair<std::vector<int64_t>, std::string>>;

constexpr uint8_t kThrust = 1;
// Lower than the 200 or more ticks that the tests compare, so the comparisons also cover ticks
// after a body has left the world.
constexpr int kCrateGoesAt = 150;

// ---- Inside a phone: a walled arena with a crate, and a puck for each player to push about.

History history;
// Not trimmed on a rollback, so a hook that ran twice would show as an extra entry in the exact
// lists the tests expect.
std::vector<std::string> calls;
// Kept across rollbacks, unlike history: a tick that is stepped again adds its collisions again,
// and the rollback test relies on that.
std::vector<int> collisionTicks;
std::string savedReplay;

AbstractLockstep& Session() { return dynamic_cast<AbstractLockstep&>(*KeelsonManager::Session()); }
int64_t Counted(std::string_view key) { return Session().compoundStats.globalStats.GetInfo(key).count; }
int CurrentTick() { return KeelsonManager::Ticks() + 1; }

// The input holds for three ticks at a time: with id 1 it is 1 in ticks 9 to 11, 2 in ticks 12 to
// 14 and 0 in ticks 15 to 17.
struct Puck : KeelsonBehaviour, IContact {
  KSRigidBody2D& Body() { return *object().Get<KSRigidBody2D>(); }

  // Ids 1, 2 and 3 start at x = -2, 1 and 4 and y = 0.2, 0.4 and 0.6, so players get different
  // places from their id alone.
  void OnSyncedStart() override { Body().SetPosition({3 * owner.id - 5, FP(owner.id) / 5}); }
  // It changes often, so predictions keep failing.
  void OnSyncedInput() override { KSInput::SetInt(kThrust, std::abs(CurrentTick() / 3 + owner.id) % 3); }
  // How many random numbers are drawn depends on the input.
  void OnSyncedUpdate() override {
    // The force is scaled by the puck's position and a random draw. A wrongly predicted input
    // therefore changes both the bodies and the random numbers that follow, and history records
    // both.
    for (int i = 0; i < KSInput::GetInt(kThrust); ++i)
      Body().AddForce(Body().position() * -KSRandom::value() / 2);
  }
  void OnSyncedCollisionEnter(const KSCollision2D&) override { collisionTicks.push_back(CurrentTick()); }
};

struct Referee : KeelsonBehaviour {
  void OnSyncedStart() override { calls.push_back("start"); }
  void OnGamePaused() override { calls.push_back("pause"); }
  void OnGameUnPaused() override { calls.push_back("resume"); }
  void OnGameEnded() override { calls.push_back("end"); }
  void OnPlayerDisconnection(int playerId) override { calls.push_back("lost " + std::to_string(playerId)); }

  void OnPreSyncedUpdate() override {
    std::vector<int64_t> raw = Physics2D::samples::RawState(*Physics2DWorldManager::instance->world);
    raw.push_back(KeelsonManager::Time().RawValue());
    // Draws from a copy, so that looking at the next number does not use it up for the simulation.
    raw.push_back(KSRandom(*KSRandom::instance).Next());
    // When a rollback steps a tick again, this drops the entries from that tick on, so the
    // corrected state replaces the predicted one. With entries 0 to 119 and tick 117 run again,
    // 117 to 119 go and the new entry lands at index 117.
    history.resize(CurrentTick());
    history.emplace_back(std::move(raw), ChecksumExtractor::GetEncodedChecksum());
    // Comes after the recording, so the entry for tick 150 is taken before the crate is destroyed.
    // A rollback that steps this tick again comes through here again.
    if (CurrentTick() == kCrateGoesAt) KeelsonManager::SyncedDestroy(*Scene::Find("crate"));
  }
};

void BuildArena(int syncWindow, int rollbackWindow) {
  // Catches the replay in memory, from where the replay test carries it to another phone.
  ReplayRecord::ReplayRecordSave = [](const std::string& json, int) { savedReplay = json; };
  Scene::Build([&] {
    KeelsonManager& manager = small_table::AddManager();
    KeelsonConfig& config = *manager.customConfig;
    config.syncWindow = syncWindow;
    config.rollbackWindow = rollbackWindow;
    config.panicWindow = 20;
    config.showStats = true;
    config.EnableSubStepping = false;
    manager.playerPrefabs = {[](SceneObject& parent) -> SceneObject& {
      return small_table::AddBall(parent.AddChild("puck"), {0, -3}).object().Add<Puck>().object();
    }};
    Scene::Add("referee").Add<Referee>();
    small_table::AddBall("crate", {0, 0.8f});
    // One pass builds two walls: -6 gives west and south, 6 gives east and north.
    for (const float side : {-6.f, 6.f}) {
      small_table::AddBox(side < 0 ? "west" : "east", {side, 0}, {1, 12});
      small_table::AddBox(side < 0 ? "south" : "north", {0, side}, {12, 1});
    }
  });
}

// ---- The scenarios

class Lockstep : public PlayTest {
 protected:
  using Peers = std::vector<Phone*>;

  // Returns only once the phone is in the room. Phones therefore enter one after another, and the
  // tests rely on that order for player ids: the third to join is player 3.
  Phone& JoinRoom(const std::string& room) {
    Phone& phone = StartPhone({.scene = "", .frameRate = 50});
    phone.Run(
        [](int port) {
          rooms::Client::Main().ConnectToMaster({Application::Server().host, port}, "arena");
        },
        Services().Rooms().Port());
    phone.WaitUntil([] { return rooms::Client::Main().IsOnMaster(); });
    phone.Run([](std::string name) { rooms::Client::Main().JoinOrCreateRoom(name, {}, "arena"); }, room);
    phone.WaitUntil([] { return rooms::Client::Main().InRoom(); });
    return phone;
  }

  // The order matters: everyone is in the room before the arenas are built, and Init has been
  // called on every peer before the first one starts the run.
  Peers StartSession(int count, int syncWindow, int rollbackWindow) {
    // A second session in the same test gets a room of its own, "room 2" after "room 1".
    const std::string room = "room " + std::to_string(++rooms_);
    Peers peers;
    for (int i = 0; i < count; ++i) peers.push_back(&JoinRoom(room));
    RunFor(0.1s);
    for (Phone* peer : peers) {
      peer->Run([](int sync, int rollback) { BuildArena(sync, rollback); }, syncWindow, rollbackWindow);
    }
    RunFor(0.1s);
    for (Phone* peer : peers) peer->Run([] { KeelsonManager::instance->Init(); });
    peers[0]->Run([] { KeelsonManager::RunSimulation(); });
    return peers;
  }

  // The first ticks of a peer's history, once no rollback can change them.
  static History Play(Phone& peer, int ticks) {
    // Once the last safe tick reaches 310, for example, entries 0 to 309 are final and can be
    // copied.
    peer.WaitUntil([](int tick) { return KeelsonManager::LastSafeTick() >= tick; }, ticks);
    return peer.Run([](int count) { return History(history.begin(), history.begin() + count); }, ticks);
  }

  // The sizes are compared first because the loop indexes both. It stops at the first differing
  // tick, which is where the worlds parted; later differences would only follow from it.
  static void ExpectSame(const History& one, const History& other) {
    ASSERT_EQ(one.size(), other.size());
    for (size_t tick = 0; tick < one.size(); ++tick) ASSERT_EQ(one[tick], other[tick]) << "tick " << tick;
  }

  static std::vector<std::string> Calls(Phone& peer) {
    return peer.Run([] { return calls; });
  }
  static bool ChecksumOk(Phone& peer) {
    return peer.Run([] { return Session().checksumOk; });
  }
  // Raises the event straight through the room client, so a test can send bytes that the lockstep
  // code would not produce itself.
  static void Send(Phone& phone, int code, const Payload& payload) {
    phone.Run([](int event, Payload bytes) { rooms::Client::Main().RaiseEvent(event, bytes); }, code,
              payload);
  }

 private:
  int rooms_ = 0;
};

TEST_F(Lockstep, TwoPeersPlayInStepAndPauseResumeAndEndTogether) {
  const Peers peers = StartSession(2, 10, 0);
  Phone &first = *peers[0], &second = *peers[1];
  ExpectSame(Play(first, 310), Play(second, 310));
  for (Phone* peer : peers) {
    EXPECT_TRUE(ChecksumOk(*peer));
    EXPECT_GT(peer->Run([] { return collisionTicks.size(); }), 2u);
    EXPECT_FALSE(peer->Run([] { return Scene::Find("crate") != nullptr; }));
  }

  // One peer pauses and the other resumes, so both directions are covered. The short wait lets the
  // pause arrive before the tick is noted.
  second.Run([] { KeelsonManager::PauseSimulation(); });
  RunFor(0.1s);
  const int pausedAt = first.Run([] { return KeelsonManager::Ticks(); });
  RunFor(1s);
  EXPECT_EQ(first.Run([] { return KeelsonManager::Ticks(); }), pausedAt);
  first.Run([] { KeelsonManager::RunSimulation(); });
  ExpectSame(Play(first, 340), Play(second, 340));

  // Worlds that have parted are noticed at the next hundredth tick.
  second.Run([] { Scene::FindFirst<Puck>()->Body().SetPosition({4, 4}); });
  // From a little past tick 340 the next hundredth is 400, so waiting for 410 takes the run beyond
  // that check.
  Play(first, 410);
  EXPECT_FALSE(ChecksumOk(first) && ChecksumOk(second));

  first.Run([] { KeelsonManager::EndSimulation(); });
  RunFor(0.1s);
  for (Phone* peer : peers) EXPECT_THAT(Calls(*peer), ElementsAre("start", "pause", "resume", "end"));
}

TEST_F(Lockstep, LateInputIsRolledBackToTheRunWithoutDelay) {
  const Peers waiting = StartSession(2, 0, 0);
  const History undelayed = Play(*waiting[0], 310);
  // Counting below tick 300 gives both sessions the same range, however far each ran past the 310
  // ticks waited for.
  const auto countCollisions = [] {
    return std::ranges::count_if(collisionTicks, [](int tick) { return tick < 300; });
  };
  const auto collisions = waiting[0]->Run(countCollisions);
  for (Phone* peer : waiting) peer->Close();

  // The sync window stays 0 as in the undelayed run; only the rollback window and the delay
  // differ, so the final histories must be equal.
  const Peers peers = StartSession(2, 0, 4);
  peers[1]->SetNetworkDelay(0.05s);
  for (Phone* peer : peers) {
    ExpectSame(Play(*peer, 310), undelayed);
    EXPECT_TRUE(ChecksumOk(*peer));
    EXPECT_GT(peer->Run([] { return Counted(counters::kRollback); }), 50);
    // Collisions were heard twice, so they lay in ticks that were stepped again.
    EXPECT_GT(peer->Run(countCollisions), collisions);
  }
  peers[0]->Photograph("lockstep/stats_online");
}

TEST_F(Lockstep, ASilentPeerIsVotedOutAndTheOthersGoOn) {
  const Peers peers = StartSession(3, 5, 0);
  Play(*peers[0], 50);
  peers[2]->CutOff();
  // Reaching tick 210 shows that the two remaining peers did not stay blocked on the missing
  // input.
  ExpectSame(Play(*peers[0], 210), Play(*peers[1], 210));
  for (Phone* peer : {peers[0], peers[1]}) {
    EXPECT_THAT(Calls(*peer), ElementsAre("start", "lost 3"));
    EXPECT_THAT(peer->Run([] { return Session().GetActivePlayers(); }), ElementsAre(1, 2));
    EXPECT_TRUE(ChecksumOk(*peer));
  }
}

TEST_F(Lockstep, TruncatedAndForgedEventsChangeNothing) {
  const Peers peers = StartSession(3, 5, 0);
  Play(*peers[0], 110);
  // Joins the first session's room after the run has begun, so it can raise events there without
  // being one of its players.
  Phone& stranger = JoinRoom("room 1");
  Payload wrongChecksum{2, 100, 0, 0, 0};
  wrongChecksum.resize(37, 'F');
  const std::vector<std::pair<int, Payload>> fromThirdPeer{
      {199, {200, 0, 0, 0, 2, 0, 0, 1, kThrust, 2, 9, 0, 0, 0}},  // The second peer's input.
      {199, {200, 0, 0, 0, 2, 1, 1, 0}},                          // The first peer's vote.
      {199, {200, 0, 0, 0, 9, 3, 1, 0}},                          // A vote against nobody.
      {199, {200, 0, 0, 0, 3, 0, 0, 0, 1, kThrust, 2, 9}},        // Its own input, cut short.
      {198, wrongChecksum},
      {198, {3, 100, 0}},
      {196, {2}},
      {196, {}}};
  for (const auto& [code, payload] : fromThirdPeer) Send(*peers[2], code, payload);
  Send(stranger, 197, {AbstractLockstep::SIMULATION_EVENT_END});
  RunFor(0.2s);

  // Eight events from the third peer and one from the stranger make nine.
  EXPECT_EQ(peers[0]->CountLogLines("Dropped lockstep event"), 9);
  EXPECT_TRUE(ChecksumOk(*peers[0]));
  EXPECT_EQ(peers[0]->Run([] { return Session().Players().at(2)->dropCount; }), 0);
  // Compares with the sender too: an event that took effect on one side only would part the two
  // histories.
  ExpectSame(Play(*peers[0], 220), Play(*peers[2], 220));
  EXPECT_THAT(Calls(*peers[0]), ElementsAre("start"));
}

TEST_F(Lockstep, ARecordedRunPlaysBackOfflineAndEndsItself) {
  const Peers peers = StartSession(2, 2, 4);
  peers[1]->SetNetworkDelay(0.08s);
  const History played = Play(*peers[0], 200);
  // The end, the last confirmed tick and the saved replay are taken in one call, so they belong to
  // the same moment.
  const auto [lastConfirmed, json] = peers[0]->Run([] {
    KeelsonManager::EndSimulation();
    return std::pair(KeelsonManager::LastSafeTick() + 1, savedReplay);
  });

  Phone& viewer = StartPhone({.scene = "", .frameRate = 50});
  viewer.Run([] { BuildArena(2, 4); });
  RunFor(0.1s);
  viewer.Run(
      [](std::string replay) {
        // The mode and the replay are set before Init and the start of the run. This phone joins
        // no room, so its inputs can come only from the recording.
        ReplayRecord::replayMode = ReplayMode::LOAD_REPLAY;
        ReplayRecord::replayToLoad = ReplayRecord::GetReplayRecord(replay);
        KeelsonManager::instance->Init();
        KeelsonManager::RunSimulation();
      },
      json);
  viewer.WaitUntil([] { return Session().HasEnded(); });
  EXPECT_EQ(viewer.Run([] { return KeelsonManager::Ticks(); }), lastConfirmed);
  ExpectSame(viewer.Run([] { return History(history.begin(), history.begin() + 200); }), played);
  // The frame count is matched by prefix because the recording ends a varying few ticks after 200;
  // anything from 200 to 299 fits. Two active players are expected although a single phone is
  // playing.
  EXPECT_THAT(viewer.Run([] { return DebugGui::ShownTexts(); }),
              ElementsAre("Offilne Mode", StartsWith("Sim. Frames: 2"), "Ping: 0.00", "Rollbacks: 0",
                          "Missed Frames: 0", "Active Players: 2", "Checksum: OK"));
  viewer.Photograph("lockstep/stats_offline");
}

// Linux lists one entry per thread of the process in this directory.
std::set<std::filesystem::path> Threads() {
  return {std::filesystem::directory_iterator("/proc/self/task"), {}};
}

// The simulation starts its threads once, so they appear here only if nothing has started them before.
int CountThreadsStartedBy(const std::function<void()>& start) {
  // Compares the entries and not the totals, so a thread that ends meanwhile cannot hide a new
  // one.
  const auto before = Threads();
  start();
  return std::ranges::count_if(Threads(), [&before](const auto& thread) { return !before.contains(thread); });
}

using OrdinaryMatch = MatchTest;

TEST_F(OrdinaryMatch, StartsNoSessionAndNoWorkerThread) {
  auto [first, second] = StartMatch(kEightBall);
  first.Break();
  RunUntilTurnEnds();
  for (Phone* phone : {&first.phone(), &second.phone()}) {
    phone->Run([] {
      EXPECT_EQ(KeelsonManager::Session(), nullptr);
      // Must be the first use of the thread manager in this process. With a thread count of 4 at
      // least three new threads have to appear; had the match already started them, none would be
      // new and the check would fail.
      const int workers = CountThreadsStartedBy(Physics3D::ThreadManager::Instance);
      EXPECT_GE(workers, Physics3D::ThreadManager::Instance().ThreadCount() - 1);
      EXPECT_GE(CountThreadsStartedBy(SteppingThread::Start), 1);
      SteppingThread::Stop();
    });
  }
}

}  // namespace
}  // namespace lumen::test
