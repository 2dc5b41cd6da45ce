#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "scenes/table/table_scene.h"
#include "table/ball.h"

namespace lumen {
struct CueParameters;
}

namespace lumen::test {

struct Stroke {
  float degrees = 0;
  float power = 1;  // Of the slider's whole pull.
  BallSpin spin = BallSpin::center;
  float spinShare = 1;  // Of the cue's spin; for stun, of the whole.
};

// The real table with its tuning, without a match or any screen, for playing many shots quickly. It strikes
// and steps the balls as the controller does. Needs an empty scene, and leaves one.
class TableRig {
 public:
  TableRig();
  ~TableRig();

  PlayerController& controller() const { return *scene.controller; }
  // 0 is the cue ball.
  Ball& ball(int number) const;
  Vector2 PositionOf(int number) const;
  // In the world's own units.
  Vector2 VelocityOf(int number) const;
  bool IsPotted(int number) const { return static_cast<bool>(ball(number).pocket); }

  // Leaves only these balls on the table: pairs of a number and a place.
  void Lay(const std::vector<std::pair<int, Vector2>>& places);
  // A shuffled, jittered triangle, with the cue ball on the break spot.
  void Rack();
  void UseStrongestCue();
  // Its force and spin as they are now, charge and level included.
  void UseCue(const CueParameters& cue);

  // What the guide line shows, by the controller's own cast. The object ball is promised -normal.
  std::optional<CastHit> Guide(float degrees);
  void Strike(const Stroke& stroke);
  void Step();
  bool IsAtRest() const;
  // Strikes and steps until the balls rest, or a minute has passed. Gives the seconds that it took.
  float Play(const Stroke& stroke, const std::function<void()>& afterStep = {});

  // Plays random strokes, racking afresh now and then. Describes each one that ended with a ball off the
  // table, inside something or still rolling after 12 seconds.
  std::vector<std::string> PlayAtRandom(int shots, unsigned seed);

  TableScene scene;
  float longestShot = 0;  // In seconds.

 private:
  std::optional<std::string> FindMisplacedBall() const;

  std::unique_ptr<GameManager> game_;
  Keelson::FP force_;
  Keelson::FP spin_;
};

}  // namespace lumen::test
