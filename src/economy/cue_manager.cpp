/*
 * Builds the cue lists for the shop and the match, switches the selected cue, and keeps a bounded
 * cache of downloaded pictures. A selection goes from `TrySelectCue`, perhaps through a question
 * about perks, to `SelectCue`, which updates the table, the signed-in profile and, in a match, the
 * player's match profile and the opponent. Selections and record updates share one waiting send,
 * so a newer one replaces an older. Pictures are looked up by link, fetched if absent, and pass
 * through `Remember`, which enforces the bounds both for new downloads and for the stored list.
 */
#include "economy/cue_manager.h"

#include <algorithm>
#include <utility>

#include "config/config.h"
#include "economy/cue.h"
#include "economy/owned_cues.h"
#include "match/room.h"
#include "platform/core/json.h"
#include "platform/render/texture.h"
#include "platform/rooms/view.h"
#include "profile/profile.h"
#include "servicelib/download_manager.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "ui/ui_manager.h"
#include "ui/ui_popup_manager.h"

namespace lumen {
namespace {

using CueList = CueManager::CueList;
using StringExtentions::Green;
using StringExtentions::Red;
using StringExtentions::Yellow;

constexpr std::string_view kCacheKey = "cues";

// Any opponent's cue can name a picture, and the downloaded ones are kept in the stored settings for the next
// start, so the cache has bounds. A picture with more pixels than a cue's drawing (1024 x 48) could need is
// shown but not kept; past the count or the bytes of the files together, the oldest gives way.
constexpr int kMostCachedPixels = 1024 * 128;
constexpr std::size_t kMostCachedCues = 32;
constexpr std::size_t kMostCachedBytes = 256 << 10;
// A stored cache longer than the bounds allow, in Base64 and with room for the names, is damage; it is
// dropped unread.
constexpr std::size_t kLongestStoredCache = kMostCachedBytes / 3 * 4 + (64 << 10);

// The limit is on the area, not the shape: 256 x 512 is exactly 131072 pixels and passes, 512 x
// 512 does not. A missing texture is refused as well.
bool IsCacheable(const DownloadedCue& cue) {
  return cue.texture && cue.texture->Width() * cue.texture->Height() <= kMostCachedPixels;
}

GameManager& Game() { return *GameManager::instance; }

// The list is taken by value, so the caller's list keeps its entries; the records behind the
// pointers are still shared.
CueList Where(CueList cues, const std::function<bool(const CueParameters&)>& keeps) {
  std::erase_if(cues, [&](const auto& cue) { return !keeps(*cue); });
  return cues;
}

// Orders by a rank, and with `thenByName` equal ranks by name.
CueList Sorted(CueList cues, int (*rank)(const CueParameters&), bool thenByName) {
  // Stability matters without `thenByName`: catalogue cues of equal price keep the catalogue's
  // order.
  std::ranges::stable_sort(cues, [=](const auto& a, const auto& b) {
    if (rank(*a) != rank(*b)) return rank(*a) < rank(*b);
    return thenByName && a->name < b->name;
  });
  return cues;
}

int ByPrice(const CueParameters& cue) { return cue.price; }
int ByRarity(const CueParameters& cue) { return static_cast<int>(cue.type); }
// False sorts as 0 and true as 1, so cues ready for an upgrade come last.
int UpgradableLast(const CueParameters& cue) { return cue.IsUpgradeAvailable(); }
int UpgradableThenOpenThenLocked(const CueParameters& cue) {
  if (cue.IsUpgradeAvailable()) return 0;
  return cue.isOpen ? 1 : 2;
}

bool IsUsable(const CueParameters& cue) { return cue.isOpen && !cue.isHidden; }

bool IsCollectable(const CueParameters& cue) {
  return cue.type == CueType::rare || cue.type == CueType::epic || cue.type == CueType::legendary;
}

bool IsSoldInMatch(const CueParameters& cue) {
  return cue.price > 0 && cue.priceType != CurrencyType::cash && cue.priceType != CurrencyType::money &&
         !cue.isHidden;
}

void AppendCopies(CueList& list, const CueList& cues) {
  for (const auto& cue : cues) list.push_back(cue->Copy());
}

// The catalogue's cues, each name once, without those that are listed already.
CueList CatalogueWithout(const CueList& listed) {
  CueList rest;
  for (const auto& cue : GameManager::Config().cues) {
    const auto isSame = [&](const auto& other) { return *other == *cue; };
    if (std::ranges::none_of(listed, isSame) && std::ranges::none_of(rest, isSame)) rest.push_back(cue);
  }
  return rest;
}

void SendCue(const CueParameters& cue, bool allowExtraXp, int extraXp, bool allowCoinBack, int coinBack) {
  Game().view->Call("SelectCueOnline", Game().Opponent()->roomPlayer, CompactJson(cue.ToJson()), allowExtraXp,
                    extraXp, allowCoinBack, coinBack);
}

// Null, with a log line, when the reply holds no picture.
std::shared_ptr<Texture> ReadTexture(const Respond& reply) {
  std::shared_ptr<Texture> texture;
  Guarded("A cue's picture", [&] {
    const Json data = reply.ParseData();
    texture = Utils::LoadImage(Utils::Base64Decode(JsonText(Member(Member(data, "data"), "texture"))));
  });
  return texture;
}

}  // namespace

CueList CueManager::SelectCueList(bool justOwned, CueCollection type) const {
  CueList list;
  // The tab in `type` plays no part here.
  if (justOwned) {
    AppendCopies(list, Where(SignedInProfile().data.cues, IsUsable));
    return list;
  }

  const auto isOnTab = [type](const CueParameters& cue) {
    return cue.collectionType == type && !cue.isHidden;
  };
  AppendCopies(list, Sorted(Where(SignedInProfile().data.cues, isOnTab), UpgradableThenOpenThenLocked, true));
  // Needs the owned cards in `list` first: a name already there is left out, so a cue does not
  // appear both as owned and as an offer.
  const CueList rest = Where(CatalogueWithout(list), isOnTab);
  AppendCopies(list, type == CueCollection::collection ? Sorted(Where(rest, IsCollectable), ByRarity, true)
                                                       : Sorted(rest, ByPrice, false));
  return list;
}

CueList CueManager::SelectCueListIngame() const {
  CueList list = Sorted(Where(SignedInProfile().data.cues, IsUsable), UpgradableLast, true);
  // `list` holds only usable cues at this point, so a cue that the player has but has not unlocked
  // can still be offered from the catalogue.
  if (Game().isOnline)
    AppendCopies(list, Sorted(Where(CatalogueWithout(list), IsSoldInMatch), ByPrice, false));
  return list;
}

void CueManager::TrySelectCue(const std::string& name, std::function<void(bool)> onSelect, bool save) {
  Log::Info(Yellow("Try Selecting Cue: ") + name);
  const auto cue = FindOwnedCue(SignedInProfile().data, name);
  if (!cue) {
    Log::Info(Red("No Cue Found With Name: ") + name);
    return onSelect(false);
  }
  // Either perk is enough to ask first. The result then reaches `onSelect` when the popup is
  // answered, not before this method returns.
  if (Game().IsInMatch() && (Game().Me()->allowExtraXp || Game().Me()->allowCoinBack)) {
    return AskToGiveUpPerks(name, std::move(onSelect), save);
  }
  // A perk is allowed when its percentage is above zero: with `exteraXp` 10 and `coinBack` 0 the
  // call passes true, 10, false, 0.
  SelectCue(cue, save, cue->exteraXp > 0, cue->exteraXp, cue->coinBack > 0, cue->coinBack);
  onSelect(true);
}

void CueManager::AskToGiveUpPerks(const std::string& name, std::function<void(bool)> onSelect, bool save) {
  // The popup reports its closing after a button's press too.
  const auto answer =
      [pending = std::make_shared<std::function<void(bool)>>(std::move(onSelect))](bool isSelected) {
        // The first answer takes the callback out of the shared holder. After an accepted change
        // has answered true, the false from `onClose` finds it empty and is ignored.
        if (const auto callback = std::exchange(*pending, nullptr)) callback(isSelected);
      };
  const auto onAccept = [this, name, save, answer] {
    // A login may have replaced the records while the question stood.
    const auto cue = FindOwnedCue(SignedInProfile().data, name);
    if (!cue) return answer(false);
    Player& me = *Game().Me();
    // Cleared on the player as well as in the call below, because `UpdateCue` later sends the
    // perks from these fields and would otherwise announce them again.
    me.allowExtraXp = me.allowCoinBack = false;
    me.currentExtraXp = me.coinBack = 0;
    SelectCue(cue, save, false, 0, false, 0);
    answer(true);
  };
  const auto onRefuse = [answer] { answer(false); };
  const bool isFarsi = Game().IsFarsi();

  // Only the accept handler needs the manager alive; refusing touches nothing but the shared
  // holder.
  UIManager::instance->popup->ShowPopup(false, {.title = isFarsi ? "هشدار!" : "Warning!",
                                                .msg = isFarsi ? cueChangeNoticeFa : cueChangeNoticeEn,
                                                .acceptBtn = true,
                                                .cancelBtn = true,
                                                .onAccept = WhileAlive(this, onAccept),
                                                .onCancel = onRefuse,
                                                .onClose = onRefuse,
                                                .acceptTitle = isFarsi ? "بله" : "Yes",
                                                .cancelTitle = isFarsi ? "انصراف" : "Cancel"});
}

void CueManager::SelectCue(std::shared_ptr<CueParameters> cue, bool save, bool allowExtraXp, int extraXp,
                           bool allowCoinBack, int coinBack) {
  GameManager& game = Game();
  // During the opponent's turn in a match the table is left as it is, while the selection itself
  // still changes below.
  if (!game.IsInGame() || game.IsPracticeMode() || game.IsMyTrun()) SetCueVisuals(cue);
  SignedInProfile().data.cue = cue;
  if (game.IsPracticeMode()) game.room->Match->CurrentPlayer()->profile->data.cue = cue;

  if (game.IsInMatch()) {
    // The match has its own profile for the player; it must point at the same record as the
    // signed-in one.
    game.Me()->profile->data.cue = cue;
    // The cue is written to JSON when the send runs, so charge or level changes made while waiting
    // are included. The perk values are those of the moment of selection.
    WhenOpponentOnline([=] {
      Log::Info(Red("Send Select cue: ") + cue->name);
      SendCue(*cue, allowExtraXp, extraXp, allowCoinBack, coinBack);
    });
  }
  if (save) game.Save("selecting cue: " + cue->name);
  Log::Info(Green("Selecting Cue: ") + cue->name);
}

void CueManager::UpdateCue(std::shared_ptr<CueParameters> p) {
  // The selected cue must already be set, since it is dereferenced for the comparison by name.
  if (const auto owned = FindOwnedCue(SignedInProfile().data, p->name)) {
    owned->Update(*p);
    // Points the selection back at the owned entry, so that both stay one object and later changes
    // to either show in both.
    if (*SignedInProfile().data.cue == *owned) SignedInProfile().data.cue = owned;
  }
  if (!Game().IsInMatch()) return;

  // The opponent takes whatever arrives for the cue in use, and shots must agree on both phones.
  const bool isInUse = *p == *SignedInProfile().data.cue;
  // An owned cue that is not in use stays off the wire, or the opponent would play on with the
  // wrong cue.
  if (!isInUse && FindOwnedCue(SignedInProfile().data, p->name)) return;
  if (isInUse) Game().Me()->profile->data.cue = SignedInProfile().data.cue;
  WhenOpponentOnline([p] {
    Log::Info(Red("Send Updated cue: ") + p->name);
    // Read when the send runs: perks given up during the wait go out as false and 0.
    const Player& me = *Game().Me();
    SendCue(*p, me.allowExtraXp, me.currentExtraXp, me.allowCoinBack, me.coinBack);
  });
}

void CueManager::WhenOpponentOnline(std::function<void()> send) {
  // Stopping the earlier wait keeps an outdated cue from being sent after a newer one once the
  // opponent is back.
  c_untilOpponentOnline.Stop();
  c_untilOpponentOnline = MonoExtentions::Until(
      UIManager::instance, [] { return !Game().room->Match->playerDisconnected; }, std::move(send));
}

void CueManager::SetCueVisuals(const std::shared_ptr<CueParameters>& cue) {
  shownCue_ = cue;
  if (currentCue.Built()) currentCue->SetVisualData(cue);
}

void CueManager::GetCueDownloadedIcon(const std::string& name, const std::optional<std::string>& link,
                                      IconCallback onReady, bool forceDownload) {
  if (!link) {
    Log::Warning("The cue {} has no link to a picture", name);
    return onReady("", nullptr);
  }
  // The link alone is the key, so cues of different names with the same link share a cached
  // picture. `forceDownload` skips the hit, and `Remember` later replaces the entry of that name
  // and link.
  const auto cached = std::ranges::find(downloadedCues, *link, &DownloadedCue::link);
  if (cached != downloadedCues.end() && !forceDownload) return onReady(*link, cached->texture);

  // Any other link is a key that the backend resolves together with the cue's name.
  if (link->starts_with("http")) {
    DownloadIcon(name, *link, onReady);
  } else {
    FetchIconFromBackend(name, *link, onReady);
  }
}

void CueManager::DownloadIcon(const std::string& name, const std::string& link, const IconCallback& onReady) {
  const auto onDownload = [=, this](const std::shared_ptr<Texture>& texture) {
    // A picture that is refused by the cache is still handed to the caller; it is just fetched
    // again next time.
    if (Remember({name, link, texture})) SaveDownloadedCues();
    onReady(link, texture);
  };
  DownloadManager::Instance()->DownloadImage(
      link, WhileAlive(this, onDownload), [=] { onReady(link, nullptr); }, false, true, "downloadCueIcon");
}

void CueManager::FetchIconFromBackend(const std::string& name, const std::string& link,
                                      const IconCallback& onReady) {
  const auto onReply = [=, this](const Respond& reply) {
    const auto texture = ReadTexture(reply);
    // Caching comes before the callback, so a request for the same link made inside `onReady` is
    // already a hit.
    const bool isKept = texture && Remember({name, link, texture});
    onReady(link, texture);
    if (isKept) SaveDownloadedCues();
  };
  Services::social().GetCueTexture(name, link, WhileAlive(this, onReply),
                                   [=](const Respond&) { onReady(link, nullptr); });
}

void CueManager::LoadDownloadedCues() {
  const std::string stored = SecureStore::Text(kCacheKey);
  if (stored.empty()) return;

  downloadedCues.clear();
  // The limit works out to 262144 / 3 * 4 = 349524 characters of Base64 plus 65536, 415060 in all.
  if (stored.size() > kLongestStoredCache) {
    Log::Warning("The stored cue pictures are larger than they can be, and are dropped");
    // The list is empty by now, so saving overwrites the oversized text and the next start does
    // not meet it again.
    return SaveDownloadedCues();
  }
  const std::optional<Json> list = TryParseJson(stored);
  if (!list || !list->is_array()) return Log::Warning("The stored cue pictures are unreadable");
  for (const Json& element : *list) {
    // An element that cannot be read is skipped without losing the rest. Going through `Remember`
    // applies the bounds again, and the stored order, oldest first, is kept.
    if (auto cue = DownloadedCue::FromJson(JsonText(element))) Remember(std::move(*cue));
  }
}

bool CueManager::Remember(DownloadedCue cue) {
  if (!IsCacheable(cue)) return false;
  // The byte limits count the encoded file, so encoding has to precede the checks.
  cue.Encode();
  // A picture over the whole budget is turned away here; the loop below would otherwise empty the
  // cache and drop it too.
  if (cue.png.size() > kMostCachedBytes) return false;
  // Erasing and appending also moves a refreshed picture to the newest end, away from eviction.
  std::erase(downloadedCues, cue);
  downloadedCues.push_back(std::move(cue));
  const auto bytes = [this] {
    std::size_t total = 0;
    for (const DownloadedCue& each : downloadedCues) total += each.png.size();
    return total;
  };
  // Drops from the front, the oldest end. With 250 KiB held and 20 KiB added, entries go until at
  // most 256 KiB remain. The newest one fits alone, so the loop stops before reaching it.
  while (downloadedCues.size() > kMostCachedCues || bytes() > kMostCachedBytes)
    downloadedCues.erase(downloadedCues.begin());
  return true;
}

void CueManager::SaveDownloadedCues() const {
  Json list = Json::array();
  for (const DownloadedCue& cue : downloadedCues) list.push_back(cue.ToJson());
  SecureStore::SetText(kCacheKey, CompactJson(list));
}

}  // namespace lumen
