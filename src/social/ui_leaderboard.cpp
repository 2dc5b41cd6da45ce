/*
 * Shows a ranking of players or of clubs, with rewards, a countdown and the player's own place.
 * Initial sets the board's kind, titles and timer, and Generate fills the pooled rows, each of
 * which may fetch its portrait. Portrait downloads share one tag, so that leaving a board can
 * cancel them together. Close steps from the club board back to the players' board, and from there
 * to the screen before.
 */
#include "social/ui_leaderboard.h"

#include "config/config.h"
#include "economy/shop.h"
#include "platform/widgets/label.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/sprite.h"
#include "profile/peer_limits.h"
#include "profile/profile.h"
#include "servicelib/download_manager.h"
#include "servicelib/mono_extentions.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "social/leaderboard.h"
#include "social/social_manager.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// Must be the same for starting and cancelling, or CancelDownloadAvatars would miss the rows'
// downloads.
constexpr char kDownloadTag[] = "leaderboard";

void ShowInLanguage(Label& english, Label& persian, bool isFarsi, const std::string& text) {
  english.object().SetActive(!isFarsi);
  persian.object().SetActive(isFarsi);
  english.SetText(text);
  persian.SetText(text);
}

// As the player counts, from 1.
std::string Ordinal(std::int64_t fromZero) { return std::to_string(std::min(fromZero, INT64_MAX - 1) + 1); }

}  // namespace

// Also serves the player's own place. Rows are reused, so each part is set for both kinds of entry
// and nothing of the last one remains.
void UIBoardMemberPrefab::Init(const BoardMember& mem, bool isClub) {
  const Profile& me = SignedInProfile();
  member = mem;
  ShowPlaceIcon(rankIcons, mem.rank);
  // The number appears only beyond the icons. With three icons, ranks 0 to 2 show an icon and rank
  // 3 shows the number 4. Ordinal limits its input before adding 1, so the largest value cannot
  // overflow.
  Activate(rankLbl, mem.rank >= std::ssize(rankIcons));
  rankLbl->SetText(Ordinal(mem.rank));
  coinIcon->SetActive(!mem.scoreIsWin);
  winIcon->SetActive(mem.scoreIsWin);
  Activate(membersCountLbl, isClub);
  membersCountLbl->SetText(mem.clubMembersCount + "/" + mem.clubLimit);

  ShowPortrait(isClub);
  Activate(levelIcon, !isClub);
  ShowLevelBadge(*levelIcon, mem.level);
  levelLbl->SetText(Ordinal(mem.level));
  countryIcon->SetSpriteName(GameManager::Config().GetCountryIcon(mem.country));
  nameLbl->SetText(ShownName(mem.name));
  scoreLbl->SetText(ShortScore(mem.score));
  // On a club board client_id holds the club's id, so it is compared with the player's club
  // instead of the player.
  bg->color = mem.client_id == (isClub ? me.ClubID() : me.client_id) ? playerColor : normalColor;
  challengeBtn->SetActive(false);
}

// Starts from the built-in icon and covers it only when a picture is there, so a slow or failed
// download still leaves a portrait.
void UIBoardMemberPrefab::ShowPortrait(bool isClub) {
  Deactivate(downloadedAvatar);
  Activate(avatarIcon, !isClub);
  avatarIcon->SetSpriteName(member.avatar->icon);
  Activate(clubLogo, isClub);
  clubLogo->SetSpriteName(member.LogoIcon);
  if (isClub || !member.avatar->HasLink()) return;
  // A picture fetched earlier is kept in the avatar record, which saves a second download.
  if (member.avatar->downloadedIcon) return ShowDownloaded(member.avatar->downloadedIcon);

  const auto onDownload = [this, avatar = member.avatar](const std::shared_ptr<Texture>& picture) {
    // Stored in the avatar that was asked for, even if the row has moved on, so the picture is not
    // lost.
    avatar->downloadedIcon = picture;
    // The row may stand for somebody else by now.
    if (member.avatar->iconLink == avatar->iconLink) ShowDownloaded(picture);
  };
  DownloadManager::Instance()->DownloadImage(*member.avatar->iconLink, WhileAlive(this, onDownload), {},
                                             /*addToStart=*/true, /*retry=*/true, kDownloadTag);
}

// Keeps the picture in the row's member record as well as on the widget, then swaps it for the
// icon.
void UIBoardMemberPrefab::ShowDownloaded(const std::shared_ptr<Texture>& picture) {
  member.downloadedAvatar = downloadedAvatar->texture = picture;
  Activate(downloadedAvatar, true);
  Deactivate(avatarIcon);
}

void UIBoardMemberPrefab::Challenge() { Shop::instance->social->Challenge("", "", member.client_id); }

void UIBoardMemberPrefab::OpenProfile() {
  // Only club entries carry a member count. Their client_id is a club's, for which there is no
  // player profile to open.
  if (member.clubMembersCount.empty()) UIManager::instance->OpenProfilePopup(member.client_id);
}

void UILeaderboard::Initial(const std::vector<int>& rewards, const std::string& boardType, UIState returnTo,
                            bool ofClubs) {
  type = boardType;
  isClub = ofClubs;
  // Returning to the leaderboard itself would make Close switch back to the page being left, so
  // the main menu is used instead.
  lastState = returnTo == UIState::leaderboard ? UIState::mainmenu : returnTo;
  Activate(clubLeageBtn, !isClub);
  clubMembersTitle->SetActive(isClub);

  const bool isFarsi = GameManager::instance->IsFarsi();
  ShowInLanguage(*typeLbl, *typeLblFa, isFarsi, TypeTitle(isFarsi));
  ShowInLanguage(*titleLblEn, *titleLblFa, isFarsi,
                 isClub ? (isFarsi ? titleClubFa : titleClubEn) : (isFarsi ? titleFa : titleEn));
  // Runs over the labels, not the rewards: three labels with rewards 500 and 200 show 500, 200 and
  // 0, and surplus rewards are ignored.
  for (std::size_t place = 0; place < rewardLbls.size(); ++place) {
    rewardLbls[place]->SetText(std::to_string(place < rewards.size() ? rewards[place] : 0));
  }
  // Fills the countdown at once, without waiting for the clock's first call. It reads `type`,
  // which must be set by now.
  UpdateTimer();
  Clock::AddListener(this, &UILeaderboard::UpdateTimer);
}

// A type other than these three is shown as it came, and UpdateTimer leaves the countdown
// untouched for it.
std::string UILeaderboard::TypeTitle(bool isFarsi) const {
  if (type == "daily") return isFarsi ? typeDailyFa : typeDailyEn;
  if (type == "weekly") return isFarsi ? typeWeeklyFa : typeWeeklyEn;
  if (type == "monthly") return isFarsi ? typeMonthlyFa : typeMonthlyEn;
  return type;
}

void UILeaderboard::UpdateTimer() {
  if (type == "daily") timerLbl->SetText(Clock::TimeToMidnight());
  if (type == "weekly") timerLbl->SetText(Clock::TimeToWeekend());
  if (type == "monthly") timerLbl->SetText(Clock::TimeToEndOfMonth());
}

void UILeaderboard::Generate(const std::vector<BoardMember>& list, const BoardMember& me, bool ofClubs) {
  rows.HideAll();
  for (const BoardMember& entry : list) rows.ShowNext().Init(entry, ofClubs);
  // An empty id means that the player has no place to show, so the separate row is hidden.
  Activate(clientPlace, !me.client_id.empty());
  if (!me.client_id.empty()) clientPlace->Init(me, ofClubs);
  rows.grid->Reposition();
  // The loading sign stays until the rows have settled and the list is back at its top, which
  // hides the jump.
  MonoExtentions::Wait(this, kListSettleSeconds, [this] {
    rows.Rewind();
    loading->SetActive(false);
  });
}

void UILeaderboard::Close() {
  // On the club board the first call only goes back to the players' weekly board; the second one
  // leaves the page.
  if (isClub) {
    // Should the players' board fail to load, the next step back still leaves the page.
    isClub = false;
    CancelDownloadAvatars();
    return Leaderboard::instance->GetWeeklyBoard();
  }
  ForceClose();
  UIManager::instance->Switch(lastState);
}

// Hides the page without choosing the next screen; Close adds that. Pending portraits are
// cancelled and the stored board is forgotten.
void UILeaderboard::ForceClose() {
  CancelDownloadAvatars();
  object().SetActive(false);
  isClub = false;
  Leaderboard::instance->Forget();
}

void UILeaderboard::CancelDownloadAvatars() { DownloadManager::Instance()->CancelByTag(kDownloadTag); }

}  // namespace lumen
