/*
 * Plays whole matches from the outside: phones are steered by tapping menu targets, and their
 * state is read by lambdas that run inside the phone. A duel depends on its order: both players
 * are started, they search one after the other, and only then is the match awaited. The readers
 * answer at once with what the phone has now, so a scenario waits for a page or a condition before
 * it asks.
 */
#include "play/match/match_scenario.h"

#include "config/config.h"
#include "economy/achievement.h"
#include "match/match_making.h"
#include "ui/ui_manager.h"

namespace lumen::test {
namespace {

// Only the prizes go; the achievements stay and go on counting, so their progress can still be
// tested.
void RemoveBonuses() {
  Config& config = GameManager::Config();
  for (const auto& achievement : config.achievements) achievement->prizes.clear();
  for (XP& level : config.xpLevels) level.xp = 100'000;
}

}  // namespace

// Replaces whatever `prepare` the caller has set; the other options pass through.
Phone& MatchScenario::StartPlayer(PhoneOptions options) {
  options.prepare = RemoveBonuses;
  return StartSignedIn(std::move(options));
}

void MatchScenario::Search(Phone& phone, const std::string& mode) {
  if (mode == kNineBall) {
    phone.Tap("MainMenu/NineBall");
    phone.Tap("ModeCard/Play");
    phone.Tap("BetChooser/50");
    phone.Tap("BetChooser/Confirm");
    return;
  }
  // Asked inside the phone, whose configuration decides which menu leads to the mode. The name has
  // to be a configured one, as the result is dereferenced.
  const bool isTournament = phone.Run(
      [](std::string name) {
        return GameManager::Config().GetModeByName(name)->mode == GameMode::tournoment;
      },
      mode);
  phone.Tap(isTournament ? "MainMenu/Tournaments" : "MainMenu/OneOnOne");
  phone.Tap(Target("ModeCard/Play").Near(mode));
}

void MatchScenario::SearchInTurn(const std::vector<Phone*>& phones, const std::string& mode) {
  for (Phone* phone : phones) {
    Search(*phone, mode);
    phone->WaitUntil([] { return Game().IsInRoom(); });
  }
}

MatchTest::Players MatchScenario::StartDuel(const std::string& mode, const PhoneOptions& options) {
  Phone& one = StartPlayer(options);
  Phone& other = StartPlayer(options);
  SearchInTurn({&one, &other}, mode);
  return AwaitMatch(one, other);
}

UIState MatchScenario::PageOf(Phone& phone) {
  // A game that is still starting has no UIManager yet and counts as being at startup, so polling
  // may begin right after a restart.
  return phone.Run([] { return UIManager::instance ? UIManager::instance->state : UIState::startup; });
}

Seconds MatchScenario::SeatKeptFor(Phone& phone) {
  return Seconds(phone.Run([] { return MatchMaking::instance->PlayerTimeout(); }));
}

void MatchScenario::AwaitPage(Phone& phone, UIState page, Seconds patience) {
  // Throws, because a failed ASSERT in a helper would leave only the helper and let the scenario
  // run on.
  if (!Eventually([&] { return PageOf(phone) == page; }, patience))
    throw std::runtime_error(phone.Name() + " shows " + EnumName(PageOf(phone)) + ", not " + EnumName(page));
}

void MatchScenario::LogInAgain(Phone& phone) {
  phone.Restart();
  // The main menu alone proves no sign-in, since a player who chose to play offline gets there
  // too.
  phone.WaitUntil([] { return Game().isOnline; });
  AwaitPage(phone, UIState::mainmenu);
}

void MatchScenario::Forfeit(Phone& phone) {
  phone.Tap("MenuButton");
  phone.Tap("Leave game");
  phone.Tap("LeaveGamePopup/Leave");
}

Standing MatchScenario::StandingOf(Phone& phone) {
  return std::make_from_tuple<Standing>(phone.Run([] {
    const Profile& profile = *Game().profile;
    int trophies = 0;
    for (const Trophy& trophy : profile.data.trophies) trophies += trophy.have;
    // The order has to be that of Standing's fields: swapping two of the ints would still compile
    // and report wrong numbers.
    return std::tuple(profile.coin, profile.score, profile.data.xp, profile.data.gamesWon, trophies,
                      static_cast<int>(profile.data.boxes.size()));
  }));
}

std::string MatchScenario::IdOf(Phone& phone) {
  return phone.Run([] { return Game().profile->client_id; });
}

std::string MatchScenario::WinnerOn(Phone& phone) {
  return phone.Run([] {
    const std::shared_ptr<Player> winner = Game().room->Match->GetWinner();
    return winner ? winner->profile->client_id : "";
  });
}

// GoogleTest finds this through Standing's namespace and uses it to print both sides of a failed
// comparison.
void PrintTo(const Standing& standing, std::ostream* out) {
  *out << standing.coins << " coins, score " << standing.score << ", " << standing.xp << " XP, "
       << standing.wins << " wins, " << standing.trophies << " towards trophies, " << standing.boxes
       << " boxes";
}

}  // namespace lumen::test
