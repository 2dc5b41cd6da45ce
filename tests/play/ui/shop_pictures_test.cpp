// Walks through the shop's screens and photographs each, in both languages and on three screen shapes.

#include "config/config.h"
#include "economy/cue_parameters.h"
#include "platform/core/text.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "support/lobby.h"
#include "support/looks.h"
#include "support/play_test.h"
#include "ui/shop/ui_cue_list.h"
#include "ui/shop/ui_puchase_popup.h"
#include "ui/shop/ui_unlock_popup.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

// One run of the walk. The name ends both the photographs' file names and the test's own name, so
// it must be unique and hold only letters, digits or underscores.
struct View {
  const char* name;
  Languege language;
  int width;
  int height;
};

// Must run inside a phone, since it fills the profile of the GameManager that lives there.
void StockThePlayer() {
  Data& data = GameManager::instance->profile->data;
  // Adds a copy, so changing it leaves the catalogue's cue alone. The returned pointer shares the
  // cue with the list and stays good when a later push_back moves the list's storage.
  const auto own = [&](const char* name, bool isOpen) {
    data.cues.push_back(GameManager::Config().GetCue(name)->Copy());
    data.cues.back()->isOpen = isOpen;
    return data.cues.back();
  };
  own("Carbon", true)->upgradeLevels[0].upgradeHave = 3;
  const auto empty = own("Rosewood", true);
  // An empty cue with autoCharge on can be recharged when there are coins, so it is turned off to
  // keep the card empty for the picture.
  empty->currentCharge = 0;
  empty->autoCharge = false;
  own("Viper", true)->lockRemoved = 4;
  own("Harbour", false)->lockRemoved = 2;
  // The box comes first because VisitInventory() opens the first cell. It has a notice in each
  // language, while the second entry has only a name.
  data.inventoryItems = {{.name = "Epic Box",
                          .count = 2,
                          .noticeEn = "A present from the hall.",
                          .noticeFa = "هدیه‌ای از طرف سالن",
                          .isShopItem = true,
                          .shopItem = {.type = Itemtype::box}},
                         {.name = "Voucher"}};
}

class ShopPictures : public PlayTest, public testing::WithParamInterface<View> {
 protected:
  // With a name, only the texts in that object must have room: a popup over a page.
  void Snap(Phone& phone, const std::string& screen, const std::string& within = "") {
    // Gives the screen time to settle before it is photographed and its texts are measured.
    RunFor(0.6s);
    phone.Photograph("shop/" + screen + "_" + GetParam().name);
    // An expectation, not an assertion: a cramped text is reported with the screen's name and the
    // walk goes on to the remaining screens.
    EXPECT_THAT(phone.Run([](std::string root) { return CrampedTexts(root); }, within), testing::IsEmpty())
        << screen;
  }

  void TapAndSnap(Phone& phone, const Target& target, const std::string& screen,
                  const std::string& within = "") {
    phone.Tap(target);
    Snap(phone, screen, within);
  }

  // Starts and ends at the main menu, which the next visit relies on. Each section is left with
  // Back, as the next tap needs the main section.
  void VisitSections(Phone& phone) {
    TapAndSnap(phone, "Entries/Shop", "main");
    for (const std::string section : {"Coins", "Cash", "AllPacks", "Surprises"}) {
      TapAndSnap(phone, "MainSection/" + section, ToLower(section));
      phone.Tap("ShopPage/Back");
    }
    TapAndSnap(phone, "MainSection/Social", "avatars");
    // Avatars and chat are tabs of one section, so a single Back leaves both.
    TapAndSnap(phone, "ChatTab", "chat");
    phone.Tap("ShopPage/Back");
    phone.Tap("MainSection/Cues");
    TapAndSnap(phone, Target("CueCard").Nth(2), "cues_owned");
    for (const std::string tab : {"Standard", "Victory", "Collection"}) {
      TapAndSnap(phone, "Tabs/" + tab, "cues_" + ToLower(tab));
    }
    // The loop ended on the Collection tab, so this taps the first card there.
    TapAndSnap(phone, Target("CueCard").Nth(0), "cues_perks");
    // The first Back returns from the cues to the main section, the second leaves the shop.
    phone.Tap("ShopPage/Back");
    phone.Tap("ShopPage/Back");
  }

  void VisitOffers(Phone& phone) {
    TapAndSnap(phone, "Footer/Offer", "offer_bundle", "OfferPopup");
    TapAndSnap(phone, "OfferPopup/Next", "offer_daily", "OfferPopup");
    phone.Tap("OfferPopup/Next");
    // Tapped once here and once in the next line, so the picture shows the picker two steps above
    // its starting level.
    phone.Tap("CueOffer/Upgrade");
    TapAndSnap(phone, "CueOffer/Upgrade", "offer_cue", "OfferPopup");
    phone.Tap("OfferPopup/Close");
  }

  void VisitInventory(Phone& phone) {
    phone.Tap("More");
    phone.Tap("Submenu/Inventory");
    TapAndSnap(phone, Target("Cell").Nth(0), "inventory", "InventoryPopup");
    phone.Tap("InventoryPopup/Close");
    // Closing the popup leaves the submenu open, so one more step is needed to get back to the
    // main menu's own buttons.
    phone.Tap("Footer/Back");
  }

  // Other parts of the game open these.
  void VisitPrompts(Phone& phone) {
    // Opened by a direct call, with the text picked by the phone's language here because the popup
    // shows what it is handed.
    phone.Run([] {
      UIManager::instance->OnPurchaseSuccess(
          {.type = Itemtype::cash, .count = 5},
          GameManager::instance->IsFarsi() ? "اسکناس روزانه" : "Daily Cash");
    });
    Snap(phone, "received_one", "PurchasePopup");
    phone.Tap("PurchasePopup/Confirm");
    phone.Run([] {
      const std::vector<ShopItem> items = {{.name = "Phoenix", .type = Itemtype::cue},
                                           {.name = "Rare Box", .type = Itemtype::box, .count = 2},
                                           {.type = Itemtype::spin, .count = 3}};
      UIManager::instance->purchasePopup->Show(items,
                                               GameManager::instance->IsFarsi() ? "ممنون" : "Thank you", {});
    });
    Snap(phone, "received_list", "PurchasePopup");
    phone.Tap("PurchasePopup/Confirm");
    phone.Run([] {
      const bool fa = GameManager::instance->IsFarsi();
      UIManager::instance->lockUnlockPopup->Show(
          fa ? "باز شد" : "Unlocked", fa ? "کلاب‌ها" : "Clubs", "", "club icon",
          fa ? "حالا می‌توانید عضو یک کلاب شوید"
             : "You can now join a club, or found your own.",
          fa ? "برو" : "Go", false, false, false, true);
    });
    Snap(phone, "unlock", "UnlockPopup");
    // Leaves by Close, not Confirm: with a flag set, Confirm would lead to another page and the
    // next prompt would not open over the main menu.
    phone.Tap("UnlockPopup/Close");
    // The player's own stocked cues stand in for those of someone else.
    phone.Run([] { UIManager::instance->cueListPopup->ShowCues(GameManager::instance->profile->data.cues); });
    Snap(phone, "cues_of_another", "CueListPopup");
    phone.Tap("CueListPopup/Close");
  }

  // Has to be the last visit, because it ends in a practice game with a popup open and does not go
  // back.
  void VisitTable(Phone& phone) {
    phone.Tap("Practice");
    phone.Tap("MenuButton");
    TapAndSnap(phone, "MatchMenu/Cues", "match_cues", "MatchCueList");
    // At the table, a cue the player cannot pay for opens this popup, where the shop page would
    // turn to its packs.
    TapAndSnap(phone, Target("Buy").Near("Pearl"), "currency_popup", "CurrencyPopup");
  }
};

TEST_P(ShopPictures, ShowsEveryScreen) {
  const View view = GetParam();
  Phone& phone = StartAtMainMenu(*this, view.language, {.width = view.width, .height = view.height});
  // Comes before every visit, so that the cards and cells are built from the stocked profile.
  phone.Run([] { StockThePlayer(); });
  VisitSections(phone);
  VisitOffers(phone);
  VisitInventory(phone);
  VisitPrompts(phone);
  VisitTable(phone);
}

// Both languages run at 1280x720, then English at 4:3 and Farsi at 20:9. The last argument names
// each run after its view, for example Views/ShopPictures.ShowsEveryScreen/fa.
INSTANTIATE_TEST_SUITE_P(Views, ShopPictures,
                         testing::Values(View{"en", Languege::eng, 1280, 720},
                                         View{"fa", Languege::fa, 1280, 720},
                                         View{"1024", Languege::eng, 1024, 768},
                                         View{"2400", Languege::fa, 2400, 1080}),
                         [](const auto& tested) { return tested.param.name; });

}  // namespace
}  // namespace lumen::test
