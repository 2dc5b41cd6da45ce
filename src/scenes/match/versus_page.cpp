// The page of the two cards. It shows the search, the fees flowing into the pot, and the result.

#include "platform/render/particles.h"
#include "platform/render/sprites.h"
#include "scenes/match/match_parts.h"
#include "scenes/match/match_screens.h"
#include "session/game_manager.h"
#include "social/ui_chat.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_tween_progress.h"

namespace lumen {
namespace {

using theme::Parent;

// The cards' middles, from the stage's.
constexpr float kCardOffset = 320;
constexpr float kCardOffsetOnTour = 344;
// The cards' middles lie this far above the stage's. Places count y downwards and take it
// negative; local positions count y upwards and take it positive.
constexpr float kCardRise = 72;
constexpr Vector2 kRewardSize{156, 120};

// Coins that fly for a second along `direction`, as far as from a card to the pot.
Particles& BuildCoinFlight(Parent parent, Vector2 from, Vector3 direction) {
  SceneObject& object = theme::Frame(parent, "FlyingCoins", Center(from.x, from.y, 0, 0)).object();
  // Switched off before the particles are added, so that no coins fly while the page is being
  // built.
  object.SetActive(false);
  auto& coins = object.Add<Particles>();
  coins.material = Material::Create(Color::kWhite, Sprites::Find("coin"));
  coins.loop = false;
  coins.rate = 22;
  coins.area = {24, 24, 24};
  coins.direction = direction;
  coins.spreadDegrees = 5;
  coins.speed = {460, 520};
  // Speed times lifetime is the reach: from 460 * 0.45 = 207 to 520 * 0.5 = 260. The cards' coins
  // start 320 - 88 = 232 units to the side of the stage's middle, within that span.
  coins.lifetime = {0.45f, 0.5f};
  coins.size = {26, 36};
  coins.endColor = Color::kWhite.WithAlpha(0.6f);
  return coins;
}

PlayTween& BuildWinnerMark(Parent card) {
  Box& outline = theme::Patch(card, "Winner", Fill(-2), Color::kClear, theme::kCardRadius + 2);
  outline.object().SetActive(false);
  outline.style.borderWidth = 4;
  outline.style.border = theme::kGoldColor;
  Sprite& ribbon = theme::Icon(outline, "Ribbon", Top(0, -22, 184, 44), "button_gold");
  theme::Caption(ribbon, "Text", Fill(8, 0, 8, 0), {"WINNER", "برنده"},
                 theme::kTitle.Sized(24).Colored(theme::kGold.text));
  PlayTween& tween = theme::FadeIn(outline, 0.3f);
  const PlayTween& swell = theme::PopIn(ribbon, 0.4f);
  // The ribbon's tweens join the outline's, so playing the one returned tween fades the outline in
  // over 0.3 seconds and swells the ribbon over 0.4. Switching the outline's object on is enough
  // to start both.
  tween.tweens.insert(tween.tweens.end(), swell.tweens.begin(), swell.tweens.end());
  tween.playsWhenShown = true;
  return tween;
}

UIChat& BuildRematchBalloon(Parent card) {
  // Hangs from 88 to 40 units above the card's top, which leaves room for the winner's ribbon that
  // rises 24. The tail sits at y = 24, half the balloon's height, so it points down at the card
  // from the lower edge.
  const auto balloon = Balloon(card, "RematchBalloon", Top(0, -88, 288, 48), {0, 24});
  balloon.chat.rootTween = theme::PopIn(balloon.root);
  return balloon.chat;
}

// Carries one card's parts from BuildCard to BuildCards. The references point to parts that live
// in the scene, so the struct itself can be dropped once they are handed over.
struct CardParts {
  MatchfindingInfo info;
  SceneObject& root;
  PlayTween& winner;
  UIChat& balloon;
};

CardParts BuildCard(Parent stage, const std::string& name, Side side) {
  Box& card = theme::Card(stage, name, Center(SignOf(side) * kCardOffset, -kCardRise, 296, 328));
  theme::CardHeader(card, "Band", 128, side == Side::left ? theme::kSky : theme::kWarning);
  const auto portrait = theme::Portrait(card, "Portrait", Top(0, 44, 160, 160));
  portrait.frame.color = theme::kTextColor;
  // At this size the art's own corners are rounder than the theme's frame.
  portrait.frame.style.radius = portrait.root.object().Get<Box>()->style.radius = 32;
  portrait.photo.SetPlace(Fill(10));
  auto& shimmer = portrait.icon.object().Add<TweenColor>();
  shimmer.to = Color::Rgb(0x56657F);
  shimmer.duration = 0.6f;
  shimmer.style = Tween::Style::pingPong;

  Grid& lines = theme::Column(card, "Lines", AcrossBottom(8, 112), 4, 0.5f);
  Label& player = theme::Value(lines, "Name", Across(40, 16), theme::kTitle);
  Box& bet = theme::Well(lines, "Bet", Center(224, 48), 24);
  // Shown once the fees are paid.
  bet.object().SetActive(false);
  Label& amount = theme::Price(bet, "Price", Fill(), "coin", theme::kMoney).value;
  // The sign is turned so that the coins start on the card's inner half and fly inwards: on the
  // left card from x = 88 with direction 1, on the right one from -88 with direction -1.
  Particles& coins = BuildCoinFlight(card, {-SignOf(side) * 88, 120}, {-SignOf(side), 0.3f, 0});
  return {.info = {.betRoot = bet.object(),
                   .betParticle = coins,
                   .avatar = portrait.icon,
                   .downloadedAvatar = portrait.photo,
                   .nameLbl = player,
                   .betLbl = amount},
          .root = card.object(),
          .winner = BuildWinnerMark(card),
          .balloon = BuildRematchBalloon(card)};
}

void BuildCards(Parent stage, UIManager& ui) {
  const CardParts mine = BuildCard(stage, "MyCard", Side::left);
  ui.playerMatchFindingInfo.Fill() = mine.info;
  ui.player1Root = mine.root;
  ui.player1BetLbl = mine.info.betLbl;
  ui.player1Winner = mine.winner;
  ui.player1RequestchatBaloon = mine.balloon;
  // The spot where BuildCard placed the card, as a local position: x = -320, and y = 72 because y
  // points up here. Both use the same constants, so change those to move a card.
  ui.player1RootPosDefault.Fill() = {-kCardOffset, kCardRise, 0};
  ui.player1RootPosOnTour.Fill() = {-kCardOffsetOnTour, kCardRise, 0};

  const CardParts theirs = BuildCard(stage, "OpponentCard", Side::right);
  ui.opponentMatchFindingInfo.Fill() = theirs.info;
  ui.player2Root = theirs.root;
  ui.player2BetLbl = theirs.info.betLbl;
  ui.player2Winner = theirs.winner;
  ui.player2RespondchatBaloon = theirs.balloon;
  ui.player2RootPosDefault.Fill() = {kCardOffset, kCardRise, 0};
  ui.player2RootPosOnTour.Fill() = {kCardOffsetOnTour, kCardRise, 0};
}

void BuildSearch(const GameScene& scene, Parent stage) {
  // Two nested widgets, each with a tween on its own alpha: the content fades in, the outer one
  // fades out. On a single widget both tweens would write the same alpha.
  Widget& search = theme::Frame(stage, "Searching");
  scene.AddPage(search.object(), {UIState::searchForGame});
  Widget& content = theme::Frame(search, "Content");
  theme::Spinner(content, "Spinner", Center(0, -kCardRise, 96, 96));
  theme::Caption(content, "Notice", Top(0, 504, 800, 48), {"Finding an opponent", "در جستجوی حریف"},
                 theme::kTitle);
  scene.ui.searchTargetLbl = theme::Value(content, "SearchTarget", Top(0, 560, 800, 32), theme::kNote);
  scene.ui.mfForward = theme::FadeIn(content);
  content.object().Add<RewindWhenShown>();

  PlayTween& end = theme::FadeIn(search);
  auto& fade = *search.object().Get<TweenAlpha>();
  // FadeIn has just added this tween. With its ends swapped, playing it forwards takes the whole
  // search from opaque to clear.
  std::swap(fade.from, fade.to);
  // After a finished fade-out the search would otherwise come back still transparent.
  search.object().Add<RewindWhenShown>();
  scene.ui.mfBackward = end;
}

// A heap with an amount under it, between the cards.
Label& BuildPot(Parent parent, const std::string& sprite) {
  theme::Icon(parent, "Glow", Top(0, 216, 240, 240), "glow", theme::kGoldColor.WithAlpha(0.35f));
  theme::Icon(parent, "Heap", Top(0, 264, 136, 136), sprite);
  return theme::Value(parent, "Amount", Top(0, 396, 304, 56), theme::kHero.Colored(theme::kGoldColor));
}

PlayTween& PopInWhenPlayed(Widget& widget) {
  PlayTween& tween = theme::PopIn(widget, 0.3f);
  // Works from both sides: playing the tween activates the object, and activating the object plays
  // the tween.
  tween.activatesOnPlay = tween.playsWhenShown = true;
  widget.object().SetActive(false);
  return tween;
}

void BuildMatchPot(const GameScene& scene, Parent stage) {
  UIManager& ui = scene.ui;
  ui.vsLbl =
      theme::PopIn(theme::Value(stage, "Versus", Top(0, 144, 200, 96), theme::kHero.Sized(80), "VS"), 0.3f);
  Widget& display = theme::Frame(stage, "Stakes");
  // The pop-in belongs to the outer frame and matchBetRoot is the inner one, so the pot can be
  // switched off without touching the tween's object.
  ui.gameBetPrice = PopInWhenPlayed(display);
  Widget& pot = theme::Frame(display, "Pot");
  ui.matchBetRoot = pot.object();
  ui.matchBetLbl = BuildPot(pot, "coin_pile");
  // Its parent is the stage and not the stakes, so hiding the stakes does not cut the coins off.
  ui.gameResultCoinParticle = BuildCoinFlight(stage, {0, -24}, {0, 0.2f, 1});

  const Place notice = Top(0, 460, 880, 28);
  ui.matchFeeNoticeEn.Fill() = "In a rematch the house keeps {0}% of the prize";
  ui.matchFeeNoticeFa.Fill() =
      theme::Persian("در بازی مجدد {0} درصد از جایزه کسر می‌شود");
  // Both languages take the same place, so the notices would overlap if both showed text at once.
  ui.matchFeeNoticeEnLbl = theme::Value(stage, "FeeNotice", notice, theme::kNote);
  ui.matchFeeNoticeFaLbl = theme::Value(stage, "FeeNoticeFa", notice, theme::kNote);
}

void BuildTournamentResult(Parent stage, UIManager& ui) {
  Widget& root = theme::Frame(stage, "Tournament");
  ui.tourRoot = root.object();
  const Place headline = Top(0, 32, 1120, 56);
  Label& news = theme::Value(root, "News", headline, theme::kTitle);
  ui.tourInfoLbl = news;
  theme::Icon(news, "Cup", Top(0, 248, 136, 136), "trophy");
  // This label gets no text of its own. It holds the caption, the glow and the cup, so that one
  // object switches them together. It shares its place with the news, so only one of the two can
  // be read at a time.
  Label& champion = theme::Value(root, "Champion", headline);
  ui.tourWiningLbl = champion;
  theme::Caption(champion, "Text", Fill(), {"You are the champion!", "شما قهرمان شدید!"},
                 theme::kHero.Colored(theme::kGoldColor));
  theme::Icon(champion, "Glow", Top(0, 184, 280, 280), "glow", theme::kGoldColor.WithAlpha(0.45f));
  theme::Icon(champion, "Cup", Top(0, 232, 184, 184), "trophy");

  Widget& prize = theme::Frame(root, "Prize");
  // The returned tween is not needed: the object itself is handed over, and activating it plays
  // the pop-in.
  PopInWhenPlayed(prize);
  ui.tournomentWinPrice = prize.object();
  ui.tourBetLbl = BuildPot(prize, "coin_pile");
  ui.tourResultCoinParticle = BuildCoinFlight(root, {0, -24}, {0, -0.3f, 1});
}

struct RewardParts {
  Box& tile;
  PlayTween& tween;
  // Lets a reward be passed where a parent is asked for, so that its contents land on the tile and
  // not in the slot.
  operator Parent() const { return tile; }
};

// A tile that takes its place in the row when its tween plays, and leaves it at the next page switch.
RewardParts BuildReward(const GameScene& scene, Parent row, const std::string& name) {
  // The row lays out the slot, while the tile inside it is what swells. So the cell can have its
  // full size while the tile is still growing.
  SceneObject& slot = theme::Frame(row, name, Center(kRewardSize.x, kRewardSize.y)).object();
  slot.SetActive(false);
  // An empty list names no state, so a page switch does not show the slot; its tween does.
  scene.AddPage(slot, {});
  Box& tile = theme::Card(slot, "Tile", Fill());
  PlayTween& tween = theme::PopIn(tile, 0.3f);
  // Without this the tween would activate the tile, which would stay unseen inside a slot that is
  // switched off.
  tween.target = slot;
  tween.activatesOnPlay = tween.playsWhenShown = true;
  return {tile, tween};
}

const Place kRewardArt = Top(0, 12, 64, 64);
const Place kRewardLine = AcrossBottom(10, 28, 8);
const Place kRewardTitle = AcrossTop(12, 28, 8);
const Place kRewardAmount = AcrossBottom(24, 44, 8);

void BuildTrophyReward(const GameScene& scene, Parent row) {
  UIManager& ui = scene.ui;
  const auto trophy = BuildReward(scene, row, "TrophyReward");
  ui.trophyTween = trophy.tween;
  Sprite& glow = theme::Icon(trophy, "Glow", Top(0, -28, 144, 144), "glow", theme::kGoldColor);
  ui.trophyIcon = theme::Icon(trophy, "Icon", Top(0, 8, 72, 72));
  ui.trophyProgress = theme::CountingBar(trophy, "Progress", AcrossBottom(12, 24, 16), theme::kSky);
  // A child of the glow, so it pops in with it when trophyEarnTween plays.
  theme::Icon(glow, "Star", Center(44, -12, 32, 32), "star");
  ui.trophyEarnTween = theme::PopIn(glow, 0.4f);
}

void BuildBoxReward(const GameScene& scene, Parent row) {
  const auto box = BuildReward(scene, row, "BoxReward");
  scene.ui.boxPrizeRoot = box.tween;
  scene.ui.boxPrizeIcon = theme::Icon(box, "Icon", Top(0, 6, 76, 76));
  theme::Caption(box, "Name", kRewardLine, {"New box", "جعبه جدید"}, theme::kSmall.Sized(18));
}

Label& BuildBonus(const RewardParts& reward, const std::string& sprite, Color color) {
  theme::Icon(reward, "Icon", kRewardArt, sprite);
  return theme::Value(reward, "Amount", kRewardLine, theme::kSmall.Sized(20).Colored(color));
}

void BuildBonuses(const GameScene& scene, Parent row) {
  UIManager& ui = scene.ui;
  const auto levelUp = BuildReward(scene, row, "LevelUpReward");
  theme::Caption(levelUp, "Title", kRewardTitle, {"Level up!", "سطح جدید!"},
                 theme::kHeading.Colored(theme::kGoColor));
  const auto levelUpPrize = theme::Price(levelUp, "Prize", kRewardAmount, "coin", theme::kMoney);
  ui.matchRewardLevelupTween = levelUp.tween;
  ui.matchRewardLevelupPrizeLbl = levelUpPrize.value;
  ui.matchRewardLevelupIcon = levelUpPrize.icon;

  const auto xp = BuildReward(scene, row, "XpReward");
  ui.matchRewardXpTween = xp.tween;
  ui.matchRewardXpLbl = BuildBonus(xp, "star", theme::kTextColor);
  const auto extraXp = BuildReward(scene, row, "ExtraXpReward");
  ui.matchRewardExtraXpTween = extraXp.tween;
  ui.matchRewardExtraXpLbl = BuildBonus(extraXp, "star", theme::kGoColor);
  const auto coinBack = BuildReward(scene, row, "CoinBackReward");
  ui.matchRewardCoinBackTween = coinBack.tween;
  ui.matchRewardCoinBackLbl = BuildBonus(coinBack, "coin_stack", theme::kGoldColor);

  const auto extra = BuildReward(scene, row, "ExtraReward");
  const auto extraPrize = theme::Price(extra, "Prize", kRewardAmount, "coin", theme::kMoney);
  ui.matchRewardGenericTween = extra.tween;
  ui.matchRewardGenericTileLbl = theme::Value(extra, "Title", kRewardTitle, theme::kHeading);
  ui.matchRewardGenericPrizeLbl = extraPrize.value;
  ui.matchRewardGenericIcon = extraPrize.icon;
}

// Rewards arrive seconds late, when the player may already be searching again; so they keep to the result.
void BuildResult(const GameScene& scene, Parent stage) {
  Widget& result = theme::Frame(stage, "Result");
  scene.AddPage(result.object(), {UIState::gameResult, UIState::tourResult});
  // Seven tiles of 156 with six gaps of 12 take 1164 of the 1200 units, so an eighth would need a
  // wider row.
  Grid& row = theme::Row(result, "Rewards", Top(0, 492, 1200, kRewardSize.y), 12);
  BuildTrophyReward(scene, row);
  BuildBoxReward(scene, row);
  BuildBonuses(scene, row);

  Widget& rematch = theme::Frame(result, "RematchOffer", Bottom(0, 32, 296, 60));
  theme::TextButton(rematch, "Rematch", Fill(), {"Play again", "بازی مجدد"}, theme::kGo,
                    theme::Call(scene.game, &GameManager::Rematch));
  // Played in reverse, the offer shrinks and its object is then switched off, which takes the
  // button away as well.
  theme::PopIn(rematch).deactivatesAfterReverse = true;
  scene.ui.rematchBtnRoot = rematch.object();
}

// Two cards, the pot and the tournament's prize.
constexpr int kCoinFlights = 4;

void BuildVersusContent(const GameScene& scene, Widget& stage) {
  // BuildCards makes two coin flights, BuildMatchPot one and BuildTournamentResult one.
  // kCoinFlights has to change along with these calls.
  BuildCards(stage, scene.ui);
  BuildSearch(scene, stage);
  BuildMatchPot(scene, stage);
  BuildTournamentResult(stage, scene.ui);
  BuildResult(scene, stage);
  UIManager& ui = scene.ui;
  // As every page switch leaves them.
  ui.WhenPartStarts([&ui] {
    ui.player1RequestchatBaloon->HideChat();
    ui.player2RespondchatBaloon->HideChat();
  });
}

}  // namespace

void BuildVersusPage(const GameScene& scene) {
  // One list for both the page and the part, so that the content is tied to the same states that
  // show the page.
  const UIState shownOn[] = {UIState::searchForGame, UIState::gameResult, UIState::tourResult};
  const auto page = theme::Page(scene.pages, "VersusPage");
  scene.AddPage(page.root, {std::begin(shownOn), std::end(shownOn)});
  UIManager& ui = scene.ui;
  // The scene is copied into the builder, which can run after this function has returned, and
  // `stage` is bound to the widget itself, not to the local `page`. The seeds are taken now, while
  // the page is being made, however late the content follows.
  const auto part = ui.AddPart("Versus", {.pages = {std::begin(shownOn), std::end(shownOn)}},
                               [scene, &stage = page.stage, seeds = SeedsOfItsPlace(kCoinFlights)] {
                                 seeds.BuildWith([&] { BuildVersusContent(scene, stage); });
                               });
  const auto fills = [&part](auto&... fields) { (fields.FilledBy(part), ...); };
  fills(ui.playerMatchFindingInfo, ui.opponentMatchFindingInfo, ui.player1Root, ui.player2Root,
        ui.player1RootPosDefault, ui.player2RootPosDefault, ui.player1RootPosOnTour, ui.player2RootPosOnTour,
        ui.player1BetLbl, ui.player2BetLbl, ui.player1Winner, ui.player2Winner, ui.player1RequestchatBaloon,
        ui.player2RespondchatBaloon);
  fills(ui.mfForward, ui.mfBackward, ui.vsLbl, ui.gameBetPrice, ui.matchBetRoot, ui.matchBetLbl,
        ui.gameResultCoinParticle, ui.matchFeeNoticeEn, ui.matchFeeNoticeFa, ui.matchFeeNoticeEnLbl,
        ui.matchFeeNoticeFaLbl);
  fills(ui.tourRoot, ui.tourInfoLbl, ui.tourWiningLbl, ui.tournomentWinPrice, ui.tourBetLbl,
        ui.tourResultCoinParticle);
  fills(ui.trophyTween, ui.trophyIcon, ui.trophyProgress, ui.trophyEarnTween, ui.boxPrizeRoot,
        ui.boxPrizeIcon, ui.matchRewardLevelupTween, ui.matchRewardLevelupPrizeLbl, ui.matchRewardLevelupIcon,
        ui.matchRewardXpTween, ui.matchRewardXpLbl, ui.matchRewardExtraXpTween, ui.matchRewardExtraXpLbl,
        ui.matchRewardCoinBackTween, ui.matchRewardCoinBackLbl, ui.matchRewardGenericTween,
        ui.matchRewardGenericTileLbl, ui.matchRewardGenericPrizeLbl, ui.matchRewardGenericIcon,
        ui.rematchBtnRoot);
  // Any Play leads there first.
  ui.BuildWhenTheMenuRests(part);
}

}  // namespace lumen
