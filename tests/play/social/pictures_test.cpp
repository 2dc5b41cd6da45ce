// Photographs every screen of clubs, boards and chat, in both languages and on three shapes of screen.

#include "play/social/social_test.h"
#include "support/looks.h"

namespace lumen::test {
namespace {

// Each test in this fixture runs once for each entry of kLooks. The look's name ends each
// picture's file name, so the runs don't overwrite one another's pictures.
class SocialPictures : public SocialTest, public ::testing::WithParamInterface<Look> {
 protected:
  Phone& StartPlayer() {
    const Look& look = GetParam();
    return StartVeteran("Ada", look.language, look.Options());
  }

  // With a name, only the texts in that object must have room: a popup, or a page over another.
  void Shoot(Phone& phone, const std::string& screen, const std::string& within = "") {
    // Game time passes first, so that a popup or page that the last tap opened is settled before
    // it is photographed and measured.
    RunFor(0.4s);
    phone.Photograph("social/" + screen + "_" + GetParam().name);
    // EXPECT rather than ASSERT: a cramped text is reported with the screen's name and the test
    // goes on, so the later pictures are still taken.
    EXPECT_THAT(phone.Run([](std::string root) { return CrampedTexts(root); }, within), ::testing::IsEmpty())
        << screen;
  }

  // Fills the search list with nine clubs: open ones and ones that take requests, short and long
  // names, high and low scores. The phone must be registered by now, because two of the clubs are
  // tied to its player's id.
  void AddRivalClubs(Phone& phone) {
    AddClub({"Corner Kings", "open", "AR", "club_crown"},
            AddPlayer("Rosa", 5'432'100, 84, "avatar_rosa", "AR"));
    // This club has invited the phone's player, and the next one has a request from that player
    // waiting, so the list holds both relations.
    Mark(AddClub({"شب نشینان", "request", "IR", "club_moon"},
                 AddPlayer("امید", 612'000, 41, "avatar_omid", "IR")),
         "invite", IdOf(phone));
    Mark(AddClub({"The Long Rail Brotherhood", "request", "AM", "club_wings"},
                 AddPlayer("Mina", 73'400, 22, "avatar_mina", "AM")),
         "request", IdOf(phone));
    AddClub({"Chalk Dust", "request", "any", "club_flame"}, AddPlayer("Sam", 9'100));
    // Names are shown as they were typed.
    AddClub({R"(<color=#FF0000>"Red"</color> ';--)", "open", "any", "club_eight"}, AddPlayer("Red", 8'000));
    // Four clubs with the same name, told apart by their logos. AddPlayer runs in each round, so
    // they have four separate leaders who share a name as well.
    for (const char* logo : {"club_bolt", "club_anchor", "club_clover", "club_target"}) {
      AddClub({"Lucky Breaks", "open", "AR", logo}, AddPlayer("Guest 4821", 1'200));
    }
  }
};

// One long walk through the club pages, in which each step starts from the page the last one left.
// Whatever opens over a page has to be closed before something on that page is tapped.
TEST_P(SocialPictures, Clubs) {
  Phone& phone = StartPlayer();
  AddRivalClubs(phone);
  OpenClubs(phone);
  Shoot(phone, "search", "ClubScreen");
  phone.Tap("Result/Report");
  Shoot(phone, "report", "ReportPopup");
  phone.Back();
  phone.Tap("FilterButton");
  phone.Tap("ShowFull");
  Shoot(phone, "filters", "ClubScreen");
  phone.Tap("FilterPanel/League");
  phone.Tap("LeaguePicker/Silver");
  Shoot(phone, "league_picker", "LeaguePicker");
  phone.Back();

  phone.Tap("MainTabs/Create");
  phone.Fill("NameInput", "Night Owls");
  Shoot(phone, "create", "ClubScreen");
  phone.Fill("DescriptionInput", "Friendly games every evening, and a league to win. All are welcome.");
  phone.Tap("ChangeLogo");
  Shoot(phone, "logo_picker", "LogoPicker");
  phone.Tap("LogoPicker/club_star");
  phone.Tap("CreatePage/Country");
  phone.Tap("CountryPicker/Armenia");
  Shoot(phone, "country_picker", "CountryPicker");
  phone.Tap("CountryPicker/Confirm");
  phone.Tap("FoundClub");
  phone.WaitFor("ClubNotice");
  Shoot(phone, "founded", "ClubNotice");
  phone.Tap("ClubNotice/Accept");

  // Ids rise as rows are added, and the rivals were there first, so the club just founded on the
  // phone has the highest one.
  const auto club = Store().First("SELECT max(id) FROM clubs")->Integer(0);
  Enrol(club, AddPlayer("Omid", 48'250, 17, "avatar_omid", "IR"), kCoLeader);
  Enrol(club, AddPlayer("Rosalind", 12'900, 9, "avatar_rosa", "AR"), kOfficer);
  // Five accounts with one name and falling scores. With the founder, Omid and Rosalind the club
  // has eight members.
  for (const int score : {7'300, 950, 400, 50, 10})
    Enrol(club, AddPlayer("مینا", score, 6, "avatar_mina", "AM"));
  for (const char* name : {"Guest 1207", "Sam"}) Mark(club, "request", AddPlayer(name));
  // Members and requests went into the database without the phone's knowledge, so the page is
  // opened afresh to fetch them.
  OpenClubs(phone);
  Shoot(phone, "my_club", "ClubScreen");
  phone.Tap("RequestBar");
  Shoot(phone, "requests", "Sheet");
  // The same bar folds the sheet away again, which leaves the member list free for the next tap.
  phone.Tap("RequestBar");
  phone.Tap(Target("Member").Near("Rosalind"));
  Shoot(phone, "admin", "AdminPanel");
  phone.Tap("HandOver");
  Shoot(phone, "transfer", "ClubNotice");
  // Cancelled, so the player is still the leader and may edit the club a few steps later.
  phone.Tap("ClubNotice/Cancel");
  phone.Back();
  phone.Tap("ClubCard/Edit");
  Shoot(phone, "edit", "EditClub");
  phone.Back();
  phone.Tap("MemberTabs/Clubs");
  phone.Tap(Target("JoinClub").Near("Corner Kings"));
  Shoot(phone, "leave_and_join", "ClubNotice");
  // Cancelled too: only the question is wanted, and the player stays in Night Owls.
  phone.Tap("ClubNotice/Cancel");
  phone.Back();

  // Called directly, because StartVeteran has already set the rank to kUnlockRank and nothing in
  // this test would raise it past that point.
  phone.Run([] { UIManager::instance->club->CheckUnlockClub(true); });
  Shoot(phone, "unlocked", "UnlockPopup");
}

TEST_P(SocialPictures, Refusals) {
  Phone& phone = StartPlayer();
  // No leader is named, so AddClub makes one called "Leader of Corner Kings".
  Mark(AddClub({"Corner Kings", "open", "AR", "club_crown"}), "ban", IdOf(phone));
  OpenClubs(phone);
  phone.Tap("JoinClub");
  Shoot(phone, "banned", "ClubNotice");

  // One below the threshold is the highest rank that is still locked out. It is set while the ban
  // notice is open, so the page behind it comes back with the new rank.
  phone.Run([] { GameManager::instance->profile->rank = Club::kUnlockRank - 1; });
  phone.Tap("ClubNotice/Accept");
  AwaitClubs(phone);
  Shoot(phone, "locked", "ClubScreen");
  // From here on, requests with this path fail, so the pictures that need an answer come before
  // it.
  phone.FailRequests("/groupAction/");
  phone.Tap("SearchPage/Search");
  Shoot(phone, "search_failed", "ClubScreen");
}

TEST_P(SocialPictures, BoardsAndChat) {
  Phone& phone = StartPlayer();
  AddRivalClubs(phone);
  // The player leads a club of their own here, which puts it among the rivals on the club board
  // and lets the player invite an opponent later.
  AddClub({"Night Owls", "open", "AM", "club_star"}, IdOf(phone));
  // That club was written straight to the database. A visit to the club page lets the phone learn
  // of it before the boards are opened.
  OpenClubs(phone);
  phone.Back();
  // Changes the phone's own profile only; the backend's weekly totals stay as they were.
  phone.Run([] { GameManager::instance->profile->score = 4'350; });
  phone.Tap("Entries/Leaderboard");
  Shoot(phone, "weekly_board", "LeaderboardPage");
  phone.Tap("ClubBoard");
  Shoot(phone, "club_board", "LeaderboardPage");
  phone.Back();
  phone.Back();

  phone.Tap("More");
  phone.Tap("Community");
  Shoot(phone, "community", "SocialPage");
  phone.Tap("Chat packs");
  phone.Tap(Target("Buy").Near("Persian"));
  Shoot(phone, "chat_packs", "ChatPack");
  // Jumps to the menu instead of going back through the pages one by one.
  phone.Run([] { UIManager::instance->Switch(UIState::mainmenu); });

  StartMatch(phone, StartSignedIn());
  phone.Tap("ChatButton");
  Shoot(phone, "chat_list", "ChatList");
  // The phrase is tapped by its Persian text in both languages, so it must not depend on the
  // language of the look.
  phone.Tap("ChatList/دمت گرم!");
  Shoot(phone, "chat_balloon", "MySeat");
  phone.Tap("OpponentSeat/Portrait");
  phone.WaitFor("RelatedProfile/InviteButton");
  Shoot(phone, "invite", "RelatedProfile");
  phone.Tap("RelatedProfile/InviteButton");
  Shoot(phone, "invited", "RelatedProfile");
}

// The look's name becomes part of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Looks, SocialPictures, ::testing::ValuesIn(kLooks),
                         [](const auto& look) { return std::string(look.param.name); });

}  // namespace
}  // namespace lumen::test
