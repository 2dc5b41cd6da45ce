#pragma once

#include <array>
#include <memory>
#include <string>
#include "platform/core/ref.h"
#include "platform/math/color.h"

namespace lumen {

class Picture;
class ProgressBar;
class Sprite;
struct CueLevel;
struct CueParameters;
struct ShopItem;

// The four bars of a cue level.
struct CueStatBars {
  void Show(const CueLevel& level) const;
  void SetColor(const Color& color) const;
  void SetActive(bool active) const;

  Ref<ProgressBar> forceSlider, aimSlider, spinSlider, timeSlider;

 private:
  std::array<Ref<ProgressBar>, 4> All() const { return {forceSlider, aimSlider, spinSlider, timeSlider}; }
};

// Shows a cue's art in `icon`, or its linked picture in `photo`. A download is shown only if the widgets
// still stand for that link, and with `keep` it is also kept in the record.
void ShowCueIcon(const std::shared_ptr<CueParameters>& cue, Sprite& icon, Picture& photo, bool keep = true);

// A copy of the cue that an item carries, or else of the catalogue's cue of the item's name. Null, with a
// log line, when there is neither.
std::shared_ptr<CueParameters> CueOfItem(const ShopItem& item);

// Whether the cue gives a shot its own values, or needs no charge for that.
bool HasCharge(const CueParameters& cue);
// "12/50".
std::string OutOf(int have, int need);

// On the match page, stops and frees the aim while a list of cues lies over the table.
void HoldTable();
void ReleaseTable();

}  // namespace lumen
