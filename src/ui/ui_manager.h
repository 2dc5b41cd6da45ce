#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "config/mode_kinds.h"
#include "economy/item_kinds.h"
#include "economy/trophy.h"
#include "match/match_kinds.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"
#include "platform/rooms/wire/records.h"
#include "platform/scene/scene.h"
#include "social/chat.h"
#include "ui/screen_part.h"
#include "ui/shell_records.h"
#include "ui/ui_state.h"

namespace lumen {

class Button;
class Camera;
class CenterOnChild;
class DragScroll;
class Grid;
class HUD;
class PlayTween;
class ProgressBar;
class RatePopup;
class ScaleByDistance;
class ScrollView;
class UIAchievementPopup;
class UIAchievements;
class UIAvatarPrefab;
class UIBanPopup;
class UIBetChoosePopup;
class UIBoxRewardsPopup;
class UIBoxSlotOpenPopup;
class UIBoxes;
class UIBoxesSlots;
class UIBuyBoxOfferPopup;
class UIBuyCurrencyPopup;
class UIChat;
class UIChatPack;
class UIClub;
class UIClubSelectLogo;
class UIConnectingPopup;
class UICountryList;
class UICue;
class UICueList;
class UICurrencyItem;
class UIFreeRewards;
class UIGenericList;
class UIHall;
class UIIPlayer;
class UIInventoryPopup;
class UILabelCounter;
class UILeaderboard;
class UILevelupPopup;
class UIModeOptions;
class UIOfferPopup;
class UIOfferPrefab;
class UIPopupManager;
class UIPrivacyPolicyPopup;
class UIProfile;
class UIPuchasePopup;
class UIReportPopup;
class UIRewardPopup;
class UIScratch;
class UISettings;
class UIShop;
class UISpin;
class UITab;
class UITournoment;
class UITweenProgress;
class UIUnboxingPage;
class UIUnlockPopup;
class Visibility;
struct CueParameters;
struct ItemBox;
struct Match;
struct Mode;
struct Player;
struct Profile;
struct ShopItem;
struct XP;
enum class BallType;

// The screen shell. It decides which page shows, keeps the header and the footer, is the match's way to its
// widgets, and holds every screen and popup for the rest of the game. The scene wires the fields.
class UIManager : public Component {
 public:
  using UIPage = lumen::UIPage;
  using UIShortcut = lumen::UIShortcut;
  using BackOrder = lumen::BackOrder;
  using MatchfindingInfo = lumen::MatchfindingInfo;
  using ModeList = std::vector<std::shared_ptr<Mode>>;
  using CueList = std::vector<std::shared_ptr<CueParameters>>;

  // Set when the shell starts, which the scene arranges to be before the start-up does.
  static inline Ref<UIManager> instance;

  // ---- Pages, jumps and the back key ----

  void Init();
  // Refused while the wheel turns, except to the start-up page. `state` changes last.
  void Switch(UIState target);
  // Starts decoding the art of a page that comes next, so that its first frame need not.
  void DecodeAhead(UIState target) const;
  void Switch(int page);
  void Switch(std::string_view page);
  void GoTo(Shortcut shortcut);
  void GoTo(std::string_view to);
  void ChekButtonWithBackOrderList(const Ref<SceneObject>& button);
  void OnEscape();
  // Changes no widget; for screens that close themselves over the previous page.
  void SetToLastState();
  // The way back from a page of the lobby, by the back key and the on-screen arrow alike: the back order's,
  // when it has one, else "More" for the pages opened from there, else the main menu.
  void BackToLobby();
  // The way back from the search and a cup's waiting room: the list of tables that the player came from.
  void BackToModeList();
  // Once the fee is paid, leaving costs it, so the player is asked first.
  void LeaveCupWaitingRoom();

  // A group of screens built when first shown or reached; the scene fills its fields with `OnDemand`.
  std::shared_ptr<ScreenPart> AddPart(std::string name, ScreenPart::Reach reach, std::function<void()> build);
  // For a part's builder: what the launch's first page switch does to its screens, done to them once they
  // have started when the part is built later.
  void WhenPartStarts(std::function<void()> step);
  // The part is built once the main menu has stood for a moment, so that the first tap that needs it does not
  // wait for it. Until then a use builds it as usual.
  void BuildWhenTheMenuRests(std::shared_ptr<ScreenPart> part);
  // Called when the main menu shows.
  void MenuShown();

  UIState state = UIState::mainmenu;
  UIState lastState = UIState::mainmenu;
  std::vector<UIPage> pages;
  std::vector<UIShortcut> shortcuts;
  std::vector<BackOrder> backOrderList;
  std::vector<Shortcut> BackOrderShortcuts;  // The back stack, newest last.
  Shortcut currentBackOrder = Shortcut::none;

  OnDemand<Camera> camera_ingame;  // The table's.
  Ref<SceneObject> startupRoot, LoadingRoot, loginButtonsRoot, loginPopup;
  Ref<UIChat> tip;
  Ref<Grid> mainScrollGrid;
  Ref<ScrollView> mainScrollView;
  Ref<DragScroll> dragMidleScroll;
  std::vector<Ref<Particles>> mainMenuBgParticles;
  Ref<SceneObject> minigameLights, socialBtn;
  Ref<PlayTween> lowerlistTween;  // Forward shows.
  // The shop's; its part builds them.
  OnDemand<PlayTween> shopTween;  // Forward shows.
  OnDemand<SceneObject> shopRoot, shopMainRoot, shopCueRoot, shopSocialRoot, shopSurpriseAndScratch;
  Ref<Sprite> vipIcon;
  Ref<Label> vipFactor;

  // ---- Screens and popups ----

  Ref<UIPopupManager> popup;
  Ref<UIPrivacyPolicyPopup> privacyPolicyPopup;
  Ref<UIBanPopup> banPopup;
  Ref<RatePopup> ratePopup;
  Ref<UIConnectingPopup> connectingPopup;
  Ref<HUD> hud;
  OnDemand<UITournoment> tournoment;
  OnDemand<UIHall> hall;
  OnDemand<UISettings> settings;
  OnDemand<UIProfile> userProfile, relatedProfile;
  Ref<UILevelupPopup> levelupPopup;
  Ref<UIAchievementPopup> achievementPopup;
  Ref<UIAchievements> achievementsPage;
  Ref<UIBetChoosePopup> betChoosePopup;

  OnDemand<UIShop> shop;
  OnDemand<UIOfferPopup> offerPopup;
  OnDemand<UIBuyCurrencyPopup> currencyPopup;
  OnDemand<UIPuchasePopup> purchasePopup;
  OnDemand<UIInventoryPopup> inventoryPopup;
  OnDemand<UIUnlockPopup> lockUnlockPopup;
  OnDemand<UICueList> cueListPopup;  // The cue popups are built when first used.
  OnDemand<UIBuyBoxOfferPopup> cuesBoxOfferPopup, BoxPageOfferPopup;
  OnDemand<UIBoxes> uiBoxes;
  Ref<UIBoxesSlots> boxesSlots;  // Its play-tween hides it when played forward.
  Ref<UIBoxSlotOpenPopup> boxSlotsPopup;
  OnDemand<UIBoxRewardsPopup> boxRewardsPopup;
  OnDemand<UIUnboxingPage> unboxingPage;
  OnDemand<UIFreeRewards> freeRewards;  // The footer's gift button carries its badge.
  Ref<UIRewardPopup> rewardsPopup;
  OnDemand<UISpin> spinGame;  // The page; the wheel is `GameManager::spinGame`.
  OnDemand<UIScratch> uiScratchGame;

  OnDemand<UIClub> club;
  OnDemand<UILeaderboard> leaderboard;
  OnDemand<UIReportPopup> reportPopup;
  OnDemand<UIGenericList> selectLeaguePopup;
  OnDemand<UICountryList> selectCountryPopup;
  OnDemand<UIClubSelectLogo> clubSelectLogoPopup;

  // ---- Header, footer, online state and focus ----

  // Without `forceUpdate` the counters count up to the balance.
  void UpdateUI(bool updateCoin, bool updateCach, bool forceUpdate);
  void UpdateUI(const std::shared_ptr<Profile>& profile);
  void InitFooterButtons(bool back, bool setting, bool gift, bool friends);
  // Brings the screens in line; the flag itself is `GameManager::isOnline`.
  void SetOnline(bool isOnline);
  void ShowOfflinePopup(bool showPopup, rooms::DisconnectCause cause = rooms::DisconnectCause::none);
  void ActiveMainOfferButton(bool isMainmenu);
  void DeactiveMainOfferButton();
  void ActiveShopOfferButton();
  void DeactiveShopOfferButton();
  // Lifts one control above a full-screen blocker until the matching `FocusOut`.
  void FocusIn(const Ref<SceneObject>& target);
  void FocusIn(const Ref<SceneObject>& target, int depth);
  void FocusOut();
  void ShowLoading(bool show, const std::string& title);
  void SetBGcollider(bool flag);

  // The play-tweens of the header and of the four footer buttons hide them when played forward.
  Ref<SceneObject> headerRoot;
  std::vector<Ref<UILabelCounter>> coinCountLbls, moneyCountLbls;
  Ref<Label> playerNameLbl, playerRankLbl, leaderboardTimerLbl;
  Ref<ProgressBar> playerXpProgress;
  Ref<Sprite> playerRankIcon, playerAvatar;
  Ref<Picture> playerDownloadedAvatar;
  Ref<Button> backBtn, settingBtn, giftBtn, friendsBtn, offerBtn;
  Ref<SceneObject> giftBadge;  // On the gift button: how many free rewards wait.
  Ref<Label> giftBadgeLbl;
  // The shop's tile of offers, which takes taps only while `shopOfferUnlocked`.
  OnDemand<Button> shopPromotionBtn;
  bool shopOfferUnlocked = false;
  Ref<Grid> footerRightGrid;
  OnDemand<SceneObject> shopPromotionLock;
  std::vector<Ref<SceneObject>> OfflineColliders;
  Ref<SceneObject> connectBtn, noNetworkPopup, noNetworkNotice, serverFullNotice;
  Ref<SceneObject> loading;
  Ref<Label> loadingTile;
  Ref<SceneObject> bgCollider;
  Template<SceneObject> fgCollider;  // The blocker of a focus.

  // ---- Mode lists ----

  // With `choosable` the list holds one card, on which the player chooses the bet.
  void InitialModes(GameMode mode, GameRules rule, bool choosable);
  void UpdateModesPlayersInfo();
  // Each opens a list page and centres it on a card.
  void GoToTargetMode(const std::string& name, UIState where);
  void GoToLastPlayableEightMode();
  void GoToLastPlayableNineMode();
  void GoToLastPlayableTournamentMode();
  void GoToLastPlayableNoGuidMode();
  void GoTo1v1Mode(int bet);
  void GoToModeByCueName(const std::string& cueName);
  // Opens the table in the catalogue's practice mode, which has no list.
  void GoToPractice();

  Template<UIModeOptions> modePrefab;
  Ref<Grid> modeGrid;
  Ref<ScrollView> modeList;
  Ref<CenterOnChild> modeListSnap;
  Ref<ScaleByDistance> modesScaleList;
  std::vector<Ref<UIModeOptions>> generatedModes;

  // ---- The match page ----

  void InitiateInGameUI(const std::shared_ptr<Player>& player, const std::shared_ptr<Player>& oppnent,
                        bool isRematch, const std::shared_ptr<Mode>& mode);
  // `turn` is the seat that must call a pocket.
  void PocketCall(bool active, TurnType turn);
  void SetPocket(int index);
  void SetBalls();
  void ResetTurnTimer();
  void SetTurnTimer(int overalltimer, int oppOveralltimer, TurnType turn, float turnTime, float timer);
  void OnChangeTurn(TurnType turn);
  void OnPitok(Pitok pitok);
  void ShowPlayerBallTypeNotice(BallType type);
  void ActiveHandIcon(bool active);

  // The match page's, built when it is first shown; the win counters are built hidden.
  OnDemand<UIIPlayer> uiPlayer, uiOpponent;
  OnDemand<Label> winnerPopupLbl, playerBalltypeNoticeLbl;  // Each with a play-tween.
  OnDemand<Label> player1WinsLbl, player2WinsLbl, inGameBetLbl;
  OnDemand<SceneObject> practiceIcon, tournomentIcon, eightIcon, noGuidIcon, nineIcon;
  OnDemand<SceneObject> handIcon;  // With the table.
  // In the table's pocket order. A marker's first child shows that the pocket was called.
  OnDemandValue<std::vector<Ref<Widget>>> pocketCalls;  // With the table.
  Color playerPocketCallColor{}, playerSelectedPocketColor{};
  Color oppnentPocketCallColor{}, opponentSelectedPocketColor{};

  // ---- Quick chat ----

  void ShowChatList(bool show);
  void ToggleChatList();
  void InitChatList();
  void ShowChat(bool isMine, const std::string& msg);
  void ResetChatListColor();
  void InitialChatPackages();
  // Waits for the main menu first.
  void OpenShopChatPage();

  // The list lies on the match page and is built with it.
  OnDemand<PlayTween> chatRootTween;
  OnDemand<SceneObject> chatbgCollider;
  OnDemand<Grid> chatListGrid;
  OnDemand<ScrollView> ingameChatListScrollView;
  OnDemand<Grid> ChatPackGrid;  // In the shop.
  OnDemand<ScrollView> ChatPackScroll;
  Template<UIChat> chatInGamePrefab;
  Template<UIChatPack> chatPackPefab;
  OnDemand<UIChat> chatPopupPlayer, chatPopupOpponent;
  std::vector<std::string> inGameChatList;
  std::vector<Ref<UIChat>> inGameChatListUi;
  std::vector<Chat> chats;
  std::vector<Ref<UIChatPack>> generatedChatPack;

  // ---- Before and after a match. Here `player1` is the local player, whichever seat that is. ----

  // The versus sequence; the caller runs it on its own component.
  Routine OnReadyupMatch(std::shared_ptr<Mode> mode, std::shared_ptr<Match> match, bool isRejoin, bool skip,
                         std::function<void()> onReady);
  void ShowMatchResult(TurnType winner, TurnType playerTurn, const std::optional<Trophy>& trophy,
                       EndGameCondition howIsEnded, const std::shared_ptr<ItemBox>& boxPrize, bool isRematch,
                       float fee);
  void ShowTournomentMatchResult(TurnType winner, TurnType playerTurn, const std::shared_ptr<Mode>& mode,
                                 const std::optional<Trophy>& trophy, const std::string& tourInfo,
                                 MatchStage matchStage);
  void ShowMatchRewards(int earnedXp, const XP& xp, bool isLevelup, const std::string& extraRewardTitle,
                        int extraRewardValue, const std::string& extraRewardIcon, int extraXp, int coinBack);
  void ShowRematchDeductionFee(float fee);
  // Under "Finding an opponent": whom the search looks for, and whether the player's own table is open to
  // them.
  void ShowSearchTarget(const Mode& mode, bool isWaitingAtOwnTable);
  void Rematch(RematchState rematchState, TurnType who);
  void ShowWinnerPopup(const std::string& winner);
  void OnMatchReport(int matchID, TurnType turn, MatchReport report);

  // The versus page's, built when it is first shown. The cards' bets are built hidden.
  OnDemandValue<MatchfindingInfo> playerMatchFindingInfo, opponentMatchFindingInfo;
  OnDemand<SceneObject> player1Root, player2Root;
  OnDemandValue<Vector3> player1RootPosDefault, player2RootPosDefault, player1RootPosOnTour,
      player2RootPosOnTour;
  OnDemand<SceneObject> matchBetRoot, tourRoot;
  OnDemand<SceneObject> tournomentWinPrice, rematchBtnRoot;  // Each with a play-tween.
  OnDemand<Label> matchBetLbl, player1BetLbl, player2BetLbl, tourBetLbl, tourInfoLbl, tourWiningLbl;
  OnDemand<PlayTween> vsLbl, mfForward, mfBackward, gameBetPrice, player1Winner, player2Winner, boxPrizeRoot;
  OnDemand<Sprite> boxPrizeIcon;
  OnDemand<Particles> gameResultCoinParticle, tourResultCoinParticle;
  OnDemand<UIChat> player1RequestchatBaloon, player2RespondchatBaloon;
  OnDemandValue<std::string> matchFeeNoticeEn, matchFeeNoticeFa;  // {0} stands for the percentage.
  OnDemand<Label> matchFeeNoticeEnLbl, matchFeeNoticeFaLbl;
  OnDemand<Label> searchTargetLbl;
  OnDemand<Sprite> trophyIcon;
  OnDemand<PlayTween> trophyTween, trophyEarnTween;
  OnDemand<UITweenProgress> trophyProgress;
  OnDemand<PlayTween> matchRewardLevelupTween, matchRewardXpTween, matchRewardExtraXpTween;
  OnDemand<PlayTween> matchRewardCoinBackTween, matchRewardGenericTween;
  OnDemand<Label> matchRewardLevelupPrizeLbl, matchRewardXpLbl, matchRewardExtraXpLbl, matchRewardCoinBackLbl;
  OnDemand<Label> matchRewardGenericTileLbl, matchRewardGenericPrizeLbl;
  OnDemand<Sprite> matchRewardLevelupIcon, matchRewardGenericIcon;

  // ---- Cue, avatar and currency lists. Cards are made once and reused. ----

  void InitialCueShopTabs();
  // Without `cues` the cue manager chooses them.
  void InitialCuesList(bool justOwned, CueCollection type, const std::optional<CueList>& cues = {});
  void ShowUserCueListPopup();
  void ShowPlayerCues(bool justOwned, const std::string& id);
  void ShowOpponentCues(const CueList& cues);
  void InitialIngameCuesList(bool justOwned, const CueList& cues, bool isOpponentCues);
  void SetCurrentCue(const Ref<UICue>& me, bool use);
  void CloseCurrentCue();
  void InitialShopAvatarList();
  // `type` is "coin" or "cash".
  void InitialShopCurrencyItems(const std::string& type);
  void InitialCoinShop();
  void InitialCashShop();

  OnDemand<UITab> cueListTab;
  Template<UICue> cuePrefab;
  OnDemand<Grid> cueListGrid;
  OnDemand<Grid> cueListGridIngame;
  OnDemand<ScrollView> cueListScroll;
  OnDemand<ScrollView> cueListScrollIngame;
  OnDemand<Visibility> cueListVisbility;
  OnDemand<PlayTween> ingameCueList;
  std::vector<Ref<UICue>> generatedCues, ingameGeneratedCues;
  std::vector<Ref<SceneObject>> updatedCues;
  CueList list, cueList;  // Those of the lobby's list and of the match's.
  Ref<UICue> currentCue, lastUsedCue;

  Template<UIAvatarPrefab> avatarPrefab;
  OnDemand<Grid> avatarsGrid;
  OnDemand<ScrollView> avatarsScroll;
  std::vector<Ref<UIAvatarPrefab>> generatedAvatars;
  std::vector<std::shared_ptr<Avatar>> avatars, dbAvatars;  // All that are shown; those not owned.
  Ref<UIAvatarPrefab> selectedAvatar;

  Template<UICurrencyItem> currencyItemPrefab;
  OnDemand<SceneObject> shopCoinCashRoot, coinShop, cashShop;
  OnDemand<Grid> currencyGrid, coinShopGrid, cashShopGrid;
  OnDemand<ScrollView> currencyList, coinShopScroll, coinShopOffersScroll, cashShopScroll,
      cashShopOffersScroll;
  std::vector<Ref<UIOfferPrefab>> coinShopOffers, cashShopOffers;
  std::vector<Ref<UICurrencyItem>> generatedCurrencies, generatedCoinCurrencies, generatedCashCurrencies;

  // ---- Prompts that belong to no page ----

  // Handlers of `GameManager::onRankup`; they wait until the player is back in the lobby.
  void ShowRankupPopup(int rank, const ModeList& modes, const XP& xp);
  void ShowunlockedModeGroupPopup(int rank, const ModeList& modes, const XP& xp);
  void ShowLeaveGamePopup();
  void ShowRatePopup();
  // The player's own profile; another's; another's, fetched by client id.
  void OpenProfilePopup();
  void OpenProfilePopup(const std::shared_ptr<Profile>& p);
  void OpenProfilePopup(const std::string& id);
  void CloseProfilePopup();
  void OpenCurrencyPopup(const std::string& type);
  void ShowLeaderboard(const std::string& name);
  void ShowLeaderboard(const std::string& name, const std::string& type);
  void OpenInventory();
  void OnPurchaseSuccess(const ShopItem& product, const std::string& title,
                         std::function<void()> onDone = {});
  // Without `force` it waits for the main menu.
  void AddBoxToSlots(const std::shared_ptr<ItemBox>& box, bool force);
  void RemoveBoxFromSlots(const std::shared_ptr<ItemBox>& box);
  void OpenBox(const std::shared_ptr<ItemBox>& box, std::function<void()> onDone);
  void OnTakeSuccess(bool coin, bool cach);
  void OnTakeFail(CurrencyType type);

  Ref<SceneObject> leaveGamePopup;
  Ref<Label> leaveGameNoticeLbl;
  std::shared_ptr<Profile> selectedUserProfile;  // The other player whose profile was opened last.

 protected:
  void OnStart() override;

 private:
  friend class ScreenPart;

  // The lists that `InitialModes` can show: of which modes, of which rules, and whether the bet is chosen.
  using ModeListKind = std::tuple<GameMode, GameRules, bool>;

  // Keeps what `BackToLobby` and `BackToModeList` lead to.
  void RememberTheWayBack(UIState target);

  UIState lobbyBehind_ = UIState::mainmenu;
  UIState modeListBehind_ = UIState::mainmenu;
  UIState lobbyBehindModeList_ = UIState::mainmenu;
  ModeListKind modesShown_{}, modesOfList_{};

  // Builds the part and brings its screens in line with the shell: the page that shows, the balance, the
  // online state. Until the shell starts, a part builds as part of the scene, which does all that itself.
  void BuildPart(ScreenPart& part);
  void BuildPartsOn(UIState page);
  void BuildPartsFor(Shortcut jump);

  std::vector<std::shared_ptr<ScreenPart>> parts_;
  bool started_ = false;
  std::vector<std::function<void()>> afterStart_;
  std::vector<std::shared_ptr<ScreenPart>> whenMenuRests_;
  RoutineHandle c_menuRests;

  // A lifted control, and the root that holds its place under its parent meanwhile.
  struct Focus {
    Ref<SceneObject> target, root;
  };

  std::vector<Focus> focuses_;  // Newest last.
  RoutineHandle c_review;
  RoutineHandle c_matchResult;
};

}  // namespace lumen
