#pragma once

#include <memory>
#include <string>

namespace lumen {

class Picture;
class Sprite;
struct Avatar;

// Shows an avatar in a pair of widgets: its art in `icon`, or its linked picture in `photo`. A picture that
// must be downloaded is kept in the record, and is shown only if the widgets still stand for that link.
void ShowAvatar(const std::shared_ptr<Avatar>& avatar, Sprite& icon, Picture& photo, bool addToStart = true,
                bool retry = true, const std::string& tag = "");

}  // namespace lumen
