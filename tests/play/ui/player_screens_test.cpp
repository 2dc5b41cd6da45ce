// Profiles, settings, avatars, achievements and the level-up popup.

#include <gmock/gmock.h>

#include "config/config.h"
#include "economy/achievement.h"
#include "economy/achievements.h"
#include "platform/audio/audio.h"
#include "platform/host/application.h"
#include "platform/widgets/label.h"
#include "platform/widgets/sprite.h"
#include "play/social/social_test.h"
#include "services/services.h"
#include "social/ui_chat.h"
#include "support/looks.h"
#include "table/player_controller.h"
#include "ui/lobby/ui_achievement_popup.h"
#include "ui/lobby/ui_profile.h"

namespace lumen::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The singletons belong to the phone whose Run or WaitUntil is executing, so with two phones in a
// test the same call reaches Nora's game in one place and Dariush's in another.
GameManager& Game() { return *GameManager::instance; }
Profile& Me() { return *Game().profile; }

class PlayerScreens : public SocialTest {
 protected:
  // Time runs on for 0.3 seconds before the phone goes down, which gives a save set off by the
  // last tap a chance to finish. Waiting for the main menu afterwards lets callers tap straight
  // away.
  void Restart(Phone& phone) {
    RunFor(0.3s);
    phone.Restart();
    WaitForMainMenu(phone);
  }

  void Visit(Phone& phone, std::int64_t player) {
    // The id goes in as an argument to Run instead of a capture. Opening a profile fetches it, so
    // the half second that follows lets the popup appear, or fail to appear, before the caller
    // looks.
    phone.Run([](std::string id) { UIManager::instance->OpenProfilePopup(id); }, std::to_string(player));
    RunFor(0.5s);
  }

  static void Rename(Phone& phone, const std::string& name) {
    phone.Fill("NameInput", name);
    phone.PressKey(Key::enter);
  }

  // Hands the phone the club that the backend has it in.
  void JoinClub(Phone& phone, std::int64_t club) {
    // The backend has to know about the membership before the restart, because it is while
    // starting up that the phone learns which club it is in.
    Enrol(club, IdOf(phone));
    Restart(phone);
  }
};

TEST_F(PlayerScreens, NameAvatarLanguageAndOptionsSurviveARestart) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Tap("Header/Player");
  Rename(phone, "علی");
  // The three-letter name is refused and the field goes back to the guest name; the four-letter
  // one below is taken and is what the restart must bring back.
  EXPECT_EQ(phone.TextOf("NameInput"), "Guest 1001");
  Rename(phone, "مینا");
  phone.Tap("EditAvatar");
  phone.Tap(Target("AvatarCard/100"));
  EXPECT_EQ(phone.Count("InUse"), 1);
  phone.Tap("ShopPage/Back");
  phone.Run([] { UIManager::instance->Switch(UIState::mainmenu); });

  phone.Tap("Footer/Settings");
  for (const char* line :
       {"Sound", "Music", "Vibration", "TapToAim", "DraggingCamera", "Ruler", "MuteChat"}) {
    // Each switch is tapped once and so flips. The values checked after the restart therefore also
    // tell how they began: sound, vibration, tapToAim and draggingCamera on, the other three off.
    phone.Tap(std::string(line) + "/Switch");
  }
  phone.Tap("Fast");
  phone.Tap("LanguageField");
  phone.Tap("فارسی");
  phone.Tap("LanguageChooser/Confirm");
  EXPECT_TRUE(phone.Sees("تنظیمات"));
  // Music was just switched on and sound switched off, and the audio as a whole is paused: sound
  // off outweighs music on.
  EXPECT_TRUE(phone.Run([] { return Audio::IsPaused(); }));

  Restart(phone);
  phone.Run([] {
    const Option& options = Game().options;
    EXPECT_FALSE(options.sound || options.vibration || options.tapToAim || options.draggingCamera);
    EXPECT_TRUE(options.music && options.ruler && options.disableIngameChats && options.IsFarsi());
    EXPECT_EQ(options.cueSensitivity, CueSensitivity::fast);
    EXPECT_EQ(Me().name, "مینا");
    EXPECT_EQ(Me().data.avatar->name, "avatar_mina");
    // The avatar cost 100 of the 1000 starting coins, and the restart must neither charge for it
    // again nor give the coins back.
    EXPECT_EQ(Me().coin, 900);
  });
  // The start-up page gave its tips in the stored language.
  const std::string tip = phone.Run([] { return UIManager::instance->tip->msgLbl->Text(); });
  EXPECT_FALSE(tip.empty());
  // Two lower-case Latin letters with a space between them mark an English phrase, so a lone Latin
  // word may still appear in the tip. An empty tip would pass this match as well, which is why it
  // is ruled out first.
  EXPECT_THAT(tip, testing::Not(testing::ContainsRegex("[a-z] [a-z]")));
}

TEST_F(PlayerScreens, ReopeningTheListKeepsTheChosenAvatar) {
  Phone& phone = StartAtMainMenu(*this);
  // Besides returning the avatar's name, each call checks that exactly one avatar is marked as in
  // use, so that rule is tested after the purchase, after the change back and after the refused
  // purchase.
  const auto reopen = [&phone] {
    return phone.Run([] {
      UIManager::instance->GoTo(Shortcut::avatars);
      EXPECT_EQ(std::ranges::count_if(Me().data.avatars, &Avatar::isUsing), 1);
      return Me().data.avatar->name;
    });
  };
  reopen();
  phone.Tap("AvatarCard/100");
  EXPECT_EQ(reopen(), "avatar_mina");
  phone.Tap("AvatarCard/Use");
  EXPECT_EQ(reopen(), "default");
  // Only 900 coins are left after the first purchase, so the avatar for 2500 is out of reach: the
  // choice stays on the default one and nothing is paid.
  phone.Tap("AvatarCard/2500");
  EXPECT_EQ(reopen(), "default");
  EXPECT_EQ(CoinsOf(phone), 900);
}

TEST_F(PlayerScreens, SettingsSignInAndOpenTheSite) {
  Phone& phone = StartAtMainMenu(*this);
  // The chooser has no entry for it.
  phone.Run([] { Game().options.languege = Languege::fr; });
  phone.Tap("Footer/Settings");
  EXPECT_THAT(phone.TextOf("Version"), testing::StartsWith("version: o"));
  // The phone may start signed in or not. Signing out first when possible gives the steps below
  // the same starting point in both cases.
  if (phone.Shows("SignOut")) phone.Tap("SignOut");
  phone.Tap("SignIn");
  phone.WaitFor("SignOut");
  EXPECT_NE(phone.Run([] { return Me().google_id; }), "");
  phone.Tap("SignOut");
  EXPECT_EQ(phone.Run([] { return Velora::Social::GoogleID(); }), "");
  phone.Back();
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);

  phone.Tap("Footer/Settings");
  phone.Tap("Credits");
  EXPECT_THAT(phone.OpenedUrls(), ElementsAre("https://lumenpool.example/"));
}

TEST_F(PlayerScreens, AFetchedProfileOffersAnInvitationOnlyToOutsiders) {
  Phone& stranger = StartVeteran("Dariush");
  Phone& phone = StartVeteran("Nora");
  const std::int64_t club = AddClub({.name = "Night Owls"});
  JoinClub(phone, club);

  Visit(phone, 424242);
  EXPECT_FALSE(phone.Shows("RelatedProfile"));
  Visit(phone, IdOf(stranger));
  // Only the first seven characters are compared, the length of the name, so the label may carry
  // more text after it.
  EXPECT_EQ(phone.TextOf("RelatedProfile/Name").substr(0, 7), "Dariush");
  phone.Tap("Invite");
  phone.WaitFor("Sent");
  EXPECT_FALSE(phone.CanTap("InviteButton"));
  phone.Tap("RelatedProfile/Report");
  phone.Tap("ReportPopup/Close");
  phone.Tap("RelatedProfile/AllCues");
  phone.Tap("CueListPopup/Close");

  Enrol(club, IdOf(stranger));
  Visit(phone, IdOf(stranger));
  EXPECT_FALSE(phone.Shows("InviteButton"));

  // The club screen has never been opened, and so holds no club.
  Store().Run("DELETE FROM members WHERE account = ?", IdOf(stranger));
  Visit(phone, IdOf(stranger));
  // The membership is deleted after the profile was fetched, so the popup still offers the
  // invitation while the backend no longer has the player in a club. The tap must make the phone
  // notice and drop its club.
  Store().Run("DELETE FROM members WHERE account = ?", IdOf(phone));
  phone.Tap("Invite");
  RunFor(0.3s);
  EXPECT_EQ(ClubOf(phone), "No Club");
}

TEST_F(PlayerScreens, AtTheTableTheOpponentsProfileStopsTheAimAndShowsTheirCues) {
  Phone& nora = StartVeteran("Nora");
  Phone& dariush = StartVeteran("Dariush");
  const std::int64_t club = AddClub({.name = "Night Owls"});
  JoinClub(nora, club);
  StartMatch(nora, dariush);
  const Target rival = Target("Portrait").Near("Dariush");

  nora.Tap(rival);
  EXPECT_FALSE(nora.Run([] { return Game().controller->allowCueRotate; }));
  nora.Tap("Invite");
  dariush.WaitUntil([] { return !Me().group.invites.empty(); });
  // The second time the cues are known, and the answer comes at once.
  for (int time = 0; time < 2; ++time) {
    // On the first pass the profile is still open from the invitation above. Closing the cue list
    // leaves the table clear, so the second pass has to tap the portrait again.
    if (time > 0) nora.Tap(rival);
    nora.Tap("RelatedProfile/AllCues");
    nora.Tap("MatchCueList/Close");
  }
  EXPECT_TRUE(nora.Run([] { return Game().controller->allowCueRotate; }));
}

TEST_F(PlayerScreens, TheLevelUpPopupWaitsForTheMainMenuAndNamesEachMode) {
  Phone& phone = StartAtMainMenu(*this);
  phone.Tap("More");
  // The points are added while the submenu is open, where the popup must hold back; a full second
  // passes to show that it does. After the return to the main menu it names Midnight Hall first
  // and Daring Den about three seconds later, then leaves by itself.
  phone.Run([] { Me().IncreaseXp(260); });
  RunFor(1s);
  EXPECT_FALSE(phone.Shows("LevelUpPopup"));
  phone.Tap("Footer/Back");
  RunFor(1s);
  EXPECT_THAT(phone.TextOf("LevelUpPopup"), HasSubstr("Level up! 3 300 +1 VIP Point"));
  EXPECT_TRUE(phone.Sees("Midnight Hall"));
  RunFor(3s);
  EXPECT_TRUE(phone.Sees("Daring Den"));
  RunFor(2.5s);
  EXPECT_FALSE(phone.Shows("LevelUpPopup"));
}

TEST_F(PlayerScreens, ANewerToastReplacesTheOneOnShow) {
  Phone& phone = StartAtMainMenu(*this);
  const auto report = [&phone](float last, float value) {
    phone.Run(
        [](float from, float to) {
          UIManager::instance->achievementPopup->ShowProgress("medal_win", "Winner", "Win games", from, to,
                                                              100);
        },
        last, value);
  };
  report(10, 90);
  RunFor(0.3s);
  // The second report arrives while the first toast is still up. The text must start from the new
  // report's own 20 and end on its 30, with nothing carried over from the run towards 90.
  report(20, 30);
  RunFor(0.4s);
  EXPECT_TRUE(phone.Sees("20/100"));
  // It lies over this button.
  EXPECT_TRUE(phone.CanTap("Footer/Offer"));
  RunFor(1.5s);
  EXPECT_TRUE(phone.Sees("30/100"));
  phone.WaitUntilGone("AchievementToast", 3s);
}

class PlayerPictures : public PlayerScreens, public testing::WithParamInterface<Look> {
 protected:
  // The phone starts here with the look's language and options, so each test body finds it at the
  // main menu already. GetParam can be called this early because the parameter is set before the
  // fixture is built.
  PlayerPictures() : phone(StartAtMainMenu(*this, GetParam().language, GetParam().Options())) {}

  void Check(const std::string& name, const std::string& within) {
    RunFor(0.5s);
    phone.Photograph("player/" + name + "_" + GetParam().name);
    // CrampedTexts looks only below the given root, so texts of the page under a popup do not
    // count against the popup's picture.
    EXPECT_THAT(phone.Run([](std::string root) { return CrampedTexts(root); }, within), IsEmpty()) << name;
  }

  Phone& phone;
};

// Has to run inside phone.Run, as it writes to that phone's profile. The long names and large
// numbers are there to fill the labels, so that texts which fit only short values show up in the
// pictures.
void BecomeAChampion() {
  Data& data = Me().data;
  Me().name = Game().IsFarsi() ? "محمدرضا میرعبدالباقی نیا" : "Maximiliana Wolfenstein";
  Me().rank = 27;
  data.country = "nl";
  data.xp = 640;
  data.totalWinning = 45'678'000'000;
  data.gamesWon = 1284;
  data.totalGamePlayed = 2011;
  data.tournomentsWon = 37;
  data.tournomentsPlayed = 120;
  data.winSteak = 6;
  data.ballsPoted = 14'902;
  for (const char* name : {"Harbour Club", "Lantern Room"}) Me().AddTrophy(name, 10);
  // The amount 420 completes five of these six: win1000Game stays at 420 of 1000. That gives the
  // 5/48 on the achievements page. The tournament comes last on purpose, as the profile is
  // expected to show its medal first and the one for 100 balls second, skipping the unfinished
  // win1000Game.
  for (const auto condition : {AchievementCondition::winAGame, AchievementCondition::win10Game,
                               AchievementCondition::win100Game, AchievementCondition::put100Ball,
                               AchievementCondition::win1000Game, AchievementCondition::winAtournament}) {
    Achievements::instance->CheckAchievement(condition, 420, /*incremental=*/true, /*save=*/false);
  }
}

TEST_P(PlayerPictures, Lobby) {
  phone.Run([] { BecomeAChampion(); });
  SetWallet(phone, 98'765'432'100, 1234);
  Check("toast_complete", "AchievementToast");
  phone.Run(
      [] { Achievements::instance->CheckAchievement(AchievementCondition::put1000Ball, 400, true, false); });
  RunFor(1.2s);
  Check("toast_progress", "AchievementToast");
  phone.WaitUntilGone("AchievementToast");

  phone.Tap("Header/Player");
  Check("own_profile", "OwnProfile");
  phone.Run([] {
    const auto& slots = UIManager::instance->userProfile->latesAchievements;
    EXPECT_EQ(slots[0]->SpriteName(), "medal_cup") << "the one completed last";
    EXPECT_EQ(slots[1]->SpriteName(), "medal_ball");
  });
  phone.Tap("OwnProfile/AllCues");
  phone.Tap("MatchCueList/Close");
  phone.Tap("EditAvatar");
  phone.Tap("AvatarCard/100");
  Check("avatars", "AvatarList");
  phone.Run([] { UIManager::instance->Switch(UIState::mainmenu); });

  phone.Tap("More");
  phone.Tap("Achievements");
  Check("achievements", "AchievementsPage");
  EXPECT_EQ(phone.TextOf("Completed"), "5/48");
  phone.Back();
  phone.Tap("Footer/Back");
  phone.Tap("Footer/Settings");
  Check("settings", "SettingsPage");
  phone.Tap("LanguageField");
  Check("language", "LanguageChooser");
  phone.Tap("LanguageChooser/Close");
  phone.Tap("SettingsPage/Back");

  // Adding the amounts of ranks 27 and 28 in one go, from rank 27, makes the popup deal with a
  // rise of more than one rank.
  phone.Run(
      [] { Me().IncreaseXp(GameManager::Config().GetRankXp(27) + GameManager::Config().GetRankXp(28)); });
  Check("level_up", "LevelUpPopup");
}

TEST_P(PlayerPictures, OthersAndTheTable) {
  JoinClub(phone, AddClub({.name = "Night Owls"}));
  // Dariush's phone is started while the argument is evaluated, so his account exists by the time
  // the visit asks for it. The player joined a club above, so the picture can include the
  // invitation.
  Visit(phone, IdOf(StartVeteran("Dariush")));
  Check("related_profile", "RelatedProfile");
  phone.Back();

  phone.Tap("Practice");
  AwaitPractice(phone);
  phone.Tap("MenuButton");
  phone.Tap("MatchMenu/Settings");
  phone.Tap("MatchSettings/Ruler/Switch");
  Check("match_settings", "MatchSettings");
  phone.Back();
  phone.WaitUntilGone("MatchSettings");
  EXPECT_TRUE(phone.Run([] { return Game().options.ruler && Game().controller->allowCueRotate; }));
}

// The look's name becomes part of each test's name, so the names must be unique and made of
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(EveryLook, PlayerPictures, testing::ValuesIn(kLooks),
                         [](const auto& look) { return look.param.name; });

}  // namespace
}  // namespace lumen::test
