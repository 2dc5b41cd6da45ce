/*
 * Shows avatars in an icon and a photo widget against prepared web answers, checking that a late
 * download is kept in its record without disturbing widgets that show another avatar by then.
 */
#include "ui/widgets/avatar_picture.h"

#include "economy/avatar.h"
#include "platform/render/texture.h"
#include "platform/widgets/picture.h"
#include "platform/widgets/sprite.h"
#include "support/web_test.h"

namespace lumen {
namespace {

using AvatarPicture = test::WebTest;

TEST_F(AvatarPicture, ALateDownloadGoesToItsRecordButNotToAWidgetThatHasMovedOn) {
  Answer(Raw(Texture::Create(3, 2)->EncodePng()));
  Sprite& icon = Scene::Add("Icon").Add<Sprite>();
  Picture& photo = Scene::Add("Photo").Add<Picture>();
  const auto first = std::make_shared<Avatar>(Avatar{.iconLink = Url("first")});
  const auto second = std::make_shared<Avatar>(Avatar{.iconLink = Url("second")});

  ShowAvatar(first, icon, photo);
  // This replaces the first avatar while its download is still under way.
  ShowAvatar(std::make_shared<Avatar>(), icon, photo);
  Pump(1);
  EXPECT_NE(first->downloadedIcon, nullptr);
  EXPECT_EQ(photo.texture, nullptr);
  EXPECT_EQ(icon.SpriteName(), "default");

  ShowAvatar(first, icon, photo);
  EXPECT_EQ(photo.texture, first->downloadedIcon);
  EXPECT_FALSE(icon.object().IsActive());

  ShowAvatar(second, icon, photo);
  EXPECT_EQ(photo.texture, nullptr);
  Pump(1);
  EXPECT_NE(photo.texture, nullptr);
  // Two avatars had links, and showing the first again reused its stored texture, so no third
  // request was made.
  EXPECT_EQ(Requests().size(), 2u);
}

}  // namespace
}  // namespace lumen
