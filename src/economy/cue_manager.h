#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/cue_effects.h"
#include "economy/item_kinds.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "servicelib/downloaded_cue.h"
#include "ui/screen_part.h"

namespace lumen {

class Cue;
struct CueParameters;

// Lists and selects the player's cues, tells the opponent which one is in use, and caches downloaded cue
// pictures within bounds on their number and size.
class CueManager : public Component {
 public:
  using CueList = std::vector<std::shared_ptr<CueParameters>>;
  // The texture is null after a failure.
  using IconCallback = std::function<void(const std::string& link, const std::shared_ptr<Texture>& texture)>;

  static inline Ref<CueManager> instance;

  // The cards of a shop tab, all copies. With `justOwned`, the usable cues of every collection.
  CueList SelectCueList(bool justOwned, CueCollection type) const;
  // The usable cues themselves, then copies of those that can be bought during a match.
  CueList SelectCueListIngame() const;

  // Selects an owned cue, asking first when that would give up the perks of the running match.
  void TrySelectCue(const std::string& name, std::function<void(bool)> onSelect, bool save);
  void SelectCue(std::shared_ptr<CueParameters> cue, bool save, bool allowExtraXp, int extraXp,
                 bool allowCoinBack, int coinBack);
  // Writes a changed record back into the owned cue of its name.
  void UpdateCue(std::shared_ptr<CueParameters> p);
  // Shows the cue on the table. A table that is not built yet shows it once it is: see `ShownCue`.
  void SetCueVisuals(const std::shared_ptr<CueParameters>& cue);
  // The last cue given to `SetCueVisuals`; null before the first.
  const std::shared_ptr<CueParameters>& ShownCue() const { return shownCue_; }

  // A cached picture is handed over at once. Otherwise `onReady` runs frames later, so it must hold a `Ref`.
  void GetCueDownloadedIcon(const std::string& name, const std::optional<std::string>& link,
                            IconCallback onReady, bool forceDownload = false);
  void LoadDownloadedCues();
  void SaveDownloadedCues() const;

  // With the table.
  OnDemand<Cue> currentCue;  // The cue on the table.
  OnDemandValue<std::vector<CueEffects>> cueEffects;
  std::string cueChangeNoticeEn =
      "To benefit from Collection Cue special perks, you need to use the cue for the entire match.\n\n"
      " Are you sure you want to use another cue?";
  std::string cueChangeNoticeFa =
      "برای استفاده از مزایای چوب های ویژه لازم است که تا آخر بازی از آن استفاده کنید.\n\n"
      " آیا مطمئنید که میخاهید چوب دیگری انتخاب کنید؟";
  std::vector<DownloadedCue> downloadedCues;

 protected:
  void OnCreate() override { instance = this; }

 private:
  void AskToGiveUpPerks(const std::string& name, std::function<void(bool)> onSelect, bool save);
  // Replaces a send that is still waiting.
  void WhenOpponentOnline(std::function<void()> send);
  void DownloadIcon(const std::string& name, const std::string& link, const IconCallback& onReady);
  void FetchIconFromBackend(const std::string& name, const std::string& link, const IconCallback& onReady);
  // Adds the picture to the cache, within its bounds, in place of one of the same name and link. False when
  // it is not kept.
  bool Remember(DownloadedCue cue);

  RoutineHandle c_untilOpponentOnline;
  std::shared_ptr<CueParameters> shownCue_;
};

}  // namespace lumen
