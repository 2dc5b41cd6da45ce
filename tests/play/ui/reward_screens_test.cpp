// Boxes, free rewards, the wheel and the scratch card, played by tapping from the main menu.

#include "config/config.h"
#include "economy/boxes_manager.h"
#include "economy/free_rewards.h"
#include "economy/item_box.h"
#include "economy/owned_cues.h"
#include "economy/scratch_game.h"
#include "economy/shop.h"
#include "economy/spin_game.h"
#include "platform/core/database.h"
#include "platform/core/json.h"
#include "platform/host/device_services.h"
#include "platform/widgets/button.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/label.h"
#include "platform/widgets/scroll_view.h"
#include "platform/widgets/sprite.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/looks.h"
#include "support/play_test.h"
#include "ui/shop/box_view.h"
#include "ui/shop/ui_box_rewards_popup.h"
#include "ui/shop/ui_box_slot_open_popup.h"
#include "ui/shop/ui_boxes_slots.h"
#include "ui/shop/ui_scratch.h"
#include "ui/shop/ui_spin.h"
#include "ui/shop/ui_unboxing_page.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_label_counter.h"

namespace lumen::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

Profile& Me() { return *GameManager::instance->profile; }
UIManager& Ui() { return *UIManager::instance; }
Config& Catalogue() { return GameManager::Config(); }

// As a match gives it, but holding 70 coins only.
void WinBox(BoxType type, bool isLocked) {
  const auto box = PlayerBoxes().CreateBox(type, "Harbour Club", ReceiveType::match, isLocked);
  // The contents are replaced before the box is added, so opening one has a known result: a wallet
  // of 1000 coins ends at 1070.
  box->items = {{.icon = "coin", .type = Itemtype::coin, .count = 70}};
  PlayerBoxes().AddBox(box, "test");
  Ui().AddBoxToSlots(box, false);
}

ShopItem Pieces(const std::string& cue, int count) {
  return {.icon = Catalogue().GetCue(cue)->logoIcon, .type = Itemtype::upgrade, .cue = cue, .count = count};
}

// Its cards: coins, the last pieces of a case, pieces of a finished cue, and a spin.
void HoldRichBox() {
  // The new entry is kept as a handle to the player's own cue, so the two changes below land in
  // the profile. The Config entry is copied first and stays as it was.
  const auto encased = Me().data.cues.emplace_back(Catalogue().GetCue("Jade")->Copy());
  encased->isOpen = false;
  encased->lockRemoved = 2;
  // This marks the cue as finished, so further pieces have no level to go to. The four Beginner
  // pieces in the box are paid out as 100 coins instead.
  FindOwnedCue(Me().data, "Beginner")->currentUpgradeLevel = 2;
  const auto box = PlayerBoxes().CreateBox("Rare Box", ReceiveType::shop, false);
  box->items = {{.icon = "coin", .type = Itemtype::coin, .count = 500},
                Pieces("Jade", 5),
                Pieces("Beginner", 4),
                {.icon = "spin_wheel", .type = Itemtype::spin, .count = 1}};
  PlayerBoxes().AddBox(box, "test");
}

void HoldMissions(const std::vector<MissionCondition>& conditions) {
  Me().data.missions.clear();
  // AddMission puts the newest mission in front. Walking the conditions backwards therefore leaves
  // the missions in the order given, which the tests count on when they address them by index.
  for (auto it = conditions.rbegin(); it != conditions.rend(); ++it) FreeRewards::instance->AddMission(*it);
}

void FinishFirstMission() { Me().data.missions.at(0)->earned = Me().data.missions.at(0)->count; }

void LeaveOneWinningSlice(int slice) {
  // The chosen slice gets 100 and all others -1, so the draw can land on one slice only and the
  // test knows the prize beforehand. It has to be set before the wheel is spun.
  for (int i = 0; ShopItem & prize : GameManager::instance->spinGame->regularItems)
    prize.winChance = i++ == slice ? 100 : -1;
}

// Twelve different prizes, or else 25 000 coins in the first three cells.
void DealCard(bool wins) {
  Json cells = Json::array();
  // A winning card repeats item 12 in cells 0 to 2 and goes on with items 3 to 11; a losing one
  // takes items 0 to 11, each once. The catalogue must therefore hold at least 13 scratch items,
  // or at throws.
  for (int i = 0; i < 12; ++i) cells.push_back(Catalogue().scratchItems.at(wins && i < 3 ? 12 : i).ToJson());
  // The card is stored as text in the profile and picked up when a card is next laid out. Deal
  // before the scratch page opens or before NextCard is tapped; a card already on show stays as it
  // is.
  Me().data.lastScratchItems = CompactJson(cells);
}

class RewardScreens : public PlayTest {
 protected:
  // Sets the phone pointer, which is null until then, so each test calls this before any other
  // helper. It is a step of its own, not part of the constructor, so that the picture tests can
  // pass their look.
  void Begin(const Look& look = kLooks[0]) { phone = &StartAtMainMenu(*this, look.language, look.Options()); }

  void GiveBox(BoxType type, bool isLocked = true) {
    phone->Run([](BoxType kind, bool locked) { WinBox(kind, locked); }, type, isLocked);
  }

  void StartUnlock(const std::string& slot) {
    phone->Tap(slot);
    phone->Tap("BoxPopup/Main");
    // The popup has to be gone before the caller goes on, or the next tap could land on it instead
    // of on the slot bar.
    phone->WaitUntilGone("BoxPopup");
  }

  void OpenFromMore(const std::string& tile) {
    phone->Tap("More");
    phone->Tap(tile);
    RunFor(0.3s);
  }

  void TapThroughUnboxing() {
    phone->WaitFor("UnboxingPage");
    // Stops as soon as the page changes, so no tap spills over onto the screen behind. The limit
    // of 20 keeps an unboxing that does not finish from looping forever; the helper itself reports
    // nothing then, and the caller's own checks fail.
    for (int taps = 0; taps < 20 && PageOf(*phone) == UIState::openBox; ++taps) phone->TapAt({640, 360});
  }

  void RubRow(int row, int cells = 4) {
    const auto centre = [this](int cell) {
      return phone->Run(
          [](int i) {
            return ScratchGame::instance->uiItems.at(i)->object().Get<Widget>()->ScreenRect().Center();
          },
          cell);
    };
    // A row is four cells wide, so row 1 is rubbed from the centre of cell 4 to that of cell 7.
    // With cells at 2, row 0 is rubbed from cell 0 to cell 1 only.
    phone->DragAt(centre(4 * row), centre(4 * row + cells - 1), 0.6s);
  }

  void ExpectWallet(std::int64_t coins, std::int64_t cash) {
    // The counters in the header run up to a new amount over time. The wait lets them arrive,
    // since the check compares both the profile and the labels with the same two numbers.
    RunFor(0.6s);
    EXPECT_THAT(phone->Run([] {
      return std::vector<std::int64_t>{Me().coin, Me().cash, Ui().coinCountLbls[0]->count,
                                       Ui().moneyCountLbls[0]->count};
    }),
                ElementsAre(coins, cash, coins, cash));
  }

  int HeldBoxes() {
    return phone->Run([] { return static_cast<int>(Me().data.boxes.size()); });
  }

  Phone* phone = nullptr;
};

TEST_F(RewardScreens, ASlotGoesFromLockedThroughUnlockingToReadyAndOpens) {
  Begin();
  GiveBox(BoxType::bronze);
  GiveBox(BoxType::pro);
  phone->WaitFor("Harbour Club Bronze Box\n15 minutes");
  // Cuts the 15 minutes to four seconds before the unlock starts. The wait above has already seen
  // the full time on the slot.
  phone->Run([] { Me().data.boxes[0]->openTimer->remain = 4; });
  StartUnlock("Slot 0");
  EXPECT_TRUE(phone->Shows("Slot 0/Timer"));

  phone->Tap("Slot 1");
  EXPECT_THAT(phone->TextOf("BoxPopup/Title"), testing::EndsWith(" Pro Box")) << "named as the slot names it";
  EXPECT_TRUE(phone->Sees("Another box is currently begin unlocked"));
  // The popup of slot 1 is still open when the box in slot 0 becomes ready, and must switch by
  // itself from the notice to the offer.
  phone->WaitFor("Start Unlock\n3h");
  phone->Tap("BoxPopup/Close");
  EXPECT_EQ(phone->TextOf("Slot 0/Notice"), "Open");

  RunFor(1s);
  // The fault covers one request. The first tap must leave both boxes unopened, and the second,
  // which gets its answer, must open the first box.
  phone->FailRequests("serverTime", {.kind = HttpFault::Kind::refuse}, 1);
  phone->Tap("Slot 0");
  RunFor(3s);
  EXPECT_EQ(HeldBoxes(), 2) << "opened without the server's time";
  phone->Tap("Slot 0");
  TapThroughUnboxing();
  ExpectWallet(1070, 20);
  EXPECT_FALSE(phone->Shows("Slot 0/Notice"));
}

TEST_F(RewardScreens, TheSlotPopupScrollsItsChoicesBackWhenTheOtherUnlockEnds) {
  Begin();
  GiveBox(BoxType::bronze);
  GiveBox(BoxType::pro);
  RunFor(0.1s);
  phone->Run([] { Me().data.boxes[0]->openTimer->remain = 4; });
  StartUnlock("Slot 0");
  phone->Tap("Slot 1");
  // Wider than the card, so that the choices can rest anywhere along their row.
  phone->Run([] {
    Ui().boxSlotsPopup->button->object().Get<Widget>()->SetWidth(1600);
    Ui().boxSlotsPopup->downsideGrid->Reposition();
  });
  phone->Drag("BoxPopup/Choices", {-300, 0});
  const auto position = [] { return Ui().boxSlotsPopup->downsideScroll->content->Position(); };
  const Vector2 dragged = phone->Run(position);
  phone->WaitFor("Start Unlock\n3h");
  RunFor(0.2s);
  const Vector2 after = phone->Run(position);
  // The resting position is taken from the scroll view itself by resetting it once more, so no
  // coordinate is written into the test. It must be read after the other two, because the reset
  // moves the content.
  const Vector2 reset = phone->Run([] {
    Ui().boxSlotsPopup->downsideScroll->ResetPosition();
    return Ui().boxSlotsPopup->downsideScroll->content->Position();
  });
  // Shows that the drag really moved the row. Without this the next check would also hold for a
  // row that had been at rest all along.
  EXPECT_NE(dragged, reset);
  EXPECT_EQ(after, reset);
}

TEST_F(RewardScreens, CashBuysHoursOrOpensABoxAtOnce) {
  Begin();
  GiveBox(BoxType::pro);
  StartUnlock("Slot 0");
  phone->Tap("Slot 0");
  phone->Tap("Exchange");
  phone->Tap("ExchangePopup/Less");
  // The box takes three hours, so the amount stops at 3 however many more taps follow. One step
  // back makes it 2: cash goes from 20 to 18, and of the three hours just under one is left, shown
  // as 59m.
  for (int i = 0; i < 4; ++i) phone->Tap("ExchangePopup/Add");
  EXPECT_EQ(phone->TextOf("Spent"), "3");
  EXPECT_EQ(phone->TextOf("TimeLeft"), "Is Open!");
  phone->Tap("ExchangePopup/Less");
  phone->Tap("ExchangePopup/Confirm");
  ExpectWallet(1000, 18);
  phone->WaitFor("Unlocking takes:\n59m");

  phone->Tap("BoxPopup/Main");
  TapThroughUnboxing();
  // Opening at once with less than an hour to go costs 3, which takes the cash from 18 to 15; the
  // box adds its 70 coins.
  ExpectWallet(1070, 15);
}

TEST_F(RewardScreens, ABoxThatBecameReadyUnderItsPopupsCostsNothing) {
  Begin();
  GiveBox(BoxType::pro);
  RunFor(0.1s);
  phone->Run([] { Me().data.boxes[0]->openTimer->remain = 4; });
  StartUnlock("Slot 0");
  phone->Tap("Slot 0");
  phone->Tap("Exchange");
  phone->Tap("ExchangePopup/Add");
  // Five seconds outlast the four that remain, so the box becomes ready with both popups still
  // open. Confirm and the main button are then pressed on a box that no longer needs paying for,
  // and the cash must stay at 20.
  RunFor(5s);
  phone->Tap("ExchangePopup/Confirm");
  phone->Tap("BoxPopup/Main");
  TapThroughUnboxing();
  ExpectWallet(1070, 20);
}

TEST_F(RewardScreens, AWonBoxWaitsForTheMainMenuAndTakesOneSlot) {
  Begin();
  const auto filledSlots = [] {
    return static_cast<int>(
        std::ranges::count_if(Ui().boxesSlots->slots, [](const auto& slot) { return !slot->IsEmpty(); }));
  };
  phone->Tap("OneOnOne");
  GiveBox(BoxType::bronze);
  RunFor(0.5s);
  EXPECT_EQ(phone->Run(filledSlots), 0);
  phone->Tap("Footer/Back");
  EXPECT_EQ(phone->Run(filledSlots), 1);

  phone->Tap("OneOnOne");
  GiveBox(BoxType::pro);
  // Setting up the boxes again while the new one still waits for the main menu gives it two ways
  // into the bar. The count must come to 2, not 3.
  phone->Run([] { PlayerBoxes().Initial(); });
  phone->Tap("Footer/Back");
  EXPECT_EQ(phone->Run(filledSlots), 2);
}

TEST_F(RewardScreens, AnEmptyUnknownBoxOpensEvenIfItsSlotIsHiddenMeanwhile) {
  Begin();
  GiveBox(BoxType::bronze, false);
  phone->Run([] {
    // With the definitions gone and the box emptied, the opening has neither a box type to look up
    // nor a card to show. It must still finish, remove the box and leave the main menu usable.
    Catalogue().boxBases.clear();
    Me().data.boxes[0]->items.clear();
  });
  phone->Tap("Slot 0");
  phone->Run([] { Ui().boxesSlots->object().SetActive(false); });
  RunFor(3s);
  EXPECT_EQ(HeldBoxes(), 0);
  EXPECT_EQ(PageOf(*phone), UIState::mainmenu);
  EXPECT_FALSE(phone->Run([] { return PlayerBoxes().unboxingInProgress; }));
  phone->Tap("NineBall");
}

TEST_F(RewardScreens, APackIsPaidForAndItsBoxesOpenOnTheBoxesPage) {
  Begin();
  SetWallet(*phone, 1000, 30);
  OpenFromMore("SurpriseBoxes");
  phone->Tap(Target("Get").Near("Rare Box"));
  phone->Tap(Target("Buy").Near("Buy 3"));
  // The pack of three costs 25 of the 30 cash.
  ExpectWallet(1000, 5);
  EXPECT_EQ(phone->TextOf("Held/Count"), "3");
  phone->Tap("BoxPacksPopup/Close");
  phone->Tap(Target("BoxCard/Open").Near("Rare Box"));
  TapThroughUnboxing();
  EXPECT_EQ(PageOf(*phone), UIState::boxes);
  EXPECT_EQ(phone->TextOf("BoxesPage/BoxesTab/Count"), "2");

  SetWallet(*phone, 1000, 29);
  phone->Tap(Target("Get").Near("Epic Box"));
  phone->Tap(Target("Buy").Near("Buy 1"));
  // With 29 cash the Epic Box cannot be paid for. The purchase leads to the shop and changes
  // neither the wallet nor the two boxes still held.
  EXPECT_EQ(PageOf(*phone), UIState::shop);
  EXPECT_EQ(HeldBoxes(), 2);
  ExpectWallet(1000, 29);
}

TEST_F(RewardScreens, ALockedCuesCardSellsItsBoxAndLeadsToTheBoxesPage) {
  Begin();
  OpenFromMore("Submenu/Cues");
  phone->Tap("Tabs/Collection");
  phone->Tap(Target("BuyCase").Near("Jade"));
  phone->Tap(Target("CueBoxPacksPopup/Buy").Near("Buy 1"));
  ExpectWallet(1000, 10);
  phone->Tap("MyBoxes");
  EXPECT_EQ(PageOf(*phone), UIState::boxes);
  phone->Tap("BoxCard/Open");
}

TEST_F(RewardScreens, APackWithoutADefinitionTakesNothing) {
  Begin();
  OpenFromMore("SurpriseBoxes");
  phone->Tap(Target("Get").Near("Rare Box"));
  // The definitions disappear after the pack popup has opened, so the purchase itself has to find
  // out that the box is unknown, before it takes any cash.
  phone->Run([] { Catalogue().boxBases.clear(); });
  phone->Tap(Target("Buy").Near("Buy 1"));
  ExpectWallet(1000, 20);
}

TEST_F(RewardScreens, MissingRulesAndPrizesLeaveTheirLabelsEmpty) {
  Begin();
  GiveBox(BoxType::bronze);
  phone->Run([] {
    for (BoxBase& base : Catalogue().boxBases) base.Items.clear();
    Me().data.boxes[0]->receiveType = ReceiveType::offer;
    HoldMissions({MissionCondition::playGame});
    Me().data.missions[0]->prizes.clear();
  });
  phone->Tap("Slot 0");
  phone->Tap("BoxPopup/Info");
  EXPECT_FALSE(phone->Shows("BoxCuesPopup"));
  EXPECT_THAT(phone->TextsIn("BoxPopup/Most"), IsEmpty());
  phone->Tap("BoxPopup/Close");
  phone->Tap("Footer/Gift");
  EXPECT_THAT(phone->TextsIn("Mission/Prize"), IsEmpty());
  phone->Tap("FreeRewardsPage/Close");
  OpenFromMore("SurpriseBoxes");
  EXPECT_TRUE(phone->Sees("Rare Box"));
  EXPECT_FALSE(phone->Sees("up to"));
}

TEST_F(RewardScreens, UnboxingShowsWhatEachCardDid) {
  Begin();
  phone->Run([] { HoldRichBox(); });
  OpenFromMore("SurpriseBoxes");
  phone->Tap("BoxCard/Open");
  // The whole box is credited at the start, not card by card: 1000 held, 500 from the first card
  // and 100 for the surplus Beginner pieces already make 1600 while that first card is on show.
  phone->WaitFor("1 600");

  phone->TapAt({640, 360});
  RunFor(1.5s);
  EXPECT_EQ(phone->TextOf("Level/Pieces"), "2/4");
  EXPECT_EQ(phone->Count("Case/Piece"), 2);
  phone->WaitFor("Upgrade Available");
  RunFor(0.5s);
  EXPECT_EQ(phone->Run([] { return Ui().unboxingPage->caseTextures.back()->Alpha(); }), 0);

  phone->TapAt({640, 360});
  // Pieces of a finished cue turn into coins. The case from the card before must be gone by now.
  phone->WaitFor("+100");
  EXPECT_TRUE(phone->Sees("Level MAX"));
  EXPECT_FALSE(phone->Shows("Case"));

  phone->TapAt({640, 360});
  phone->TapAt({640, 360});
  RunFor(1s);
  // The result page has one card for each of the four items, the spin included.
  EXPECT_EQ(phone->Count("ResultCard"), 4);
  phone->TapAt({640, 360});
  EXPECT_EQ(PageOf(*phone), UIState::boxes);
  ExpectWallet(1600, 20);
}

TEST_F(RewardScreens, DailyGiftsAndVideosPay) {
  Begin();
  EXPECT_TRUE(phone->Shows("Gift/Badge"));
  phone->Tap("Footer/Gift");
  EXPECT_FALSE(phone->Shows("Gift/Badge"));
  phone->Tap("DailyCoins/Claim");
  ExpectWallet(1100, 20);
  EXPECT_FALSE(phone->Shows("DailyCoins/Claim"));
  EXPECT_THAT(phone->TextOf("DailyCoins/Countdown"), HasSubstr("h"));

  phone->Tap("VideoCoins/Claim");
  // The video's coins come only after it has played, so the test waits for the change. The sums
  // are 1000 + 100 from the daily gift, then 50 from the video, with one cash from the daily cash.
  phone->WaitUntil([] { return Me().coin > 1100; });
  phone->Tap("DailyCash/Claim");
  phone->WaitFor("Congratulations!");
  phone->Back();
  ExpectWallet(1150, 21);

  // Without a way to play an ad the claim must end in a message and pay nothing.
  phone->Run([] { DeviceServices::Get().playAd = nullptr; });
  phone->Tap("VideoCoins/Claim");
  phone->WaitFor("Videos unavailable");
  ExpectWallet(1150, 21);
}

TEST_F(RewardScreens, ASkipReplacesOneMissionOnceItIsSaved) {
  Begin();
  phone->Run([] {
    HoldMissions({MissionCondition::playGame, MissionCondition::winGame, MissionCondition::putBall});
  });
  const auto firstHeld = [] { return Me().data.missions.at(0)->condition; };
  phone->Tap("Footer/Gift");
  // While saving fails, the skip must not take effect: the mission is still the same a second
  // later.
  phone->FailRequests("/profile/");
  phone->Tap(Target("Mission/Skip").Nth(0));
  RunFor(1s);
  EXPECT_EQ(phone->Run(firstHeld), MissionCondition::playGame);

  phone->StopFailingRequests();
  phone->SetNetworkDelay(0.4s);
  phone->Tap(Target("Mission/Skip").Nth(0));
  // The second skip is tapped while the first is still being saved. It must be ignored: winGame
  // moves to the front, three missions remain, and skipping is no longer offered.
  phone->Tap(Target("Mission/Skip").Nth(1));
  RunFor(3s);
  EXPECT_EQ(phone->Run(firstHeld), MissionCondition::winGame);
  EXPECT_EQ(phone->Count("Mission"), 3);
  EXPECT_FALSE(phone->Shows("NextMissions"));
  EXPECT_FALSE(phone->CanTap("Mission/Skip"));
}

TEST_F(RewardScreens, MissionsPayCoinsOrABoxAndLeadToTheirModes) {
  Begin();
  const int prize = phone->Run([] {
    HoldMissions({MissionCondition::playGame, MissionCondition::winGameInTarget,
                  MissionCondition::playTournomentInTarget});
    FinishFirstMission();
    return Me().data.missions[0]->prizes.at(0).count;
  });
  phone->Tap("Footer/Gift");
  phone->Tap("Mission/Collect");
  // The prize is read from the mission instead of being written here, so the check follows the
  // catalogue.
  ExpectWallet(1000 + prize, 20);
  EXPECT_EQ(phone->Count("Mission"), 2);
  EXPECT_TRUE(phone->Shows("NextMissions"));

  // The collected mission has left the list, so the rows count from the two that remain: first the
  // win, which leads to the one-on-one modes, then the tournament.
  for (const auto& [row, page] : {std::pair(0, UIState::mode_1v1), std::pair(1, UIState::mode_tournoment)}) {
    phone->Tap(Target("Mission/Shortcut").Nth(row));
    EXPECT_EQ(PageOf(*phone), page);
    phone->Tap("Footer/Back");
    phone->Tap("Footer/Gift");
  }
}

TEST_F(RewardScreens, ShortcutsLeadToEachKindOfModeAndToTheCues) {
  using enum MissionCondition;
  Begin();
  for (const auto& [condition, page] :
       {std::pair(playGame, UIState::mode_1v1), std::pair(winGameIn9Ball, UIState::mode_9ball),
        std::pair(winTournoment, UIState::mode_tournoment), std::pair(UpgradeACue, UIState::shop)}) {
    phone->Run(
        [](MissionCondition held) {
          HoldMissions({playGame});
          // The mission is made as playGame and only its condition is swapped, so the shortcut
          // depends on the condition alone.
          Me().data.missions.at(0)->condition = held;
        },
        condition);
    phone->Tap("Footer/Gift");
    phone->Tap("Mission/Shortcut");
    EXPECT_EQ(PageOf(*phone), page);
    EXPECT_FALSE(phone->Shows("Mission"));
    // The shop comes last in the table, so the loop stays there and the wait below can look for a
    // cue on it.
    if (page != UIState::shop) phone->Tap("Footer/Back");
  }
  phone->WaitFor("Beginner");
}

TEST_F(RewardScreens, ConfirmingABoughtBoxOpensIt) {
  Begin();
  phone->Run([] {
    HoldRichBox();
    // The callback uses the invited count as a marker. The pair checked at the end shows that it
    // ran exactly once and that exactly one box was opened.
    Ui().OnPurchaseSuccess({.name = "Rare Box", .type = Itemtype::box, .count = 1}, "Thank you",
                           [] { ++Me().invited; });
  });
  phone->Tap("PurchasePopup/Confirm");
  TapThroughUnboxing();
  EXPECT_EQ(PageOf(*phone), UIState::mainmenu);
  EXPECT_FALSE(phone->Shows("PurchasePopup"));
  EXPECT_EQ(phone->Run([] { return std::pair(Me().data.boxOpened, Me().invited); }), std::pair(1, 1));
  EXPECT_GE(phone->Run([] { return Me().coin; }), 1500);
}

TEST_F(RewardScreens, AMissionsBoxOpensAtOnce) {
  Begin();
  phone->Run([] {
    HoldMissions({MissionCondition::winGameInTarget});
    FinishFirstMission();
  });
  phone->Tap("Footer/Gift");
  EXPECT_THAT(phone->TextOf("Mission/Prize"), HasSubstr(" Pro Box"));
  phone->Tap("Mission/Collect");
  TapThroughUnboxing();
  EXPECT_EQ(PageOf(*phone), UIState::mainmenu);
  EXPECT_EQ(phone->Run([] { return Me().data.boxOpened; }), 1);
}

TEST_F(RewardScreens, TheWheelHoldsThePageAndStopsOnTheSliceThatItPays) {
  Begin();
  const auto topSlice = [] {
    const auto height = [](const auto& slice) { return slice->itemNameLbl->ScreenRect().Center().y; };
    // The label with the greatest height on screen belongs to the slice at the top, where the
    // wheel's stopping point is read. Comparing its text with the paid prize ties the picture to
    // the payment.
    return (*std::ranges::max_element(GameManager::instance->spinGame->generatedItems, {}, height))
        ->itemNameLbl->Text();
  };
  phone->Run([] { LeaveOneWinningSlice(2); });
  phone->Tap("Entries/Spin");
  phone->Tap("SpinNow");
  // Both the tab and the back key are tried while the wheel turns, and neither may leave the page
  // before the prize is handed over.
  phone->Tap("ScratchTab");
  phone->Back();
  EXPECT_EQ(PageOf(*phone), UIState::spin);
  phone->Tap("WheelPrize/Collect");
  EXPECT_EQ(phone->Run(topSlice), "250");
  // The only spin is used up, so the button now leads to the shop. Slice 2 paid 250, which makes
  // 1250 coins.
  phone->Tap("SpinNow");
  EXPECT_EQ(PageOf(*phone), UIState::shop);
  ExpectWallet(1250, 20);

  phone->Run([] {
    LeaveOneWinningSlice(7);
    GameManager::instance->spinGame->AddSpin();
    Ui().Switch(UIState::mainmenu);
  });
  phone->Tap("Entries/Spin");
  phone->Tap("SpinNow");
  phone->WaitFor("WheelPrize");
  EXPECT_EQ(phone->Run(topSlice), "Epic");
  phone->SetNetworkDelay(0.3s);
  phone->Run([] { Me().data.spinCount = 1; });
  phone->Tap("WheelPrize/Open");
  // Presses the wheel's button right after Open, with a slow network and a spin to use. The
  // unboxing must go ahead all the same and use up the box.
  phone->Tap("SpinNow");
  TapThroughUnboxing();
  EXPECT_EQ(HeldBoxes(), 0);
}

TEST_F(RewardScreens, ACardIsRubbedToAWinAndTheNextToALoss) {
  Begin();
  phone->Run([] { DealCard(true); });
  OpenFromMore("Scratch");
  RubRow(0);
  EXPECT_EQ(phone->TextOf("Win/Prize"), "25K");

  phone->Run([] { DealCard(false); });
  phone->Tap("NextCard");
  phone->Tap("Buy5");
  RunFor(0.5s);
  // This rub is made with the popup from Buy5 in the way and must reveal nothing.
  RubRow(1);
  EXPECT_TRUE(phone->Run([] { return ScratchGame::instance->revealedItems.empty(); }))
      << "rubbed through a popup";
  phone->Back();
  RunFor(0.5s);
  for (int row = 0; row < 3; ++row) RubRow(row);
  EXPECT_TRUE(phone->Sees("Try again"));
  EXPECT_TRUE(phone->Sees("Scratchers: 5"));
  phone->Back();
  // The win adds 25 000 to the 1000 coins, and the five cards took all 20 cash.
  ExpectWallet(26000, 0);
}

TEST_F(RewardScreens, GoingOfflineClosesEachScreen) {
  Begin();
  const auto expectClosedByOutage = [this](const std::string& screen) {
    phone->WaitFor(screen);
    phone->Run([] { GameManager::instance->Disconnect(); });
    // Losing the connection must bring the phone back to the main menu by itself. Reconnecting at
    // the end gives the next screen a working start.
    WaitForPage(*this, *phone, UIState::mainmenu);
    EXPECT_FALSE(phone->Shows(screen)) << screen;
    phone->Tap("Reconnect");
    WaitForMainMenu(*phone);
  };
  phone->Tap("Footer/Gift");
  expectClosedByOutage("FreeRewardsPage");
  phone->Tap("Entries/Spin");
  // The outage is timed to hit while the wheel is turning.
  phone->Tap("SpinNow");
  expectClosedByOutage("WheelPage");
  OpenFromMore("Scratch");
  expectClosedByOutage("ScratchPage");
  GiveBox(BoxType::bronze, false);
  phone->Tap("Slot 0");
  expectClosedByOutage("UnboxingPage");
  GiveBox(BoxType::bronze);
  phone->Tap("Slot 0");
  expectClosedByOutage("BoxPopup");
}

// Photographs each screen, in both languages and on three screen shapes.
class RewardPictures : public RewardScreens, public testing::WithParamInterface<Look> {
 protected:
  void Snap(const std::string& screen, Seconds wait = 0.5s) {
    RunFor(wait);
    phone->Photograph("rewards/" + screen + "_" + GetParam().name);
  }

  // For a screen that lies over no other.
  void SnapPage(const std::string& screen, Seconds wait = 0.5s) {
    Snap(screen, wait);
    // Checks every text on the screen, as no root is given. A screen lying over another goes
    // through Snap instead, without this check.
    EXPECT_THAT(phone->Run([] { return CrampedTexts(); }), IsEmpty()) << screen;
  }

  void TapAndSnap(const Target& target, const std::string& screen, Seconds wait = 0.5s) {
    phone->Tap(target);
    Snap(screen, wait);
  }
};

TEST_P(RewardPictures, Boxes) {
  Begin(GetParam());
  GiveBox(BoxType::bronze, false);
  GiveBox(BoxType::pro);
  GiveBox(BoxType::elite);
  TapAndSnap("Slot 1", "slot_locked");
  TapAndSnap("BoxPopup/Info", "slot_cues");
  phone->Tap("BoxCuesPopup/Close");
  phone->Tap("BoxPopup/Main");
  SnapPage("bar");
  TapAndSnap("Slot 1", "slot_unlocking");
  phone->Tap("Exchange");
  TapAndSnap("ExchangePopup/Add", "exchange");
  // Two steps back, one for the exchange popup and one for the box popup under it.
  phone->Back();
  phone->Back();

  phone->Run([] { HoldRichBox(); });
  OpenFromMore("SurpriseBoxes");
  SnapPage("boxes");
  TapAndSnap("BoxCard/Get", "packs");
  phone->Back();
  phone->Run([] { Ui().boxRewardsPopup->Show(*Catalogue().GetBox(BoxType::legendary)); });
  Snap("contents");
  phone->Back();

  phone->Tap("BoxCard/Open");
  phone->WaitFor("UnboxingPage");
  // The waits add up from the moment the page appears: pictures are taken at about 0.6, 1.8 and
  // 2.8 seconds. Changing one of them moves all the later ones to another stage of the animation.
  Snap("unboxing_opening", 0.6s);
  Snap("unboxing_burst", 1.2s);
  SnapPage("unboxing_coins", 1s);
  TapAndSnap("UnboxingPage/Result", "unboxing_case", 2.3s);
  TapAndSnap("UnboxingPage/Result", "unboxing_extra", 3s);
  phone->Tap("UnboxingPage/Result");
  phone->Tap("UnboxingPage/Result");
  SnapPage("unboxing_result", 1s);
}

TEST_P(RewardPictures, GiftsAndMinigames) {
  Begin(GetParam());
  Database backend(ServicesFolder() / "backend.db", Database::Durability::process);
  for (int place = 0; const char* type : {"cash", "spin", "coin"}) {
    const Json reward{{"name", "leaderboard"},
                      {"count", 5},
                      {"type", type},
                      {"place", 2 * place++},
                      {"date", "1405/10/05"},
                      {"data", ""},
                      {"date_gregorian", "2026/12/26"},
                      {"note", "weekly leaderboard"}};
    backend.Run("INSERT INTO rewards VALUES (1001, ?)", CompactJson(reward));
  }
  // The rows were added to the backend behind the phone's back, so it has to be told to collect
  // them.
  phone->Run([] { FreeRewards::instance->CollectOnlineRewards(); });
  Snap("online_rewards");
  EXPECT_THAT(phone->TextsIn(Target("Reward").Nth(2)),
              testing::IsSupersetOf({"Weekly leaderboard", "#4", "5"}));
  phone->Tap("RewardsPopup/Close");
  // Five coins and five cash were added to 1000 and 20; the spins show up in neither number.
  ExpectWallet(1005, 25);

  phone->Run([] {
    HoldMissions({MissionCondition::putBall, MissionCondition::winGameInTarget});
    FinishFirstMission();
    FreeRewards::instance->InitMissionDailyTimer();
    DealCard(true);
  });
  phone->Tap("Footer/Gift");
  TapAndSnap("DailyCoins/Claim", "free_rewards", 2s);
  phone->Back();

  phone->Run([] { Me().data.spinCount = 1; });
  phone->Tap("Entries/Spin");
  TapAndSnap("SpinNow", "wheel", 3.6s);
  Snap("wheel_prize", 1.2s);
  phone->Run([] { Ui().Switch(UIState::scratch); });
  RunFor(0.3s);
  // Only two of the three winning cells are rubbed, then the whole second row, so the first
  // picture shows a card in progress that has not won yet. Rubbing row 0 in full afterwards
  // reveals the third cell and the win.
  RubRow(0, 2);
  RubRow(1);
  SnapPage("scratch", 0s);
  RubRow(0);
  SnapPage("scratch_win");
  phone->Run([] { DealCard(false); });
  phone->Tap("NextCard");
  RunFor(0.3s);
  for (int row = 0; row < 3; ++row) RubRow(row);
  SnapPage("scratch_loss");
}

INSTANTIATE_TEST_SUITE_P(Looks, RewardPictures, testing::ValuesIn(kLooks), testing::PrintToStringParamName());

}  // namespace

}  // namespace lumen::test
