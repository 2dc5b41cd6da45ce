/*
 * Fills a card with a mode's stakes, trophy progress, locks and player count, and acts on a tap.
 * Init has to come before the other calls unless the card already holds a mode, since they all
 * read it. SetMode stops at a visible lock; otherwise it starts the mode, opens the bet popup for
 * nine ball, or hands the mode to onSelect. The rules and rewards views replace each other, and
 * the rewards draw their icons and cue cards from pools that are kept between openings.
 */
#include "ui/lobby/ui_mode_options.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "economy/shop.h"
#include "match/match_making.h"
#include "platform/core/log.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "ui/lobby/ui_bet_choose_popup.h"
#include "ui/optional_parts.h"
#include "ui/shop/ui_cue_small_details.h"
#include "ui/text/in_language.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

using StringExtentions::ToUpperFirst;
using Velora::Utils::SeprateNumbers;
using Velora::Utils::SimpleNumber;

// The limit itself is still written in full: 20000 goes through SeprateNumbers, 20001 through
// SimpleNumber.
constexpr int kLargestPrizeInFull = 20000;
constexpr float kLayoutDelay = 0.01f;

// The matchmaking version is part of the name, so the counts cover only lobbies of the configured
// version.
std::string LobbyOf(const Mode& mode) {
  return MatchMaking::LobbyName(mode.name.value_or(""), GameManager::Config().matchMakingVersion);
}

// The first match wins, so the combined cases have to stand before the single ones. An eight-ball
// mode with noGuideLine and pocketCallOnEight gets the line that names both; with the plain pocket
// test first, the missing guide lines would go unmentioned. A cushion shot on the eight hides all
// other rules.
std::string RuleLine(const Mode& mode) {
  if (mode.cushionOnEight) return InPlayersLanguage("cushion Shot on 8 Ball", "ضربه با حاشیه روی توپ 8");
  if (mode.noGuideLine && mode.rule == GameRules::nine)
    return InPlayersLanguage("9 Ball/No Guidelines", "9 توپ/بدون خط راهنما");
  if (mode.noGuideLine && mode.rule == GameRules::eight) {
    return mode.pocketCallOnEight ? InPlayersLanguage("Call Pocket on 8 Ball/No Guidelines",
                                                      "اعلام پاکت روی توپ 8/بدون خط راهنما")
                                  : InPlayersLanguage("Standard/No Guidelines", "معمولی/بدون خط راهنما");
  }
  if (mode.pocketCallOnEight) return InPlayersLanguage("Call Pocket on 8 Ball", "اعلام پاکت روی توپ 8");
  return mode.pocketCallOnAll ? InPlayersLanguage("Call Pocket on All Shots",
                                                  "اعلام پاکت در همه ضربه‌ها")
                              : InPlayersLanguage("Standard", "معمولی");
}

// Modes without guide lines award trophies, the others rings. Three earned in a mode with guide
// lines gives "YOU HAVE 3 RINGS !", and none gives the invitation to get one.
std::string TrophyNotice(const Mode& mode, int earned) {
  if (SpeaksPersian()) {
    const char* word = mode.noGuideLine ? "جام" : "حلقه";
    return earned <= 0 ? fmt::format("یک {} بگیر!", word) : fmt::format("{} {} داری!", earned, word);
  }
  if (earned <= 0) return fmt::format("GET A {} !", mode.noGuideLine ? "TROPHY" : "RING");
  return fmt::format("YOU HAVE {} {} !", earned, mode.noGuideLine ? "TROPHIES" : "RINGS");
}

// The box of that name is preferred, and the type is the fallback. The result is empty if neither
// is known, and ShowModeRewards then leaves the prize out.
std::optional<BoxBase> DefinitionOf(const BoxBase& prize) {
  const Config& config = GameManager::Config();
  const std::optional<BoxBase> named = config.GetBox(prize.name.value_or(""));
  return named ? named : config.GetBox(prize.type);
}

// Gives a pool's item of that index, making it when the pool is one short.
template <class Item>
Item& Reuse(std::vector<Ref<Item>>& pool, std::size_t index, const Template<Item>& make, const Grid& grid) {
  // The pool grows by one at a time, so callers count the index up from 0 without gaps. With three
  // items in the pool and five to show, 0 to 2 are reused and 3 and 4 are made.
  if (index == pool.size()) pool.emplace_back(Instantiate(make, grid.object()));
  // Callers switch the whole pool off first, so a reused item has to be switched on again.
  pool[index]->object().SetActive(true);
  return *pool[index];
}

void ShowIfAny(Label& label, const std::optional<std::string>& text) {
  label.SetText(text.value_or(""));
  label.object().SetActive(!label.Text().empty());
}

}  // namespace

// The mode is set on the game first, since StartPractice and FindMatch take no argument and work
// from it. Practice skips the fee check. False means that the fee could not be paid and that the
// currency popup has been opened instead.
bool StartMode(const std::shared_ptr<Mode>& mode) {
  GameManager& game = *GameManager::instance;
  game.SetMode(mode);
  if (mode->isPractice) {
    game.StartPractice();
  } else if (Shop::instance->CanBuy(mode->feeType, mode->fee)) {
    game.FindMatch();
  } else {
    UIManager::instance->OpenCurrencyPopup(EnumName(mode->feeType));
    return false;
  }
  return true;
}

void UIModeOptions::OnStart() {
  // For a card that is given its mode beforehand and has no list to fill it.
  if (initialOnStart) Init(mode);
}

void UIModeOptions::Init(std::shared_ptr<Mode> shown, SelectCallback onChosen) {
  mode = std::move(shown);
  // Replaces the callback of an earlier filling. With an empty one, SetMode starts the mode
  // itself.
  onSelect = std::move(onChosen);
  bg->color = mode->color;
  modeTitleLbl->SetText(IsNineBall() ? InPlayersLanguage("9 Ball", "9 توپ") : mode->name.value_or(""));
  bgIcon->SetSpriteName(mode->icon.value_or(""));
  Activate(bgIcon, !bgIcon->SpriteName().empty());
  normalModeRoot->SetActive(!IsNineBall());
  selectiveModeRoot->SetActive(IsNineBall());
  ShowTrophy();
  ShowStakes();
  ShowPlayersOnline(MatchMaking::instance->GetLobbyPlayersCount(LobbyOf(*mode)));
  modeBaseRuleLbl->SetText(RuleLine(*mode));
  ShowLocks();
  CloseSideViews();
}

bool UIModeOptions::IsNineBall() const { return mode->rule == GameRules::nine; }

// A rank equal to the level is enough.
bool UIModeOptions::IsOpen() const { return SignedInProfile().rank >= mode->availableAtLevel; }

void UIModeOptions::ShowTrophy() {
  const std::string name = mode->trophy.value_or("");
  // A mode without a trophy name is normal and passes quietly; only a name that the catalogue
  // lacks is logged below.
  const std::optional<Trophy> offered = name.empty() ? std::nullopt : GameManager::Config().GetTrophy(name);
  trophy->SetActive(offered.has_value());
  if (!offered) {
    if (!name.empty()) Log::Info("no Trophy found for mode: " + mode->name.value_or(""));
    return;
  }
  const std::vector<Trophy>& trophies = SignedInProfile().data.trophies;
  const auto record = std::ranges::find(trophies, name, &Trophy::name);
  const bool hasRecord = record != trophies.end();
  // A player without a record gets a default Trophy, so the texts below need no case of their own.
  const Trophy own = hasRecord ? *record : Trophy{};
  trophyIcon->SetSpriteName(offered->icon);
  ringNoticeLbl->SetText(TrophyNotice(*mode, own.earned));
  // Without a record of the player's own, the bar has nothing to fill.
  ringProgress->SetDefaultValue(static_cast<float>(own.have),
                                hasRecord ? static_cast<float>(offered->need) : 0);
  ringProgressTileLbl->SetText(SpeaksPersian() ? fmt::format("{}/{} برد", own.have, offered->need)
                                               : fmt::format("{}/{} Wins", own.have, offered->need));
}

void UIModeOptions::ShowStakes() {
  const Config& config = GameManager::Config();
  const int prize = mode->firstPrize;
  // In Persian the number follows the word without a colon, which would stand on the wrong side of it.
  prizeCountLbl->SetText(InPlayersLanguage("Prize: ", "جایزه ") +
                         (prize > kLargestPrizeInFull ? SimpleNumber(prize) : SeprateNumbers(prize)));
  prizeIcon->SetSpriteName(config.GetPrizeIcon(mode->prizeType, false, false, true));
  enterFeeLbl->SetText(SeprateNumbers(mode->fee));
  feePrizeIcon->SetSpriteName(config.GetPrizeIcon(mode->feeType, true, false, false));
}

void UIModeOptions::ShowLocks() {
  Activate(lockIcon, !IsOpen());
  // Levels are stored from 0 and shown from 1, so availableAtLevel 4 reads as level 5.
  Tell(loclLevelLbl, &Label::SetText,
       InPlayersLanguage("Level", "سطح ") + std::to_string(mode->availableAtLevel + 1));
  // Independent of the level lock: either one alone is enough to stop SetMode.
  Activate(proMemberlockIcon, mode->isProMode && !SignedInProfile().isProMemeber);
}

void UIModeOptions::ShowPlayersOnline(int count) {
  onlinePlayersLbl->SetText(InPlayersLanguage("Players Online: ", "بازیکنان آنلاین ") +
                            std::to_string(count));
}

void UIModeOptions::OnLobbyChanged() {
  // One nine-ball card stands for every bet, so the players of all those lobbies are added up:
  // lobbies with 4, 0 and 7 players show 11. Another mode counts its own lobby only.
  const Config::ModeList counted = IsNineBall()
                                       ? GameManager::Config().Getmodes(GameMode::normal, GameRules::nine)
                                       : Config::ModeList{mode};
  int count = 0;
  for (const auto& each : counted) count += GameManager::instance->GetLobbyPlayersCount(LobbyOf(*each));
  ShowPlayersOnline(count);
}

void UIModeOptions::SetMode() {
  // A card may have no such lock in its layout, and an empty reference counts as not locked.
  const auto isShowing = [](const Ref<SceneObject>& lock) { return lock && lock->IsActive(); };
  // Goes by the icons on screen, not by the rank, so the answer is as fresh as the last ShowLocks.
  if (isShowing(lockIcon) || isShowing(proMemberlockIcon)) return;
  // Tested before the rest, so practice starts directly even when the card has a callback.
  if (mode->isPractice) return SetModeOptions();
  if (IsNineBall()) {
    // The popup gets the full list and the same callback, so the chosen bet reaches whoever is
    // waiting for this card.
    return UIManager::instance->betChoosePopup->Show(
        GameManager::Config().Getmodes(mode->mode, GameRules::nine), onSelect);
  }
  // The callback may fill this card anew.
  if (const SelectCallback choose = onSelect) return choose(std::shared_ptr(mode));
  SetModeOptions();
}

// The result can be ignored, because StartMode has already opened the currency popup when the fee
// is too high.
void UIModeOptions::SetModeOptions() { StartMode(std::shared_ptr(mode)); }

void UIModeOptions::ShowModeRules() {
  ShowIfAny(*noticeRuleTitle, mode->noticeTitle);
  ShowIfAny(*noticeRuleLbl, mode->notice);
  ruleTitleLbl->SetText(mode->ruleTitle.value_or(""));
  winRuleLbl->SetText(mode->winRuleNotice.value_or(""));
  loseRuleLbl->SetText(mode->loseRuleNotice.value_or(""));
  ShowIfAny(*foulNoticeLbl, mode->foulRuleNotice);
  // The title follows its text, so no heading is left standing over an empty foul rule.
  Activate(foulTitleLbl, foulNoticeLbl->object().IsActive());
  rulesRoot->SetActive(true);
  rewardsRoot->SetActive(false);
  LayOutSoon(ruleGrid, ruleScroll);
}

void UIModeOptions::ShowModeRewards() {
  rulesRoot->SetActive(false);
  rewardsRoot->SetActive(true);
  const std::string name = ToUpperFirst(mode->name.value_or(""));
  rewardTiteLbl->SetText(SpeaksPersian() ? "جعبه‌های پیروزی " + name
                                         : name + " victory Boxes");
  // The last mode shown may have had more prizes, and its extra icons would otherwise stay
  // visible.
  for (const Ref<Sprite>& icon : generatedPrizes) Deactivate(icon);
  std::size_t shown = 0;
  for (const BoxBase& prize : mode->boxPrizes) {
    if (const std::optional<BoxBase> box = DefinitionOf(prize)) {
      // The index moves on only for a box that was found. Of three prizes with the second unknown,
      // the first and third take icons 0 and 1.
      Reuse(generatedPrizes, shown++, prizePrefab, *prizesGrid).SetSpriteName(box->icon);
    }
  }
  LayOutSoon(prizesGrid, prizesScroll);
  GenerateUnlocksCueList();
}

void UIModeOptions::CloseSideViews() { Deactivate(rulesRoot, rewardsRoot); }

void UIModeOptions::GenerateUnlocksCueList() {
  for (const Ref<UICueSmallDetails>& card : generatedCues) Deactivate(card);
  std::size_t shown = 0;
  // An empty list leaves all cards hidden, as they were switched off above.
  for (const auto& cue : UnlockableCues()) {
    Reuse(generatedCues, shown++, cuePrefab, *unlockGrid).Init(cue->icon, cue->name, KindName(cue->type));
  }
  LayOutSoon(unlockGrid, unlockScroll);
}

std::vector<std::shared_ptr<CueParameters>> UIModeOptions::UnlockableCues() const {
  const Config& config = GameManager::Config();
  for (const BoxBase& box : mode->boxPrizes) {
    // The first box with an upgrade item decides, and later boxes are not looked at.
    const auto pieces = std::ranges::find(box.Items, Itemtype::upgrade, &ItemChance::type);
    if (pieces == box.Items.end()) continue;
    // Nine ball passes the whole level pair, as its card covers several bets; another mode looks
    // up only the y level, cut to a whole number.
    return IsNineBall() ? config.GetCueList(pieces->targetCueCollection, pieces->level)
                        : config.GetCueList(pieces->targetCueCollection, static_cast<int>(pieces->level.y));
  }
  return {};
}

// Waits a moment so that newly shown or created items are in place before they are laid out. The
// grid goes first, because the scroll view should return to its start over the finished layout.
// The references are copied, since the callback outlasts this call.
void UIModeOptions::LayOutSoon(const Ref<Grid>& grid, const Ref<ScrollView>& scroll) {
  MonoExtentions::Wait(this, kLayoutDelay, [grid, scroll] {
    grid->Reposition();
    scroll->ResetPosition();
  });
}

}  // namespace lumen
