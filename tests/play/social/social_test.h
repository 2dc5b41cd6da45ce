/*
 * Fills the backend's database with players, clubs and the ties between them, and brings a phone
 * to the point where it can deal with them. AddPlayer and AddClub return the ids that Enrol and
 * Mark take, so the rows are made in that order. A running phone hears nothing of new rows until
 * it asks the backend again, which is why OpenClubs or Reopen follows such changes. What a phone
 * itself believes is read through IdOf, ClubOf and CoinsOf.
 */
#pragma once

#include <string>

#include "platform/core/database.h"
#include "profile/profile.h"
#include "session/game_manager.h"
#include "social/club.h"
#include "social/ui_club.h"
#include "support/lobby.h"
#include "support/match_test.h"
#include "ui/ui_manager.h"

namespace lumen::test {

// Scenarios among other players and their clubs, who are put straight into the backend's database.
class SocialTest : public MatchTest {
 protected:
  // As the backend stores them.
  enum Role { kMember, kOfficer, kCoLeader, kLeader };

  // Tests fill this by position, so a new field belongs at the end.
  struct ClubSeed {
    std::string name;
    std::string status = "open";
    std::string country = "any";
    std::string logo = "club_eight";
    int limit = 50;
    int scoreRequired = 0;
  };

  // Opens a new connection for each call, so a test holds none between its steps.
  Database Store() const { return {ServicesFolder() / "backend.db", Database::Durability::process}; }

  // All of the score was won this week.
  std::int64_t AddPlayer(const std::string& name, std::int64_t score = 0, int level = 8,
                         const std::string& avatar = "default", const std::string& country = "any") {
    Database store = Store();
    // The avatar column holds a whole item as JSON, not just a name; the same text serves as the
    // item's name and icon.
    const Json look{{"name", avatar},      {"icon", avatar},  {"iconLink", nullptr}, {"prize", 0},
                    {"prizeType", "none"}, {"isOwned", true}, {"isUsing", true}};
    // A random token hash keeps these accounts distinct from one another, even when they share a
    // name. No phone signs in with it.
    const std::int64_t id = store
                                .First(
                                    "INSERT INTO accounts (token_hash, name, country, level, score, avatar) "
                                    "VALUES (hex(randomblob(16)), ?, ?, ?, ?, ?) RETURNING id",
                                    name, country, level, score, CompactJson(look))
                                ->Integer(0);
    // Without a score the player gets no row in either weekly table, rather than a row with zero.
    if (score == 0) return id;
    store.Run("INSERT INTO totals VALUES ('weekly', ?, ?)", id, score);
    // Dividing by the 86400 seconds of a day turns the start date into a day number. The gain
    // equals the total above, so the two tables agree.
    store.Run("INSERT INTO gains VALUES ('weekly', ?, ?, ?)", kStartDate / 86400, id, score);
    return id;
  }

  // Led by that player, or by a new one.
  std::int64_t AddClub(const ClubSeed& club, std::int64_t leader = 0) {
    // The values follow the table's columns, where the required score comes before the limit, the
    // reverse of their order in ClubSeed.
    const std::int64_t id =
        Store()
            .First(
                "INSERT INTO clubs VALUES (NULL, ?, 'Friendly games every evening. All are welcome.', ?, ?, "
                "?, ?, ?) RETURNING id",
                club.name, club.status, club.country, club.logo, club.scoreRequired, club.limit)
            ->Integer(0);
    // A leader of 0 stands for none given. The club is complete only after this, since leadership
    // is a row in members and not a column of the club.
    Enrol(id, leader != 0 ? leader : AddPlayer("Leader of " + club.name), kLeader);
    return id;
  }

  // The role is stored as its number, from 0 for kMember to 3 for kLeader, so the order of the
  // enumerators matters.
  void Enrol(std::int64_t club, std::int64_t player, Role role = kMember) {
    Store().Run("INSERT INTO members VALUES (NULL, ?, ?, ?)", player, club, static_cast<int>(role));
  }

  // A "request", an "invite" or a "ban".
  void Mark(std::int64_t club, const std::string& kind, std::int64_t player) {
    Store().Run("INSERT INTO club_marks VALUES (?, ?, ?)", club, kind, player);
  }

  // A player who may join clubs and can afford to found one.
  Phone& StartVeteran(const std::string& name, Languege language = Languege::eng, PhoneOptions options = {}) {
    options.name = name;
    Phone& phone = StartAtMainMenu(*this, language, std::move(options));
    SetWallet(phone, 6000, 20);
    // The name goes in as an argument, as the lambda captures nothing. Save comes last, so that it
    // takes the new name and rank along.
    phone.Run(
        [](std::string newName) {
          GameManager::instance->profile->name = newName;
          GameManager::instance->profile->rank = Club::kUnlockRank;
          GameManager::instance->Save("test");
        },
        name);
    // Time for the save to get through before the test relies on it.
    RunFor(0.3s);
    return phone;
  }

  static std::int64_t IdOf(Phone& phone) {
    // The phone must have registered already: stoll throws if the id is not a number.
    return std::stoll(phone.Run([] { return GameManager::instance->profile->client_id; }));
  }
  static std::string ClubOf(Phone& phone) {
    return phone.Run([] { return GameManager::instance->profile->ClubName(); });
  }
  static std::int64_t CoinsOf(Phone& phone) {
    return phone.Run([] { return GameManager::instance->profile->coin; });
  }

  // From the main menu, until the page is filled and another search would be heard.
  void OpenClubs(Phone& phone) {
    phone.Tap("Entries/Clubs");
    AwaitClubs(phone);
  }

  void AwaitClubs(Phone& phone) {
    // The flag is also false before a search has begun, so checking it at once could end the wait
    // too early.
    RunFor(0.3s);
    phone.WaitUntil([] { return !UIManager::instance->club->searchInProgress; });
  }

  void Reopen(Phone& phone) {
    phone.Tap("ClubScreen/TopBar/Back");
    OpenClubs(phone);
  }

  // For pickers in which a tap only marks the choice and Confirm takes it.
  static void Choose(Phone& phone, const std::string& picker, const std::string& choice) {
    phone.Tap(picker + "/" + choice);
    phone.Tap(picker + "/Confirm");
  }
};

}  // namespace lumen::test
