/*
 * Drives a lockstep session and the records it exchanges, with the test standing in for the
 * network. The first tests compare encoded bytes with ones written by hand, then check a player's
 * input history and the statistics. The session tests share a fixture: `Start` adds the players
 * and answers for the remote ones, `Tick` runs updates, and `Receive` feeds in a remote input.
 * Results are read from the sent messages, the step count, the saved replays and the physics
 * world.
 */
#include "fixedpoint/components/world_test.h"
#include "fixedpoint/lockstep/abstract_lockstep.h"
#include "fixedpoint/physics3d/components/ks_collider.h"
#include "fixedpoint/physics3d/components/ks_rigid_body.h"
#include "fixedpoint/physics3d/components/ks_transform.h"
#include "fixedpoint/physics3d/components/physics_world_manager.h"

namespace lumen::Keelson {
namespace {

using testing::ElementsAre;
using testing::Pair;
using State = AbstractLockstep::SimulationState;

std::shared_ptr<SyncedData> Input(uint8_t owner, int tick, int value) {
  auto data = std::make_shared<SyncedData>(owner, tick);
  data->inputData->AddInt(0, value);
  return data;
}

// A record is the tick in four bytes, lowest first, then the owner, `dropFromPlayerId`, the drop
// flag, the entry count, and the entries as key, type and value. The string of 256 characters is
// neither written nor counted, since a string's length takes one byte.
TEST(LockstepWire, InputMatchesHandWrittenBytes) {
  SyncedData simple(2, 5);
  simple.inputData->AddByte(1, 9);
  simple.inputData->AddString(3, std::string(256, 'x'));
  EXPECT_EQ(simple.Encoded(), (Payload{5, 0, 0, 0, 2, 0, 0, 1, 1, 0, 9}));

  const auto vote = std::make_shared<SyncedData>(2, 0x108);
  vote->dropPlayer = true;
  vote->dropFromPlayerId = 4;
  InputData& input = *vote->inputData;
  // Values are written grouped by type, whatever the order of adding. Within the ints, key 7 still
  // precedes key 1 because it was added first.
  input.AddKSVector(1, {1, 2, -1});
  input.AddFP(1, FP::Half);
  input.AddString(1, "aé");
  input.AddInt(7, -2);
  input.AddInt(1, 0x0304);
  input.AddByte(1, 9);
  // clang-format off
  const Payload bytes{
      8, 1, 0, 0,  2,  4,  1,
      6,
      1, 0,  9,
      7, 2,  0xFE, 0xFF, 0xFF, 0xFF,
      1, 2,  4, 3, 0, 0,
      1, 1,  2, 'a', '?',
      1, 3,  0, 0, 0, 0x80, 0, 0, 0, 0,
      1, 4,  0, 0, 0, 0, 1, 0, 0, 0,  0, 0, 0, 0, 2, 0, 0, 0,  0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
      0};
  // clang-format on
  EXPECT_EQ(SyncedData::Encode({vote, std::make_shared<SyncedData>(2, 0x107)}), bytes);

  // The second record is just the closing 0, its entry count. Its owner and tick follow from the
  // first record: 0x108 less one is 0x107, or 263.
  const SyncedDataList decoded = SyncedData::Decode(bytes);
  ASSERT_EQ(decoded.size(), 2u);
  // The `é` went out as `?`, so the two match once the original's text is changed to that.
  EXPECT_FALSE(decoded[0]->EqualsData(*vote));
  input.AddString(1, "a?");
  EXPECT_TRUE(decoded[0]->EqualsData(*vote));
  EXPECT_EQ(SyncedData::Encode(decoded), bytes);
  EXPECT_EQ(decoded[1]->ToString(), "SyncedData: { id: 2 t : 263 data {} }");
  EXPECT_FALSE(decoded[1]->dropPlayer);

  // Only the header and the end of a record are places to stop.
  for (size_t length = 0; length < bytes.size() - 1; ++length) {
    // Seven bytes make the whole header. The loop also stops short of `size() - 1`, where the
    // first record is complete.
    if (length == 7) continue;
    EXPECT_THROW(SyncedData::Decode(Payload(bytes.begin(), bytes.begin() + length)), std::out_of_range)
        << length;
  }
  // Type 7 is unknown, so entry 8 is skipped after its key and type, and reading resumes at key 1.
  const Payload withUnknownType{5, 0, 0, 0, 2, 0, 0, 2, 8, 7, 1, 0, 9};
  EXPECT_EQ(SyncedData::Decode(withUnknownType).at(0)->ToString(), "SyncedData: { id: 2 t : 5 data {1,9;} }");
}

TEST(LockstepWire, InfoMatchesHandWrittenBytes) {
  // An info with nothing but an id is one byte. The full form takes 1 + 4 + 32 = 37 bytes, and
  // losing the last one makes decoding fail.
  EXPECT_EQ(SyncedInfo::Encode({.playerId = 3}), Payload{3});
  Payload bytes{3, 0xC8, 0, 0, 0};
  bytes.resize(37, 'A');
  EXPECT_EQ(SyncedInfo::Encode({3, 200, std::string(32, 'A')}), bytes);
  EXPECT_EQ(SyncedInfo::Encode(SyncedInfo::Decode(bytes)), bytes);
  bytes.pop_back();
  EXPECT_THROW(SyncedInfo::Decode(bytes), std::out_of_range);
}

TEST(LockstepPlayer, PredictsConfirmsAndCorrects) {
  KSPlayer player(2, "two");
  const auto valueAt = [&player](int tick) { return player.GetData(tick)->inputData->GetInt(0); };
  player.AddData(Input(2, 10, 1));
  // Asking for a tick without data creates a guess copied from the last known input. `AddData`
  // does not confirm such a guess, so tick 11 stays unready below.
  for (const int tick : {11, 12, 13}) EXPECT_EQ(valueAt(tick), 1);
  player.AddData(Input(2, 11, 5));
  EXPECT_FALSE(player.IsDataReady(11));

  // Tick 11 matches its guess of 1 and becomes ready. Tick 12 brings 7 against a guess of 1 and is
  // marked dirty. Tick 10 was known already and keeps its 1.
  player.AddDataRollback({Input(2, 12, 7), Input(2, 11, 1), Input(2, 10, 9)});
  EXPECT_TRUE(player.IsDataReady(11) && !player.IsDataDirty(11));
  EXPECT_TRUE(player.IsDataDirty(12));
  EXPECT_EQ(valueAt(10), 1);

  // Clears the dirty mark and renews the guesses up to tick 10 + 3, so 13 now copies the 7 of tick
  // 12 and is still unconfirmed.
  player.AddDataProjected(10, 3);
  EXPECT_FALSE(player.IsDataDirty(12) || player.IsDataReady(13));
  EXPECT_EQ(valueAt(13), 7);
  EXPECT_EQ(player.GetDataFromTick(2, 5).size(), 3u);
  // The drop message carries the data of tick 13, but the stored record must not get the drop
  // flag.
  EXPECT_EQ(SyncedData::Encode(player.GetSendDataForDrop(4, 1)),
            (Payload{13, 0, 0, 0, 2, 4, 1, 1, 0, 2, 7, 0, 0, 0}));
  EXPECT_FALSE(player.GetData(13)->dropPlayer);
}

TEST(LockstepStats, WindowsTurnOverWhileTheTotalsStay) {
  CompoundStats stats;
  stats.AddValue("ping", 120);
  stats.AddValue("ping", 121);
  // Three halves make 1.5 and leave the window open. The fourth reaches 2 and starts an empty
  // window, whose average has to be 0.00 although it has no values to divide by.
  for (int i = 0; i < 3; ++i) stats.UpdateTime(FP::Half);
  EXPECT_EQ(stats.bufferStats.Current().GetInfo("ping").sum, 241);
  stats.UpdateTime(FP::Half);
  EXPECT_EQ(stats.bufferStats.Current().GetInfo("ping").averageFormatted(), "0.00");
  EXPECT_EQ(stats.globalStats.GetInfo("ping").averageFormatted(), "120.50");
}

// The test plays the other peers.
struct ScriptedPeers : ICommunicator {
  int RoundTripTime() const override { return 0; }
  void OpRaiseEvent(uint8_t code, const Payload& message, bool, const Receivers&) override {
    sent.emplace_back(code, message);
  }
  // Keeps the session's listener, so that a test can act as a peer by calling `deliver`.
  void AddEventListener(OnEventReceived listener) override { deliver = std::move(listener); }

  std::vector<std::pair<int, Payload>> sent;
  OnEventReceived deliver;
};

class LockstepSession : public test::WorldTest {
 protected:
  LockstepSession() {
    Build([this] { ball = &test::small_table::AddBall("ball", {}); });
    setup.physicsManager = PhysicsManager::instance;
    setup.StepUpdate = [this](const auto&) { ++steps; };
    ReplayRecord::ReplayRecordSave = [this](const std::string& json, int) { saved.push_back(json); };
  }
  // These are statics, and the save callback holds `this`: left in place, it would let a later
  // test call into a destroyed fixture.
  ~LockstepSession() override {
    ReplayRecord::ReplayRecordSave = nullptr;
    ReplayRecord::replayToLoad = nullptr;
    ReplayRecord::replayMode = ReplayMode::RECORD_REPLAY;
  }

  // Player 1 is the local one.
  void Start(int players) {
    session = AbstractLockstep::NewInstance(setup);
    for (int id = 1; id <= players; ++id) session->AddPlayer(id, "p", id == 1);
    session->RunSimulation(/*firstRun=*/true);
    // The answers go in before this first update. After it, the first `Tick` runs tick 0, provided
    // that the input it needs is there.
    for (int id = 2; id <= players; ++id) peers->deliver(196, {uint8_t(id)}, id);
    session->Update();
  }
  void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) session->Update();
  }
  void Receive(int player, int tick, int value = 0) {
    peers->deliver(199, Input(player, tick, value)->Encoded(), player);
  }

  std::shared_ptr<ScriptedPeers> peers = std::make_shared<ScriptedPeers>();
  LockstepSetup setup{.deltaTime = 1, .communicator = peers, .panicWindow = 2};
  std::shared_ptr<AbstractLockstep> session;
  KSRigidBody2D* ball = nullptr;
  int steps = 0;
  std::vector<std::string> saved;
};

TEST_F(LockstepSession, AnnouncesItselfThenWarmsUpThenWaitsForInput) {
  setup.syncWindow = 2;
  session = AbstractLockstep::NewInstance(setup);
  session->AddPlayer(1, "one", true);
  session->AddPlayer(2, "two", false);
  session->RunSimulation(/*firstRun=*/true);
  Tick();
  peers->deliver(196, {2}, 2);
  Tick(4);
  // The warm-up of two ticks sends the local inputs for ticks 0 and 1 and takes two units of time
  // without calling `StepUpdate`. Tick 0 then waits for player 2.
  EXPECT_THAT(peers->sent, ElementsAre(Pair(196, Payload{1}), Pair(197, Payload{1}),
                                       Pair(199, Payload{0, 0, 0, 0, 1, 0, 0, 0}),
                                       Pair(199, Payload{1, 0, 0, 0, 1, 0, 0, 0})));
  EXPECT_EQ(steps, 0);
  EXPECT_EQ(session->Time(), 2);

  // Neither a look at the missing input nor an unknown control gets in the way.
  EXPECT_TRUE(session->GetInputData(2)->IsEmpty());
  peers->deliver(197, {2}, 2);
  peers->deliver(197, {}, 2);
  Receive(2, 0);
  Tick();
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(session->Ticks(), 0);
}

TEST_F(LockstepSession, APeersVoteCountsWithItsOwn) {
  Start(3);
  Receive(2, 0);
  Tick(3);
  EXPECT_THAT(session->GetActivePlayers(), ElementsAre(1, 2, 3));
  // A record for player 3 at tick 0 without entries, with the drop flag set and player 2 as
  // `dropFromPlayerId`. One update later player 3 is gone and tick 0 has run.
  peers->deliver(199, {0, 0, 0, 0, 3, 2, 1, 0}, 2);
  Tick();
  EXPECT_THAT(session->GetActivePlayers(), ElementsAre(1, 2));
  EXPECT_EQ(session->compoundStats.globalStats.GetInfo("panic").count, 0);
  EXPECT_EQ(steps, 1);
}

TEST_F(LockstepSession, TheFifthPanicEndsItLocally) {
  Start(1);
  // The checker holds the session back for good. With a panic window of 2, update 14 leaves it
  // running and update 15 ends it, which fits five rounds of three updates.
  session->AddIsReadyChecker([] { return false; });
  Tick(14);
  EXPECT_EQ(session->State(), State::RUNNING);
  Tick();
  EXPECT_EQ(session->State(), State::ENDED);
  EXPECT_THAT(peers->sent, testing::Not(testing::Contains(Pair(197, Payload{3}))));
  // Ending it again must not save a second record.
  session->EndSimulation();
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(LockstepSession, ABodyDestroyedOnAWrongPredictionSurvives) {
  setup.rollbackWindow = 4;
  IBody* body = ball->ksCollider()->body;
  setup.StepUpdate = [&](const auto& inputs) {
    // `Ticks()` is the last tick finished, so this picks tick 1 while it runs. Its guess repeats
    // player 2's 0 from tick 0 and destroys the body.
    if (session->Ticks() + 1 == 1 && inputs[1]->GetInt(0) == 0) session->Destroy(body);
  };
  Start(2);
  Receive(2, 0);
  Tick(3);
  // Tick 2 arrives ahead of tick 1, so the wrong guess for 1 stands and the body stays disabled
  // for now.
  Receive(2, 2, 5);
  Tick();
  EXPECT_TRUE(body->KSDisabled());
  // The 5 replaces the guessed 0, so tick 1 runs again without the destruction and the body has to
  // come back.
  Receive(2, 1, 5);
  for (const int tick : {3, 4}) Receive(2, tick, 5);
  Tick(4);
  EXPECT_EQ(session->Ticks(), 7);
  EXPECT_FALSE(body->KSDisabled());
  EXPECT_THAT(BodyNames(), ElementsAre("ball"));
}

TEST_F(LockstepSession, ARepeatedTickDestroysChildBodiesAgain) {
  Scene::Build([&] { test::small_table::AddBall(ball->object().AddChild("child"), {3, 0}); });
  manager->InitEngine();
  // `InitEngine` has rebuilt the world with the child in it, so the manager taken in the
  // constructor must be fetched again.
  setup.physicsManager = PhysicsManager::instance;
  setup.rollbackWindow = 2;
  setup.StepUpdate = [&](const auto&) {
    if (session->Ticks() + 1 == 0) KeelsonManager::SyncedDestroy(ball->object());
  };
  Start(2);
  manager->AttachSession(session);
  Tick();
  // The 5s contradict the guess for tick 0, which runs again. The destruction must then reach both
  // the ball and its child a second time.
  for (const int tick : {0, 1}) Receive(2, tick, 5);
  Tick(3);
  EXPECT_THAT(BodyNames(), ElementsAre());
}

TEST_F(LockstepSession, RollsA3DWorldBackToo) {
  const auto play = [this](int lateness) {
    Scene::Clear();
    KSRigidBody* box = nullptr;
    Build([&] {
      config().physics3DEnabled = true;
      for (const float height : {0.f, 1.2f}) {
        SceneObject& object = Scene::Add(height == 0 ? "floor" : "box");
        object.transform().SetPosition({0, height, 0});
        object.Add<KSTransform>();
        object.Add<KSBoxCollider>();
      }
      box = &Scene::Find("box")->Add<KSRigidBody>();
    });
    setup.physicsManager = PhysicsManager::instance;
    setup.rollbackWindow = 4;
    setup.StepUpdate = [box](const auto& inputs) { box->AddForce({inputs[1]->GetInt(0), 0, 0}); };
    Start(2);
    for (int tick = 0; tick < 60; ++tick) {
      const int arriving = tick - lateness;
      // The inputs are 0 from tick 50 on, so with a lateness of 3 the guesses for ticks 57 to 59
      // equal the true inputs. Otherwise the two runs could end apart even with correct rollbacks.
      if (arriving >= 0) Receive(2, arriving, arriving < 50 ? arriving % 5 - 1 : 0);
      Tick();
    }
    return box->position();
  };
  const KSVector onTime = play(0);
  // Rules out that the two runs agree merely because nothing pushed the box.
  EXPECT_NE(onTime.x, 0);
  EXPECT_EQ(play(3), onTime);
  EXPECT_EQ(session->Ticks(), 59);
  PhysicsWorldManager::instance = nullptr;
}

TEST_F(LockstepSession, SavesConfirmedTicksAsJson) {
  setup.rollbackWindow = 2;
  setup.GetLocalData = [](const auto& input) { input->AddFP(4, FP::One); };
  Start(1);
  // Three updates run ticks 0 to 2, and the rollback window of 2 leaves just tick 0 old enough to
  // be saved.
  Tick(3);
  session->EndSimulation();
  const std::string empty = R"({"keys":[],"values":[]})";
  ASSERT_THAT(saved,
              ElementsAre(R"({"players":{"keys":[1],"values":[{"playerInfo":{"id":1,"name":"p"},)"
                          R"("controls":{"keys":[0],"values":[{"inputData":{"ownerID":1,"stringTable":)" +
                          empty + R"(,"byteTable":)" + empty + R"(,"intTable":)" + empty +
                          R"(,"fpTable":{"keys":[4],"values":[{"_serializedValue":"4294967296"}]},)"
                          R"("ksVectorTable":)" +
                          empty + R"(},"tick":0}]}}]}})"));

  // A record that is only offered is not played.
  ReplayRecord::replayToLoad = ReplayRecord::GetReplayRecord(saved[0]);
  ASSERT_TRUE(ReplayRecord::replayToLoad);
  // `replayMode` still says to record, so the new session takes no players from the replay.
  EXPECT_TRUE(AbstractLockstep::NewInstance(setup)->Players().empty());

  // Unreadable text, wrong shapes, unequal lists, null entries and an empty player list must all
  // give a false result, without an exception.
  for (const char* broken :
       {"", "[]", "{}", R"({"players":{"keys":[],"values":[]}})", R"({"players":{"keys":[1],"values":[]}})",
        R"({"players":{"keys":[1],"values":[null]}})",
        R"({"players":{"keys":[0],"values":[{"controls":{"keys":[0],"values":[null]}}]}})"}) {
    EXPECT_FALSE(ReplayRecord::GetReplayRecord(broken)) << broken;
  }
}

TEST_F(LockstepSession, TheManagerRunsOneOfflineUntilTheWorldIsRebuilt) {
  manager->Init();
  KeelsonManager::RunSimulation();
  RunFrames(20);
  EXPECT_EQ(KeelsonManager::LocalPlayer()->name, "Local_Player");
  EXPECT_GT(KeelsonManager::Ticks(), 0);
  manager->InitEngine();
  EXPECT_TRUE(KeelsonManager::Session()->HasEnded());

  // No record was set to load, so `Init` logs the message and switches the manager's object off.
  // The message has to be announced to the log before that call.
  ReplayRecord::replayMode = ReplayMode::LOAD_REPLAY;
  log.Expect("Replay Record can't be loaded");
  manager->Init();
  EXPECT_FALSE(manager->object().IsActive());
}

}  // namespace
}  // namespace lumen::Keelson
