/*
 * Fills and drives the profile popup and sends its actions to the rest of the game. A caller
 * either opens it in the loading state and follows with the profile, or shows a profile directly;
 * both go through the same opening step, which also stops aiming at the table. The popup then
 * works on its own copy, and each section reads from that copy, so it has to be set before a
 * section is filled. The invite button depends on a club request that may be answered later, so
 * that request is stopped on closing and on refilling. A new name goes to the game's own profile,
 * not to the copy.
 */
#include "ui/lobby/ui_profile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "config/config.h"
#include "economy/achievement.h"
#include "match/player.h"
#include "platform/core/log.h"
#include "platform/core/text.h"
#include "platform/rooms/view.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/slider.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text_input.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/utils.h"
#include "servicelib/widget_extensions.h"
#include "session/game_manager.h"
#include "social/club.h"
#include "social/club_texts.h"
#include "social/ui_club.h"
#include "social/ui_leaderboard.h"
#include "social/ui_report_popup.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_hall.h"
#include "ui/lobby/ui_trophy.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_cue.h"
#include "ui/shop/ui_cue_list.h"
#include "ui/ui_manager.h"
#include "ui/widgets/avatar_picture.h"

namespace lumen {
namespace {

// Counted in UTF-16 units: a name of three is refused and one of four is taken.
constexpr std::size_t kShortestName = 4;
constexpr float kScrollResetDelay = 0.01f;

GameManager& Game() { return *GameManager::instance; }
UIManager& Shell() { return *UIManager::instance; }

bool IsAtTable() { return Shell().state == UIState::ingame; }

// Away from the table this does nothing, so the popup can open and close in the lobby without
// touching the table's controller.
void AllowAiming(bool allowed) {
  if (IsAtTable()) Game().controller->AllowCueRotaion(allowed);
}

std::string RoughAmount(std::int64_t amount) { return Utils::SimpleNumber(Utils::Simplify(amount, 1)); }

// Takes every entry with this id out of the player's own groups and gives the club page an empty
// club, so neither keeps pointing at a club that is gone.
void ForgetClub(const std::string& clubId) {
  std::erase_if(Game().profile->group.groups,
                [&](const Group::GroupData& club) { return club.id == clubId; });
  Shell().club->club = std::make_shared<ClubData>();
}

}  // namespace

// During practice at the table the popup stays shut. Otherwise the loading cover stays up until
// the profile arrives through Show.
void UIProfile::Open() {
  if (IsAtTable() && Game().IsPracticeMode()) return;
  Appear();
  loading->SetActive(true);
}

// Ownership is read from the profile passed in, before the copy is made. Both flags later decide
// which cue list ShowCueListPopup opens.
void UIProfile::Show(const std::shared_ptr<Profile>& p, bool fromMatch) {
  isInGame = fromMatch;
  Appear();
  isMine = p->IsMine();
  Init(p->Copy());
  loading->SetActive(false);
}

void UIProfile::Appear() {
  bgCollider->SetActive(true);
  tween->PlayForward();
  AllowAiming(false);
}

// Stopping the club request keeps a late answer from bringing up the invite button on a closed
// popup.
void UIProfile::Close() {
  bgCollider->SetActive(false);
  tween->PlayReverse();
  c_getClub.Stop();
  AllowAiming(true);
}

void UIProfile::Init(const std::shared_ptr<Profile>& p) {
  profile = p;
  ShowIdentity();
  ShowProgress();
  ShowStatistics();
  ShowClub();
  cue->InitProfile(profile->data.cue);
  ShowTrophies();
  ShowLatestAchievements();
  // The reset comes after a short wait, because the trophy cells have just been rebuilt and the
  // old ones are destroyed later than this call.
  MonoExtentions::Wait(this, kScrollResetDelay, [this] { trophiesScroll->ResetPosition(); });
}

void UIProfile::ShowName(const std::string& name) {
  nameLbl->SetText(name);
  // The input exists on the player's own popup alone, so it is reached through Tell and not
  // directly.
  Tell(nameInput, &TextInput::SetValue, name);
}

void UIProfile::ShowIdentity() {
  const Config& config = GameManager::Config();
  ShowName(profile->name.value_or(""));
  ShowAvatar(profile->data.avatar, *avatar, *downloadedAvatar);
  vipIcon->SetSpriteName("");
  idLbl->SetText(profile->client_id);
  coinBalanceLbl->SetText(RoughAmount(profile->coin));
  countryIcon->SetSpriteName(config.GetCountryIcon(profile->data.country));
  countryNamelbl->SetText(config.GetCountryName(profile->data.country));
}

void UIProfile::ShowProgress() {
  const Config& config = GameManager::Config();
  xpProgress->SetValue(profile->XpProgress());
  // The XP needed is rounded up: 300 XP against a need of 1250.2 reads "300 / 1251".
  xpValueLbl->SetText(
      fmt::format("{} / {:.0f}", profile->data.xp, std::ceil(config.GetRankXp(profile->rank))));
  // Ranks are stored from zero and shown from one, so rank 0 reads "1". Widening comes before the
  // addition, so the sum is made in 64 bits.
  rankLbl->SetText(std::to_string(std::int64_t{profile->rank} + 1));
  // A rank without a band throws before either widget is touched: the name and icon keep what they
  // showed, and the rest of the popup is still filled.
  try {
    const RankRes band = config.GetRankData(profile->rank);
    rankTypeLbl->SetText(band.name);
    rankIcon->SetSpriteName(band.icon);
  } catch (const std::out_of_range&) {
    Log::Info("UIProfile: No Icon or name found for rank");
  }
}

void UIProfile::ShowStatistics() {
  const Data& data = profile->data;
  totalWinningLbl->SetText(RoughAmount(data.totalWinning));
  gamesWonLbl->SetText(std::to_string(data.gamesWon));
  winPercentageLbl->SetText(fmt::format("{:.0f} %", data.winPercentage()));
  tournomentsWonLbl->SetText(fmt::format("{} / {}", data.tournomentsWon, data.tournomentsPlayed));
  winSteakLbl->SetText(std::to_string(data.winSteak));
  ballsPotedLbl->SetText(std::to_string(data.ballsPoted));
}

void UIProfile::ShowClub() {
  const std::string logo = profile->data.clubIconName.value_or("");
  clubLbl->SetText(profile->ClubID().empty() ? ClubText("No Club") : profile->ClubName());
  clubIcon->SetSpriteName(logo.empty() ? "noclub" : logo);
  // Hiding the button and stopping the old request come before the early return, so a refill never
  // inherits the button or a late answer from the player shown before.
  Deactivate(inviteBtn);
  c_getClub.Stop();

  // This is the club of the person looking, not of the player shown: an invitation is into the
  // viewer's club, so without one there is nothing to offer.
  const std::string viewersClub = Game().profile->ClubID();
  if (viewersClub.empty() || profile->IsMine()) return;
  const auto offerInvitation = [this](const std::shared_ptr<ClubData>& club) {
    if (!inviteBtn) return;
    // The button appears when the member list does not hold the shown player's id, that is, when
    // the count is 0.
    Activate(inviteBtn, std::ranges::count(club->memebers, profile->client_id, &ClubMember::client_id) == 0);
    // An earlier invitation may have left the button disabled and reading "Sent", so both are set
    // back here.
    WidgetExtensions::SetActive(inviteBtn, true);
    inviteBtn->SetCaption(ClubText("Invite"));
  };
  c_getClub = Club::instance->GetClub(viewersClub, WhileAlive(this, offerInvitation));
}

void UIProfile::ShowTrophies() {
  const std::string highest = profile->data.highestTrophy();
  const std::optional<Trophy> listedHighest = GameManager::Config().GetTrophy(highest);
  // A highest trophy that the configuration does not list still shows its name, with no icon.
  currentTrophyIcon->SetSpriteName(listedHighest ? listedHighest->icon : "");
  currentTrophyNameLbl->SetText(highest);

  for (const Ref<UITrophy>& item : std::exchange(generatedTrophies, {})) {
    // It lasts to the end of the frame, and must not keep its cell meanwhile.
    item->object().SetActive(false);
    item->object().Destroy();
  }
  const std::vector<Trophy>& owned = profile->data.trophies;
  // The configuration sets the items and their order, so trophies the player lacks get a cell too.
  // Names are matched without regard to case.
  for (const Trophy& listed : GameManager::Config().trophies) {
    const auto own = std::ranges::find_if(
        owned, [&](const Trophy& trophy) { return EqualsIgnoreCase(trophy.name, listed.name); });
    const bool isOwned = own != owned.end();
    // An owned trophy earned twice shows the player's entry as earned. One with a count of 0 shows
    // that entry as not earned, and one not owned shows the configured entry.
    generatedTrophies.emplace_back(Instantiate(trophyPrefab, trophiesGrid->object()))
        ->Init(isOwned ? *own : listed, isOwned && own->earned > 0);
  }
  trophiesGrid->Reposition();
}

void UIProfile::ShowLatestAchievements() {
  // This is a copy of the list, so removing entries below leaves the profile's achievements alone.
  std::vector<std::shared_ptr<Achievement>> completed = profile->data.achievements;
  std::erase_if(completed, [](const auto& achievement) { return !achievement->IsComplete(); });
  // Slots are filled from the end of the list: with A, B and C complete and two slots, they show C
  // and then B. With one complete, the second slot is hidden.
  for (const Ref<Sprite>& slot : latesAchievements) {
    Activate(slot, !completed.empty());
    if (completed.empty()) continue;
    slot->SetSpriteName(completed.back()->icon.value_or(""));
    completed.pop_back();
  }
  achiGrid->Reposition();
}

void UIProfile::SetName() {
  Profile& me = *Game().profile;
  const std::string name = nameInput->Value();
  // A name that is too short is dropped, and the current one is written back into the label and
  // the input.
  if (ToUtf16(name).size() < kShortestName) return ShowName(me.name.value_or(""));
  // An unchanged name causes no save. A profile that has no name yet never equals the typed one,
  // so its first name goes through.
  if (name == me.name) return;
  me.name = name;
  Shell().playerNameLbl->SetText(name);
  Game().Save("profile Set Name");
}

void UIProfile::InviteToClub() {
  // Both ids are taken now, because the popup may show another player by the time the answer
  // comes.
  const std::string clubId = Game().profile->ClubID();
  const std::string playerId = profile->client_id;
  Club::instance->Invite(clubId, playerId, WhileAlive(this, [=, this] { OnInvited(clubId, playerId); }),
                         [clubId](const std::string& error) {
                           if (Club::IsGone(error)) ForgetClub(clubId);
                         });
}

void UIProfile::OnInvited(const std::string& clubId, const std::string& playerId) {
  // The button belongs to whoever is shown now, so it changes only if that is still the invited
  // player.
  if (profile->client_id == playerId) {
    inviteBtn->SetCaption(ClubText("Sent"));
    WidgetExtensions::SetActive(inviteBtn, false);
  }
  if (Game().IsInMatch()) Game().view->Call("InvitedToClub", Game().Opponent()->roomPlayer, clubId);
}

void UIProfile::Report() { Shell().reportPopup->Show(profile->client_id, "profile report"); }

void UIProfile::ShowCueListPopup() {
  if (profile->IsMine()) return Shell().ShowPlayerCues(isMine, profile->client_id);
  if (!isInGame) return ShowStrangersCues();

  loading->SetActive(true);
  // The callback is set before the request goes out, so even an immediate answer finds it. It
  // reads the cues from the opponent's profile in the game, not from this popup's earlier copy.
  Game().onPlayerCueListReceived = WhileAlive(this, [this] {
    loading->SetActive(false);
    Shell().ShowOpponentCues(Game().Opponent()->profile->data.cues);
  });
  Game().RequestOpponentCues();
}

// The list opens last, because leaving the leaderboard is a page switch, which would close it again.
void UIProfile::ShowStrangersCues() {
  // Works on a copy of the list, so dropping the cues that are not open leaves the profile as it
  // was.
  UICueList::CueList open = profile->data.cues;
  std::erase_if(open, [](const auto& owned) { return !owned->isOpen; });
  Close();
  // A page that has not been built is null here and is skipped, as is one that is not active.
  if (const auto& board = Shell().leaderboard.Built(); board && board->object().IsActive()) board->Close();
  if (const auto& hall = Shell().hall.Built(); hall && hall->object().IsActive()) hall->Close();
  Shell().cueListPopup->ShowCues(open);
}

void UIProfile::CloseCueListPopup() {
  if (IsAtTable()) Game().controller->AllowCueRotaion(true, /*force=*/true);
  Shell().ingameCueList->PlayReverse();
}

}  // namespace lumen
