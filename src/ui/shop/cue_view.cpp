/*
 * Shows a cue's stats and picture, finds the cue behind a shop item, and stops or frees the aim
 * during a match. A picture may arrive long after it was asked for, when its widget already shows
 * another cue. So the wanted link is stored on the picture's own object, and a late arrival is
 * compared with it before it is shown.
 */
#include "ui/shop/cue_view.h"

#include "config/config.h"
#include "economy/cue_manager.h"
#include "economy/cue_parameters.h"
#include "economy/shop_item.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/sprite.h"
#include "session/game_manager.h"
#include "table/player_controller.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {

namespace {

// The stat value that fills a bar: a force of 7 sets the slider to 0.7.
constexpr float kFullStat = 10;

// The link that the picture on its object is meant to show.
struct ShownCueLink : Component {
  static std::string& Of(const Picture& photo) {
    // The component is added on first use, so pictures need no preparation in the scene.
    ShownCueLink* shown = photo.object().Get<ShownCueLink>();
    return (shown ? *shown : photo.object().Add<ShownCueLink>()).link;
  }

  std::string link;
};

bool IsDownloaded(const CueParameters& cue) {
  // A texture with this name is the placeholder, so it counts as not downloaded yet.
  return cue.downloadedTexture && cue.downloadedTexture->name != "cue_default";
}

std::shared_ptr<CueParameters> ReadCue(const std::string& json) {
  try {
    // Text that cannot be parsed becomes null here, which lets `CueOfItem` go on to the catalogue.
    return CueParameters::FromJson(json);
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool IsAtTable() { return UIManager::instance->state == UIState::ingame; }

}  // namespace

void CueStatBars::Show(const CueLevel& level) const {
  forceSlider->SetValue(static_cast<float>(level.force) / kFullStat);
  aimSlider->SetValue(static_cast<float>(level.aim) / kFullStat);
  spinSlider->SetValue(static_cast<float>(level.spin) / kFullStat);
  timeSlider->SetValue(static_cast<float>(level.time) / kFullStat);
}

void CueStatBars::SetColor(const Color& color) const {
  for (const Ref<ProgressBar>& bar : All()) bar->fill->color = color;
}

void CueStatBars::SetActive(bool active) const {
  for (const Ref<ProgressBar>& bar : All()) Activate(bar, active);
}

void ShowCueIcon(const std::shared_ptr<CueParameters>& cue, Sprite& icon, Picture& photo, bool keep) {
  const std::string link = cue->iconLink.value_or("");
  // This must come before the request below, since the callback compares the arrived link with it.
  // An empty link is noted too, so a picture still on its way for the previous cue is dropped.
  ShownCueLink::Of(photo) = link;
  icon.SetSpriteName(cue->icon);
  icon.object().SetActive(link.empty());
  photo.object().SetActive(!link.empty());
  // The default icon stands in until the download arrives.
  photo.texture = IsDownloaded(*cue) ? cue->downloadedTexture : GameManager::Config().cue_default_icon;
  if (link.empty() || IsDownloaded(*cue)) return;

  // The callback shares ownership of the cue, so the record outlives the wait; the widget may not,
  // and is tested before use.
  const auto onReady = [cue, keep, widget = Ref(photo)](const std::string& arrived,
                                                        const std::shared_ptr<Texture>& texture) {
    if (!texture || cue->iconLink != arrived) return;
    // Keeping the texture does not depend on the widget, so the next `ShowCueIcon` for this record
    // needs no request.
    if (keep) cue->downloadedTexture = texture;
    if (widget && ShownCueLink::Of(*widget) == arrived) widget->texture = texture;
  };
  CueManager::instance->GetCueDownloadedIcon(cue->name, link, onReady, /*forceDownload=*/false);
}

std::shared_ptr<CueParameters> CueOfItem(const ShopItem& item) {
  // A cue that parses but has no name is treated like none at all.
  if (auto cue = ReadCue(item.extra.value_or("")); cue && !cue->name.empty()) return cue;
  const std::string name = item.name.value_or("");
  // A copy, because `ShowCueIcon` may write a texture into the record it gets.
  if (const auto listed = GameManager::Config().GetCue(name)) return listed->Copy();
  Log::Info("Offer: no cue found with name +" + name);
  return nullptr;
}

bool HasCharge(const CueParameters& cue) {
  // A charge of 0 out of 50 gives false, unless the cue's charge is free.
  return cue.isFreeCharge || (cue.maxCharge > 0 && cue.currentCharge > 0);
}

std::string OutOf(int have, int need) { return std::to_string(have) + "/" + std::to_string(need); }

void HoldTable() {
  if (IsAtTable()) GameManager::instance->controller->AllowCueRotaion(false);
}

void ReleaseTable() {
  if (IsAtTable()) GameManager::instance->controller->AllowCueRotaion(true, /*force=*/true);
}

}  // namespace lumen
