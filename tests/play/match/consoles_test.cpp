/*
 * Drives the debug consoles through taps and typed text, then checks what they show and what they
 * change in matchmaking and the room client. Some consoles are drawn by DebugGui, where buttons
 * are found by caption and text is read back as one string; the matchmaking console is reached by
 * the names of its scene objects. Commands given to Run execute on the phone and receive values
 * from the test as arguments. The last test needs no console and checks how long the bot's turn
 * routine lives.
 */
#include "match/debug/placeholders.h"
#include "match/match.h"
#include "match/match_making.h"
#include "match/room.h"
#include "platform/audio/audio_source.h"
#include "platform/core/text.h"
#include "platform/render/debug_gui.h"
#include "platform/rooms/client.h"
#include "platform/scene/scene.h"
#include "session/game_manager.h"
#include "support/match_test.h"

namespace lumen::test {
namespace {

// The scene that offers the consoles. A phone started without these options serves as the contrast
// that shows no debug text.
const PhoneOptions kWithConsoles{.scene = "Consoles"};

class Consoles : public MatchTest {};

// Asks the phone where the caption is drawn and taps there, so the press goes through ordinary
// touch input and the button must be on show.
void TapDebugButton(Phone& phone, const std::string& caption) {
  phone.TapAt(phone.Run([](std::string caption) { return DebugGui::Locate(caption).value(); }, caption));
}

// Joins the texts with nothing between them, so callers search for fragments and do not compare
// whole lines.
std::string DebugText(Phone& phone) {
  return phone.Run([] { return Join(DebugGui::ShownTexts(), ""); });
}

void Enter(Phone& phone, const char* field, const char* text) {
  phone.Fill(field, text);
  phone.PressKey(Key::enter);
}

TEST_F(Consoles, ShowAMatchAsItStands) {
  Phone& phone = StartSignedIn(kWithConsoles);
  Phone& other = StartSignedIn();
  EXPECT_FALSE(other.Shows("OpenMatchMaking"));
  EXPECT_EQ(DebugText(other), "");
  StartMatch(phone, other);
  // Who has the turn is read from the game, so the expected line fits whichever player begins.
  const bool isMyTurn = phone.Run([] { return GameManager::instance->IsMyTrun(); });

  TapDebugButton(phone, "Game data");
  phone.Photograph("consoles/game_manager");
  const std::string text = DebugText(phone);
  for (const std::string& line : {"Is My Turn? : " + BoolText(isMyTurn), std::string("Is Master : True"),
                                  std::string("Connection State : ping : "), kEightBall})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in " << text;
  // The open window takes the place of its button, and closing it brings the button back.
  EXPECT_EQ(text.find("Game data"), std::string::npos);
  TapDebugButton(phone, "Close");
  EXPECT_NE(DebugText(phone).find("Game data"), std::string::npos);

  // The log console of the services, which the scene also offers.
  TapDebugButton(phone, "Console");
  phone.Photograph("consoles/log");
  EXPECT_NE(DebugText(phone).find("Clear"), std::string::npos);
  TapDebugButton(phone, "Close");

  phone.Tap("OpenMatchMaking");
  EXPECT_EQ(phone.TextOf("MatchMakingConsole/Status"), "ingame");
  phone.Tap("Log state");
  // Counts are exact: one line for the number of players, one id line for each of the two, and
  // none for expected players.
  EXPECT_EQ(phone.CountLogLines("MM.Log : Player count = 2"), 1);
  EXPECT_EQ(phone.CountLogLines("MM.Log : Player id = "), 2);
  EXPECT_EQ(phone.CountLogLines("MM.Log : expected id = "), 0);
  phone.Tap("List rooms");
  phone.Photograph("consoles/match_making");

  // The slow connection is what should set off the console's sound.
  phone.SetNetworkDelay(0.3s);
  phone.WaitUntil([] { return Scene::Find("MatchMakingConsole")->Get<AudioSource>()->IsPlaying(); });
}

TEST_F(Consoles, SteerMatchmaking) {
  Phone& phone = StartSignedIn(kWithConsoles);
  phone.Tap("OpenMatchMaking");
  // There has been no search, so there is no room record and no lobby to act on.
  Enter(phone, "RoomMax", "4");
  phone.Tap("Join lobby");
  phone.Tap("List rooms");
  EXPECT_TRUE(phone.Sees("Default Room"));
  EXPECT_EQ(phone.TextOf("MatchMakingConsole/Status"), "online");

  // The valid rate comes first, so the text and the zero that follow must leave 30 in place.
  for (const char* rate : {"30", "fast", "0"}) {
    Enter(phone, "RoomRate", rate);
    EXPECT_EQ(phone.Run([] { return rooms::Client::Main().tuning.serializationRate; }), 30) << rate;
  }
  // Gives the console a room record to act on; the same field was used above without one.
  phone.Run([] { MatchMaking::instance->SetGamedata(std::make_shared<Room>()); });
  // Here too the good value leads: 256 and the empty text must both leave the limit at 4.
  for (const char* most : {"4", "256", ""}) {
    Enter(phone, "RoomMax", most);
    EXPECT_EQ(phone.Run([] { return MatchMaking::instance->room->mode->maxPlayers; }), 4) << most;
  }

  // The session connects again by itself.
  const int disconnections = phone.CountLogLines("MM.Log : disconnected");
  phone.Tap("Disconnect");
  EXPECT_EQ(phone.CountLogLines("MM.Log : disconnected"), disconnections + 1);
  // The button's return is the sign that the session is connected again.
  phone.WaitFor("Disconnect");

  Phone& host = StartSignedIn();
  EnterMode(host, kEightBall);
  host.WaitUntil([] { return rooms::Client::Main().InRoom(); });
  const std::string room = host.Run([] { return rooms::Client::Main().CurrentRoom()->name; });
  // Puts the phone in the host's lobby before joining and listing, so that the host's room is
  // there to pick.
  phone.Run([](std::string lobby) { MatchMaking::instance->lobby = lobby; },
            host.Run([] { return *MatchMaking::instance->lobby; }));
  phone.Tap("Join lobby");
  phone.Tap("List rooms");
  phone.Tap("Rooms/Room");
  phone.Tap("LogToggle");
  phone.Tap("ServerSelect");
  phone.Tap("Own");
  EXPECT_EQ(phone.Run([] { return MatchMaking::instance->roomName; }), room);
  EXPECT_TRUE(phone.Run([] { return MatchMaking::instance->logdeep && MatchMaking::instance->useServer; }));
  phone.Photograph("consoles/lobby");
  phone.Tap("MatchMakingConsole/Close");
  EXPECT_FALSE(phone.Shows("MatchMakingConsole"));
}

TEST_F(Consoles, TheBotWaitsOutTheTurnTimer) {
  Phone& phone = StartSignedIn();
  // Static, so the captureless lambdas of the separate Run calls can all reach the handle.
  static RoutineHandle play;
  phone.Run([] {
    auto& bot = Scene::Add("Bot").Add<Bot>();
    // Gives the turn to the bot's own side with time left on the timer, so the routine has a turn
    // to wait out.
    bot.myTurn = bot.Match()->turn = TurnType::player2;
    bot.Match()->turnTime = 1;
    EXPECT_TRUE(bot.IsMyTurn() && bot.IsFirstRound());
    play = bot.Start(bot.Play());
  });
  RunFor(0.1s);
  EXPECT_TRUE(phone.Run([] { return play.IsRunning(); }));
  // Setting the timer to zero stands for the turn running out, and the routine must then finish by
  // itself.
  phone.Run([] { GameManager::instance->room->Match->turnTime = 0; });
  RunFor(0.1s);
  EXPECT_FALSE(phone.Run([] { return play.IsRunning(); }));
}

}  // namespace
}  // namespace lumen::test
