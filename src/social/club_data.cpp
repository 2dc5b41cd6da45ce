#include "social/club_data.h"

#include "config/config.h"
#include "platform/core/record.h"
#include "session/game_manager.h"

namespace lumen {

Json ClubData::ToJsonShort() const {
  const Json options{{"LogoIcon", WriteJson(LogoIcon)},
                     {"scoreRequired", scoreRequired},
                     {"member_types", WriteJson(GameManager::Config().memeberTypes)}};
  return {{"name", name},          {"description", description}, {"status", status},
          {"limit", memeberLimit}, {"location", location},       {"rank", rank},
          {"options", options}};
}

}  // namespace lumen
