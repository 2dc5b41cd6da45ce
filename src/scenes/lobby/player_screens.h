#pragma once

// The builders of the screens that are about the player and their challenges. Among popups, those built later
// lie on top.

#include "scenes/game_scene.h"

namespace lumen {

class UIAvatarPrefab;
class UIChallengeItem;

// The cue list opens over the player's own profile, while another's opens over the club's popups.
void BuildOwnProfile(const GameScene& scene);
void BuildRelatedProfile(const GameScene& scene);
// The lobby's page with its language chooser; the popup at the table, which needs the match page.
void BuildSettingsPage(const GameScene& scene);
void BuildMatchSettings(const GameScene& scene);
// The page and the toast.
void BuildAchievements(const GameScene& scene);
void BuildLevelUpPopup(const GameScene& scene);
// The hall, and the popup of an incoming challenge.
void BuildHall(const GameScene& scene);

// Templates.
UIAvatarPrefab& BuildAvatarCard(SceneObject& list);
UIChallengeItem& BuildChallengeRow(SceneObject& list);

}  // namespace lumen
