#pragma once

#include <optional>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "profile/challenge_item.h"

namespace lumen {

class Label;
class Picture;
class PlayTween;
class Sprite;

// A challenge that another player pushed to this phone. Accepting it leads into a private room with them.
class UIChallengePopup : public Component {
 public:
  void Show(const ChallengeItem& challenge);
  // A name that the catalogue lacks changes nothing.
  void SetMode(const std::string& m);
  void Accept();
  // The challenger is not told.
  void Cancel();
  void Close();
  void CancelDownloadAvatars();

  Ref<Sprite> avatarIcon;
  Ref<Picture> downloadedAvatar;
  Ref<Label> nameLbl, feeLbl, modeLbl, ruleLbl;
  Ref<PlayTween> tween;
  std::optional<ChallengeItem> item;  // Until it is answered.

 private:
  void Settle();
};

}  // namespace lumen
