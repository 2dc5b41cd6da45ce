/*
 * Chooses the picture and particle effect for the cue on the table. A texture already downloaded
 * wins, then a built-in one if the cue has no link; otherwise a placeholder stays up until
 * `CueManager` answers. The cue is held weakly, so a late answer can be matched against the one
 * now shown.
 */
#include "economy/cue.h"

#include "config/config.h"
#include "economy/cue_manager.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "session/game_manager.h"

namespace lumen {
namespace {

// The placeholder may stand in for a download that is still under way.
bool HasDownloadedTexture(const CueParameters& cue) {
  return cue.downloadedTexture && cue.downloadedTexture->name != "cue_default";
}

}  // namespace

void Cue::SetVisualData(const std::shared_ptr<Parameters>& cue) {
  shown_ = cue;
  if (HasDownloadedTexture(*cue)) {
    SetTexture(cue->downloadedTexture);
  } else if (cue->iconLink.value_or("").empty()) {
    ShowBuiltInTexture(*cue);
  } else {
    ShowLinkedTexture(cue);
  }
  ShowEffect(*cue);
}

void Cue::SetTexture(std::shared_ptr<Texture> texture) {
  meshRenderer->material->mainTexture = std::move(texture);
}

void Cue::ShowBuiltInTexture(Parameters& cue) {
  if (!cue.texture) cue.texture = GameManager::Config().GetCueTexture(cue.icon);
  // The fallback is stored in the record too, so the next showing skips the catalogue lookup.
  if (!cue.texture) cue.texture = defaultTexture;
  SetTexture(cue.texture);
}

void Cue::ShowLinkedTexture(const std::shared_ptr<Parameters>& cue) {
  // Comes before the request because a cached picture is delivered inside that call, and the
  // placeholder would then cover it.
  SetTexture(GameManager::Config().cue_default_icon);
  const auto onReady = [this, cue](const std::string& link, const std::shared_ptr<Texture>& texture) {
    // The record's link can change while the request runs; an answer for the old link is dropped.
    if (!texture || link != cue->iconLink) return;
    cue->downloadedTexture = texture;
    // The turn may have passed to the other player's cue in the meantime.
    if (shown_.lock() == cue) SetTexture(texture);
  };
  CueManager::instance->GetCueDownloadedIcon(cue->name, cue->iconLink, WhileAlive(this, onReady));
}

void Cue::ShowEffect(const Parameters& cue) {
  ParticleEffect = nullptr;
  const bool isWanted = cue.enableEffects && GameManager::instance->options.visualEffects;
  // Visits the whole list so that the previous cue's effect is switched off.
  for (const CueEffects& effect : *CueManager::instance->cueEffects) {
    const bool isShown = isWanted && effect.name == cue.name;
    effect.particle->object().SetActive(isShown);
    if (!isShown) continue;
    effect.particle->Emit(1);
    ParticleEffect = effect.particle;
  }
}

}  // namespace lumen
