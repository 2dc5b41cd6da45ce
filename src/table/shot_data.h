#pragma once

#include <string>
#include <string_view>

#include "fixedpoint/math/ks_vector.h"
#include "table/ball_data.h"

namespace lumen {

// Everything that decides a shot, beside the table that it is played on. Its numbers travel and are stored as
// floats, so a shot that both phones play must hold only values that came from floats.
struct ShotData {
  // Throws on anything unreadable. An unknown spin reads as none.
  static ShotData FromJson(std::string_view json);
  Json ToJson() const;

  Keelson::KSVector power{};  // The force on the cue ball.
  BallSpin spin = BallSpin::none;
  Keelson::FP spinPower{};
  std::string cueballData{};  // The cue ball's JSON at the moment of the shot.

  // The first contact, as the shooter's guide line showed it.
  Keelson::KSVector hitPoint{};
  Keelson::KSVector aimDirection{};
  Keelson::KSVector normal{};
  std::string hitTag{};
  std::string ballName{};
};

}  // namespace lumen
