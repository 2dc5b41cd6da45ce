// The player's own challenge in the hall: choosing its hours, posting it and taking it back.

#include <algorithm>

#include "device/analytics.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/popup_list.h"
#include "platform/widgets/slider.h"
#include "profile/profile.h"
#include "servicelib/widget_extensions.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "ui/lobby/challenges.h"
#include "ui/lobby/ui_challenge_item.h"
#include "ui/lobby/ui_hall.h"
#include "ui/optional_parts.h"
#include "ui/widgets/ui_range_selector.h"

namespace lumen {
namespace {

constexpr int kMorning = 0;
constexpr int kAfternoon = 1;

int HalfDayOf(int hour) { return hour > kNoon ? kAfternoon : kMorning; }

// Undoes ChooseHour: "1" in the afternoon is 13, "12" stays 12 in the morning and is 24 in the
// afternoon. Text that is no number counts as 0.
int ChosenHour(const PopupList& hours, const PopupList& halfDay) {
  return ParseNumber<int>(hours.Value()).value_or(0) + (halfDay.Index() == kAfternoon ? kNoon : 0);
}

void ChooseHour(PopupList& hours, PopupList& halfDay, int hour) {
  hours.SetValue(std::to_string(hour > kNoon ? hour - kNoon : hour));
  halfDay.Select(HalfDayOf(hour));
}

float ShareOfDay(int hour) { return static_cast<float>(hour) / kHoursInDay; }

void ReportSchedule(const Json& event) {
  Analytics::Instance()->SendEvent("hall", "schedule", CompactJson(event));
}

}  // namespace

// Has to return a reference: ShowSchedule pairs begin and end from two calls, and both must point
// into the same array.
const std::array<std::string, 2>& UIHall::HalfDayWords() const {
  return GameManager::instance->IsFarsi() ? amPmFa : amPmEn;
}

void UIHall::ShowSchedule() {
  rangeSelector->onChange = WhileAlive(this, [this](int from, int to) { OnTimeChanged(from, to); });
  fromAmPmPopup->items = toAmPmPopup->items = {HalfDayWords().begin(), HalfDayWords().end()};
  fromAmPmPopup->Select(kMorning);
  toAmPmPopup->Select(kAfternoon);

  const ChallengeSchedule& posted = SignedInProfile().data.challengeSchedule.schedule;
  ShowPosted(posted.active);
  if (posted.active) PutHoursIntoLists(posted.availableFrom, posted.availableTo);
  // The listeners are added after the lists are filled, and the one call at the end carries the
  // outcome to the fields, handles and names.
  for (const Ref<PopupList>& list : {fromPopup, fromAmPmPopup, toPopup, toAmPmPopup}) {
    list->onChange.Add(this, &UIHall::OnListChanged);
  }
  OnListChanged();
}

void UIHall::SetFrom() { availablefrom = std::clamp(ChosenHour(*fromPopup, *fromAmPmPopup), 0, kHoursInDay); }

// Must follow SetFrom, whose result is the lower bound here; as that is at most 24, the bounds of
// the clamp are in order. From 15 to 10 becomes 15 to 15, a window without an hour.
void UIHall::SetTo() {
  availableto = std::clamp(ChosenHour(*toPopup, *toAmPmPopup), availablefrom, kHoursInDay);
}

// The handles only follow: they would refuse the short windows that the lists allow.
void UIHall::OnListChanged() {
  SetFrom();
  SetTo();
  rangeSelector->lastLVal = ShareOfDay(availablefrom);
  rangeSelector->lastRVal = ShareOfDay(availableto);
  // Set silently, the handles do not answer with a change of their own, which would lead through
  // OnTimeChanged back into the lists.
  rangeSelector->leftHandle->SetValueSilently(rangeSelector->lastLVal);
  rangeSelector->rightHandle->SetValueSilently(rangeSelector->lastRVal);
  NameHandles();
}

void UIHall::OnTimeChanged(int from, int to) {
  PutHoursIntoLists(from, to);
  // Set after the lists, so the dragged hours stand whether or not a list has reported in between:
  // halfway from 8-12 to 14-20, OnListChanged would read 14 and 12 and raise the end to 14.
  availablefrom = from;
  availableto = to;
  NameHandles();
}

void UIHall::PutHoursIntoLists(int from, int to) {
  ChooseHour(*fromPopup, *fromAmPmPopup, from);
  ChooseHour(*toPopup, *toAmPmPopup, to);
}

void UIHall::NameHandles() {
  rangeSelector->fromLbl->SetText(HalfDayWords()[HalfDayOf(availablefrom)]);
  rangeSelector->toLbl->SetText(HalfDayWords()[HalfDayOf(availableto)]);
}

// Also ends a request: the button that SubmitSchedule or RemoveSchedule switched off is switched
// on again, ready for its next turn.
void UIHall::ShowPosted(bool isPosted) {
  Activate(submitBtn, !isPosted);
  Activate(removeBtn, isPosted);
  WidgetExtensions::SetActive(submitBtn, true);
  WidgetExtensions::SetActive(removeBtn, true);
  Activate(myOrder, isPosted);
  ordersGrid->Reposition();
}

// Goes in two steps: UpdateFCMToken supplies the token, then the challenge is registered with it.
// A failure of either ends in onError, which gives the button back. The callbacks hold copies of
// the item, so OnPosted stores the hours that were sent, even if the lists have changed meanwhile.
void UIHall::SubmitSchedule() {
  const ChallengeItem item{.client_id = SignedInProfile().client_id,
                           .schedule = {.active = true,
                                        .offset = static_cast<float>(LocalHourOffset()),
                                        .availableFrom = availablefrom,
                                        .availableTo = availableto},
                           .name = SignedInProfile().name.value_or(""),
                           .type = kHallChallenge,
                           .country = SignedInProfile().country,
                           .avatar = SignedInProfile().data.avatar};
  WidgetExtensions::SetActive(submitBtn, false);

  const auto onError = WhileAlive(this, [this](const std::string& error) {
    Log::Info(error);
    WidgetExtensions::SetActive(submitBtn, true);
  });
  const auto onReply = WhileAlive(this, [this, item](const Respond& respond) {
    OnPosted(item);
    Log::Info(respond.ToMaskedString());
  });
  const auto post = [=](const std::string& token) {
    Services::social().ChallengeRegister(CompactJson(item.ToJson()), token, onReply,
                                         [=](const Respond& respond) { onError(respond.ToMaskedString()); });
  };
  UpdateFCMToken(post, onError);
}

// The backend now lists it, so the profile must not forget it, or it could never be taken back.
void UIHall::OnPosted(const ChallengeItem& posted) {
  // The assignment yields the profile's own item, so the rank, which the sent item lacks, goes
  // straight into the profile.
  ChallengeItem& own = SignedInProfile().data.challengeSchedule = posted;
  own.rank = SignedInProfile().rank;
  myOrder->Init(own);
  ShowPosted(true);
  noOrdersNotice->SetActive(false);
  ReportSchedule({{"submit", true}, {"from", own.schedule.availableFrom}, {"to", own.schedule.availableTo}});
  GameManager::instance->Save("post challenge");
}

// The profile counts the challenge as active until the backend confirms, so a failure only has to
// give the button back.
void UIHall::RemoveSchedule() {
  WidgetExtensions::SetActive(removeBtn, false);
  Services::social().ChallengeRemove(WhileAlive(this, [this](const Respond&) { OnRemoved(); }),
                                     WhileAlive(this, [this](const Respond& respond) {
                                       Log::Info(respond.ToMaskedString());
                                       WidgetExtensions::SetActive(removeBtn, true);
                                     }));
}

void UIHall::OnRemoved() {
  SignedInProfile().data.challengeSchedule.schedule.active = false;
  ShowPosted(false);
  // ShowsAnyOrder does not count the player's own row, so the notice appears when no other
  // challenge is listed.
  noOrdersNotice->SetActive(!ShowsAnyOrder());
  ReportSchedule({{"submit", false}});
  GameManager::instance->Save("remove challenge");
}

}  // namespace lumen
