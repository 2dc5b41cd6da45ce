// Photographs every screen of clubs, boards and chat, in both languages and on three shapes of screen.

#include "play/social/social_test.h"

namespace lumen::test {
namespace {

struct Look {
  std::string name;
  Languege language;
  int width;
  int height;
};

void PrintTo(const Look& look, std::ostream* out) { *out << look.name; }

class SocialPictures : public SocialTest, public ::testing::WithParamInterface<Look> {
 protected:
  Phone& StartPlayer() {
    const Look& look = GetParam();
    return StartVeteran("Ada", look.language, {.width = look.width, .height = look.height});
  }

  void Shoot(Phone& phone, const std::string& screen) {
    RunFor(0.4s);
    phone.Photograph("social/" + screen + "_" + GetParam().name);
  }

  void AddRivalClubs(Phone& phone) {
    AddClub({"Corner Kings", "open", "AR", "club_crown"},
            AddPlayer("Rosa", 5'432'100, 84, "avatar_rosa", "AR"));
    Mark(AddClub({"شب نشینان", "request", "IR", "club_moon"},
                 AddPlayer("امید", 612'000, 41, "avatar_omid", "IR")),
         "invite", IdOf(phone));
    Mark(AddClub({"The Long Rail Brotherhood", "request", "AM", "club_wings"},
                 AddPlayer("Mina", 73'400, 22, "avatar_mina", "AM")),
         "request", IdOf(phone));
    AddClub({"Chalk Dust", "request", "any", "club_flame"}, AddPlayer("Sam", 9'100));
    for (const char* logo : {"club_bolt", "club_anchor", "club_clover", "club_target"}) {
      AddClub({"Lucky Breaks", "open", "AR", logo}, AddPlayer("Guest 4821", 1'200));
    }
  }
};

TEST_P(SocialPictures, Clubs) {
  Phone& phone = StartPlayer();
  AddRivalClubs(phone);
  OpenClubs(phone);
  Shoot(phone, "search");
  phone.Tap("Result/Report");
  Shoot(phone, "report");
  phone.Back();
  phone.Tap("FilterButton");
  phone.Tap("ShowFull");
  Shoot(phone, "filters");
  phone.Tap("FilterPanel/League");
  phone.Tap("LeaguePicker/Silver");
  Shoot(phone, "league_picker");
  phone.Back();

  phone.Tap("MainTabs/Create");
  phone.Fill("NameInput", "Night Owls");
  Shoot(phone, "create");
  phone.Fill("DescriptionInput", "Friendly games every evening, and a league to win. All are welcome.");
  phone.Tap("ChangeLogo");
  Shoot(phone, "logo_picker");
  phone.Tap("LogoPicker/club_star");
  phone.Tap("CreatePage/Country");
  phone.Tap("CountryPicker/Armenia");
  Shoot(phone, "country_picker");
  phone.Tap("CountryPicker/Confirm");
  phone.Tap("FoundClub");
  phone.WaitFor("ClubNotice");
  Shoot(phone, "founded");
  phone.Tap("ClubNotice/Accept");

  const auto club = Store().First("SELECT max(id) FROM clubs")->Integer(0);
  Enrol(club, AddPlayer("Omid", 48'250, 17, "avatar_omid", "IR"), kCoLeader);
  Enrol(club, AddPlayer("Rosalind", 12'900, 9, "avatar_rosa", "AR"), kOfficer);
  for (const int score : {7'300, 950, 400, 50, 10})
    Enrol(club, AddPlayer("مینا", score, 6, "avatar_mina", "AM"));
  for (const char* name : {"Guest 1207", "Sam"}) Mark(club, "request", AddPlayer(name));
  OpenClubs(phone);
  Shoot(phone, "my_club");
  phone.Tap("RequestBar");
  Shoot(phone, "requests");
  phone.Tap("RequestBar");
  phone.Tap(Target("Member").Near("Rosalind"));
  Shoot(phone, "admin");
  phone.Tap("HandOver");
  Shoot(phone, "transfer");
  phone.Tap("ClubNotice/Cancel");
  phone.Back();
  phone.Tap("ClubCard/Edit");
  Shoot(phone, "edit");
  phone.Back();
  phone.Tap("MemberTabs/Clubs");
  phone.Tap(Target("JoinClub").Near("Corner Kings"));
  Shoot(phone, "leave_and_join");
  phone.Tap("ClubNotice/Cancel");
  phone.Back();

  phone.Run([] { UIManager::instance->club->CheckUnlockClub(true); });
  Shoot(phone, "unlocked");
}

TEST_P(SocialPictures, Refusals) {
  Phone& phone = StartPlayer();
  Mark(AddClub({"Corner Kings", "open", "AR", "club_crown"}), "ban", IdOf(phone));
  OpenClubs(phone);
  phone.Tap("JoinClub");
  Shoot(phone, "banned");

  phone.Run([] { GameManager::instance->profile->rank = Club::kUnlockRank - 1; });
  phone.Tap("ClubNotice/Accept");
  AwaitClubs(phone);
  Shoot(phone, "locked");
  phone.FailRequests("/groupAction/");
  phone.Tap("SearchPage/Search");
  Shoot(phone, "search_failed");
}

TEST_P(SocialPictures, BoardsAndChat) {
  Phone& phone = StartPlayer();
  AddRivalClubs(phone);
  AddClub({"Night Owls", "open", "AM", "club_star"}, IdOf(phone));
  OpenClubs(phone);
  phone.Back();
  phone.Run([] { GameManager::instance->profile->score = 4'350; });
  phone.Tap("Entries/Leaderboard");
  Shoot(phone, "weekly_board");
  phone.Tap("ClubBoard");
  Shoot(phone, "club_board");
  phone.Back();
  phone.Back();

  phone.Tap("More");
  phone.Tap("Community");
  Shoot(phone, "community");
  phone.Tap("Chat packs");
  phone.Tap(Target("Buy").Near("Persian"));
  Shoot(phone, "chat_packs");
  phone.Run([] { UIManager::instance->Switch(UIState::mainmenu); });

  StartMatch(phone, StartSignedIn());
  phone.Tap("ChatButton");
  Shoot(phone, "chat_list");
  phone.Tap("ChatList/دمت گرم!");
  Shoot(phone, "chat_balloon");
}

INSTANTIATE_TEST_SUITE_P(Looks, SocialPictures,
                         ::testing::Values(Look{"en", Languege::eng, 1280, 720},
                                           Look{"fa", Languege::fa, 1280, 720},
                                           Look{"tablet", Languege::eng, 1024, 768},
                                           Look{"wide", Languege::fa, 2400, 1080}),
                         [](const auto& look) { return look.param.name; });

}  // namespace
}  // namespace lumen::test
