/*
 * Fills an avatar's icon or photo widget, downloading a linked picture when the record does not
 * hold it yet. The widgets may be given another avatar while a download runs, so the photo's
 * object carries the link it now stands for, and an arriving picture is compared with that.
 */
#include "ui/widgets/avatar_picture.h"

#include "economy/avatar.h"
#include "platform/scene/scene_object.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/sprite.h"
#include "servicelib/download_manager.h"

namespace lumen {
namespace {

// The link that the picture on its object is meant to show.
struct ShownLink : Component {
  static std::string& Of(const Picture& photo) {
    ShownLink* shown = photo.object().Get<ShownLink>();
    return (shown ? *shown : photo.object().Add<ShownLink>()).link;
  }

  std::string link;
};

}  // namespace

void ShowAvatar(const std::shared_ptr<Avatar>& avatar, Sprite& icon, Picture& photo, bool addToStart,
                bool retry, const std::string& tag) {
  const std::string link = avatar->iconLink.value_or("");
  // Set before the early returns, so that a download still running for the previous avatar no
  // longer matches, even when this one needs none.
  ShownLink::Of(photo) = link;
  icon.object().SetActive(link.empty());
  photo.object().SetActive(!link.empty());
  photo.texture = avatar->downloadedIcon;
  if (link.empty()) return icon.SetSpriteName(avatar->icon);
  if (avatar->downloadedIcon) return;

  // `avatar` shares ownership of the record, so the picture is kept there even if the widget is
  // gone or has moved on to another link.
  const auto onArrival = [avatar, link, widget = Ref(photo)](const std::shared_ptr<Texture>& texture) {
    avatar->downloadedIcon = texture;
    if (widget && ShownLink::Of(*widget) == link) widget->texture = texture;
  };
  DownloadManager::Instance()->DownloadImage(link, onArrival, {}, addToStart, retry, tag);
}

}  // namespace lumen
