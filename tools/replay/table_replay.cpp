// Plays game shots on the real table, as both phones play a shot's message, and prints the raw table after
// every physics step. compare-builds.sh builds it in several ways and expects the same output from all of
// them.
//
// The shots are made here, the same way in every build: each starts from a table laid out by the list below
// and is described as the shooter's phone describes it, a message of floats with the cue ball's JSON and the
// guide line's contact. Nothing is read back from an earlier run, so a change to the physics needs no new
// recording: the builds are only compared with each other.

#include <fmt/format.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "fixedpoint/components/keelson_extensions.h"
#include "fixedpoint/components/keelson_manager.h"
#include "fixedpoint/components/ks_rigid_body2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "scenes/table/table_plan.h"
#include "scenes/table/table_scene.h"
#include "session/game_manager.h"
#include "table/drag_target.h"
#include "table/player_controller.h"

namespace lumen {
namespace {

using Keelson::FP;
using Keelson::KeelsonExtensions::ToKSVector;
using Keelson::KeelsonExtensions::ToKSVector2;
using Keelson::KeelsonExtensions::ToVector;
using table_plan::kBallCount;
using table_plan::kPockets;

constexpr double kStepSeconds = 0.02;
constexpr float kFullPower = 0.95f;
constexpr int kCueBall = 0;
// Far beyond the longest shot, so that a shot that never rests still ends.
constexpr int kMostSteps = 3000;

// One recorded shot: where the balls stand, where the cue ball is dragged in hand first, and the stroke.
struct RecordedShot {
  std::string name;
  std::vector<std::pair<int, Vector2>> balls;  // Numbers and places; empty for a fresh rack.
  std::vector<Vector2> hand;                   // The cue ball's way in hand, step by step.
  Vector2 aimAt;                               // The cue ball travels towards it.
  float power = 1;                             // Of the slider's whole pull.
  BallSpin spin = BallSpin::center;
  float spinShare = 1;  // Of the cue's spin; for stun, of the whole.
  bool strongestCue = false;
  // A ball moved once the cue ball is struck, out of the way of the contact that the message promised.
  std::optional<std::pair<int, Vector2>> movedAfterTheStrike;
};

// Breaks, each spin, cushions, pockets, the ball in hand, thin cuts and grazes, and shots among close balls:
// clusters, combinations and balls against a rail, with side spin too. The aim assist runs in every step of
// the cue ball; it pushes a ball that the cue ball has passed by, which one shot brings about by moving the
// aimed ball after the strike.
std::vector<RecordedShot> Shots() {
  const Vector2 spot = table_plan::kBreakSpot;
  const Vector2 rack = table_plan::RackCentre();
  const Vector2 corner = kPockets[0].centre;
  std::vector<RecordedShot> shots = {
      {.name = "break", .aimAt = rack},
      {.name = "soft break", .aimAt = rack + Vector2{0, 0.3f}, .power = 0.4f},
      {.name = "break with the strongest cue", .aimAt = rack, .strongestCue = true},
      {.name = "pot in a corner", .balls = {{0, {-10, 5}}, {3, {-16, 8}}}, .aimAt = {-16, 8}, .power = 0.6f},
      {.name = "pot in a side pocket",
       .balls = {{0, {0, 0}}, {6, {0.2f, 6}}},
       .aimAt = {0.2f, 6},
       .power = 0.5f},
      {.name = "cue ball in the pocket", .balls = {{0, {-14, 6}}}, .aimAt = corner, .power = 0.5f},
      {.name = "promised contact passed by",
       .balls = {{0, {0, 0}}, {1, {6, 0.99f}}},
       .aimAt = {6, 0},
       .movedAfterTheStrike = std::pair{1, Vector2{6, 1.2f}}},
      {.name = "thin cut", .balls = {{0, {8, 0}}, {5, {-6, 0}}}, .aimAt = {-6, 0.97f}, .power = 0.8f},
      {.name = "thin cut on the other side",
       .balls = {{0, {8, 1}}, {5, {-6, 0}}},
       .aimAt = {-6, -0.96f},
       .power = 1},
      {.name = "three cushions", .balls = {{0, {10, -6}}}, .aimAt = {-3, 9}, .power = 1},
      {.name = "cue ball in hand, over a ball",
       .balls = {{0, {9, 0}}, {2, {6, 0}}, {7, {-8, -3}}},
       .hand = {{8.5f, 0},
                {8, 0},
                {7.5f, 0},
                {7, 0},
                {6.5f, 0},
                {6, 0},
                {5.5f, 0},
                {5, 0},
                {4.5f, 0.5f},
                {4, 1},
                {4, 1},
                {4, 1}},
       .aimAt = {-8, -3},
       .power = 0.7f,
       .spin = BallSpin::draw},
  };
  // So thin that the world's steps come close to passing the contact by.
  for (const float offset : {0.999f, 0.9999f}) {
    for (const float power : {0.3f, 1.0f}) {
      for (const bool strongestCue : {false, true}) {
        shots.push_back({.name = fmt::format("graze at {}, power {}{}", offset, power,
                                             strongestCue ? ", strongest cue" : ""),
                         .balls = {{0, {12, 2}}, {13, {-10, 2}}},
                         .aimAt = {-10, 2 + offset},
                         .power = power,
                         .strongestCue = strongestCue});
      }
    }
  }
  // Among close balls, where every contact is met at its own time and a blow takes in the balls beside it.
  const auto along = [](Vector2 from, float degrees) { return from + DirectionAt(degrees) * 10; };
  const Vector2 cut{-4, 0.6f}, first{-4, 3}, railed{-6, 8.49f};
  const Vector2 beside = cut + DirectionAt(18) * 1.02f;
  const float fullHit = AngleOf(first - Vector2{6, -2});
  const std::vector<RecordedShot> clusters = {
      {.name = "cut beside a ball 0.02 away",
       .balls = {{0, {8, 0}}, {3, cut}, {10, beside}},
       .aimAt = {-4, -0.35f}},
      {.name = "cut of a cluster of three",
       .balls = {{0, {8, 0}}, {3, cut}, {10, beside}, {12, beside + DirectionAt(78) * 1.02f}},
       .aimAt = {-4, -0.3f},
       .power = 0.6f},
      {.name = "cue ball 0.02 from a ball",
       .balls = {{0, {2, 0}}, {6, {3.02f, 0}}, {1, {0.5f, 0.8f}}},
       .aimAt = {0.5f, -0.2f},
       .power = 0.5f},
      {.name = "cue ball at the ghost beside a third",
       .balls = {{0, {10.6524334f, 3.7226417f}},
                 {1, {-2.9383910f, 4.2332873f}},
                 {2, {-3.7172799f, 3.4565427f}}},
       .aimAt = along({10.6524334f, 3.7226417f}, 182.000671f),
       .power = 0.5f},
      {.name = "cue ball at the ghost beside a third, strongest cue",
       .balls = {{0, {9.3822260f, 6.2206120f}},
                 {1, {-3.6861036f, -0.9880744f}},
                 {2, {-2.7076118f, -0.7000573f}}},
       .aimAt = along({9.3822260f, 6.2206120f}, 205.098373f),
       .strongestCue = true},
      {.name = "combination at 30 degrees",
       .balls = {{0, {6, -2}}, {4, first}, {5, first + DirectionAt(fullHit + 30)}},
       .aimAt = first,
       .power = 0.7f},
      {.name = "combination at 60 degrees, strongest cue",
       .balls = {{0, {6, -2}}, {4, first}, {5, first + DirectionAt(fullHit + 60)}},
       .aimAt = first,
       .strongestCue = true},
      {.name = "ball against a rail, cut along it",
       .balls = {{0, railed - Vector2{1, 0} - DirectionAt(20) * 4}, {7, railed}},
       .aimAt = railed - Vector2{1, 0},
       .power = 0.8f},
      {.name = "ball 0.005 from a rail, cut along it",
       .balls = {{0, railed - Vector2{1, 0.005f} - DirectionAt(20) * 4}, {7, railed - Vector2{0, 0.005f}}},
       .aimAt = railed - Vector2{1, 0.005f},
       .power = 1,
       .strongestCue = true},
      {.name = "graze beside a ball 0.02 away",
       .balls = {{0, {12, 2}}, {13, {-10, 2.99999f}}, {14, {-9.117f, 3.50999f}}},
       .aimAt = {-10, 2},
       .power = 1},
  };
  shots.insert(shots.end(), clusters.begin(), clusters.end());
  // Cut along the top rail with side spin, the object ball against it or a hair from it: the cue ball reaches
  // the ghost ball and the cushion at once.
  constexpr float kFrozenToTheRail = 8.495f;
  for (const float gap : {0.0f, 0.005f, 0.01f}) {
    for (const float approach : {80.0f, 88.0f}) {
      for (const BallSpin spin : {BallSpin::left, BallSpin::right}) {
        const Vector2 objectBall{-6, kFrozenToTheRail - gap};
        const Vector2 ghost = objectBall - Vector2{1, 0};
        const bool strongestCue = spin == BallSpin::right;
        shots.push_back({.name = fmt::format("{} spin, cut at {} along a rail, {} from it", EnumName(spin),
                                             approach, gap),
                         .balls = {{0, ghost - DirectionAt(approach) * 4}, {7, objectBall}},
                         .aimAt = ghost,
                         .power = approach > 85 ? 0.3f : 1,
                         .spin = spin,
                         .strongestCue = strongestCue});
      }
    }
  }
  constexpr BallSpin kSpins[] = {BallSpin::center, BallSpin::stun, BallSpin::follow,
                                 BallSpin::draw,   BallSpin::left, BallSpin::right};
  for (const BallSpin spin : kSpins) {
    for (const float power : {0.35f, 1.0f}) {
      shots.push_back({.name = fmt::format("{} at {}, full hit", EnumName(spin), power),
                       .balls = {{0, {8, 1}}, {9, {-2, 1}}, {4, {-12, -5}}},
                       .aimAt = {-2, 1},
                       .power = power,
                       .spin = spin});
      shots.push_back({.name = fmt::format("{} at {}, half-ball cut into a cushion", EnumName(spin), power),
                       .balls = {{0, {6, -4}}, {11, {-4, 2}}},
                       .aimAt = {-4, 2.5f},
                       .power = power,
                       .spin = spin,
                       .spinShare = 0.6f});
    }
  }
  return shots;
}

// The real table with its tuning, without a match or a screen, as the tests have it.
class ReplayTable {
 public:
  ReplayTable() : game_(std::make_unique<GameManager>()) {
    GameManager::instance = game_.get();
    Scene::Build([this] { scene_ = BuildTable(*game_); });
    FrameLoop::RunFrame(kStepSeconds);
    Table().cueBall = Table().balls.back();
    // What the table reports while it plays, such as the aim assist's push, belongs to the output too.
    Log::Subscribe([](LogLevel level, const std::string& line) {
      if (level == LogLevel::info) std::printf("log: %s\n", line.c_str());
    });
  }
  ~ReplayTable() { Scene::Clear(); }

  void Play(const RecordedShot& shot) {
    std::printf("%s: set up\n", shot.name.c_str());
    SetUp(shot);
    int step = 0;
    for (const Vector2 point : shot.hand) {
      Table().cuballDragFull->Calculate(point, /*simulate=*/true);
      Print(shot.name, "in hand", ++step);
    }
    if (!shot.hand.empty()) Table().cuballDragFull->SetDefaultPhysicalSetting();

    const ShotData message = Describe(shot);
    std::printf("%s: message %s\n", shot.name.c_str(), CompactJson(message.ToJson()).c_str());
    // Both phones load the cue ball from the message before they strike, as the shot routine does.
    Table().cueBall->LoadData(message.cueballData);
    Table().StrikeCueBall(message);
    if (shot.movedAfterTheStrike) {
      const auto& [number, place] = *shot.movedAfterTheStrike;
      BallNumbered(number).tr2D->SetPosition(ToKSVector2(place));
    }
    for (step = 1; step <= kMostSteps; ++step) {
      Table().UpdateEngine(/*force=*/false);
      Table().StepBalls();
      FrameLoop::RunFrame(kStepSeconds);
      Print(shot.name, "step", step);
      if (IsAtRest()) break;
    }
    Table().updateKsEngine = false;
  }

 private:
  PlayerController& Table() const { return *scene_.controller; }
  Ball& BallNumbered(int number) const { return *Table().balls.at((number + kBallCount - 1) % kBallCount); }

  void SetUp(const RecordedShot& shot) {
    // The rack's shuffle and jitter come from the game's random numbers.
    Random::Seed(1);
    for (const Ref<Ball>& ball : Table().balls) ball->object().SetActive(true);
    Table().ResetBallsData();
    Table().ongoingoutBalls.clear();
    for (OutRow& slot : Table().outRow) slot.ball = nullptr;
    if (shot.balls.empty()) return Rack();
    for (const Ref<Ball>& ball : Table().balls) ball->object().SetActive(false);
    for (const auto& [number, place] : shot.balls) {
      Ball& ball = BallNumbered(number);
      ball.object().SetActive(true);
      ball.tr2D->SetPosition(ToKSVector2(place));
      ball.tr2D->UpdateMe();
    }
  }

  void Rack() {
    BallNumbered(kCueBall).tr2D->SetPosition(ToKSVector2(table_plan::kBreakSpot));
    BallNumbered(kCueBall).tr2D->UpdateMe();
    std::vector<int> spots(Table().ballStartPositions.size());
    for (size_t i = 0; i < spots.size(); ++i) spots[i] = static_cast<int>((i * 7) % spots.size());
    Table().SetTriangleSet(Table().GetRandomTriangleSet(spots, /*isNineBall=*/false), /*isNineBall=*/false);
  }

  // As the shooter's phone describes the shot. The aim is a float direction, as the cue's would be.
  ShotData Describe(const RecordedShot& shot) const {
    const Config& config = GameManager::Config();
    FP force = config.baseForce, spin = config.baseSpin;
    for (const auto& cue : shot.strongestCue ? config.cues : decltype(config.cues){}) {
      for (const CueLevel& level : cue->upgradeLevels) {
        force = std::max(force, config.baseForce + level.force);
        spin = std::max(spin, config.baseSpin + level.spin);
      }
    }
    Ball& cueBall = BallNumbered(kCueBall);
    const Vector2 from = ToVector(cueBall.tr2D->position()).XY();
    const Vector2 aim = (shot.aimAt - from).Normalized();
    const FP power = shot.power * kFullPower;
    const FP spinPower = shot.spin == BallSpin::stun ? FP(shot.spinShare) : spin * shot.spinShare;

    ShotData data{.power = ToKSVector(ToVector(ToKSVector(Vector3(aim)) * power * force)),
                  .spin = shot.spin,
                  .spinPower = spinPower.AsFloat(),
                  .cueballData = CompactJson(cueBall.ToJson()),
                  .aimDirection = ToKSVector(Vector3(aim))};
    const std::optional<CastHit> hit =
        Physics::SphereCast(from, table_plan::kBallRadius, aim, Table().rayDistance, Table().rayMask);
    if (hit) {
      data.hitPoint = ToKSVector(hit->point);
      data.normal = ToKSVector(hit->normal);
      data.hitTag = hit->object->tag;
      if (hit->object->Get<Ball>()) data.ballName = hit->object->name;
    }
    return data;
  }

  bool IsAtRest() const {
    for (const Ref<Ball>& ball : Table().balls) {
      if (ball->object().IsActive() && !ball->ballData->isIdle) return false;
    }
    return true;
  }

  // Every ball's body and the state that the table adds to it, in raw values.
  void Print(const std::string& shot, const char* stage, int step) const {
    std::string line = fmt::format("{}, {} {}:", shot, stage, step);
    for (const Ref<Ball>& ball : Table().balls) {
      if (!ball->object().IsActive()) continue;
      const BallData& record = *ball->ballData;
      const Keelson::KSVector2 at = ball->tr2D->position(), velocity = ball->rb2D->velocity();
      line += fmt::format(" | {} {} {} {} {} {} {}", record.ballNumber, at.x.RawValue(), at.y.RawValue(),
                          velocity.x.RawValue(), velocity.y.RawValue(),
                          ball->rb2D->angularVelocity().RawValue(), ball->tr2D->rotation().RawValue());
      line += fmt::format(" {} {} {} {} {}", EnumName(ball->spin), ball->isOnSpin, ball->applyForwardAngular,
                          ball->angularVelocity.RawValue(), record.isIdle);
      line += fmt::format(" {} {} {}", record.isCollideWithBall, record.isCollideWithBound,
                          record.firstBallCollisionNumber);
      if (ball->mustCollide) line += fmt::format(" aims at {}", ball->mustCollide->ballData->ballNumber);
      if (ball->pocket) line += " in " + ball->pocket->name;
    }
    std::printf("%s\n", line.c_str());
  }

  std::unique_ptr<GameManager> game_;
  TableScene scene_;
};

// Takes the locale from the environment, for C and for C++, and answers whether it writes a decimal comma.
bool AdoptCommaLocale() {
  if (!std::setlocale(LC_ALL, "")) return false;
  std::locale::global(std::locale(""));
  return std::string_view(std::localeconv()->decimal_point) == ",";
}

}  // namespace
}  // namespace lumen

int main(int argc, char** argv) {
  if (argc > 1 && (std::string_view(argv[1]) != "--comma-locale" || !lumen::AdoptCommaLocale())) {
    std::fprintf(stderr,
                 "Usage: table_replay [--comma-locale], the latter in a locale with a decimal comma\n");
    return 2;
  }
  lumen::ReplayTable table;
  for (const lumen::RecordedShot& shot : lumen::Shots()) table.Play(shot);
}
