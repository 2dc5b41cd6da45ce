// The shell's start, the page switch, the named jumps and the back order.

#include <algorithm>
#include <set>
#include <stdexcept>

#include "device/audio_manager.h"
#include "economy/scratch_game.h"
#include "economy/shop.h"
#include "economy/spin_game.h"
#include "match/ui_connecting_popup.h"
#include "platform/render/camera.h"
#include "platform/scene/frame_loop.h"
#include "platform/scene/scene.h"
#include "platform/widgets/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "session/clock.h"
#include "session/game_manager.h"
#include "social/ui_report_popup.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_hall.h"
#include "ui/optional_parts.h"
#include "ui/page_setups.h"
#include "ui/shop/ui_buy_box_offer_popup.h"
#include "ui/shop/ui_reward_popup.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"
#include "ui/widgets/ui_label_counter.h"

namespace lumen {
namespace {

// A page that counts as a mode list must be named here, or a search begun from it remembers the
// main menu as the way back.
constexpr UIState kModeLists[] = {UIState::mode_1v1, UIState::mode_tournoment, UIState::mode_noguidline,
                                  UIState::mode_9ball};

// Hiding by alpha leaves the object active and merely transparent. It does not touch the active
// state, so alpha 1 cannot bring back an object that was switched off elsewhere.
void Apply(const std::vector<UIPage::SubPage>& parts, bool shown) {
  for (const UIPage::SubPage& part : parts) {
    if (part.useAlpha) {
      part.target->SetAlpha(shown ? 1 : 0);
    } else {
      part.target->object().SetActive(shown);
    }
  }
}

// A page may have several rows, so the loop goes on after a match. The order settles conflicts: a
// widget in both lists of a row ends up hidden, and a later row overrides an earlier one.
void ApplyPageTable(const std::vector<UIPage>& pages, UIState target) {
  for (const UIPage& page : pages) {
    if (page.type != target) continue;
    Apply(page.enableList, true);
    Apply(page.disableList, false);
  }
}

// Runs on each switch that is not refused, whatever page is left, and before SetUpPage, which can
// then show again what its page needs, such as the social button on the main menu.
void CloseWhatThePageLeft(UIManager& ui) {
  const GameManager& game = *GameManager::instance;
  ShowBoxSlots(ui, false);
  // Without this a tap would also run the handlers that earlier pages added.
  ui.backBtn->onClick.Clear();
  ui.popup->RemoveInGamePopups();
  ui.ShowChatList(false);
  Deactivate(game.scratchGame);
  ui.FocusOut();
  Deactivate(ui.leaveGamePopup);
  Tell(ui.reportPopup.Built(), &UIReportPopup::Close);
  Tell(ui.cuesBoxOfferPopup.Built(), &UIBuyBoxOfferPopup::Close);
  Tell(ui.BoxPageOfferPopup.Built(), &UIBuyBoxOfferPopup::Close);
  Deactivate(ui.shopSurpriseAndScratch, ui.socialBtn);
  Tell(ui.hall.Built(), &UIHall::Close);
  ui.DeactiveMainOfferButton();
  Tell(ui.rewardsPopup, &UIRewardPopup::Close);
  ui.connectingPopup->Close();
  // A table built later has its drag camera off.
  if (game.controller.Built()) Deactivate(game.controller->dragCamera);
}

// Must be asked before CloseWhatThePageLeft, which hides the popup, and before state changes.
bool IsAskingToLeaveCup(const UIManager& ui) {
  const bool isCupPage = ui.state == UIState::tournoment || ui.state == UIState::tourChart;
  return isCupPage && ui.leaveGamePopup && ui.leaveGamePopup->IsActive() &&
         GameManager::instance->IsTournoment();
}

// The pages on which a cup can still be left, at a cost.
bool IsCupLeftFrom(UIState page) {
  const GameManager& game = *GameManager::instance;
  if (!game.IsTournoment() || !game.IsInRoom()) return false;
  return page == UIState::ingame || (page == UIState::tourChart && game.IsStillInTheCup());
}

size_t StepsOf(const std::vector<UIShortcut>& jumps, Shortcut name) {
  const auto jump = std::ranges::find(jumps, name, &UIShortcut::state);
  return jump == jumps.end() ? 0 : jump->events.size();
}

std::vector<size_t> StepCounts(const std::vector<UIShortcut>& jumps) {
  std::vector<size_t> counts;
  // The counts carry no names: CheckReach pairs them with the jumps by walking the same enum in
  // the same order.
  for (const Shortcut name : EnumValues<Shortcut>()) counts.push_back(StepsOf(jumps, name));
  return counts;
}

// What the parts just built added to the shell's tables must be what they said they would add, or a page
// switch or a jump made before they were built would have missed them.
void CheckReach(const std::vector<ScreenPart*>& built, const std::vector<UIPage>& newRows,
                const std::vector<size_t>& stepsBefore, const std::vector<UIShortcut>& jumps) {
  // The member pointer chooses the list, pages or jumps. One built part that names the value is
  // enough, since a row does not tell which part added it.
  const auto reaches = [&built](auto member, auto value) {
    return std::ranges::any_of(built, [&](const ScreenPart* part) {
      return std::ranges::count((part->Reached().*member), value) > 0;
    });
  };
  const std::string names = built.front()->Name();
  for (const UIPage& row : newRows) {
    if (!row.enableList.empty() && !reaches(&ScreenPart::Reach::pages, row.type))
      throw std::logic_error(names + " shows a screen on a page it does not name: " + row.name);
  }
  size_t index = 0;
  for (const Shortcut name : EnumValues<Shortcut>()) {
    // The comparison stands first because it moves index on; behind the && it would at times be
    // skipped, and the counts would slip. A jump that went from 2 steps to 3 needs a built part
    // that names it.
    if (StepsOf(jumps, name) != stepsBefore[index++] && !reaches(&ScreenPart::Reach::jumps, name))
      throw std::logic_error(names + " adds to a jump it does not name: " + std::string(EnumName(name)));
  }
}

// A screen built late shows or hides as the last page switch would have left it. A screen that lies under
// the overlays has no row for them, and keeps what the page under the overlay gave it.
void ApplyToNewRows(const std::vector<UIPage>& rows, UIState page, UIState pageBelow) {
  // Collects the widgets that the current page decides, so that the second pass leaves them alone.
  // A new widget listed for the main menu but not for the shop, and built in the shop after the
  // main menu, gets the menu's state.
  std::set<const Widget*> placed;
  for (const UIPage& row : rows) {
    if (row.type != page) continue;
    for (const auto& part : row.enableList) placed.insert(part.target.get());
    for (const auto& part : row.disableList) placed.insert(part.target.get());
    Apply(row.enableList, true);
    Apply(row.disableList, false);
  }
  for (const UIPage& row : rows) {
    if (row.type != pageBelow) continue;
    for (const bool shown : {true, false}) {
      for (const auto& part : shown ? row.enableList : row.disableList) {
        if (!placed.contains(part.target.get())) Apply({part}, shown);
      }
    }
  }
}

// Copies what was appended since the size was noted: with first 4 and a list of 6, the last two.
// first may equal the size, which gives an empty list, but must not exceed it.
template <class T>
std::vector<Ref<T>> From(const std::vector<Ref<T>>& list, size_t first) {
  return {list.begin() + static_cast<std::ptrdiff_t>(first), list.end()};
}

}  // namespace

void UIManager::OnStart() {
  started_ = true;
  Init();
}

std::shared_ptr<ScreenPart> UIManager::AddPart(std::string name, ScreenPart::Reach reach,
                                               std::function<void()> build) {
  return parts_.emplace_back(
      std::make_shared<ScreenPart>(*this, std::move(name), std::move(reach), std::move(build)));
}

void UIManager::WhenPartStarts(std::function<void()> step) {
  // A step given before the shell has started is not kept. Later ones wait for BuildPart, which
  // runs them once the new components have started.
  if (started_) afterStart_.push_back(std::move(step));
}

void UIManager::BuildWhenTheMenuRests(std::shared_ptr<ScreenPart> part) {
  whenMenuRests_.push_back(std::move(part));
}

void UIManager::MenuShown() {
  // Long enough for the menu's entrance and the replies that follow it.
  constexpr float kRestSeconds = 1;
  if (std::ranges::all_of(whenMenuRests_, &ScreenPart::IsBuilt)) return;
  // Each return to the menu starts the wait anew, so a visit shorter than a second builds nothing.
  c_menuRests.Stop();
  c_menuRests = MonoExtentions::Wait(this, kRestSeconds, [this] {
    if (state != UIState::mainmenu) return;
    for (const auto& part : whenMenuRests_) part->Build();
  });
}

void UIManager::BuildPart(ScreenPart& part) {
  // Set before the build runs, so that whatever asks during the build finds the part already
  // marked. It also keeps the part out of `before` below.
  part.built_ = true;
  // Until the shell starts, the part is built with the launch's scene, whose first page switch places it.
  if (!started_) {
    part.build_();
    return part.CheckFilled();
  }
  // Within another build, such as another part's, the components are created and started with that.
  const bool withinBuild = Scene::IsBuilding();
  // New entries are expected at the end of these tables, so the sizes taken now mark where they
  // begin.
  const size_t firstRow = pages.size(), firstCoin = coinCountLbls.size(), firstCash = moneyCountLbls.size();
  const size_t firstBlocker = OfflineColliders.size();
  const std::vector<size_t> stepsBefore = StepCounts(shortcuts);
  // The build may build other parts on the way; those unbuilt now and built afterwards are checked
  // together with this one. The pointers stay good if parts_ grows, as it holds shared pointers.
  std::vector<ScreenPart*> before;
  for (const auto& other : parts_) {
    if (!other->IsBuilt()) before.push_back(other.get());
  }
  Scene::Build(part.build_);
  std::vector<ScreenPart*> built{&part};
  for (ScreenPart* other : before) {
    if (other->IsBuilt()) built.push_back(other);
  }
  for (const ScreenPart* done : built) done->CheckFilled();
  const std::vector<UIPage> newRows(pages.begin() + static_cast<std::ptrdiff_t>(firstRow), pages.end());
  CheckReach(built, newRows, stepsBefore, shortcuts);

  // They start as the screens built at the launch did, before anything is done with them.
  if (!withinBuild) FrameLoop::StartNewComponents();
  ApplyToNewRows(newRows, state, lastState);
  if (!withinBuild) {
    // The exchange empties the list first, so a step that queues another leaves it for a later
    // build and does not disturb this loop.
    for (const auto& step : std::exchange(afterStart_, {})) step();
  }
  // New counters and blockers have missed the earlier updates, so they get the present values
  // here. The blockers are active while offline.
  const Profile& profile = *GameManager::instance->profile;
  for (const Ref<UILabelCounter>& counter : From(coinCountLbls, firstCoin)) counter->SetValue(profile.coin);
  for (const Ref<UILabelCounter>& counter : From(moneyCountLbls, firstCash)) counter->SetValue(profile.cash);
  for (const Ref<SceneObject>& blocker : From(OfflineColliders, firstBlocker))
    blocker->SetActive(!GameManager::instance->isOnline);
}

void UIManager::BuildPartsOn(UIState page) {
  // Goes by index because a build may add parts and move the list's storage. The size is read anew
  // each time, so the added parts are looked at too.
  for (size_t i = 0; i < parts_.size(); ++i) {
    ScreenPart& part = *parts_[i];
    if (!part.IsBuilt() && std::ranges::count(part.Reached().pages, page) > 0) part.Build();
  }
}

void UIManager::BuildPartsFor(Shortcut jump) {
  for (size_t i = 0; i < parts_.size(); ++i) {
    ScreenPart& part = *parts_[i];
    if (!part.IsBuilt() && std::ranges::count(part.Reached().jumps, jump) > 0) part.Build();
  }
}

void UIManager::Init() {
  instance = this;
  if (Shop::instance) {
    Shop::instance->onTakeSuccsess.Add(this, &UIManager::OnTakeSuccess);
    Shop::instance->onTakeFail.Add(this, &UIManager::OnTakeFail);
  }
  GameManager::instance->onRankup.Add(this, &UIManager::ShowRankupPopup);
  GameManager::instance->onRankup.Add(this, &UIManager::ShowunlockedModeGroupPopup);
  Clock::onTick.Add(this, [this] { leaderboardTimerLbl->SetText(Clock::TimeToWeekend()); });
}

void UIManager::Switch(UIState target) {
  // Comes first because building a part can add rows to pages, and those must be there when the
  // table is applied.
  BuildPartsOn(target);
  const GameManager& game = *GameManager::instance;
  UpdateUI(true, true, true);
  UpdateUI(game.profile);
  Deactivate(camera_ingame);
  AudioManager::instance->StopGameplaySounds();
  AudioManager::instance->SetIndoorMusicHF();
  // A turning wheel holds its page: until it stops, targets other than startup are refused, and
  // state and lastState stay as they are.
  if (target != UIState::startup && state == UIState::spin && game.spinGame->spining) return;

  const bool wasAskedToLeaveCup = IsAskingToLeaveCup(*this);
  ApplyPageTable(pages, target);
  CloseWhatThePageLeft(*this);
  SetUpPage(*this, target);
  RememberTheWayBack(target);
  // Comes after SetUpPage and RememberTheWayBack, as both read state as the page being left. Going
  // from boxes to openBox ends with lastState boxes and state openBox.
  lastState = std::exchange(state, target);
  // The cup moved on while its player was being asked whether to leave it: the question is asked again,
  // with what leaving costs now.
  if (wasAskedToLeaveCup && IsCupLeftFrom(target)) ShowLeaveGamePopup();
}

// A pending back order comes first. Otherwise the way leads to the remembered lobby page: going
// from the main menu to the submenu and on to spin stores submenu in lobbyBehind_, so back from
// spin shows the submenu, and back from there the main menu.
void UIManager::BackToLobby() {
  if (currentBackOrder != Shortcut::none) return OnEscape();
  Switch(state == UIState::submenu ? UIState::mainmenu : lobbyBehind_);
}

void UIManager::RememberTheWayBack(UIState target) {
  // Opening a page again must not change the memory: a second switch to searchForGame would find
  // no mode list in state and store the main menu.
  if (target == state) return;
  if (target == UIState::mainmenu) {
    lobbyBehind_ = UIState::mainmenu;
  } else if (state == UIState::submenu) {
    lobbyBehind_ = UIState::submenu;
  }
  if (target != UIState::searchForGame && target != UIState::tournoment) return;
  modeListBehind_ = std::ranges::count(kModeLists, state) > 0 ? state : UIState::mainmenu;
  lobbyBehindModeList_ = lobbyBehind_;
  modesOfList_ = modesShown_;
}

void UIManager::DecodeAhead(UIState target) const {
  for (const UIPage& page : pages) {
    if (page.type != target) continue;
    for (const UIPage::SubPage& part : page.enableList) {
      for (const Sprite* sprite : part.target->object().GetAllInChildren<Sprite>()) sprite->DecodeAhead();
    }
  }
}

void UIManager::Switch(int page) { Switch(static_cast<UIState>(page)); }

void UIManager::Switch(std::string_view page) { Switch(StringExtentions::ToEnum<UIState>(page)); }

// Changes the record alone: no table is applied and no setup runs. Afterwards state and lastState
// are equal.
void UIManager::SetToLastState() { state = lastState; }

void UIManager::GoTo(Shortcut shortcut) {
  // A part can add steps to the jump when it is built, so building comes before the look-up.
  BuildPartsFor(shortcut);
  const auto jump = std::ranges::find(shortcuts, shortcut, &UIShortcut::state);
  if (jump == shortcuts.end()) return;
  for (const auto& event : jump->events) event();
}

void UIManager::GoTo(std::string_view to) { GoTo(StringExtentions::ToEnum<Shortcut>(to)); }

void UIManager::ChekButtonWithBackOrderList(const Ref<SceneObject>& button) {
  for (const BackOrder& rule : backOrderList) {
    if (rule.button != button) continue;
    if (!BackOrderShortcuts.empty() && BackOrderShortcuts.back() == rule.goTo) return;
    // A rule with none clears the current order and lets the loop go on; another rule is recorded
    // and ends it.
    currentBackOrder = rule.goTo;
    if (rule.goTo != Shortcut::none) return BackOrderShortcuts.push_back(rule.goTo);
  }
}

void UIManager::OnEscape() {
  if (currentBackOrder == Shortcut::none) return;
  GoTo(currentBackOrder);
  // With shop and coin recorded in that order and coin current, escape runs coin, removes it and
  // makes shop current. The next escape runs shop, and with nothing left the order is none.
  const auto entry = std::ranges::find(BackOrderShortcuts, currentBackOrder);
  if (entry != BackOrderShortcuts.end()) BackOrderShortcuts.erase(entry);
  currentBackOrder = BackOrderShortcuts.empty() ? Shortcut::none : BackOrderShortcuts.back();
}

}  // namespace lumen
