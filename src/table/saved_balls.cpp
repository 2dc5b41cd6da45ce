// Storing the resting table, and laying it out again for a player who rejoins.

#include <algorithm>

#include "platform/core/json.h"
#include "servicelib/mono_extentions.h"
#include "table/table_context.h"

namespace lumen {
namespace {

// The wait before SetOutPocketBalls lays out the potted balls.
constexpr float kTrayDelay = 0.1f;

}  // namespace

void PlayerController::SaveLastBallsData() const {
  for (const Ref<Ball>& ball : balls) ball->SaveData();
}

void PlayerController::ClearSavedBallsData() const {
  Log::Info("ClearSavedBallsData");
  for (const Ref<Ball>& ball : balls) ball->ClearData();
}

// Balls without stored data are left out, so an entry's index does not tell its ball; SetBallsData
// goes by the number inside.
Json PlayerController::LoadBallsData(bool now) const {
  Json array = Json::array();
  for (const Ref<Ball>& ball : balls) {
    if (Json data = ball->LoadData(now); !data.is_null()) array.push_back(std::move(data));
  }
  return array;
}

void PlayerController::SetBallsData(const Json& array) {
  // Stays false until the delayed step in SetOutPocketBalls has finished, so the return of this
  // method does not yet mean the table is restored.
  setBallsdata = false;
  for (const Json& element : array) {
    const std::string text = CompactJson(element);
    // Tested before the record is parsed; a bad entry costs only its own ball, and the rest are
    // still restored.
    if (!Ball::IsValidJson(text)) {
      Log::Warning("A restored ball is unreadable");
      continue;
    }
    const int number = BallData::FromJson(CompactJson(Member(element, "ballData")))->ballNumber;
    if (const Ref<Ball> ball = GetBallByNumber(number)) ball->SetData(text);
  }
  // Rebuilt after the loop, because the pocket flags come from the data just restored.
  inBalls = balls;
  std::erase_if(inBalls, [](const Ref<Ball>& ball) { return ball->ballData->isInPocket; });
  SetOutPocketBalls();
}

void PlayerController::SetOutPocketBalls() {
  MonoExtentions::Wait(this, kTrayDelay, [this] {
    // Read inside the callback, so it shows the records as they are after the wait. They come in
    // potting order, so the ball potted first takes slot 0; outRow needs a place for each, or at()
    // throws.
    const BallRecords potted = PocketBalls();
    for (size_t slot = 0; slot < potted.size(); ++slot) {
      if (const Ref<Ball> ball = GetBallByNumber(potted[slot]->ballNumber)) {
        ball->InitialToOut(outRow.at(slot).pos->transform().Position());
      } else {
        Log::Warning("Rejoin error : LoadBallsData in index : {} is missing!!", slot);
      }
    }
    setBallsdata = true;
  });
}

Ref<Ball> PlayerController::GetBallByName(std::string_view name) const {
  const auto found =
      std::ranges::find_if(balls, [name](const Ref<Ball>& ball) { return ball->object().name == name; });
  return found != balls.end() ? *found : nullptr;
}

// Gives the first match, or an empty reference that callers must test for. Hidden balls are
// searched as well.
Ref<Ball> PlayerController::GetBallByNumber(int number) const {
  const auto found = std::ranges::find_if(
      balls, [number](const Ref<Ball>& ball) { return ball->ballData->ballNumber == number; });
  return found != balls.end() ? *found : nullptr;
}

}  // namespace lumen
