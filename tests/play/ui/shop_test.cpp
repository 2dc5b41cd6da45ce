// The shop's sections, the offers, the cue cards and the popups around them, by tapping.

#include "economy/shop.h"
#include "config/config.h"
#include "economy/boxes_manager.h"
#include "economy/cue_manager.h"
#include "economy/cue_parameters.h"
#include "economy/owned_cues.h"
#include "fixedpoint/components/ks_transform2d.h"
#include "platform/render/texture.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/progress_bar.h"
#include "profile/profile.h"
#include "servicelib/utils.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/match_test.h"
#include "table/player_controller.h"
#include "ui/shop/offer_pages.h"
#include "ui/shop/ui_cue.h"
#include "ui/shop/ui_cue_offer_popup.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/shop/ui_offer_prefab.h"
#include "ui/shop/ui_puchase_popup.h"
#include "ui/shop/ui_unlock_popup.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

// What the achievements for buying a cue pay, in coins and in cash.
constexpr int kFirstCueReward = 100;
// Paid in cash on top of the coins: buying Phoenix for 450 out of 500 leaves 500 - 450 + 20 = 70.
constexpr int kThreePowersReward = 20;

// These run inside a phone.
Profile& Me() { return *GameManager::instance->profile; }

// Throws with the cue's name where a null pointer would otherwise be followed. The reference is to
// the player's own cue, so writing through it changes the profile.
CueParameters& Owned(const std::string& name) {
  if (!FindOwnedCue(Me().data, name)) throw std::runtime_error(name + " is not owned");
  return *FindOwnedCue(Me().data, name);
}

// Neither takes money nor puts the cue in use; a test that needs it in hand sets data.cue itself.
// The reference outlives later additions, as the list holds pointers.
CueParameters& Own(const std::string& name, bool isOpen = true) {
  Me().data.cues.push_back(GameManager::Config().GetCue(name)->Copy());
  Me().data.cues.back()->isOpen = isOpen;
  return *Me().data.cues.back();
}

// The end date is given as the number of seconds the offer still has to run, so 5 means it expires
// five seconds after it is received.
Offer OfferOf(const std::string& type, int seconds, std::vector<ShopItem> items,
              const std::string& name = "") {
  return {.name = name, .type = type, .price = 7, .real_end_date = seconds, .items = std::move(items)};
}

ShopItem Coins(int count) { return {.type = Itemtype::coin, .count = count}; }

// A cue offer carries its price in count: CueAt(11) is shown as 11 USD. The extra text is no cue
// record, so the cue has to be found by its name.
ShopItem CueAt(int price, const std::string& name = "Hell Dragon") {
  return {.name = name, .type = Itemtype::cue, .count = price, .extra = "not a cue"};
}

void Receive(const std::vector<Offer>& offers) { Shop::instance->ReceiveOffers(offers); }

class ShopScreens : public MatchTest {
 protected:
  // Must start where the shop's entry can be tapped, which is the main menu.
  static void OpenCues(Phone& phone, const std::string& tab) {
    phone.Tap("Entries/Shop");
    phone.Tap("MainSection/Cues");
    phone.Tap("Tabs/" + tab);
  }

  // Waits a second so that the header can catch up, then compares both the profile and the texts
  // drawn from it, as either could be right while the other lags.
  void ExpectBalances(Phone& phone, std::int64_t coins, std::int64_t cash) {
    RunFor(1s);
    EXPECT_EQ(phone.Run([] { return std::pair(Me().coin, Me().cash); }), std::pair(coins, cash));
    EXPECT_EQ(phone.TextOf("Header/Coins"), Utils::SeprateNumbers(coins));
    EXPECT_EQ(phone.TextOf("Header/Cash"), Utils::SeprateNumbers(cash));
  }
};

TEST_F(ShopScreens, LeadsBackThroughTheMainSectionToWhereThePlayerCameFrom) {
  Phone& phone = StartAtMainMenu(*this);
  // Enters the shop from here and not from the main menu, so that the last Back has a page of its
  // own to return to.
  phone.Tap("OneOnOne");
  phone.Tap("Header/Coins");
  phone.Tap("Header/Cash");
  EXPECT_FALSE(phone.Shows("CoinSection"));
  EXPECT_EQ(phone.Count("CashSection/Offer"), 1);

  phone.Tap("ShopPage/Back");
  phone.Tap("MainSection/AllPacks");
  phone.Tap("CashTab");
  EXPECT_EQ(phone.Count("PackSection/Pack"), 6);
  phone.Tap("Header/Coins");
  EXPECT_EQ(phone.Count("CoinSection/Pack"), 6);

  // Several sections were opened in a row, yet two steps are enough: one to the main section and
  // one out of the shop. Moving between sections does not pile up pages.
  phone.Tap("ShopPage/Back");
  phone.Tap("ShopPage/Back");
  EXPECT_EQ(PageOf(phone), UIState::mode_1v1);
}

TEST_F(ShopScreens, ShowsThePacksOfTheCatalogue) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    // The catalogue is replaced before the shop is opened, so the packs are built from these two
    // items. With no coin offers their heading is left out too.
    GameManager::Config().coinShopOffers.clear();
    GameManager::Config().shopItems = {
        {.type = Itemtype::coin, .count = 1'000'000, .vipPoint = 5, .price = 1999.9f},
        {.type = Itemtype::coin, .hint = "Popular", .count = 1'000'000, .discount = 10, .price = 2}};
  });
  phone.Tap("Header/Coins");
  RunFor(0.5s);
  EXPECT_FALSE(phone.Sees("Coin offers"));
  // The fraction of a price is cut off, not rounded: 1999.9 reads 1 999.
  EXPECT_EQ(phone.TextOf(Target("Pack").Nth(0)), "1 000 000 +5 VIP Points 1 999 USD");
  // The discount adds coins: 1 000 000 and 10% make 1 100 000, shown short as 1.1M in front of the
  // plain amount.
  EXPECT_EQ(phone.TextOf(Target("Pack").Nth(1)), "1.1M 1 000 000 + 10% +0 VIP Points Popular 2 USD");
}

TEST_F(ShopScreens, BuysUpgradesRechargesAndSelectsACue) {
  Phone& phone = StartAtMainMenu(*this);
  OpenCues(phone, "Standard");
  phone.Tap(Target("Buy").Near("Maple"));
  // 700 coins: the price of 400 comes off and the reward for the first bought cue is added.
  const int left = 1000 - 400 + kFirstCueReward;
  ExpectBalances(phone, left, 20);
  EXPECT_EQ(phone.Count("InUse"), 1);
  EXPECT_EQ(phone.Run([] { return Me().data.cue->name; }), "Maple");

  const int upgradePrice = phone.Run([] {
    CueParameters& cue = Owned("Maple");
    // Gives the cue all the pieces its first upgrade needs and takes most of its charge, so that
    // both buttons have something to do. The Owned tab is opened only afterwards and shows the new
    // state.
    cue.upgradeLevels[0].upgradeHave = cue.upgradeLevels[0].upgradeNeed;
    cue.currentCharge = 10;
    return cue.upgradeLevels[0].upgradePrize;
  });
  phone.Tap("Tabs/Owned");
  phone.Tap("Actions/Upgrade");
  ExpectBalances(phone, left - upgradePrice, 20);
  EXPECT_TRUE(phone.Sees("Level 2"));
  // Pieces are counted for each level apart, so filling the first level does not offer a second
  // upgrade.
  EXPECT_FALSE(phone.Shows("Actions/Upgrade"));

  // The second card is Maple, after the cue every new player starts with.
  phone.Tap(Target("CueCard").Nth(1));
  phone.Tap("RechargeButton");
  // The charge price depends on the upgrade level, so it is read after the upgrade and not
  // together with upgradePrice.
  ExpectBalances(phone, left - upgradePrice - phone.Run([] { return Owned("Maple").chargePrice(); }), 20);
  EXPECT_FALSE(phone.CanTap("RechargeButton"));
  phone.Tap("AutoCharge");
  phone.Tap(Target("Use").Near("Beginner"));
  EXPECT_EQ(phone.Count("InUse"), 1);

  // Leaves time for the last changes to be saved before the restart, which must bring them back.
  RunFor(1s);
  phone.Restart();
  WaitForMainMenu(phone);
  phone.Run([] {
    EXPECT_EQ(Me().data.cue->name, "Beginner");
    // Levels count from zero here: 1 is what the card calls Level 2.
    EXPECT_EQ(Owned("Maple").currentUpgradeLevel, 1);
    EXPECT_EQ(Owned("Maple").currentCharge, 50);
    EXPECT_FALSE(Owned("Maple").autoCharge);
  });
}

TEST_F(ShopScreens, SendsAPlayerWhoCannotPayToThePacks) {
  Phone& phone = StartAtMainMenu(*this);
  OpenCues(phone, "Standard");
  phone.Tap(Target("Buy").Near("Marksman"));
  EXPECT_TRUE(phone.Shows("CashSection"));
  ExpectBalances(phone, 1000, 20);
  // The failed purchase must leave only the starting cue, besides leaving both balances as they
  // were.
  EXPECT_EQ(phone.Run([] { return Me().data.cues.size(); }), 1u);
}

TEST_F(ShopScreens, BuyingACueThatIsHeldLockedOpensIt) {
  Phone& phone = StartAtMainMenu(*this);
  SetWallet(phone, 1000, 500);
  // One lock out of four is removed, which the card shows as 1/4.
  phone.Run([] { Own("Phoenix", false).lockRemoved = 1; });
  OpenCues(phone, "Collection");
  EXPECT_TRUE(phone.Sees("1/4"));
  phone.Tap(Target("Buy").Near("Phoenix"));
  ExpectBalances(phone, 1000 + kFirstCueReward, 500 - 450 + kThreePowersReward);
  phone.Run([] {
    // The starting cue and Phoenix: the purchase opens the copy already held and does not add a
    // second one.
    EXPECT_EQ(Me().data.cues.size(), 2u);
    EXPECT_TRUE(Owned("Phoenix").isOpen);
    // Compares addresses, because the cue in use must be the very object in the list. With a
    // separate copy, charge and upgrades would drift apart.
    EXPECT_EQ(Me().data.cue.get(), &Owned("Phoenix"));
  });
}

TEST_F(ShopScreens, AnEmptyCueRechargesItselfOnce) {
  Phone& phone = StartAtMainMenu(*this);
  // Without coins the cue cannot recharge itself, so the list can first be seen with 0/50.
  SetWallet(phone, 0, 20);
  const int price = phone.Run([] {
    Own("Maple").currentCharge = 0;
    Me().data.cue = Me().data.cues.back();
    Own("Carbon").upgradeLevels[0].upgradeHave = 99;
    return Owned("Maple").chargePrice();
  });
  OpenCues(phone, "Standard");
  EXPECT_TRUE(phone.Sees("0/50"));
  // The card that was in use now stands later in the list, and still holds the empty copy.
  SetWallet(phone, 1000, 20);
  phone.Tap("Tabs/Owned");
  // Exactly one price is gone. If two cards each paid for the same empty cue, 1000 - 2 * price
  // would be left.
  ExpectBalances(phone, 1000 - price, 20);
}

TEST_F(ShopScreens, AShortListEndsWithItsLastCardAndALockedCueLeadsToItsMode) {
  Phone& phone = StartAtMainMenu(*this);
  // Goes from a longer list to one with a single card, then tries to wheel far past it; the card
  // must still be in sight.
  OpenCues(phone, "Collection");
  phone.Tap("Tabs/Owned");
  phone.Wheel("CueList", -20);
  RunFor(1s);
  EXPECT_EQ(phone.Count("CueCard"), 1);
  EXPECT_TRUE(phone.Sees("Beginner"));

  phone.Tap("Tabs/Victory");
  phone.Tap(Target("GetPieces").Near("Lantern"));
  EXPECT_EQ(PageOf(phone), UIState::mode_1v1);
}

TEST_F(ShopScreens, ACardShowsALinkedPictureOnlyWhileItStandsForThatCue) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    Own("Maple").iconLink = "maple";
    // Puts the picture among the downloaded ones, so nothing has to be fetched. Its width of 8 is
    // what tells it apart below.
    CueManager::instance->downloadedCues.push_back({"Maple", "maple", Texture::Create(8, 1)});
  });
  OpenCues(phone, "Owned");
  EXPECT_EQ(phone.Run([] { return UIManager::instance->generatedCues[1]->downloadedIcon->texture->Width(); }),
            8);
  EXPECT_EQ(phone.Count("Rack/Photo"), 1);
  // The cards now stand for other cues, and the picture set for Maple must not stay on any of
  // them.
  phone.Tap("Tabs/Country");
  EXPECT_EQ(phone.Count("Rack/Photo"), 0);
}

TEST_F(ShopScreens, TheCarouselWrapsCountsDownAndExpires) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    // Two offers of a kind share one page: the bundle page shows the later one with 2222 coins,
    // and the daily page follows the one that lasts 5 seconds. The unknown type gets no page.
    Receive({OfferOf("3in1", 99, {Coins(1)}), OfferOf("dailydeal", 5, {Coins(3)}, "best"),
             OfferOf("dailydeal", 99, {Coins(4)}, "great"), OfferOf("3in1", 10, {Coins(2222)}),
             OfferOf("cue_helldragon", 15, {CueAt(9)}), OfferOf("unknown", 99, {})});
  });
  phone.Tap("Footer/Offer");
  phone.WaitFor("2.222K");
  // Going back from the first page wraps round to the last, and Next wraps forward again.
  phone.Tap("OfferPopup/Prev");
  EXPECT_TRUE(phone.Shows("CueOffer"));
  phone.Tap("OfferPopup/Next");
  phone.WaitFor("7s");

  // The hidden daily page expires first, which turns to the last page.
  phone.WaitFor("CueOffer", 5s);
  EXPECT_FALSE(phone.Shows("Bundle"));
  // About three seconds have passed at "7s". The daily page ends at 5, the bundle at 10, which
  // leaves one page and no Next, and the cue at 15, which closes the popup and takes away its
  // button.
  phone.WaitUntilGone("Next", 6s);
  phone.WaitUntilGone("OfferPopup", 6s);
  EXPECT_FALSE(phone.Shows("Footer/Offer"));
}

TEST_F(ShopScreens, NewOffersEndTheCountdownsOfTheOldOnes) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    // Replaced at once by the next call. If its countdown lived on, it would run out during the
    // four seconds below and disturb the new pages.
    Receive({OfferOf("cue_helldragon", 3, {CueAt(9)})});
    Receive({OfferOf("3in1", 99, {Coins(1)}), OfferOf("dailydeal", 99, {Coins(3)}, "best")});
  });
  phone.Tap("Footer/Offer");
  RunFor(4s);
  EXPECT_TRUE(phone.Shows("Bundle"));
  phone.Tap("OfferPopup/Close");

  // The shop asks for offers again when it is entered, so the empty answer takes effect there and
  // Promotions goes dead.
  PatchBackend(*this, {{"offers", Json::array()}});
  phone.Tap("Entries/Shop");
  RunFor(1s);
  EXPECT_FALSE(phone.CanTap("Promotions"));
}

TEST_F(ShopScreens, AnOfferCardDrawsAnAvatarAndSkipsWhatTheCatalogueLacks) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    Receive({OfferOf("3in1", 99,
                     {{.type = Itemtype::avatarRandom}, {.type = Itemtype::box}, CueAt(1, "Missing")})});
  });
  phone.Tap("Footer/Offer");
  const auto drawn = [] {
    // The avatar that was drawn is stored as the name of the offer's first item.
    return UIManager::instance->offerPopup->threeIn1Popup->offerItems->offer.items[0].name.value();
  };
  const std::string first = phone.Run(drawn);
  std::set<std::string> shown;
  // Looks eight times within about 1.3 seconds: the card's texts must change at least twice, while
  // the drawn avatar stays the same.
  for (int look = 0; look < 8; ++look) {
    RunFor(0.16s);
    shown.insert(phone.TextOf("Bundle/Items"));
  }
  EXPECT_GT(shown.size(), 2u);
  EXPECT_TRUE(first.starts_with("avatar_"));
  EXPECT_EQ(phone.Run(drawn), first);
  // Of the three items only the avatar is left with words; the box has no name and the cue is not
  // in the catalogue.
  EXPECT_EQ(phone.Count("Bundle/Words"), 1);
}

TEST_F(ShopScreens, TheCueOfferStartsAboveTheOwnedLevel) {
  Phone& phone = StartAtMainMenu(*this);
  // Index 1 is level 2, so the first level on sale is 3.
  phone.Run([] { Own("Hell Dragon").currentUpgradeLevel = 1; });
  phone.Tap("Footer/Offer");
  phone.Tap("OfferPopup/Prev");
  EXPECT_EQ(phone.TextOf("Picker"), "Choose its level 3 30 USD");
  // At the lowest level on sale there is no way down, so a level already owned cannot be picked.
  EXPECT_FALSE(phone.Shows("Downgrade"));
  const auto lastBar = [] {
    return UIManager::instance->offerPopup->helldragonPopup->levelBars[3].aimSlider->Value();
  };
  phone.Tap("Picker/Upgrade");
  EXPECT_EQ(phone.TextOf("Picker"), "Choose its level MAX 40 USD");
  // The fourth bar belongs to the top level: it fills when MAX is picked and empties on the way
  // down.
  EXPECT_GT(phone.Run(lastBar), 0);
  phone.Tap("Downgrade");
  EXPECT_EQ(phone.Run(lastBar), 0);

  // Arrives while the popup is open, which must redraw the picker: the single item gives level 1
  // at 11 USD.
  phone.Run([] { Receive({OfferOf("cue_helldragon", 99, {CueAt(11)})}); });
  RunFor(0.1s);
  EXPECT_EQ(phone.TextOf("Picker"), "Choose its level 1 11 USD");
  // A cue the catalogue does not know gets no page, and without any page the popup closes.
  phone.Run([] { Receive({OfferOf("cue_helldragon", 99, {CueAt(11, "Missing")})}); });
  EXPECT_FALSE(phone.Shows("OfferPopup"));
  phone.Run([] {
    // A cue offer with no items is left out in the same way, but the bundle beside it still gets
    // its page.
    Receive({OfferOf("cue_helldragon", 99, {}), OfferOf("3in1", 99, {Coins(1)})});
    UIManager::instance->offerPopup->Show();
  });
  EXPECT_TRUE(phone.Shows("Bundle"));
  EXPECT_FALSE(phone.Shows("CueOffer"));
}

TEST_F(ShopScreens, AResultRunsOnlyItsOwnAction) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    // The second result replaces the first before it is closed. The amounts differ so that the sum
    // tells which action ran: 1 for the second alone, 10 for the first, 11 for both.
    UIManager::instance->OnPurchaseSuccess(Coins(1), "First", [] { Me().invited += 10; });
    UIManager::instance->OnPurchaseSuccess({.type = Itemtype::box}, "Second", [] { Me().invited += 1; });
  });
  phone.Tap("PurchasePopup/Close");
  EXPECT_FALSE(phone.Shows("PurchasePopup"));
  EXPECT_EQ(phone.Run([] { return Me().invited; }), 1);
}

TEST_F(ShopScreens, TheInventoryKeepsTwelveCellsAndOpensNoUnknownBox) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    Me().data.inventoryItems.assign(
        15, {.name = "Lost Box", .isShopItem = true, .shopItem = {.type = Itemtype::box}});
  });
  phone.Tap("More");
  phone.Tap("Submenu/Inventory");
  // More entries than twelve get a cell each; with fewer, empty cells fill the page up to twelve.
  EXPECT_EQ(phone.Count("Cell"), 15);
  phone.Tap("InventoryPopup/Close");
  phone.Run([] { Me().data.inventoryItems.resize(3); });
  phone.Tap("Submenu/Inventory");
  EXPECT_EQ(phone.Count("Cell"), 12);
  EXPECT_EQ(phone.Count("Cell/Item"), 3);

  // Index 5 lies past the three entries, so the cell is empty and offers nothing to open.
  phone.Tap(Target("Cell").Nth(5));
  EXPECT_FALSE(phone.Shows("OpenItem"));
  phone.Tap(Target("Cell").Nth(0));
  phone.Tap("OpenItem");
  // No box of that name exists, so the popup stays and no unboxing is begun.
  EXPECT_TRUE(phone.Shows("InventoryPopup"));
  EXPECT_FALSE(phone.Run([] { return Shop::instance->BoxesManager->unboxingInProgress; }));
}

TEST_F(ShopScreens, AnInventoryBoxIsUnboxedAndItsEntryStays) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    Me().data.inventoryItems = {
        {.name = "Rare Box", .isShopItem = true, .shopItem = {.type = Itemtype::box}}};
  });
  phone.Tap("More");
  phone.Tap("Submenu/Inventory");
  phone.Tap(Target("Cell").Nth(0));
  phone.Tap("OpenItem");
  WaitForPage(*this, phone, UIState::openBox);
  // A new player has 1000 coins, so anything above that came out of the box.
  EXPECT_GT(phone.Run([] { return Me().coin; }), 1000);
  EXPECT_EQ(phone.Run([] { return Me().data.inventoryItems.size(); }), 1u);
}

TEST_F(ShopScreens, CardsLeadToTheirBoxes) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Run([] {
    BoxesManager& boxes = *Shop::instance->BoxesManager;
    // Gives the player a box to hold, which is what OpenHeld opens at the end.
    boxes.AddBox(boxes.CreateBox("Epic Box", ReceiveType::shop, false), "test");
  });
  OpenCues(phone, "Collection");
  phone.Tap(Target("BuyCase").Near("Coral"));
  phone.WaitFor("Rare Box", 1s);
  phone.Tap("Close");
  phone.Tap("ShopPage/Back");

  phone.Tap("Promotions");
  phone.Tap("Bundle/Rewards");
  phone.Tap("BoxRewardsPopup/Close");
  phone.Tap("Bundle/OpenHeld");
  WaitForPage(*this, phone, UIState::openBox);
  EXPECT_FALSE(phone.Shows("OfferPopup"));
}

TEST_F(ShopScreens, AnUnlockLeadsToThePageOfItsFirstFlag) {
  Phone& phone = StartAtMainMenu(*this);
  const auto show = [](bool flags) {
    // The second and fourth flags are set together or not at all. With none the button reads Close
    // and leads nowhere; with both, the second decides and opens the tournament page.
    UIManager::instance->lockUnlockPopup->Show("New", "Cups", "", "trophy", "", "Go", false, flags, false,
                                               flags);
  };
  phone.Run(show, false);
  RunFor(0.3s);
  EXPECT_EQ(phone.TextOf("UnlockPopup/Confirm"), "Close");
  phone.Tap("UnlockPopup/Confirm");
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
  phone.Run(show, true);
  phone.Tap("UnlockPopup/Confirm");
  EXPECT_EQ(PageOf(phone), UIState::mode_tournoment);
  EXPECT_FALSE(phone.Shows("UnlockPopup"));
}

TEST_F(ShopScreens, TheMatchListHoldsTheAimUntilItCloses) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Tap("Practice");
  AwaitPractice(phone);
  const auto canAim = [] { return GameManager::instance->controller->allowCueRotate; };
  phone.Tap("MenuButton");
  phone.Tap("MatchMenu/Cues");
  phone.Tap(Target("Buy").Near("Maple"));
  // Buying a cue does not close the list, so the aim is still held; only Close gives it back.
  EXPECT_FALSE(phone.Run(canAim));
  phone.Tap("MatchCueList/Close");
  EXPECT_TRUE(phone.Run(canAim));
  EXPECT_EQ(phone.Run([] { return Me().data.cue->name; }), "Maple");
}

TEST_F(ShopScreens, AnEmptyCueIsRechargedInAMatchWithoutTouchingTheTable) {
  Phone& one = StartAtMainMenu(*this);
  Phone& other = StartAtMainMenu(*this);
  // Either phone may turn out to be first in the match, so both get the same empty cue.
  for (Phone* phone : {&one, &other}) {
    phone->Run([] {
      CueParameters& cue = Own("Maple");
      cue.currentCharge = 0;
      cue.autoCharge = false;
      // The cue is put in hand before SetRoomPlayer(), so that the player sent to the room already
      // holds the empty one.
      Me().data.cue = Me().data.cues.back();
      Me().SetRoomPlayer();
    });
  }
  auto [first, second] = StartMatch(one, other);
  Phone& phone = first.phone();
  const auto aim = [] { return GameManager::instance->controller->cue->transform().LocalEulerAngles(); };
  const Vector3 before = phone.Run(aim);
  phone.Tap("LowCharge");
  RunFor(0.5s);
  phone.Photograph("shop/out_of_charge_en");
  SetLanguage(phone, Languege::fa);
  // Drags across the table behind the prompt, which must not turn the cue. The same drag at the
  // end does turn it, which proves that it reaches the table.
  phone.DragAt({200, 200}, {240, 520});
  phone.Photograph("shop/out_of_charge_fa");
  EXPECT_EQ(phone.Run(aim), before);

  SetWallet(phone, 0, 0);
  // With an empty wallet this asks for coins and leaves the prompt open behind the currency popup.
  phone.Tap("ChargeAndUse");
  phone.Tap("CurrencyPopup/Close");
  SetWallet(phone, 500, 0);
  // With 500 coins, switching this on recharges the cue at once, takes one charge price and closes
  // both the prompt and its button.
  phone.Tap("OutOfCharge/AutoCharge");
  EXPECT_FALSE(phone.Shows("OutOfCharge"));
  EXPECT_FALSE(phone.Shows("LowCharge"));
  phone.Run([] {
    EXPECT_EQ(Owned("Maple").currentCharge, 50);
    EXPECT_EQ(Me().coin, 500 - Owned("Maple").chargePrice());
  });
  phone.DragAt({200, 200}, {240, 520});
  EXPECT_NE(phone.Run(aim), before);
}

}  // namespace
}  // namespace lumen::test
