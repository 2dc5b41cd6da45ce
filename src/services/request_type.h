#pragma once

#include "platform/core/enum_names.h"

namespace lumen {

// What a request asks of the backend. The numbers that are left out are reserved.
// Also `ServicesSetting::RequestType`.
NAMED_ENUM(RequestType, register_ = 0, login = 1, getUserProfile = 2, setUserProfile = 3, getLeaderboard = 4,
           getFriends = 5, setFriend = 6, getConfig = 7, push = 9, remote = 10, gift = 11, collectReward = 12,
           getMessages = 14, joinEvent = 15, getEventData = 16, pushConfirm = 17, statistics = 18,
           investment = 19, groupAction = 20, getMyProfile = 21, varifyMatch = 22, serverTime = 23,
           notification_to = 25, fcm_token = 26, report = 27, getGroupLeaderboard = 28, challenge = 31,
           getOffers = 32, getEvents = 33, getHallLeaderboard = 34, updateHistory = 36, getCueTexture = 37,
           check = 38, get_servers_info = 39, set_servers_info = 40);

}  // namespace lumen
