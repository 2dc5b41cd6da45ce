// The shop page and its sections.

#include <map>

#include "scenes/shop/shop_parts.h"
#include "scenes/shop/shop_screens.h"
#include "table/helpers/view_helpers.h"
#include "ui/shop/ui_cue.h"
#include "ui/shop/ui_currency_item.h"
#include "ui/shop/ui_offer_popup.h"
#include "ui/shop/ui_offer_prefab.h"
#include "ui/shop/ui_shop.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tab.h"

namespace lumen {

namespace {

using theme::Action;
using theme::Call;
using theme::Parent;
using theme::Text;

constexpr Vector2 kTileSize{384, 132};
constexpr int kOfferCards = 3;
// Cue cards further than this from the middle of the screen are out of view on every screen shape.
constexpr float kCueListReach = 720;
// The lists stop above the footer, so that no row ends beside the back button or under the screen's edge.
constexpr float kListTop = 168;
constexpr float kListBottom = theme::kFooterHeight;
// The tabs end at 104 + 52 = 156, which leaves 12 before the lists begin at 168.
const Place kTabsPlace = Top(0, 104, kCueCardWidth, 52);
// With a vertical stretch of 1 the height follows the parent's, and the negative size takes both
// margins off it. The offset then moves the middle by half the difference of the margins. Were the
// footer 100 high, a parent of 720 would give a list of 720 - 268 = 452, moved down by 34, so that
// it ends 168 below the top and 100 above the bottom.
const Place kListPlace = {.offset = {0, (kListBottom - kListTop) / 2},
                          .size = {kCueCardWidth + 16, -(kListTop + kListBottom)},
                          .stretch = {0, 1}};
const Text kCoins{"Coins", "سکه"};
const Text kCash{"Cash", "اسکناس"};

// Makes a section that starts hidden and fades in whenever it is shown. Only the English title is
// tested, so a title with an empty English text adds no caption even if it has a Persian one.
SceneObject& AddSection(Parent stage, const std::string& name, const Text& title = {}) {
  Widget& section = theme::Frame(stage, name);
  section.object().SetActive(false);
  theme::FadeIn(section).playsWhenShown = true;
  if (!title.en.empty()) theme::Caption(section, "Title", Top(0, 100, 800, 48), title, theme::kTitle);
  return section.object();
}

// GoTo runs at the tap and not here, so a tile can be built before the jump it leads to has been
// added. The action refers to the UI manager and must not outlive it.
Action JumpTo(UIManager& ui, Shortcut jump) {
  return [&ui, jump] { ui.GoTo(jump); };
}

// Two buttons, of which the one for the list on show is lit.
class TabPair {
 public:
  // Neither tab is lit by the constructor. That happens when an action from Bind first runs, so
  // one of the two has to be run when the section opens.
  TabPair(Parent section, const Text& first, const Text& second) {
    Grid& row = theme::Row(section, "Tabs", kTabsPlace, 8);
    for (const Text& text : {first, second}) {
      buttons_.emplace_back(theme::TextButton(row, text.en + "Tab", Center(240, 52), text, theme::kPanel));
    }
  }

  // Gives the action that lights the tab and shows its list.
  Action Bind(std::size_t tab, Action show) const {
    // The action takes copies of the button references and of the show step instead of pointing at
    // the pair. A TabPair is a local of the function that builds a section and is gone by the time
    // of the first tap.
    const Action choose = [buttons = buttons_, tab, show = std::move(show)] {
      // Both sprites are set on every run, so there is no record of the last tab to keep right,
      // and choosing the lit tab again does no harm.
      for (const Ref<Button>& button : buttons)
        button->SetSprite(button == buttons[tab] ? "tab_active" : "tab");
      show();
    };
    // The same action serves the tap and the caller. A shortcut that runs the returned action
    // therefore lights the tab just as a tap does.
    buttons_[tab]->onClick.Add(choose);
    return choose;
  }

 private:
  std::vector<Ref<Button>> buttons_;
};

// The shell names the cue tabs in English when the cues are first shown; each then gets its title in
// the player's language.
void TitleCueTabs(const UITab& tabs) {
  // The keys must match the names that the tabs carry in tab.name. A tab whose name is not in the
  // map keeps the caption it has.
  static const std::map<std::string, Text> kTitles = {{"Standard", {"Standard", "معمولی"}},
                                                      {"Victory", {"Victory", "پیروزی"}},
                                                      {"Country", {"Country", "کشوری"}},
                                                      {"Collection", {"Collection", "کلکسیون"}},
                                                      {"Owned", {"Owned", "چوب‌های من"}}};
  for (const UITab::Tab& tab : tabs.tabs) {
    const auto title = kTitles.find(tab.name);
    Button& button = *tab.obj->Get<Button>();
    // Tabs stay for the whole run, so each is titled once.
    const bool isTitled = !button.Caption() || !button.Caption()->object().IsActive();
    if (title != kTitles.end() && !isTitled) theme::TitleTab(button, title->second);
  }
}

// Builds the cue section and shares its parts out: the shop gets the root to open and close, and
// the UI manager gets the tabs, grid and scroll that it fills.
void BuildCues(const GameScene& scene, UIShop& shop, Parent body) {
  UIManager& ui = scene.ui;
  shop.cues = ui.shopCueRoot = AddSection(body, "CueSection");
  ui.cueListTab = theme::Tabs(shop.cues, "Tabs", kTabsPlace, 201);
  const auto list = theme::List(shop.cues, "CueList", kListPlace);
  // Cards that are switched off keep their places in the grid. Otherwise the cards after them
  // would move up and the list would change its length as cards come and go.
  list.grid.skipsInactive = false;
  ui.cueListGrid = list.grid;
  ui.cueListScroll = list.scroll;
  ui.cueListVisbility = list.scroll.object().Add<Visibility>();
  ui.cueListVisbility->movement = Visibility::Movement::Vertical;
  // The upper limit comes first and the lower one second, both counted from the middle.
  ui.cueListVisbility->verticalLimit = {kCueListReach, -kCueListReach};
  // The order of these three steps matters. The section opens, the tabs are set up with their
  // names, and after that TitleCueTabs has names to look up.
  scene.AddJump(Shortcut::cues, Call(shop, &UIShop::OpenSection, shop.cues));
  scene.AddJump(Shortcut::cues, Call(ui, &UIManager::InitialCueShopTabs));
  scene.AddJump(Shortcut::cues, [&ui] { TitleCueTabs(*ui.cueListTab); });
}

// Builds the avatars and the chat packs as two lists in the same place under one pair of tabs.
// Both shortcuts lead to this section and differ in the tab that they choose.
void BuildSocial(const GameScene& scene, UIShop& shop, Parent body) {
  UIManager& ui = scene.ui;
  shop.social = ui.shopSocialRoot = AddSection(body, "SocialSection");
  const TabPair tabs(shop.social, {"Avatars", "چهره‌ها"}, {"Chat", "گفتگو"});
  const auto avatars = theme::List(shop.social, "AvatarList", kListPlace, Grid::Arrangement::wrapped, 16);
  const auto packs = theme::List(shop.social, "ChatPackList", kListPlace, Grid::Arrangement::wrapped, 16);
  ui.avatarsGrid = avatars.grid;
  ui.avatarsScroll = avatars.scroll;
  ui.ChatPackGrid = packs.grid;
  ui.ChatPackScroll = packs.scroll;

  // Shows one list, hides the other and fills just the one on show. It opens the section as well,
  // because the same step serves the shortcuts, which may arrive while another section is open.
  // For a tap on a tab, the section is already the open one.
  const auto show = [&ui, &shop](bool showsAvatars) {
    shop.OpenSection(shop.social);
    ui.avatarsScroll->object().SetActive(showsAvatars);
    ui.ChatPackScroll->object().SetActive(!showsAvatars);
    showsAvatars ? ui.InitialShopAvatarList() : ui.InitialChatPackages();
  };
  scene.AddJump(Shortcut::avatars, tabs.Bind(0, [show] { show(true); }));
  scene.AddJump(Shortcut::social, tabs.Bind(1, [show] { show(false); }));
}

// A row of offers over a row of packs.
struct CurrencySection {
  SceneObject& root;
  shop_parts::Twin offersTitle;
  theme::ListParts offers;
  shop_parts::Twin packsTitle;
  theme::ListParts packs;
};

// Builds what the coin and cash sections have in common and returns the parts, which the caller
// then binds to its own fields. The offer cards are appended to the caller's vector, which is not
// emptied first.
CurrencySection AddCurrencySection(Parent stage, const std::string& name, const Text& offersTitle,
                                   const Text& packsTitle, std::vector<Ref<UIOfferPrefab>>& offerCards) {
  SceneObject& root = AddSection(stage, name);
  Grid& column = theme::Column(root, "Rows", AcrossTop(96, 528), 0, 0.5f);
  const Place title = Center(1184, 36);
  const theme::TextStyle style = theme::kTitle.Sized(26);
  // Entries in braces are evaluated from left to right, so this list also sets the order on
  // screen: offers' title, offers, packs' title, packs. Changing the order of the struct's members
  // means changing the layout too.
  const CurrencySection section{root, shop_parts::TwinText(column, "OffersTitle", title, offersTitle, style),
                                shop_parts::Shelf(column, "Offers", Across(152)),
                                shop_parts::TwinText(column, "PacksTitle", title, packsTitle, style),
                                shop_parts::Shelf(column, "Packs", Across(shop_parts::kPackSize.y + 32))};
  // The number of offer cards is fixed here. Each starts hidden, so a section with fewer than
  // three offers leaves the others switched off.
  for (int card = 0; card < kOfferCards; ++card)
    offerCards.emplace_back(shop_parts::OfferStrip(section.offers, "Offer"));
  return section;
}

// Most parts go to two owners: the shop holds them for opening the section and choosing the
// titles' language, the UI manager for filling the lists. Both must point at the same objects,
// hence the double assignments.
void BuildCoins(const GameScene& scene, UIShop& shop, Parent stage) {
  UIManager& ui = scene.ui;
  const auto section = AddCurrencySection(stage, "CoinSection", {"Coin offers", "پیشنهادهای سکه"},
                                          {"Coin packs", "بسته‌های سکه"}, ui.coinShopOffers);
  shop.coin = ui.coinShop = section.root;
  shop.coinOffersTitleEn = section.offersTitle.en;
  shop.coinOffersTitleFa = section.offersTitle.fa;
  shop.coinsTitleEn = section.packsTitle.en;
  shop.coinsTitleFa = section.packsTitle.fa;
  // This is the object of the whole scrolling row, so switching it off takes away the shelf along
  // with its cards.
  shop.coinOffersRoot = section.offers.scroll.object();
  shop.coinShopScroll = ui.coinShopScroll = section.packs.scroll;
  ui.coinShopGrid = section.packs.grid;
  ui.coinShopOffersScroll = section.offers.scroll;
  // The section is opened before its lists are filled, as it is for cash.
  scene.AddJump(Shortcut::coin, Call(shop, &UIShop::OpenSection, shop.coin));
  scene.AddJump(Shortcut::coin, Call(ui, &UIManager::InitialCoinShop));
}

// The cash twin of BuildCoins: a field that is added for one kind usually needs its partner here.
void BuildCash(const GameScene& scene, UIShop& shop, Parent stage) {
  UIManager& ui = scene.ui;
  const auto section =
      AddCurrencySection(stage, "CashSection", {"Cash offers", "پیشنهادهای اسکناس"},
                         {"Cash packs", "بسته‌های اسکناس"}, ui.cashShopOffers);
  shop.cash = ui.cashShop = section.root;
  shop.cashOffersTitleEn = section.offersTitle.en;
  shop.cashOffersTitleFa = section.offersTitle.fa;
  shop.cashsTitleEn = section.packsTitle.en;
  shop.cashsTitleFa = section.packsTitle.fa;
  shop.cashOffersRoot = section.offers.scroll.object();
  shop.cashShopScroll = ui.cashShopScroll = section.packs.scroll;
  ui.cashShopGrid = section.packs.grid;
  ui.cashShopOffersScroll = section.offers.scroll;
  scene.AddJump(Shortcut::cash, Call(shop, &UIShop::OpenSection, shop.cash));
  scene.AddJump(Shortcut::cash, Call(ui, &UIManager::InitialCashShop));
}

// Gives the action that opens the section.
Action BuildAllPacks(UIManager& ui, UIShop& shop, Parent stage) {
  // Coins and cash share one shelf in this section, and each tab fills it anew with its own kind.
  // Unlike the social tabs, these do not open the section themselves; the returned action does
  // that first.
  shop.coinAndCash = ui.shopCoinCashRoot = AddSection(stage, "PackSection");
  const TabPair tabs(shop.coinAndCash, kCoins, kCash);
  const auto list = shop_parts::Shelf(shop.coinAndCash, "Packs", AcrossTop(184, 384));
  ui.currencyGrid = list.grid;
  ui.currencyList = list.scroll;
  // The cash tab is needed for taps alone, so its action is dropped. The coin tab's is kept,
  // because the section starts on coins each time it is opened from the main section.
  tabs.Bind(1, Call(ui, &UIManager::InitialShopCurrencyItems, "cash"));
  const Action showCoins = tabs.Bind(0, Call(ui, &UIManager::InitialShopCurrencyItems, "coin"));
  return [&shop, showCoins] {
    shop.OpenSection(shop.coinAndCash);
    showCoins();
  };
}

void BuildSurprises(const GameScene& scene, UIShop& shop, Parent stage) {
  UIManager& ui = scene.ui;
  shop.scratchAndBox = ui.shopSurpriseAndScratch =
      AddSection(stage, "SurpriseSection", {"Try your luck", "شانست را امتحان کن"});
  Grid& row = theme::Row(shop.scratchAndBox, "Games", AcrossTop(168, 416), 24);
  // The helper may capture by reference because it is used up before the function returns. The tap
  // outlives it and therefore holds its own copy of the target page.
  const auto add = [&](const std::string& name, const Text& title, const Text& line, const theme::Skin& skin,
                       const std::string& art, UIState page) {
    Button& tile =
        theme::Tile(row, name, Center(520, 400), title, line, skin, [&ui, page] { ui.Switch(page); });
    scene.AddBackRule(tile, Shortcut::shop);
    theme::Icon(tile, "Glow", BottomRight(0, 0, 320, 320), "glow", Color::kWhite.WithAlpha(0.35f));
    // The art is inset by 32 from the corner and 256 wide, in a glow of 320: 32 + 256 + 32 = 320,
    // so it sits in the middle of the glow.
    theme::Icon(tile, "Art", BottomRight(32, 32, 256, 256), art);
  };
  add("Boxes", {"Surprise Boxes", "جعبه‌های شانس"},
      {"Pieces of rare cues", "قطعه‌های چوب کمیاب"}, theme::kPlum, "box_legendary",
      UIState::boxes);
  add("Scratch", {"Scratch", "کارت شانس"}, {"Rub the foil and win", "بخراش و جایزه ببر"}, theme::kSky,
      "minig-scratch-button", UIState::scratch);
}

// The tile is as high as three rows of the tiles beside it with their two gaps: 3 * 132 + 2 * 16 =
// 428.
Button& BuildCueTile(UIManager& ui, Parent menu) {
  Button& tile = theme::Tile(menu, "Cues", TopLeft(40, 160, kTileSize.x, 3 * kTileSize.y + 32),
                             {"Cues", "چوب‌ها"}, {"Buy, upgrade, recharge", "خرید، ارتقا و شارژ"},
                             theme::kTeal, JumpTo(ui, Shortcut::cues));
  theme::Icon(tile, "Glow", Bottom(0, 8, 320, 320), "glow", Color::kWhite.WithAlpha(0.3f));
  // The place runs through -1.5, -0.5, 0.5 and 1.5, which spreads four cues evenly about the
  // middle: 39 and 13 to the left, then 13 and 39 to the right, each 36 further along the vertical
  // than the last. A fifth cue needs a new start value to stay centred.
  for (float place = -1.5f;
       const char* art : {"cue_glacier", "cue_golden", "cue_hell_dragon", "cue_orchid"}) {
    Sprite& cue = theme::Icon(tile, "Cue", Center(place * 26, 48 + place * 36, 312, 22), art);
    // The box of 312 by 22 sets the shape, so a cue is drawn thicker or thinner than its picture
    // as the box demands.
    cue.keepAspect = false;
    cue.transform().SetLocalEulerAngles({0, 0, 36});
    ++place;
  }
  return tile;
}

// Each section comes back to this one by the back key.
void BuildMainSection(const GameScene& scene, UIShop& shop, Parent stage, Action openAllPacks) {
  UIManager& ui = scene.ui;
  shop.mainMenu = ui.shopMainRoot = AddSection(stage, "MainSection", {"Shop", "فروشگاه"});
  scene.AddBackRule(BuildCueTile(ui, shop.mainMenu), Shortcut::shop);
  int index = 0;
  const auto add = [&](const std::string& name, const Text& title, const Text& line, const theme::Skin& skin,
                       const std::string& art, Action onTap) -> Button& {
    // The tiles fill two columns from left to right. The division is done on integers before the
    // cast, which gives the row: tile 3 is in column 1, row 1, at 448 + 408 = 856 and 160 + 148 =
    // 308. Six tiles make three rows that end at 588, level with the cue tile's lower edge.
    const Vector2 cell{static_cast<float>(index % 2), static_cast<float>(index / 2)};
    ++index;
    const Place place = TopLeft(448 + cell.x * (kTileSize.x + 24), 160 + cell.y * (kTileSize.y + 16),
                                kTileSize.x, kTileSize.y);
    Button& tile = theme::Tile(shop.mainMenu, name, place, title, line, skin, std::move(onTap));
    theme::Icon(tile, "Art", Right(20, 0, 100, 100), art);
    return tile;
  };
  // The tiles that lead to a section go through here, so that the back key finds its way to the
  // main section again.
  const auto addSection = [&](const std::string& name, const Text& title, const Text& line,
                              const theme::Skin& skin, const std::string& art, Action onTap) {
    scene.AddBackRule(add(name, title, line, skin, art, std::move(onTap)), Shortcut::shop);
  };
  addSection("Coins", kCoins, {"For entry fees", "برای ورودی بازی‌ها"}, theme::kSky,
             "coin_pile", JumpTo(ui, Shortcut::coin));
  addSection("Cash", kCash, {"For boxes and rare cues", "برای جعبه و چوب کمیاب"}, theme::kPlum, "cash_pile",
             JumpTo(ui, Shortcut::cash));
  addSection("Social", {"Style", "ظاهر"}, {"Avatars and chat packs", "چهره و بسته گفتگو"}, theme::kPanel,
             "avatar_mina", JumpTo(ui, Shortcut::avatars));
  // There is no shortcut for this section, so the tile opens it directly. That needs scratchAndBox
  // to be set by now, which is why BuildSurprises runs before this function.
  addSection("Surprises", {"Surprises", "شانس"}, {"Boxes and scratch cards", "جعبه و کارت شانس"},
             theme::kPanel, "box_epic", Call(shop, &UIShop::OpenSection, shop.scratchAndBox));
  addSection("AllPacks", {"All Packs", "همه بسته‌ها"},
             {"Compare the prices", "مقایسه قیمت‌ها"}, theme::kPanel, "coins",
             std::move(openAllPacks));
  // This tile opens a popup and leaves the section where it is, so it is added without a back
  // rule. The popup is looked up at the tap.
  Button& offers =
      add("Promotions", {"Offers", "پیشنهادها"}, {"For a short time only", "فقط برای مدتی کوتاه"},
          theme::kWarning, "gift", [&ui] { ui.offerPopup->Show(); });
  // The shade is added after the tile's art and so covers it, leaving the tile readable but
  // dimmed.
  Box& shade = theme::Patch(offers, "Locked", Fill(), theme::kShadeColor, theme::kCardRadius);
  theme::Icon(shade, "Lock", Right(46, 0, 48, 48), "lock");
  ui.shopPromotionBtn = offers;
  ui.shopPromotionLock = shade.object();
  // The page can be built long after the start, so the lock takes its state from the flag as it is
  // now. Code that unlocks the offers later has to change both the button and the shade.
  offers.SetInteractable(ui.shopOfferUnlocked);
  shade.object().SetActive(!ui.shopOfferUnlocked);
}

void BuildShopPage(const GameScene& scene) {
  UIManager& ui = scene.ui;
  const auto page = theme::Page(scene.pages, "ShopPage");
  UIShop& shop = page.root.Add<UIShop>();
  ui.shop = shop;
  ui.shopRoot = page.root;
  // The body is put between the page and its stage, so that the fade covers the sections and not
  // the back button, which is added to the page's root.
  Widget& body = theme::Frame(page.root, "Body");
  page.stage.object().SetParent(&body.object());
  shop.tween = ui.shopTween = theme::FadeIn(body);
  scene.AddPage(page.root, {UIState::shop});

  // Cues and social hang from the body itself, since their lists stretch with its height. The
  // other sections lay out fixed sizes on the stage.
  BuildCues(scene, shop, body);
  BuildSocial(scene, shop, body);
  BuildCoins(scene, shop, page);
  BuildCash(scene, shop, page);
  BuildSurprises(scene, shop, page);
  // BuildAllPacks is an argument, so it has run, and its section exists, before the main section
  // is begun.
  BuildMainSection(scene, shop, page, BuildAllPacks(ui, shop, page));
  // Its steps back, section by section, are its own.
  scene.AddBackRule(
      theme::IconButton(page.root, "Back", BottomLeft(40, 36, 60, 60), "back", Call(shop, &UIShop::Back)),
      Shortcut::none);
}

}  // namespace

// Sets the card factories at once but leaves the page itself to be built later by BuildShopPage.
void BuildShop(const GameScene& scene) {
  UIManager& ui = scene.ui;
  // The match's cue list takes its cards from here too.
  ui.cuePrefab = BuildCueCard;
  ui.currencyItemPrefab = shop_parts::PackCard;
  // The pages and jumps named here are the ones that BuildShopPage adds, and the references are
  // the single fields of the UI manager that it and its helpers fill. A new jump or field of that
  // sort belongs in this list too.
  scene.Later(
      "Shop",
      {.pages = {UIState::shop},
       .jumps = {Shortcut::cues, Shortcut::avatars, Shortcut::social, Shortcut::coin, Shortcut::cash}},
      BuildShopPage, ui.shop, ui.shopRoot, ui.shopTween, ui.shopMainRoot, ui.shopCueRoot, ui.shopSocialRoot,
      ui.shopSurpriseAndScratch, ui.shopCoinCashRoot, ui.coinShop, ui.cashShop, ui.shopPromotionBtn,
      ui.shopPromotionLock, ui.cueListTab, ui.cueListGrid, ui.cueListScroll, ui.cueListVisbility,
      ui.avatarsGrid, ui.avatarsScroll, ui.ChatPackGrid, ui.ChatPackScroll, ui.currencyGrid, ui.currencyList,
      ui.coinShopGrid, ui.coinShopScroll, ui.coinShopOffersScroll, ui.cashShopGrid, ui.cashShopScroll,
      ui.cashShopOffersScroll);
}

}  // namespace lumen
