// Whether the object ball leaves where the guide line said it would, measured as a player shoots: every cue
// of the catalogue, powers from a touch to full, cuts to 80° either way, from anywhere on the table. And
// whether a centre hit rolls on as a rolling ball does.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <numbers>
#include <random>

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "fixedpoint/components/ks_collider2d.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "fixedpoint/components/physics2d_world_manager.h"
#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/settings.h"
#include "fixedpoint/physics2d/world.h"
#include "scenes/table/table_plan.h"
#include "session/game_manager.h"
#include "support/scene_test.h"
#include "support/table_rig.h"
#include "table/player_controller.h"

namespace lumen::test {
namespace {

using namespace table_plan;
using testing::AllOf;
using testing::Ge;
using testing::Le;

constexpr float kPowers[] = {0.2f, 0.4f, 0.6f, 0.8f, 1};
constexpr float kCuts[] = {0, 15, 30, 45, 60, 70, 80};
// For each power, cue and cut, half with each sign.
constexpr int kSamplesPerCell = 20;
// Where a ball may lie for these shots: clear of the cushions.
constexpr Rect kOpenBed = kBed.Grown(-1);
constexpr float kObjectBallReach = 3;

// In degrees, from 0 to 180. Unlike the arc cosine of floats, it is exact near 0 as well.
float Between(Vector2 from, Vector2 to) {
  const double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
  const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
  return static_cast<float>(std::atan2(std::abs(cross), dot) * 180 / std::numbers::pi);
}

// The catalogue's cues at each of their levels, fully charged, grouped by what they give a shot's force.
struct CueGroup {
  std::shared_ptr<CueParameters> cue;  // The first of them.
  std::vector<std::string> names;

  std::string Label() const {
    const std::string first = names.front();
    return names.size() == 1 ? first : fmt::format("{} and {} more", first, names.size() - 1);
  }
};

std::vector<CueGroup> CuesByForce() {
  std::map<std::int64_t, CueGroup> groups;
  for (const auto& listed : GameManager::Config().cues) {
    for (int level = 0; level < std::ssize(listed->upgradeLevels); ++level) {
      const std::shared_ptr<CueParameters> cue = listed->Copy();
      cue->currentUpgradeLevel = level;
      cue->currentCharge = cue->maxCharge;
      CueGroup& group = groups[cue->Force().RawValue()];
      if (!group.cue) group.cue = cue;
      group.names.push_back(fmt::format("{} {}", cue->name, level + 1));
    }
  }
  std::vector<CueGroup> ordered;
  for (auto& [force, group] : groups) ordered.push_back(std::move(group));
  return ordered;
}

// The worst and the mean of one cell of the table.
struct Errors {
  float worst = 0;
  double sum = 0;
  int count = 0;

  void Add(float error) {
    worst = std::max(worst, std::abs(error));
    sum += error;
    ++count;
  }
  float Mean() const { return count ? static_cast<float>(sum / count) : 0; }
};

// One blow between two equal balls gives the second at most the first's speed along their centres: an object
// ball that leaves faster was struck twice. One struck once takes at least this share of it, after the cloth
// has braked both for the rest of the step.
constexpr float kOneBlow = 1.05f;
constexpr float kLeastShare = 0.5f;

// How far the guide line's object ball leaves from its promise, and with what share of the blow, in the first
// physics step in which it moves; nothing if it never does.
struct Leaving {
  float degrees;
  float share;    // Of the cue ball's speed along the line of centres, from the step before.
  bool metFirst;  // The cue ball's first contact was with it, before any cushion.
};

class GuideTruth : public SceneTest {
 protected:
  // Lays a cue ball and an object ball so that a stroke along `aim` from `distance` away cuts the object ball
  // by `cut` degrees (counter-clockwise positive) at the ghost ball. Answers nothing where that does not fit
  // on the open bed.
  std::optional<Vector2> Lay(Vector2 ghost, float aim, float cut, float distance) {
    const Vector2 cueBall = ghost - DirectionAt(aim) * distance;
    const Vector2 objectBall = ghost + DirectionAt(aim + cut) * (2 * kBallRadius);
    // The first physics step must not take the object ball to a cushion.
    const Vector2 reach = objectBall + DirectionAt(aim + cut) * kObjectBallReach;
    if (!kOpenBed.Contains(cueBall) || !kOpenBed.Contains(ghost) || !kOpenBed.Contains(reach))
      return std::nullopt;
    table.Lay({{0, cueBall}, {1, objectBall}});
    return objectBall;
  }

  // How many degrees wider the object ball's cut is than the guide line promised, in the first physics step
  // in which it moves. Answers nothing when the line does not show that ball.
  std::optional<float> WiderCut(float aim, float power) {
    const std::optional<CastHit> hit = table.Guide(aim);
    if (!hit || hit->object != &table.ball(1).object()) return std::nullopt;
    const Vector2 promised = -hit->normal.XY();
    table.Strike({aim, power});
    for (int step = 0; step < 400 && table.VelocityOf(1) == Vector2{}; ++step) table.Step();
    const Vector2 left = table.VelocityOf(1);
    if (left == Vector2{}) return std::nullopt;
    return Between(DirectionAt(aim), left) - Between(DirectionAt(aim), promised);
  }

  // The same, against the geometry of the laid balls rather than the line: how far the line itself is off.
  float LinesOwnError(float aim, float cut) {
    const std::optional<CastHit> hit = table.Guide(aim);
    return hit ? Between(DirectionAt(aim), -hit->normal.XY()) - std::abs(cut) : 180;
  }

  // Whether a lone ball sent from `place` straight at `target` at this power drops into the pocket: then the
  // pocket's geometry allows a shot that sends the object ball so.
  bool DropsStraight(Vector2 place, Vector2 target, std::size_t pocket, float power) {
    table.Lay({{0, place}});
    table.Play({AngleOf(target - place), power});
    return table.ball(0).ballData->pocketName == fmt::format("Pokect {}", pocket);
  }

  // Lays the object ball at `place` and the cue ball `distance` from the ghost ball, for a cut of `cut`
  // degrees (counter-clockwise positive) towards `target`, and plays it along the guide line's aim. Answers
  // whether the object ball dropped there, or nothing when the pocket or the table does not allow the shot.
  std::optional<bool> PlayCut(Vector2 place, Vector2 target, std::size_t pocket, float cut, float distance,
                              float power) {
    const Vector2 intoPocket = (target - place).Normalized();
    const Vector2 ghost = place - intoPocket * (2 * kBallRadius);
    const float aim = AngleOf(intoPocket) - cut;
    const Vector2 cueBall = ghost - DirectionAt(aim) * distance;
    if (!kOpenBed.Contains(cueBall) || !kBed.Grown(-kBallRadius).Contains(place)) return std::nullopt;
    if (!DropsStraight(place, target, pocket, power * std::cos(cut * kDegreesToRadians))) return std::nullopt;
    table.Lay({{0, cueBall}, {1, place}});
    const std::optional<CastHit> hit = table.Guide(aim);
    if (!hit || hit->object != &table.ball(1).object()) return std::nullopt;
    table.Play({aim, power});
    return table.ball(1).ballData->pocketName == fmt::format("Pokect {}", pocket);
  }

  // Where the centre of a ball at rest against the top rail lies. The cushions' colliders stand out from
  // their faces by the world's skin, and a ball at rest against one sinks into it by the slop that the solver
  // leaves.
  static float RestingAgainstTheRail() {
    using Keelson::Physics2D::Settings;
    return kBed.Max().y - Settings::PolygonRadius.AsFloat() + Settings::LinearSlop.AsFloat() - kBallRadius;
  }

  // Plays the stroke and measures how the ball that the line shows for `aim` leaves, against the line's
  // promise, in the first physics step in which it moves; nothing if the line does not show ball 1 or the
  // ball never moves.
  std::optional<Leaving> LeavesTheLine(float aim, const Stroke& stroke, float cut) {
    const std::optional<CastHit> hit = table.Guide(aim);
    if (!hit || hit->object != &table.ball(1).object()) return std::nullopt;
    const Vector2 promised = -hit->normal.XY();
    table.Strike(stroke);
    // The shot's world is built at the strike.
    Keelson::Physics2D::ContactManager& contacts =
        Keelson::Physics2DWorldManager::instance->world->ContactManager;
    const Keelson::Physics2D::Body* cueBall = table.ball(0).coll->body;
    const Keelson::Physics2D::Body* firstMet = nullptr;
    contacts.BeginContact.Add(this, [&](Keelson::Physics2D::Contact* contact) {
      const Keelson::Physics2D::Body *a = contact->FixtureA->Body, *b = contact->FixtureB->Body;
      if (!firstMet && !contact->HasSensor() && (a == cueBall || b == cueBall))
        firstMet = a == cueBall ? b : a;
      return true;
    });
    Vector2 before;
    for (int step = 0; step < 400 && table.VelocityOf(1) == Vector2{}; ++step) {
      before = table.VelocityOf(0);
      table.Step();
    }
    contacts.BeginContact.Remove(this);
    const Vector2 left = table.VelocityOf(1);
    if (left == Vector2{}) return std::nullopt;
    return Leaving{Between(promised, left),
                   left.Length() / (before.Length() * std::cos(cut * kDegreesToRadians)),
                   firstMet == table.ball(1).coll->body};
  }

  TableRig table;
};

// A kind of shot: where the object ball lies, seen from the point that it is sent at, and how it is cut, at
// random within these bounds. Its mirror image is the same shot mirrored across the table's middle, x to -x.
struct PotShot {
  const char* name;
  std::size_t pocket;
  std::size_t mirroredPocket;
  Vector2 target;                // The pocket's middle, or a point of its mouth.
  float nearest, farthest;       // From the target.
  float bearing, bearingSpread;  // Of the object ball from the target, in degrees.
  float leastCut, mostCut;
  float leastDistance, mostDistance;  // From the cue ball to the ghost ball.
  bool eitherWay;                     // Or only clockwise, which keeps the cue ball off the rail.
};

// Sent along the rail, a hair's breadth off the cushion.
constexpr Vector2 kAlongTheRail{kPockets[2].centre.x, kBed.Max().y - 0.55f};

constexpr PotShot kPotShots[] = {
    {"firm cuts into a side pocket", 1, 1, kPockets[1].centre, 8, 14, -90, 20, 45, 60, 3, 8, true},
    {"firm cuts into a corner pocket", 2, 0, kPockets[2].centre, 10, 18, -150, 10, 30, 60, 3, 10, true},
    {"shallow cuts along a rail into a corner pocket", 2, 0, kAlongTheRail, 14, 22, -178.5f, 1, 5, 20, 10, 20,
     false},
};

// Prints the table of worst errors in degrees, rows power × cue and columns cut, and then the mean signed
// errors. A positive error is a cut wider than promised.
TEST_F(GuideTruth, TheObjectBallLeavesAlongTheGuideLine) {
  std::mt19937 random(17);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  const std::vector<CueGroup> cues = CuesByForce();

  std::vector<std::vector<Errors>> cells;
  std::vector<std::string> rows;
  Errors all;
  float worstLine = 0;
  int wider = 0;
  for (const float power : kPowers) {
    for (const CueGroup& group : cues) {
      table.UseCue(*group.cue);
      rows.push_back(
          fmt::format("{:.1f}, force {} ({})", power, group.cue->Force().AsFloat(), group.Label()));
      std::vector<Errors>& row = cells.emplace_back();
      for (const float cut : kCuts) {
        Errors& cell = row.emplace_back();
        for (int sample = 0; sample < kSamplesPerCell;) {
          const float signedCut = sample % 2 == 0 ? cut : -cut;
          const float aim = uniform(0, 360);
          const Vector2 ghost{uniform(kOpenBed.x, kOpenBed.Max().x), uniform(kOpenBed.y, kOpenBed.Max().y)};
          if (!Lay(ghost, aim, signedCut, uniform(1, 15))) continue;
          worstLine = std::max(worstLine, std::abs(LinesOwnError(aim, signedCut)));
          const std::optional<float> error = WiderCut(aim, power);
          ASSERT_TRUE(error) << "power " << power << ", cut " << signedCut << " at " << ghost.x << ", "
                             << ghost.y;
          cell.Add(*error);
          all.Add(*error);
          wider += *error > 0.001f;
          ++sample;
        }
      }
    }
  }

  std::string report = "\nWorst error in degrees (mean signed error in brackets; + is a wider cut)\n";
  report += fmt::format("{:<48}", "power, cue");
  for (const float cut : kCuts) report += fmt::format("{:>14}", fmt::format("{}°", cut));
  report += "\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    report += fmt::format("{:<48}", rows[r].substr(0, 47));
    for (const Errors& cell : cells[r])
      report += fmt::format("{:>14}", fmt::format("{:.2f} ({:+.2f})", cell.worst, cell.Mean()));
    report += "\n";
  }
  report += fmt::format(
      "All {} samples: worst {:.3f}°, mean signed {:+.4f}°, {} wider than promised by more "
      "than 0.001°; the line's own geometry is off by at most {:.4f}°\n",
      all.count, all.worst, all.Mean(), wider, worstLine);
  std::cout << report;
  RecordProperty("worstDegrees", std::to_string(all.worst));
  RecordProperty("meanSignedDegrees", std::to_string(all.Mean()));

  EXPECT_LE(worstLine, 0.05f);
  EXPECT_LE(all.worst, 0.5f);
  EXPECT_THAT(all.Mean(), AllOf(Ge(-0.1f), Le(0.1f)));
}

// Balls near the object ball or the cue ball, as after a break: the gap between neighbours, how many there
// are (a second lies beyond the first, 60° round from the line of the first two), and whether they lie by the
// cue ball rather than the object ball.
struct CloseBalls {
  const char* name;
  float gap;
  int count;
  bool byTheCueBall;
};

constexpr CloseBalls kCloseBalls[] = {
    {"a third ball 0.02 from the object ball", 0.02f, 1, false},
    {"a third ball 0.05 away", 0.05f, 1, false},
    {"a third ball 0.10 away", 0.10f, 1, false},
    {"a third ball 0.30 away", 0.30f, 1, false},
    {"a cluster of three, 0.02", 0.02f, 2, false},
    {"a cluster of three, 0.05", 0.05f, 2, false},
    {"the cue ball 0.02 from another ball", 0.02f, 1, true},
    {"the cue ball 0.05 from another ball", 0.05f, 1, true},
};

// The distance from a point to the segment between two others.
float FromSegment(Vector2 point, Vector2 start, Vector2 end) {
  const Vector2 along = end - start;
  const float share = std::clamp(Dot(point - start, along) / Dot(along, along), 0.0f, 1.0f);
  return Distance(point, start + along * share);
}

// Each case measured as the open table is, with its balls laid behind or beside the object ball (90° to 270°
// from its promised way) or behind the cue ball, never in the cue ball's way to the ghost ball nor in the
// object ball's way from it. Prints a row for each case.
TEST_F(GuideTruth, TheObjectBallLeavesAlongTheGuideLineAmongCloseBalls) {
  constexpr int kSamples = 6;
  constexpr float kClear = 2 * kBallRadius + 0.01f;
  // The cue ball runs into the ghost ball within a world step or two.
  constexpr float kNearestCueBall = 0.05f, kFarthestCueBall = 0.3f;
  std::mt19937 random(29);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  const std::vector<CueGroup> cues = CuesByForce();

  std::string report =
      fmt::format("\n{:<42}{:>10}{:>14}{:>8}{:>10}\n", "case", "worst", "mean signed", "lost", "samples");
  for (const CloseBalls& kind : kCloseBalls) {
    SCOPED_TRACE(kind.name);
    Errors errors;
    int lost = 0;
    for (const CueGroup& group : cues) {
      table.UseCue(*group.cue);
      for (const float power : kPowers) {
        for (const float cut : kCuts) {
          for (int sample = 0, tries = 0; sample < kSamples; ++tries) {
            ASSERT_LT(tries, 10000) << "the table allows too few such shots at a cut of " << cut;
            const float signedCut = sample % 2 == 0 ? cut : -cut;
            const float aim = uniform(0, 360);
            const Vector2 ghost{uniform(kOpenBed.x, kOpenBed.Max().x), uniform(kOpenBed.y, kOpenBed.Max().y)};
            const float distance =
                kind.byTheCueBall ? uniform(kNearestCueBall, kFarthestCueBall) : uniform(1, 15);
            const std::optional<Vector2> objectBall = Lay(ghost, aim, signedCut, distance);
            if (!objectBall) continue;
            const Vector2 cueBall = ghost - DirectionAt(aim) * distance;
            const Vector2 away = DirectionAt(aim + signedCut);
            const Vector2 centre = kind.byTheCueBall ? cueBall : *objectBall;
            const float bearing =
                kind.byTheCueBall ? aim + uniform(90, 270) : aim + signedCut + uniform(90, 270);
            const float turn = uniform(0, 1) < 0.5f ? 60 : -60;
            std::vector<std::pair<int, Vector2>> places{{0, cueBall}, {1, *objectBall}};
            bool fits = true;
            for (int n = 0; n < kind.count; ++n) {
              const Vector2 from = n == 0 ? centre : places.back().second;
              const Vector2 place = from + DirectionAt(bearing + turn * n) * (2 * kBallRadius + kind.gap);
              fits = fits && kOpenBed.Contains(place) &&
                     FromSegment(place, *objectBall, *objectBall + away * kObjectBallReach) >= kClear &&
                     (kind.byTheCueBall ? Distance(place, *objectBall) >= kClear
                                        : FromSegment(place, cueBall, ghost) >= kClear);
              places.emplace_back(2 + n, place);
            }
            if (!fits) continue;
            table.Lay(places);
            const std::optional<CastHit> hit = table.Guide(aim);
            if (!hit || hit->object != &table.ball(1).object()) continue;
            ++sample;
            const std::optional<float> error = WiderCut(aim, power);
            if (!error) {
              ++lost;
              ADD_FAILURE() << fmt::format("lost: {}, power {}, aim {}, cut {}, cue ball {}, {}",
                                           group.Label(), power, aim, signedCut, cueBall.x, cueBall.y);
              continue;
            }
            errors.Add(*error);
          }
        }
      }
    }
    report += fmt::format("{:<42}{:>9.3f}°{:>13.4f}°{:>8}{:>10}\n", kind.name, errors.worst, errors.Mean(),
                          lost, errors.count + lost);
    EXPECT_LE(errors.worst, 0.5f);
    EXPECT_THAT(errors.Mean(), AllOf(Ge(-0.1f), Le(0.1f)));
    EXPECT_EQ(lost, 0);
  }
  std::cout << report;
}

// Two layouts in which the cue ball, at the ghost ball, lay a hair from a third ball and met both within one
// step: the aimed ball must still take its share of the blow, along the line.
TEST_F(GuideTruth, ABallThatTheLineShowsHitLeavesAlongItBesideAThird) {
  struct Layout {
    Vector2 cueBall, objectBall, third;
    bool strongest;
    float aim, power;
  };
  const Layout layouts[] = {
      {{10.6524334f, 3.7226417f},
       {-2.9383910f, 4.2332873f},
       {-3.7172799f, 3.4565427f},
       false,
       182.000671f,
       0.5f},
      {{9.3822260f, 6.2206120f},
       {-3.6861036f, -0.9880744f},
       {-2.7076118f, -0.7000573f},
       true,
       205.098373f,
       1},
  };
  const std::vector<CueGroup> cues = CuesByForce();
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.aim);
    table.UseCue(*(layout.strongest ? cues.back() : cues.front()).cue);
    table.Lay({{0, layout.cueBall}, {1, layout.objectBall}, {2, layout.third}});
    const std::optional<CastHit> hit = table.Guide(layout.aim);
    ASSERT_TRUE(hit && hit->object == &table.ball(1).object());
    const std::optional<float> error = WiderCut(layout.aim, layout.power);
    ASSERT_TRUE(error);
    EXPECT_LE(std::abs(*error), 0.5f);
  }
}

// The thinnest cuts, and passes a hair too wide to touch: the shot plays a contact with the object ball, and
// moves it, exactly when the line shows it hit, on the open table and with a third ball close by.
TEST_F(GuideTruth, TheLineShowsAGrazeExactlyWhenTheShotPlaysOne) {
  struct Pass {
    float cut;
    float wide;  // How much further than touching the object ball lies from the cue ball's way.
  };
  constexpr Pass kPasses[] = {{85, 0},    {86, 0},     {87, 0}, {88, 0},        {89, 0},       {89.5f, 0},
                              {89.9f, 0}, {89.99f, 0}, {90, 0}, {90, 0.00001f}, {90, 0.0001f}, {90, 0.001f}};
  constexpr int kSamples = 24;
  std::mt19937 random(31);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  const std::vector<CueGroup> cues = CuesByForce();

  std::string report =
      fmt::format("\n{:<22}{:>8}{:>10}{:>10}{:>10}\n", "cut", "shown", "touched", "moved", "of");
  for (const Pass& pass : kPasses) {
    int shown = 0, touched = 0, moved = 0, disagreements = 0;
    for (int sample = 0; sample < kSamples;) {
      table.UseCue(*(sample % 4 < 2 ? cues.front() : cues.back()).cue);
      const float sign = sample % 2 == 0 ? 1 : -1;
      const float aim = uniform(0, 360);
      const Vector2 ghost{uniform(kOpenBed.x, kOpenBed.Max().x), uniform(kOpenBed.y, kOpenBed.Max().y)};
      const float distance = uniform(1, 15);
      std::optional<Vector2> objectBall = Lay(ghost, aim, sign * pass.cut, distance);
      if (!objectBall) continue;
      const Vector2 cueBall = ghost - DirectionAt(aim) * distance;
      *objectBall += DirectionAt(aim + sign * 90) * pass.wide;
      std::vector<std::pair<int, Vector2>> places{{0, cueBall}, {1, *objectBall}};
      // Every other shot, a third ball lies 0.02 from the object ball, 60° from its way on the far side from
      // the cue ball.
      if (sample % 8 >= 4) {
        const float way = aim + sign * pass.cut;
        const float side = Dot(DirectionAt(way + 60), DirectionAt(aim)) > 0 ? 60 : -60;
        places.emplace_back(2, *objectBall + DirectionAt(way + side) * (2 * kBallRadius + 0.02f));
        if (!kOpenBed.Contains(places.back().second)) continue;
      }
      table.Lay(places);
      ++sample;
      // Raw, since a graze moves it by less than a float can tell apart out on the table.
      const auto place = [&] { return table.ball(1).tr2D->position(); };
      const Keelson::KSVector2 laid = place();
      const std::optional<CastHit> hit = table.Guide(aim);
      const bool showsHit = hit && hit->object == &table.ball(1).object();
      table.Strike({aim, sample % 3 == 0 ? 0.2f : 1});
      // Until the cue ball has gone past, and before it can come back from a cushion. A contact that the
      // world's steps carried it past is made up for at the end of the step, and moves the ball in the next.
      const auto hasPassed = [&] { return Dot(table.PositionOf(0) - ghost, DirectionAt(aim)) > 2; };
      for (int step = 0; step < 200 && !hasPassed() && !table.ball(0).ballData->isCollideWithBound; ++step)
        table.Step();
      for (int step = 0; step < 2 && table.ball(0).ballData->firstBallCollisionNumber == 1 && place() == laid;
           ++step)
        table.Step();
      const bool hasTouched = table.ball(0).ballData->firstBallCollisionNumber == 1;
      const bool hasMoved = place() != laid;
      shown += showsHit;
      touched += hasTouched;
      moved += hasMoved;
      disagreements += hasTouched != showsHit || hasMoved != showsHit;
    }
    report += fmt::format("{:<22}{:>8}{:>10}{:>10}{:>10}\n", fmt::format("{}° + {}", pass.cut, pass.wide),
                          shown, touched, moved, kSamples);
    EXPECT_EQ(disagreements, 0) << pass.cut << " + " << pass.wide;
  }
  std::cout << report;
}

// A ball sent into a second that touches it, or lies a little short of touching it: the second leaves along
// the line of their centres at the contact, whatever the angle at which the first comes in, up to 60°. The
// small gaps lie within the reach at which a struck ball presses its neighbours at full power.
TEST_F(GuideTruth, TheSecondBallOfACombinationLeavesAlongTheLineOfCentres) {
  constexpr float kAngles[] = {0, 15, 30, 45, 60};
  constexpr float kGaps[] = {0, 0.005f, 0.01f, 0.02f, 0.05f};
  constexpr int kSamples = 12;
  std::mt19937 random(37);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  const std::vector<CueGroup> cues = CuesByForce();

  std::string report = fmt::format("\n{:<8}", "α");
  for (const float gap : kGaps) report += fmt::format("{:>24}", fmt::format("gap {}: worst (mean)", gap));
  report += "\n";
  std::map<float, std::vector<Errors>> rows;
  for (const float angle : kAngles) {
    for (const float gap : kGaps) {
      Errors& errors = rows[angle].emplace_back();
      for (int sample = 0, tries = 0; sample < kSamples; ++tries) {
        ASSERT_LT(tries, 10000);
        table.UseCue(*(sample % 4 < 2 ? cues.front() : cues.back()).cue);
        const float centres = uniform(0, 360);
        const float way = centres + (sample % 2 == 0 ? angle : -angle);
        const float aim = way + uniform(-30, 30);
        const Vector2 first{uniform(kOpenBed.x, kOpenBed.Max().x), uniform(kOpenBed.y, kOpenBed.Max().y)};
        const Vector2 second = first + DirectionAt(centres) * (2 * kBallRadius + gap);
        const Vector2 ghost = first - DirectionAt(way) * (2 * kBallRadius);
        const Vector2 cueBall = ghost - DirectionAt(aim) * uniform(1, 15);
        if (!kOpenBed.Contains(cueBall) ||
            !kOpenBed.Contains(second + DirectionAt(centres) * kObjectBallReach) ||
            FromSegment(second, cueBall, ghost) < 2 * kBallRadius + 0.01f)
          continue;
        table.Lay({{0, cueBall}, {1, first}, {2, second}});
        const std::optional<CastHit> hit = table.Guide(aim);
        if (!hit || hit->object != &table.ball(1).object()) continue;
        ++sample;
        table.Strike({aim, sample % 3 == 0 ? 0.2f : 1});
        for (int step = 0; step < 400 && table.VelocityOf(2) == Vector2{}; ++step) table.Step();
        ASSERT_NE(table.VelocityOf(2), Vector2{}) << angle << ", gap " << gap;
        // Where the first, on its way, comes to touch the second.
        const Vector2 offset = second - first;
        const float along = Dot(offset, DirectionAt(way));
        const float meets =
            along - std::sqrt(along * along - Dot(offset, offset) + 4 * kBallRadius * kBallRadius);
        const Vector2 centresAtContact = second - (first + DirectionAt(way) * meets);
        errors.Add(SignedAngle(centresAtContact, table.VelocityOf(2)) * (sample % 2 == 0 ? 1 : -1));
      }
    }
  }
  for (const auto& [angle, row] : rows) {
    report += fmt::format("{:<8}", angle);
    for (const Errors& errors : row) {
      report += fmt::format("{:>24}", fmt::format("{:.3f}° ({:+.3f}°)", errors.worst, errors.Mean()));
      EXPECT_LE(errors.worst, 0.5f) << "α " << angle;
    }
    report += "\n";
  }
  std::cout << report;
}

// A ball against a rail, or a hair from it, cut along the rail by a cue ball that comes to the rail there
// too: it runs along the rail, for every cue, every spin, however steep the cue ball's way. The cue ball
// meets the ball before the cushion, however near the two contacts fall, so that side spin bends only its
// own way off the cushion. Running side spin can send it off the cushion faster along the rail than the
// object ball goes, to strike it again within the step; the line does not promise that second blow, whose
// shots are counted apart.
TEST_F(GuideTruth, ABallAgainstARailCutAlongItRunsAlongIt) {
  constexpr float kGaps[] = {0, 0.002f, 0.005f, 0.01f};
  constexpr float kApproaches[] = {5, 15, 30, 45, 60, 75, 80, 85, 88};
  constexpr BallSpin kSpins[] = {BallSpin::center, BallSpin::follow, BallSpin::draw, BallSpin::left,
                                 BallSpin::right};
  const std::vector<CueGroup> cues = CuesByForce();
  std::map<BallSpin, Errors> bySpin, struckTwice;
  float leastShare = 1;
  std::string report =
      "\nDegrees off the rail (worst of every cue, powers 0.2, 0.6 and 1, every spin and both ways), and\n"
      "promised hits lost: the object ball never moves, or the cue ball meets the cushion first\n";
  report += fmt::format("{:<12}", "approach");
  for (const float gap : kGaps) report += fmt::format("{:>20}", fmt::format("gap {}", gap));
  report += "\n";
  for (const float approach : kApproaches) {
    report += fmt::format("{:<12}", fmt::format("{}°", approach));
    for (const float gap : kGaps) {
      Errors cell;
      int lost = 0;
      for (const CueGroup& group : cues) {
        table.UseCue(*group.cue);
        for (const float power : {0.2f, 0.6f, 1.0f}) {
          for (const BallSpin spin : kSpins) {
            // Along the top rail to the right, and along the bottom rail to the left.
            for (const float side : {1.0f, -1.0f}) {
              SCOPED_TRACE(fmt::format("{}, power {}, {}, {}°, gap {}, side {}", group.Label(), power,
                                       EnumName(spin), approach, gap, side));
              const Vector2 along{side, 0};
              const Vector2 objectBall{-side * 6, side * (RestingAgainstTheRail() - gap)};
              const Vector2 ghost = objectBall - along * (2 * kBallRadius);
              const float aim = AngleOf(along) + approach;
              table.Lay({{0, ghost - DirectionAt(aim) * 4}, {1, objectBall}});
              const std::optional<Leaving> left = LeavesTheLine(aim, {aim, power, spin}, approach);
              if (!left || !left->metFirst) {
                ++lost;
                continue;
              }
              if (left->share > kOneBlow) {
                struckTwice[spin].Add(left->degrees);
                continue;
              }
              cell.Add(left->degrees);
              bySpin[spin].Add(left->degrees);
              leastShare = std::min(leastShare, left->share);
            }
          }
        }
      }
      report += fmt::format("{:>20}", lost ? fmt::format("{:.3f}°, {} lost", cell.worst, lost)
                                           : fmt::format("{:.3f}°", cell.worst));
      EXPECT_LE(cell.worst, 0.5f) << approach << "°, gap " << gap;
      EXPECT_EQ(lost, 0) << approach << "°, gap " << gap;
    }
    report += "\n";
  }
  report += fmt::format("{:<12}{:>14}{:>22}\n", "spin", "worst", "struck twice: worst");
  for (const BallSpin spin : kSpins) {
    report += fmt::format("{:<12}{:>13.3f}°{:>14}{:>7.3f}°\n", EnumName(spin), bySpin[spin].worst,
                          struckTwice[spin].count, struckTwice[spin].worst);
  }
  report += fmt::format("Least share of the blow, struck once: {:.2f}\n", leastShare);
  std::cout << report;
  EXPECT_GE(leastShare, kLeastShare);
}

// The ghost ball a hair before the cushion's face, or a hair past it, with the object ball sent away from the
// rail: the line shows the ball exactly when the ghost ball lies before the face, and then the ball leaves
// along it with its share of the blow, whatever the spin; past the face it shows the cushion.
TEST_F(GuideTruth, TheLineShowsTheBallOrTheCushionThatTheCueBallMeetsFirst) {
  // How far the cue ball's surface at the ghost ball lies before the cushion's face; less than zero past it.
  constexpr float kBeforeTheFace[] = {0.012f,  0.008f,   0.005f,  0.003f,  0.001f,
                                      0.0002f, -0.0002f, -0.001f, -0.003f, -0.008f};
  constexpr float kCuts[] = {40, 60, 80};
  constexpr float kAway = 10;  // The object ball's way, in degrees off the rail.
  constexpr BallSpin kSpins[] = {BallSpin::center, BallSpin::left, BallSpin::right};
  const std::vector<CueGroup> cues = CuesByForce();
  // Lost: a ball that the line shows and that the cue ball does not meet first, or that never moves.
  std::string report = fmt::format("\n{:<16}{:>8}{:>8}{:>15}{:>10}{:>8}\n", "before the face", "shown",
                                   "lost", "struck twice", "worst", "of");
  for (const float before : kBeforeTheFace) {
    int shown = 0, lost = 0, twice = 0, shots = 0;
    Errors errors;
    for (const CueGroup* group : {&cues.front(), &cues.back()}) {
      table.UseCue(*group->cue);
      for (const float power : {0.2f, 1.0f}) {
        for (const float cut : kCuts) {
          for (const BallSpin spin : kSpins) {
            for (const float side : {1.0f, -1.0f}) {
              SCOPED_TRACE(fmt::format("{}, power {}, {}, cut {}°, {} before the face, side {}",
                                       group->Label(), power, EnumName(spin), cut, before, side));
              // Along the top rail to the right, and along the bottom rail to the left.
              const float way = side > 0 ? -kAway : 180 - kAway;
              const Vector2 ghost{-side * 6, side * (kBed.Max().y - kBallRadius - before)};
              const Vector2 objectBall = ghost + DirectionAt(way) * (2 * kBallRadius);
              const float aim = way + cut;
              table.Lay({{0, ghost - DirectionAt(aim) * 3}, {1, objectBall}});
              const bool showsBall = table.Guide(aim) && table.Guide(aim)->object == &table.ball(1).object();
              ++shots;
              shown += showsBall;
              EXPECT_EQ(showsBall, before > 0);
              if (!showsBall) continue;
              const std::optional<Leaving> left = LeavesTheLine(aim, {aim, power, spin}, cut);
              if (!left || !left->metFirst) {
                ++lost;
                continue;
              }
              if (left->share > kOneBlow) {
                ++twice;
                continue;
              }
              errors.Add(left->degrees);
              EXPECT_LE(left->degrees, 0.5f);
              EXPECT_GE(left->share, kLeastShare);
            }
          }
        }
      }
    }
    report += fmt::format("{:<16}{:>8}{:>8}{:>15}{:>9.3f}°{:>8}\n", before, shown, lost, twice, errors.worst,
                          shots);
    EXPECT_EQ(lost, 0) << before << " before the face";
  }
  std::cout << report;
}

// Cuts aimed by the line pot wherever the pocket allows the shot, and no less often than their mirror images:
// a cut that the line gets wrong on one side only would pot on that side less.
TEST_F(GuideTruth, CutsAimedByTheLinePotAsOftenAsTheirMirrorImages) {
  constexpr int kShots = 20;
  constexpr int kLeastPots = 19;
  std::mt19937 random(17);
  const auto uniform = [&](float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
  };
  const std::vector<CueGroup> cues = CuesByForce();
  const CueParameters& strongest = *cues.back().cue;
  const CueParameters& starter = *cues.front().cue;

  for (const PotShot& kind : kPotShots) {
    for (const float sign : {1.0f, -1.0f}) {
      if (!kind.eitherWay && sign > 0) continue;
      int pots = 0, mirroredPots = 0;
      for (int shot = 0, tries = 0; shot < kShots; ++tries) {
        ASSERT_LT(tries, 1000) << kind.name << ": the table allows too few such shots";
        table.UseCue(shot % 2 == 0 ? strongest : starter);
        const Vector2 place = kind.target + DirectionAt(kind.bearing + uniform(-1, 1) * kind.bearingSpread) *
                                                uniform(kind.nearest, kind.farthest);
        const float cut = sign * uniform(kind.leastCut, kind.mostCut);
        const float distance = uniform(kind.leastDistance, kind.mostDistance);
        const float power = uniform(0.6f, 1);
        const std::optional<bool> potted = PlayCut(place, kind.target, kind.pocket, cut, distance, power);
        if (!potted) continue;
        const std::optional<bool> mirrored = PlayCut({-place.x, place.y}, {-kind.target.x, kind.target.y},
                                                     kind.mirroredPocket, -cut, distance, power);
        if (!mirrored) continue;
        pots += *potted;
        mirroredPots += *mirrored;
        ++shot;
      }
      std::cout << fmt::format("{}, cut {}: {} in {} pot, their mirror images {}\n", kind.name,
                               sign > 0 ? "counter-clockwise" : "clockwise", pots, kShots, mirroredPots);
      EXPECT_GE(pots, kLeastPots) << kind.name << ", sign " << sign;
      EXPECT_GE(mirroredPots, kLeastPots) << kind.name << ", sign " << sign;
    }
  }
}

// A centre hit stops the cue ball dead only while it still slides. Once it rolls, it keeps the turn of its
// roll after a full hit and rolls on behind the object ball, further the longer it has run. The object ball
// runs into a corner pocket, which keeps it from coming back.
TEST_F(GuideTruth, ACentreHitRollsOnOnceTheCueBallRolls) {
  constexpr float kDistances[] = {2, 6, 12};
  const Vector2 along = DirectionAt(20);
  const Vector2 objectBall = kPockets[2].centre - along * 16;
  std::string report = "\nHow far a centre hit carries on past the contact, in units\n";
  report += fmt::format("{:<8}", "power");
  for (const float distance : kDistances) report += fmt::format("{:>12}", fmt::format("from {}", distance));
  report += "\n";
  std::map<float, std::vector<float>> carries;
  for (const float power : {0.5f, 1.0f}) {
    report += fmt::format("{:<8}", power);
    for (const float distance : kDistances) {
      table.Lay({{0, objectBall - along * (distance + 2 * kBallRadius)}, {1, objectBall}});
      table.Play({20, power});
      EXPECT_TRUE(table.IsPotted(1)) << power << " from " << distance;
      const float carry = Dot(table.PositionOf(0) - (objectBall - along), along);
      carries[power].push_back(carry);
      report += fmt::format("{:>12.3f}", carry);
    }
    report += "\n";
  }
  std::cout << report;
  for (auto& [power, row] : carries) {
    SCOPED_TRACE(power);
    EXPECT_LT(row[0], 0.5f);
    EXPECT_GT(row[1], row[0]);
    EXPECT_THAT(row[2], AllOf(Ge(2), Le(10)));
    EXPECT_GT(row[2], row[1]);
  }
}

}  // namespace
}  // namespace lumen::test
