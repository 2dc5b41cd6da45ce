/*
 * Plays through the life of clubs on up to three phones: founding, searching, joining, editing,
 * managing members and leaving. A test arranges clubs, members and marks directly in the backend's
 * store, acts through the screens, and checks the texts, the coins and sometimes the stored rows.
 * Several tests change the store behind an open page on purpose, to see how a phone with outdated
 * data copes; Reopen is used where it should catch up first. Founding tests also cut requests
 * short, because the price must come back exactly when no club results.
 */
#include "config/config.h"
#include "platform/widgets/play_tween.h"
#include "platform/widgets/sprite.h"
#include "play/social/social_test.h"

namespace lumen::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

class Clubs : public SocialTest {
 protected:
  // Leaves the form filled in but not sent, so a caller can still change the status or set a fault
  // before tapping FoundClub.
  static void FillForm(Phone& phone, const std::string& name) {
    phone.Tap("MainTabs/Create");
    phone.Fill("CreatePage/NameInput", name);
    phone.Fill("CreatePage/DescriptionInput", "We play at dusk");
  }

  // Skips inactive rows, which the list can hold without showing them. The order is that of the
  // list, and some tests compare it.
  static std::vector<std::string> ListedClubs(Phone& phone) {
    return phone.Run([] {
      std::vector<std::string> names;
      for (const auto& row : UIManager::instance->club->results.generated) {
        if (row->object().IsActive()) names.push_back(row->data->name);
      }
      return names;
    });
  }

  // Collects the buttons in the order of the array below, not of the screen, so expected lists
  // must follow that order. Back closes the panel, which lets calls follow one another.
  static std::vector<std::string> AdminChoices(Phone& phone, const std::string& member) {
    phone.Tap(Target("Member").Near(member));
    std::vector<std::string> choices;
    for (const char* name : {"Profile", "MakeOfficer", "MakeColeader", "RemoveOfficer", "RemoveColeader",
                             "HandOver", "Kick", "Ban"}) {
      if (phone.Shows("AdminPanel/" + std::string(name))) choices.push_back(name);
    }
    phone.Back();
    return choices;
  }

  // Waits for no particular outcome, since an action may take effect, ask for confirmation or be
  // refused.
  void Administer(Phone& phone, const std::string& member, const std::string& action) {
    phone.Tap(Target("Member").Near(member));
    phone.Tap("AdminPanel/" + action);
    RunFor(0.3s);
  }

  void Search(Phone& phone) {
    phone.Tap("SearchPage/Search");
    AwaitClubs(phone);
  }

  // Scrolls the results, drags and then holds for 2.2 seconds before letting go; the page is
  // awaited only after the release.
  void PullForMore(Phone& phone) {
    phone.Wheel("Results", -100);
    RunFor(2s);
    phone.Press({640, 200});
    phone.MoveTo({640, 500}, 0.3s);
    RunFor(2.2s);
    phone.Release();
    AwaitClubs(phone);
  }
};

TEST_F(Clubs, AreFoundedJoinedByRequestAndHandedOver) {
  Phone& ada = StartVeteran("Ada");
  Phone& ben = StartVeteran("Ben");
  OpenClubs(ada);
  FillForm(ada, "Night Owls");
  // One step on from the preset status makes the club take members by request, which is why Ben is
  // offered Request below.
  ada.Tap("CreatePage/Status/Next");
  ada.Tap("FoundClub");
  ada.WaitFor("Congratulations!");
  ada.Tap("ClubNotice/Accept");
  // Founding took 5000 of the veteran's 6000 coins.
  EXPECT_EQ(CoinsOf(ada), 1000);
  EXPECT_EQ(PageOf(ada), UIState::mainmenu);

  OpenClubs(ben);
  ben.Tap(Target("Request").Near("Night Owls"));
  ben.WaitFor("Almost There!");
  ben.Tap("ClubNotice/Accept");
  OpenClubs(ben);
  EXPECT_EQ(ben.TextOf("JoinClub"), "Sent");
  // A request that was sent must not be sent twice, so the button stays but no longer reacts.
  EXPECT_FALSE(ben.CanTap("JoinClub"));

  OpenClubs(ada);
  ada.Tap("Requests waiting !");
  ada.Tap("Approve");
  ada.WaitFor("2/50");
  EXPECT_TRUE(ada.Sees("No Request"));
  Administer(ada, "Ben", "MakeOfficer");
  EXPECT_TRUE(ada.Sees("Officer"));
  // Handing over needs a second tap to confirm. It leaves Ada as co-leader, without the Edit
  // button.
  Administer(ada, "Ben", "HandOver");
  ada.Tap("ClubNotice/Transfer");
  ada.WaitFor("Co-Leader");
  EXPECT_FALSE(ada.Shows("ClubCard/Edit"));

  // Ben's page dates from before he was approved, so it is opened anew before he acts as leader.
  Reopen(ben);
  Administer(ben, "Ada", "Kick");
  EXPECT_EQ(ben.Count("Member"), 1);

  // She finds out with her next action.
  ada.Tap("LeaveClub");
  ada.Tap("ClubNotice/Leave");
  AwaitClubs(ada);
  EXPECT_TRUE(ada.Shows("SearchPage"));
  EXPECT_EQ(ClubOf(ada), "No Club");
}

TEST_F(Clubs, AreFilteredAndPagedWithoutGaps) {
  Phone& phone = StartVeteran("Ada");
  AddClub({.name = "Mine"}, IdOf(phone));
  std::vector<std::string> open;
  // emplace_back returns the new element, so each name goes into the expected list and into the
  // store in one step.
  for (int i = 0; i < 24; ++i) AddClub({.name = open.emplace_back("Open " + std::to_string(i))});
  // Rich asks for a score, Full has one place and Shut is closed; none of the three may appear in
  // the unfiltered list.
  AddClub({.name = "Rich", .scoreRequired = 1000});
  AddClub({.name = "Full", .country = "AM", .limit = 1});
  AddClub({.name = "Shut", .status = "close", .country = "AM"});
  AddClub({.name = "Golden", .country = "AM"}, AddPlayer("Midas", 600'000));

  OpenClubs(phone);
  phone.Tap("MemberTabs/Clubs");
  AwaitClubs(phone);
  // The first page holds 19 of the 25 clubs that qualify, the 24 open ones and Golden. After the
  // pull the list must equal all 25 in order, so a club lost or repeated between pages fails the
  // test.
  EXPECT_EQ(ListedClubs(phone).size(), 19u);
  PullForMore(phone);
  open.push_back("Golden");
  EXPECT_EQ(ListedClubs(phone), open);

  phone.Tap("FilterButton");
  phone.Tap("FilterPanel/Country");
  Choose(phone, "CountryPicker", "Armenia");
  phone.Tap("ShowFull");
  phone.Tap("ShowClosed");
  Search(phone);
  // All three are stored with the country AM. Full and Shut join the list only because both
  // switches were turned on, and neither can be joined.
  EXPECT_THAT(ListedClubs(phone), ElementsAre("Full", "Shut", "Golden"));
  for (const char* club : {"Full", "Shut"}) {
    EXPECT_EQ(phone.TextOf(Target("JoinClub").Near(club)), "Closed");
    EXPECT_FALSE(phone.CanTap(Target("JoinClub").Near(club)));
  }

  phone.Tap("FilterButton");
  phone.Tap("FilterPanel/League");
  Choose(phone, "LeaguePicker", "Gold");
  Search(phone);
  // Golden's member Midas has 600,000 points, which carries the club through the league filter
  // while the other two drop out.
  EXPECT_THAT(ListedClubs(phone), ElementsAre("Golden"));

  phone.Tap("MemberTabs/Clubs");
  AwaitClubs(phone);
  // The only stored name that contains these letters is Mine, the player's own club, and that one
  // is not offered to her.
  phone.Fill("SearchName", "min");
  Search(phone);
  EXPECT_TRUE(phone.Sees("No Club Found!"));
  // ShowFull was turned on earlier, so this shows that the tap on the Clubs tab has put the switch
  // back.
  EXPECT_FALSE(phone.Run([] { return UIManager::instance->club->fullClubsTween->IsForward(); }));

  phone.Tap("MemberTabs/MyClub");
  EXPECT_EQ(phone.TextOf("ClubCard/ClubName"), "Mine");
}

TEST_F(Clubs, ASearchThatFindsNothingSaysSoInEitherLanguage) {
  for (const Languege language : {Languege::eng, Languege::fa}) {
    Phone& phone = StartVeteran(language == Languege::fa ? "Sara" : "Ada", language);
    // With a club in the store, the empty result comes from the name searched for and not from an
    // empty backend.
    AddClub({.name = "Dusk"});
    OpenClubs(phone);
    phone.Fill("SearchName", "nothing like it");
    Search(phone);
    EXPECT_THAT(ListedClubs(phone), ElementsAre());
    EXPECT_TRUE(phone.Sees(language == Languege::fa ? "کلابی پیدا نشد!" : "No Clubs Found!"));
    phone.Photograph(std::string("social/club_search_empty_") + (language == Languege::fa ? "fa" : "en"));
  }
}

TEST_F(Clubs, AFailedFoundingGivesThePriceBack) {
  Phone& phone = StartVeteran("Ada");
  OpenClubs(phone);
  // Two letters, though four bytes.
  FillForm(phone, "شب");
  // The least length is counted in letters: two are refused here, while the three of "Owl" pass.
  EXPECT_FALSE(phone.CanTap("FoundClub"));
  phone.Fill("CreatePage/NameInput", "Owl");
  // Set only now because the club page loads through the same path, and an earlier fault would hit
  // that load instead.
  phone.FailRequests("/groupAction/");
  phone.Tap("FoundClub");
  phone.WaitFor("Club not created");
  RunFor(0.5s);
  // The restart shows that the refund was kept and is not just a number in memory.
  phone.Restart();
  WaitForMainMenu(phone);
  EXPECT_EQ(CoinsOf(phone), 6000);
  EXPECT_EQ(ClubOf(phone), "No Club");
}

TEST_F(Clubs, AFoundingCutShortByADisconnectionGivesThePriceBackOnce) {
  Phone& phone = StartVeteran("Ada");
  const auto goAwayAndReturn = [&] {
    phone.Minimize();
    RunFor(0.5s);
    phone.Restore();
    RunFor(0.5s);
    WaitForMainMenu(phone);
  };
  // Founds a club whose request is never answered. The fault covers a single request, so it is set
  // after the page has loaded and right before the tap. The last check makes sure that the price
  // is gone, or a later 6000 would prove nothing.
  const auto foundUnheard = [&] {
    OpenClubs(phone);
    FillForm(phone, "Owls");
    phone.FailRequests("/groupAction/", {.kind = HttpFault::Kind::swallow}, 1);
    phone.Tap("FoundClub");
    // Whatever saves the profile during the wait makes the payment last.
    phone.Run([] { GameManager::instance->Save("test"); });
    RunFor(0.3s);
    EXPECT_LT(CoinsOf(phone), 6000);
  };
  foundUnheard();
  goAwayAndReturn();
  EXPECT_EQ(ClubOf(phone), "No Club");
  // An assertion that stops the test, because the second round starts from this balance.
  ASSERT_EQ(CoinsOf(phone), 6000);
  EXPECT_TRUE(phone.Sees("Club not created"));
  phone.Tap("ClubNotice/Accept");

  // With no network the refund waits on the device for the next login.
  foundUnheard();
  // The order matters: with the network cut first, the disconnection cannot send its refund, and
  // the kill then leaves only what the device has stored. The network returns before the launch so
  // that the login can settle it.
  phone.CutOff();
  phone.Run([] { GameManager::IsConnect(false); });
  RunFor(0.3s);
  phone.Kill();
  phone.Reconnect();
  phone.Launch();
  WaitForMainMenu(phone);
  ASSERT_EQ(CoinsOf(phone), 6000);

  OpenClubs(phone);
  FillForm(phone, "Owls");
  phone.Tap("FoundClub");
  phone.WaitFor("Congratulations!");
  RunFor(0.3s);
  // This founding was answered, so the same disconnection must now leave the club and the payment
  // as they are.
  goAwayAndReturn();
  EXPECT_EQ(ClubOf(phone), "Owls");
  EXPECT_LT(CoinsOf(phone), 6000);
}

TEST_F(Clubs, AreEditedAndShownAsTyped) {
  Phone& phone = StartVeteran("Ada");
  AddClub({.name = "Plain"}, IdOf(phone));
  OpenClubs(phone);
  phone.Tap("ClubCard/Edit");
  phone.Tap("EditClub/ChangeLogo");
  phone.Tap("LogoPicker/club_moon");
  phone.Tap("EditClub/Country");
  Choose(phone, "CountryPicker", "Armenia");
  phone.Tap("EditClub/Status/Prev");
  phone.Tap("EditClub/Score/Next");
  phone.Tap("EditClub/Save");
  phone.WaitUntilGone("EditClub");
  EXPECT_EQ(phone.Run([] { return UIManager::instance->club->countryIcon->SpriteName(); }), "flag_am");
  // Read from the store to show that the edit was saved and not merely drawn. One step back set
  // the status to close, and one step up set the score to 1000.
  const auto stored = Store().First("SELECT logo, location, status, score_required FROM clubs");
  EXPECT_THAT(stored->values, ElementsAre(Database::Value("club_moon"), Database::Value("AM"),
                                          Database::Value("close"), Database::Value(std::int64_t{1000})));

  // These names hold quotes, a backslash, braces, markup, SQL and non-Latin letters, which would
  // break JSON, rich text or a query if pasted in raw. Each must come back unchanged both from the
  // store and on the reopened page.
  for (const std::string name :
       {"\"Q\" \\ {}", "<color=#FF0000>a</color>", "'; DROP TABLE clubs;--", "شب نشینان", "{\"a\":1}"}) {
    phone.Tap("ClubCard/Edit");
    phone.Fill("EditClub/NameInput", name);
    phone.Tap("EditClub/Save");
    phone.WaitUntilGone("EditClub");
    Reopen(phone);
    EXPECT_EQ(Store().First("SELECT name FROM clubs")->Text(0), name);
    EXPECT_TRUE(phone.Sees(name)) << name;
  }
}

TEST_F(Clubs, OfferWhatTheRoleAllows) {
  Phone& phone = StartVeteran("Ada");
  const auto club = AddClub({.name = "Owls"}, AddPlayer("Lea"));
  Enrol(club, AddPlayer("Cole"), kCoLeader);
  Enrol(club, AddPlayer("Otto"), kOfficer);
  Enrol(club, AddPlayer("Meg"));
  Enrol(club, IdOf(phone));
  // Changes the role in the store only; reopening the page is what makes the phone learn of it.
  const auto become = [&](Role role) {
    Store().Run("UPDATE members SET role = ? WHERE account = ?", static_cast<int>(role), IdOf(phone));
    Reopen(phone);
  };
  OpenClubs(phone);
  EXPECT_FALSE(phone.Shows("RequestBar"));
  EXPECT_THAT(AdminChoices(phone, "Meg"), ElementsAre("Profile"));
  // A tap on her own row opens no panel.
  phone.Tap(Target("Member").Near("Ada"));
  EXPECT_FALSE(phone.Shows("AdminPanel"));

  // A player who was put into the database has no saved profile, so she borrows one.
  Store().Run(
      "UPDATE accounts SET profile = (SELECT json_set(profile, '$.name', 'Meg') FROM accounts WHERE id = ?) "
      "WHERE name = 'Meg'",
      IdOf(phone));
  Administer(phone, "Meg", "Profile");
  EXPECT_THAT(phone.TextsIn("RelatedProfile"), Contains("Meg"));
  phone.Back();

  become(kOfficer);
  // An officer can raise a member, demote a fellow officer and kick either, but has no power over
  // the leader. Ban appears only once she is co-leader.
  EXPECT_THAT(AdminChoices(phone, "Meg"), ElementsAre("Profile", "MakeOfficer", "Kick"));
  EXPECT_THAT(AdminChoices(phone, "Otto"), ElementsAre("Profile", "RemoveOfficer", "Kick"));
  EXPECT_THAT(AdminChoices(phone, "Lea"), ElementsAre("Profile"));
  become(kCoLeader);
  EXPECT_THAT(AdminChoices(phone, "Cole"), ElementsAre("Profile", "RemoveColeader", "Kick", "Ban"));

  // The screen still believes in a role that the backend has taken away.
  Store().Run("UPDATE members SET role = 0 WHERE account = ?", IdOf(phone));
  Administer(phone, "Meg", "Ban");
  EXPECT_TRUE(phone.Shows("AdminPanel"));
  // Lea, Cole, Otto, Meg and Ada make five, so the refused ban removed nobody.
  EXPECT_EQ(Store().First("SELECT count(*) FROM members")->Integer(0), 5);
}

TEST_F(Clubs, GiveTheLastPlaceToOnePlayerAndKeepTheBannedOut) {
  Phone& ada = StartVeteran("Ada");
  Phone& ben = StartVeteran("Ben");
  Phone& cy = StartVeteran("Cy");
  AddClub({.name = "Pair", .limit = 2}, IdOf(ada));
  for (Phone* phone : {&ben, &cy}) {
    OpenClubs(*phone);
    // The delay keeps both requests under way at once, so each player taps while a place still
    // seems free. Ada holds the first of two, which leaves one for Ben, who taps first.
    phone->SetNetworkDelay(0.5s);
  }
  ben.Tap("JoinClub");
  cy.Tap("JoinClub");
  ben.WaitFor("Wellcome!");
  cy.WaitFor("Club is full");
  EXPECT_EQ(PageOf(cy), UIState::mainmenu);
  ben.SetNetworkDelay(0s);
  ben.Tap("Let's go!");
  ben.WaitFor("2/2");

  OpenClubs(ada);
  Administer(ada, "Ben", "Ban");
  // The ban has freed Ben's place, so his next attempt is refused for the ban and not because the
  // club is full.
  Reopen(ben);
  ben.Tap("JoinClub");
  ben.WaitFor("You Banned!");
  EXPECT_EQ(ClubOf(ben), "No Club");
}

TEST_F(Clubs, ThatClosedOrVanishedSinceTheSearchSaySo) {
  Phone& phone = StartVeteran("Ada");
  AddClub({.name = "Owls"});
  OpenClubs(phone);
  // The phone still lists Owls as open, so the refusal has to come from the backend.
  Store().Run("UPDATE clubs SET status = 'close'");
  phone.Tap("JoinClub");
  phone.WaitFor("Club is Closed");
  EXPECT_THAT(phone.TextsIn("ClubNotice"), IsSupersetOf({"Owls", "Sorry Club is closed..."}));
  phone.Tap("ClubNotice/Accept");
  phone.WaitUntilGone("ClubNotice");
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);

  Store().Run("UPDATE clubs SET status = 'open'");
  OpenClubs(phone);
  Store().Run("DELETE FROM members");
  Store().Run("DELETE FROM clubs");
  // The phone still lists the deleted Owls, and the tap below must not land in this newcomer.
  // Unlike the notice for a closed club, this one leads on to a fresh search.
  AddClub({.name = "Larks"});
  phone.Tap("JoinClub");
  phone.WaitFor("Club Deleted!");
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
  phone.Tap("ClubNotice/Accept");
  AwaitClubs(phone);
  EXPECT_THAT(ListedClubs(phone), ElementsAre("Larks"));
  EXPECT_EQ(ClubOf(phone), "No Club");
}

TEST_F(Clubs, AreAnnouncedOnTheMainMenuOnPassingRankSix) {
  Phone& phone = StartVeteran("Ada");
  // One point past what the rank needs raises it by exactly one, which the check inside confirms
  // before the test relies on it.
  const auto rankUpFrom = [&](int rank) {
    phone.Run(
        [](int from) {
          GameManager::instance->profile->rank = from;
          GameManager::instance->profile->IncreaseXp(GameManager::Config().GetRankXp(from) + 1);
          EXPECT_EQ(GameManager::instance->profile->rank, from + 1);
        },
        rank);
    RunFor(0.3s);
  };
  // The rank rises away from the main menu, so the announcement has to wait and appears only on
  // the way back.
  phone.Tap("More");
  rankUpFrom(6);
  EXPECT_FALSE(phone.Shows("UnlockPopup"));
  phone.Tap("Footer/Back");
  phone.Tap("See the clubs");
  EXPECT_EQ(PageOf(phone), UIState::club);
  phone.Tap("ClubScreen/TopBar/Back");
  // Going from 7 to 8 on the main menu must stay silent: the clubs were already announced.
  rankUpFrom(7);
  EXPECT_EQ(PageOf(phone), UIState::mainmenu);
  EXPECT_FALSE(phone.Shows("UnlockPopup"));
}

TEST_F(Clubs, ExplainWhyARequestCannotBeApproved) {
  Phone& phone = StartVeteran("Ada");
  const auto club = AddClub({.name = "Owls", .status = "request", .limit = 2}, IdOf(phone));
  const auto taken = AddPlayer("Taken");
  AddClub({.name = "Larks"}, taken);
  // Of four requests one is rejected and Taken's lapses because that player already has a club,
  // which leaves the two counted below. First then fills the second and last place, so Late cannot
  // be approved.
  for (const auto player : {taken, AddPlayer("First"), AddPlayer("Late"), AddPlayer("Unwanted")})
    Mark(club, "request", player);
  OpenClubs(phone);
  phone.Tap("RequestBar");
  phone.Tap(Target("Reject").Near("Unwanted"));
  phone.Tap(Target("Approve").Near("Taken"));
  phone.WaitFor("To Late!");
  phone.Tap("ClubNotice/Ok");
  EXPECT_EQ(phone.Count("Sheet/Request"), 2);
  phone.Tap(Target("Approve").Near("First"));
  phone.WaitFor("2/2");
  EXPECT_FALSE(phone.Sees("Unwanted"));
  phone.Tap("RequestBar");
  phone.Tap(Target("Approve").Near("Late"));
  phone.WaitFor("Your Club is full!");
}

TEST_F(Clubs, AMemberWhoseClubFailedToLoadLeavesTheRightOne) {
  Phone& phone = StartVeteran("Ada");
  Enrol(AddClub({.name = "Old"}), IdOf(phone));
  AddClub({.name = "New"});
  // The single refusal hits the load of the club page, so the phone offers the search although she
  // belongs to Old. Joining New must still take her out of Old.
  phone.FailRequests("/groupAction/", {.kind = HttpFault::Kind::refuse}, 1);
  OpenClubs(phone);
  phone.Tap(Target("JoinClub").Near("New"));
  phone.Tap("Leave & Join");
  phone.Tap("Let's go!");
  AwaitClubs(phone);
  EXPECT_EQ(phone.TextOf("ClubCard/ClubName"), "New");
}

TEST_F(Clubs, AreLockedBelowTheirRankButCanBeReported) {
  Phone& phone = StartSignedIn();
  const auto club = AddClub({.name = "Rude"});
  OpenClubs(phone);
  EXPECT_TRUE(phone.Sees("Reach level 6"));
  EXPECT_FALSE(phone.Shows("MainTabs/Create"));
  EXPECT_FALSE(phone.CanTap("JoinClub"));

  phone.Tap("Result/Report");
  phone.Tap("ReportPopup/Confirm");
  RunFor(0.3s);
  const auto report = Store().First("SELECT target, reason FROM reports");
  // Stops here if no report was stored, since the next lines read from it.
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Text(0), std::to_string(club));
  EXPECT_EQ(report->Text(1), "report club");
}

TEST_F(Clubs, AnInvitationFromAMatchIsRefusedOrAccepted) {
  Phone& ada = StartVeteran("Ada");
  Phone& ben = StartVeteran("Ben");
  const auto owls = AddClub({.name = "Owls", .status = "request"}, IdOf(ada));
  // This invitation is written straight into the store, while the one from Owls comes through the
  // match. Ben thus holds one to refuse and one to accept.
  Mark(AddClub({.name = "Larks", .status = "request"}), "invite", IdOf(ben));
  OpenClubs(ada);
  ada.Back();
  StartMatch(ada, ben);
  ada.Tap("OpponentSeat/Portrait");
  ada.Tap("RelatedProfile/InviteButton");
  RunFor(0.5s);
  EXPECT_THAT(ben.Run([] { return GameManager::instance->profile->group.invites; }),
              Contains(std::to_string(owls)));

  ben.Tap("MenuButton");
  ben.Tap("Leave game");
  ben.Tap("LeaveGamePopup/Leave");
  ben.WaitUntil([] { return UIManager::instance->state != UIState::ingame; });
  // Leaving a match may end on another page than the main menu, so Back is tapped only when
  // needed.
  if (PageOf(ben) != UIState::mainmenu) ben.Tap("Footer/Back");
  OpenClubs(ben);
  ben.Tap(Target("Refuse").Near("Larks"));
  RunFor(0.3s);
  // Only the invitation from Owls is left. Although that club takes members by request, the
  // invitation lets Ben join without approval.
  EXPECT_EQ(ben.Count("Refuse"), 1);
  ben.Tap(Target("Join").Near("Owls"));
  ben.WaitFor("Wellcome!");
  // A refused invitation and an accepted one must both be removed from the store.
  EXPECT_EQ(Store().First("SELECT count(*) FROM club_marks")->Integer(0), 0);
}

}  // namespace
}  // namespace lumen::test
