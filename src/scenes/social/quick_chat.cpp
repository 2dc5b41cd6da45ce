// The phrases that can be said in a match, and the shop's cards that sell more of them.

#include "match/hud.h"
#include "scenes/social/social_parts.h"
#include "scenes/social/social_screens.h"
#include "social/ui_chat_pack.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using theme::Parent;

constexpr int kListDepth = 40;
constexpr float kPackWidth = 244;

// One tap runs two methods of the same UIChat: ResetColor, given to Tappable, and ShowInGameChat,
// added to the click event.
UIChat& BuildPhraseButton(SceneObject& list) {
  Sprite& row = theme::ListRow(list, "Phrase", Across(48));
  UIChat& chat = row.object().Add<UIChat>();
  chat.msgLbl = theme::Value(row, "Text", Fill(16, 0, 16, 0), theme::kHeading.Sized(20));
  theme::Tappable(row, theme::Call(chat, &UIChat::ResetColor)).onClick.Add(&chat, &UIChat::ShowInGameChat);
  return chat;
}

// Uses the same component as the match's phrase button but gets no tap action, so a phrase on a
// shop card can be read and not sent.
UIChat& BuildPhraseSample(SceneObject& list) {
  Box& row = theme::Well(list, "Phrase", Across(40), 20);
  UIChat& chat = row.object().Add<UIChat>();
  chat.msgLbl = theme::Value(row, "Text", Fill(12, 0, 12, 0), theme::kBody);
  return chat;
}

// Adds one word as two labels, one for each language. The two vectors run in parallel, so a word's
// labels must be added together: index 0 holds the Buy pair and index 1 the In use pair. Neither
// label is hidden here.
void AddWord(UIChatPack& pack, Parent line, const theme::Text& text, const theme::TextStyle& style) {
  pack.engLabels.emplace_back(
      theme::Value(line, "Word", Center(0, 32), style.GrowingWide(), text.en).object());
  pack.faLabels.emplace_back(
      theme::Value(line, "WordFa", Center(0, 32), style.GrowingWide(), text.fa).object());
}

// The Buy button and the In use row take the same place at the card's foot, so they overlap unless
// one of them is hidden. The pack holds both objects for that.
void BuildPackFoot(UIChatPack& pack, Parent card) {
  const Place foot = AcrossBottom(16, theme::kButtonHeight, 16);
  Button& buy = theme::TextButton(card, "Buy", foot, {}, theme::kSky, theme::Call(pack, &UIChatPack::Buy));
  pack.buyBtn = buy.object();
  const theme::TextStyle style = theme::kTitle.Sized(22);
  Grid& price = theme::Row(buy, "Price", Fill(), 8);
  AddWord(pack, price, {"Buy", "خرید"}, style);
  // Both currency icons are built, and the pack keeps a reference to each so that it can show the
  // one that fits its price.
  pack.coinIcon = theme::Icon(price, "Coin", Center(28, 28), "coin").object();
  pack.cashIcon = theme::Icon(price, "Cash", Center(28, 28), "cash").object();
  pack.priceLbl = theme::Value(price, "Amount", Center(0, 32), style.GrowingWide());

  Grid& inUse = theme::Row(card, "InUse", foot, 8);
  pack.usingBtn = inUse.object();
  theme::Icon(inUse, "Tick", Center(28, 28), "check", theme::kGoColor);
  AddWord(pack, inUse, {"In use", "در حال استفاده"}, style.Colored(theme::kGoColor));
}

// The list has 432 - 72 - 80 = 280 of height. Six phrases of 40 with five gaps of 6 take 270, so a
// seventh has to be scrolled to.
UIChatPack& BuildPackCard(SceneObject& list) {
  Box& card = theme::Card(list, "ChatPack", Center(kPackWidth, 432));
  UIChatPack& pack = card.object().Add<UIChatPack>();
  Box& band = theme::CardHeader(card, "Band", 64, theme::kTeal);
  theme::Icon(band, "Icon", Left(16, 0, 36, 36), "chat");
  pack.titleLbl = theme::Value(band, "Title", Fill(64, 0, 16, 0), theme::kTitle.Sized(26).Left());
  Wire(pack.list, theme::List(card, "Phrases", Fill(16, 72, 16, 80), Grid::Arrangement::vertical, 6),
       BuildPhraseSample);
  BuildPackFoot(pack, card);
  return pack;
}

}  // namespace

void BuildQuickChat(const GameScene& scene) {
  UIManager& ui = scene.ui;
  Panel& layer = theme::Layer(ui.hud, "QuickChat", kListDepth);
  // A tap beside the card lands on this blocker, which closes the list through the shell. It
  // starts inactive, or it would take the touches meant for the table.
  ui.chatbgCollider = theme::Blocker(layer, "Close", theme::Call(ui, &UIManager::ShowChatList, false),
                                     theme::kShadeColor.WithAlpha(0.4f))
                          .object();
  ui.chatbgCollider->SetActive(false);

  Box& card = theme::Card(layer, "ChatList", TopLeft(20, 84, 304, 384));
  // Gives the card its own hit area, so that a touch between two phrases stops here and does not
  // reach the blocker behind.
  card.object().Add<HitArea>();
  theme::FadeIn(card);
  ui.chatRootTween = theme::Slide(card, {0, -24}, {0, 0});
  const auto list = theme::List(card, "Phrases", Fill(12, 8, 12, 8));
  ui.chatListGrid = list.grid;
  ui.ingameChatListScrollView = list.scroll;
  ui.chatInGamePrefab = BuildPhraseButton;
  // As every page switch leaves it.
  ui.WhenPartStarts([&ui] { ui.ShowChatList(false); });
}

// Only stores the builder. BuildSocial calls this at once, outside the part it defers, so the shop
// has its card builder before the social screens exist.
void WireChatPacks(const GameScene& scene) { scene.ui.chatPackPefab = BuildPackCard; }

}  // namespace lumen
