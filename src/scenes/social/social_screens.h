#pragma once

#include "scenes/game_scene.h"

namespace lumen {

class UIClub;
class UILeaderboard;

// The managers of clubs, boards and chat, and every screen that is theirs alone. Needs the shop's manager.
void BuildSocial(const GameScene& scene);

// A leaderboard without a way back, in an area at least 1100 x 504. The component goes on `host`, which it
// shows and hides, so the area must lie within that.
UILeaderboard& BuildBoard(SceneObject& host, Widget& area);

// The parts of `BuildSocial`.
void BuildClubScreen(const GameScene& scene);
void BuildMyClubPage(const GameScene& scene, UIClub& club, Widget& body);
void BuildClubSearchPage(UIClub& club, Widget& body);
void BuildCreateClubPage(UIClub& club, Widget& body);
void BuildEditClubPopup(const GameScene& scene, UIClub& club);
void BuildPickers(const GameScene& scene);
void BuildLeaderboardPage(const GameScene& scene);
// The match's list of phrases, built with the match page, in its root.
void BuildQuickChat(const GameScene& scene);
// The shop's cards of chat packs.
void WireChatPacks(const GameScene& scene);

}  // namespace lumen
