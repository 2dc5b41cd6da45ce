// A row of the challenge hall.

#include "scenes/lobby/player_screens.h"
#include "scenes/shop/shop_parts.h"
#include "scenes/social/social_parts.h"
#include "ui/lobby/ui_challenge_item.h"

namespace lumen {
namespace {

using theme::Parent;

// The lowest line of text starts at 70 and is 24 high, so it ends at 94 and leaves 10 below it.
constexpr float kHeight = 104;
// Clears the portrait and its badge: the portrait runs from 12 to 92, the badge hangs 18 past it
// to 110, and the text starts 10 after that.
constexpr float kTextLeft = 120;

void BuildOwner(UIChallengeItem& item, Parent row) {
  const auto portrait = theme::Portrait(row, "Portrait", Left(12, 0, 80, 80));
  theme::Tappable(portrait.root, theme::Call(item, &UIChallengeItem::OpenProfile));
  item.avatarIcon = portrait.icon;
  item.downloadedAvatar = portrait.photo;
  const auto level = theme::LevelBadge(portrait, "Level", BottomRight(-18, -8, 42, 42));
  item.levelIcon = level.icon;
  item.levelLbl = level.value;
  item.countryIcon = theme::Icon(row, "Flag", TopLeft(kTextLeft, 14, 36, 24));
  item.nameLbl = theme::Value(row, "Name", TopLeft(kTextLeft + 46, 10, 300, 32), theme::kHeading.Left());
}

// One row holds the hours for both languages, laid out in the order of adding. From and To read "9
// to 17" in English, ToFa and FromFa read "17 تا 9" in Persian, around the same caption. With both
// pairs shown, each hour would appear twice.
void BuildHours(UIChallengeItem& item, Parent row) {
  Grid& hours = theme::Row(row, "Hours", TopLeft(kTextLeft, 42, 340, 26), 4, 0);
  item.hoursRoot = hours.object();
  const auto addHour = [&hours](const std::string& name) -> Label& {
    return theme::Value(hours, name, Center(0, 26), theme::kBody.Sized(18).GrowingWide());
  };
  // Persian reads from the right, so there the window's end comes first.
  theme::Icon(hours, "Clock", Center(22, 22), "clock", theme::kQuietColor);
  item.dateFromLbl = addHour("From");
  item.dateToFaLbl = addHour("ToFa");
  theme::Caption(hours, "Until", Center(24, 26), {"to", "تا"}, theme::kNote);
  item.dateToLbl = addHour("To");
  item.dateFromFaLbl = addHour("FromFa");

  // Both notices take this one place, so showing the two together would print one over the other.
  const Place place = TopLeft(kTextLeft, 70, 340, 24);
  const auto available =
      shop_parts::TwinText(row, "Available", place, {"Available now", "اکنون در دسترس است"},
                           theme::kSmall.Left().Colored(theme::kGoColor));
  item.isAvailableEn = available.en;
  item.isAvailableFa = available.fa;
  const auto away = shop_parts::TwinText(row, "Away", place, {"Not available", "در دسترس نیست"},
                                         theme::kSmall.Left().Colored(theme::kWarningColor));
  item.isNotAvailableEn = away.en;
  item.isNotAvailableFa = away.fa;
}

// This well covers the right end of the row, from 12 to 340 off the edge. The spinner and the
// Challenge button lie there too, so the item needs a reference to each to switch between them.
void BuildSentMark(UIChallengeItem& item, Parent row) {
  Box& sent = theme::Well(row, "SentMark", Right(12, 0, 328, 80));
  item.sentIcon = sent.object();
  item.modeLbl = theme::Value(sent, "Mode", TopLeft(16, 10, 72, 30), theme::kHeading.Left());
  const auto bet =
      theme::Price(sent, "Prize", TopLeft(96, 10, 120, 30), "coin", theme::kMoney.Sized(22).Left());
  item.betIcon = bet.icon;
  item.betlbl = bet.value;
  item.ruleLbl = theme::Value(sent, "Rule", BottomLeft(16, 10, 216, 26), theme::kNote.Left());
  theme::Icon(sent, "Check", TopRight(32, 10, 32, 32), "check", theme::kGoColor);
  const auto title = shop_parts::TwinText(sent, "Title", BottomRight(8, 10, 80, 26), {"Sent", "ارسال شد"},
                                          theme::kSmall.Colored(theme::kGoColor));
  item.sentTileEn = title.en;
  item.sentTileFa = title.fa;
}

}  // namespace

// Serves as the hall's `rowPrefab` and builds its two fixed rows, so a change here reaches both.
// The item is added before its parts, because their taps are wired to it.
UIChallengeItem& BuildChallengeRow(SceneObject& list) {
  const auto row = TintedRow(list, "ChallengeRow", Across(kHeight));
  auto& item = row.root.object().Add<UIChallengeItem>();
  item.bg = row.bg;
  item.playerColor = kOwnRowColor;
  item.normalColor = kRowColor;
  BuildOwner(item, row);
  BuildHours(item, row);
  BuildSentMark(item, row);
  item.sending = theme::Spinner(row, "Sending", Right(92, 0, 44, 44)).object();
  item.challengeBtn =
      theme::TextButton(row, "Challenge", Right(24, 0, 184, 56), {"Challenge", "دعوت به بازی"}, theme::kGo,
                        theme::Call(item, &UIChallengeItem::Challenge));
  return item;
}

}  // namespace lumen
