#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/mode_kinds.h"
#include "fixedpoint/math/fp.h"
#include "match/match_kinds.h"
#include "match/match_making_callback.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "servicelib/paced_answer.h"
#include "session/option.h"
#include "ui/screen_part.h"

namespace lumen {

class Achievements;
class PlayerController;
class PlayGamesManager;
class Renderer;
class ScratchGame;
class SpinGame;
class Startup;
class TournamentManager;
class UIManager;
struct Config;
struct Match;
struct Mode;
struct Player;
struct Profile;
struct Room;
struct XP;
enum class BallType;

// The session and the match. Its session half (session/) keeps the signed-in player loaded, saved and
// connected; its match half (match/) takes a room from the choice of a mode to the rewards.
//
// `profile` and `room` are never null, but each login replaces the one and each choice of a mode the other.
// `Disconnect` and the end of a game stop every routine on this component: waits that must outlive them run
// on the UI shell.
class GameManager : public MatchMakingCallback {
 public:
  using Mode = lumen::Mode;
  using Option = lumen::Option;
  using Room = lumen::Room;
  using Match = lumen::Match;
  using Player = lumen::Player;
  using GameMode = lumen::GameMode;
  using GameRules = lumen::GameRules;
  using State = GameState;
  using TurnType = lumen::TurnType;
  using Pitok = lumen::Pitok;
  using EndGameCondition = lumen::EndGameCondition;
  using Callback = std::function<void()>;

  // The players online in one lobby, as the backend counts them.
  struct LobbyCount {
    std::string name;
    int count = 0;
  };

  // What the phone that stayed tells one that rejoins.
  struct LastState {
    std::shared_ptr<Room> room;
    std::string balls;     // A JSON array.
    std::string lastShot;  // JSON; empty when no shot is in flight.
    float roundTime = 0;
    int selectedPocket = -1;
    std::string engine;
    float player1Time = 0;
    float player2Time = 0;
    bool isIdle = false;
    // `lastShot` is this phone's own, which the opponent never got.
    bool isUndeliveredShot = false;
  };

  GameManager();

  static inline Ref<GameManager> instance;
  // The catalogue, loaded on first use.
  static lumen::Config& Config();
  // Starts reading the bundled config on a thread of its own, for the first `Config` to take. Main thread.
  static void ReadConfigAhead();
  // Puts another catalogue in its place; with null, the next use loads the asset again.
  static void SetConfig(std::shared_ptr<lumen::Config> config);

  // ---- The scene ----

  Ref<UIManager> uiManager;
  Ref<Startup> startup;
  OnDemand<PlayerController> controller;  // The table; built when first used.
  Ref<TournamentManager> tour;
  Ref<SpinGame> spinGame;
  OnDemand<ScratchGame> scratchGame;  // Built with the scratch page.
  Ref<Achievements> achievements;
  Ref<PlayGamesManager> googlePlay;
  OnDemand<Renderer> tableMat;
  OnDemandValue<std::vector<Ref<Renderer>>> tableHorizentalFrameMats, tableVerticalFrameMats;

  // ---- Loading and saving the player ----

  // Online, `data` is the login's profile, and `onLoad` runs once pending work is resumed and the metagame is
  // started; an unreadable profile throws. Offline, the stored copy is loaded and both are ignored.
  void Load(const std::string& data, bool isOffline, Callback onLoad = {});
  // Sends a save and replays a match verification that an earlier run left pending. `onSaved` runs in
  // between.
  Routine ResumePreviuesJobs(Callback onSaved, Callback onDone);
  // Stores the offline copy of `profile` and uploads it; or only uploads `p`, when that is given. `from` is
  // for the log. `onDropped` runs in place of the other two when the save is refused (at once), superseded by
  // a later one, or cut off by `Disconnect`.
  void Save(const std::string& from, std::shared_ptr<Profile> p = nullptr, Callback onDone = {},
            Callback onError = {}, Callback onDropped = {});

  // Whether `Save` would go ahead: not in offline practice, not when banned, and not before a login.
  bool CanSave() const;

  // True only at the very first read on a device.
  static bool IsFirstLaunch();
  static bool IsAcceptTerms();
  static void SetIsAcceptTerms(bool accepted);
  // The offline copy is stored, and the backend has not confirmed it.
  static bool SaveInProgress();
  static void SetSaveInProgress(bool inProgress);

  std::shared_ptr<Profile> profile;
  Option options;
  // A rank-up opened modes: the new rank, those modes, and the rank's reward.
  Event<int, const std::vector<std::shared_ptr<Mode>>&, const XP&> onRankup;

  // ---- Connection, focus and pushes ----

  // The backend became reachable or unreachable.
  static void IsConnect(bool isConnect);
  // Takes the session offline. Only the start-up check brings it back. Never throws.
  void Disconnect();
  void Reconnect();
  void OnConnect() override;
  void OnDisconnect(rooms::DisconnectCause cause) override;
  void OnTimeout() override;

  void OnFCMTokenReceived(const std::string& token);
  void OnFCMMessageRecevive(const std::optional<std::string>& title, const std::optional<std::string>& body,
                            const std::optional<std::string>& channelId, const std::string& from,
                            const std::optional<std::string>& link,
                            const std::map<std::string, std::string>& data);
  // Polls the lobbies' player counts, from now on.
  void RequestOnlineData();

  bool isOnline = false;
  bool isOpeningExternalView = false;  // Focus changes are ignored meanwhile.
  bool keyboardIsVisible = false;
  bool isChallengeRequestPending = false;
  bool googleLoginAndroid = true;
  bool googleLoginIos = true;
  bool IsLoggedinWithGoogle = false;
  std::vector<LobbyCount> lobbiesData;

  // ---- The state of the match. All of it answers, with defaults, before any mode is chosen. ----

  bool isMaster() const;
  // Asking may delete a rejoin record that has grown too old.
  bool IsRejoinAvailable() const;
  // A record of this game's own: a mode of its catalogue as it stands there, and a rack of this table for
  // each of the matches that the mode needs.
  bool IsPlayable(const Room& published) const;
  bool IsRoomOnline() const;
  bool IsInRoom() const;
  // The table is showing; `IsInMatch` leaves out practice.
  bool IsInGame() const;
  bool IsInMatch() const;
  bool IsPracticeMode() const;
  bool IsTournoment() const;
  bool IsNineBall() const;
  // Always true in practice.
  bool IsMyTrun() const;
  bool IsAllowPlaying() const;
  bool IsFarsi() const { return options.IsFarsi(); }
  std::shared_ptr<Player> Me() const;
  std::shared_ptr<Player> Opponent() const;
  std::shared_ptr<Player> NextPlayer() const;
  // Null, with a log line, for an unknown id.
  std::shared_ptr<Match> GetMatchById(int id) const;

  State state = State::online;
  std::shared_ptr<Room> room;
  std::shared_ptr<Room> lastIdleRoom;
  bool isChallengingFriend = false;
  bool isLeftMatchmaking = false;  // The player left the search page while already in a room.
  bool log = false;                // Logs each foul.

  Event<TurnType> onTurnChanged;
  Event<Pitok> onPitok;  // After every shot; `none` for a legal one.
  Event<> onTimeout;

  // ---- Choosing a mode and setting the room up ----

  // Builds a fresh `room` around this very record.
  void SetMode(const std::shared_ptr<Mode>& mode);
  void StartPractice();
  void FindMatch(const std::string& room_id = "");
  void CreateOrJoinPrivateMatch(const std::string& room_id, const std::shared_ptr<Mode>& mode,
                                bool isChallenged, Callback onCreateRoom = {});
  void SetRoomAndPlayers(bool isRejoin);
  void SetupRoom(bool isRejoin);
  void ReadyupMatch(bool isRejoin);
  void LeftMatchMaking();
  void QuitRoom();
  // The fee of this room was paid and no match of it has begun: leaving now costs it, and a room that breaks
  // up now gives it back.
  bool IsFeeAtStake() const { return isFeeAtStake_; }
  void GiveTheFeeBack();
  int GetLobbyPlayersCount(const std::string& name) const;

  void OnMatchFound(bool isRejoin) override;
  void OnNoMatchFound() override;
  void OnPlayerEnter(const rooms::Player& player) override;
  void OnPlayerLeft(const rooms::Player& player) override;
  void OnjoinRoom() override { ShowWaitingRoomSeats(); }
  // The search page says whether the player looks through the tables or waits at an own one.
  void OnJoinLobby() override;
  void OnTimerTick(float elapsed) override;
  // The tournament's waiting room lights one seat per player in the room, less the one leaving.
  void ShowWaitingRoomSeats(const rooms::Player* leaving = nullptr);
  void OnLobbyUpdated(const std::vector<rooms::LobbyInfo>& list) override;
  void OnPlayerStateChanged(const rooms::Player& player,
                            const rooms::Properties& propertiesThatChanged) override;

  // ---- The turn cycle ----

  void StartMatch(bool isRejoin);
  void TurnBegin();
  Routine TurnTimer();
  void UpdateUITurnTimer(int meGametimer, int oppGametimer, float turnTime, float timer);
  // A shot starts on this phone's table, whoever played it.
  void OnPlayerShot(bool isRejoin);
  // This phone's table came to rest.
  void OnIdle();
  void WaitForOpponentReady(Callback onReady);
  void SendRealtimeData();
  void StopSendData();
  void SetCustomProperties();

  float timeoutWarningtime = 5;
  bool isTimeoutAudioplayed = false;
  bool isTurnChecked = false;
  bool sendRoundTime = false;
  Keelson::FP netTurnTimer, netGameTimer;  // The shooter's clocks as last received.
  Keelson::FP uiturnTimer, uiOverallTimer;

  // ---- The rules ----

  void CheckTurn(bool isRejoin);
  // The foul of the finished shot. It also registers the break.
  Pitok CheckRules();
  void SetTargetBall(TurnType player, BallType target);
  void SetScore();
  // True when it ended the game.
  bool CheckEndGameCondition();
  void ChangeTurn();
  void UpdateUI();

  // ---- The end of a game ----

  // Every end goes through here. `isVerificationOnly` replays a stored one, without waits or screens.
  void EndGame(EndGameCondition condition, TurnType player, bool isVerificationOnly);
  void GameOver(EndGameCondition condition, bool isVerificationOnly);
  void VerifyMatch(const std::shared_ptr<Mode>& mode, EndGameCondition condition, bool isVerificationOnly);
  // The forfeit.
  void LeaveGame();
  // In a cup's room: this player has lost no match and the final is undecided.
  bool IsStillInTheCup() const;
  void ClearMatchData();

  // Stored settings: the streaks, and the match that waits for its verification. Null deletes a record.
  static int WinGameInRow();
  static void SetWinGameInRow(int wins);
  static int WinGameInRowAchiv();
  static void SetWinGameInRowAchiv(int wins);
  static bool IsRatePopupShowed();
  static void SetIsRatePopupShowed(bool showed);
  static bool VerifyMatchInProgress();
  static void SetVerifyMatchInProgress(bool inProgress);
  static EndGameCondition LastGameoverCondition();
  static void SetLastGameoverCondition(EndGameCondition condition);
  static TurnType LastTurnType();
  static void SetLastTurnType(TurnType turn);
  static std::shared_ptr<Mode> LastMode();
  static void SetLastMode(const std::shared_ptr<Mode>& mode);
  static std::shared_ptr<Match> LastMatch();
  static void SetLastMatch(const std::shared_ptr<Match>& match);
  static void ClearPendingVerification();

  // ---- Rematch, rejoin and the opponent's cues ----

  void Rematch();
  void Rejoin();
  void UpdateRoomData();
  void SaveLastIdleRound(bool updateRoom);
  // Null when none is stored.
  std::shared_ptr<Room> LoadLastIdleRound(std::string& engine) const;
  void NoticeOpponentThatPlayerRejoined();
  // A match left in play that can no longer be rejoined was lost while away: the player is told with whom and
  // what it cost, once, and its stored table is forgotten.
  void TellOfMatchLostWhileAway();
  // Set `onPlayerCueListReceived` first: it runs at once when the list is known.
  void RequestOpponentCues();

  bool isRematchRequested = false;
  bool isRematchTriangleSet = false;
  bool playerDisconnectedOnRematch = false;
  Callback onPlayerCueListReceived;
  // Each runs once and is then cleared.
  Callback onSetupGame;
  std::function<void(const LastState&)> onReceiveLastState;
  std::function<void(Vector3)> onReceiveCueballPos;

  // ---- Remote calls. All but the report are taken only from the opponent. ----

  void OnMatchReport(int matchId, TurnType turn, MatchReport report);
  void ReceiveRealtimeData(float turntime, float overallTime);
  void SetNewRandomTriangle(const std::vector<Vector2>& set);
  void RequestRematch();
  void RequestLastState(const std::string& requestId);
  // It arrives before the seats are restored, so it checks the sender itself.
  void OnReceiveLastState(const rooms::Player& sender, const rooms::Bytes& idleRoom,
                          const std::string& ballStates, const std::string& lastShot, float roundTime,
                          int selectedPocket, const std::string& engine, float player1Time, float player2Time,
                          bool isIdle);
  void RequestLastCueballPos();
  void OnReceiveLastCueballPos(Vector3 pos);
  void OnPlayerJoined();
  void SelectCueOnline(const std::string& cue, bool allowExtraXp, int extraXp, bool allowCoinBack,
                       int coinBack);
  void OnRequestForCues();
  void OnReceivePlayerCues(const rooms::Bytes& cues);
  void InvitedToClub(const std::string& id);

  // Whether that member of the room holds the other seat of this phone's match.
  bool IsOpponent(const rooms::Player& member) const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFocus(bool hasFocus) override;
  void OnPause(bool paused) override;

 private:
  bool isFeeAtStake_ = false;
  // ---- The session half ----

  // A save whose offline text is being written, and one whose upload is unanswered.
  struct PendingSave;

  void LoadOffline();
  void ReplaceProfile(std::shared_ptr<Profile> next);
  void ResumeSave();
  void ResumeVerification();
  void StartMetagame();
  void RefuseSave(const std::string& from);
  void BuildOfflineCopy(std::shared_ptr<PendingSave> save);
  // Ends the build under way, if any, and stores its text.
  std::shared_ptr<PendingSave> StoreOfflineCopy();
  void StoreUnfinishedSave();
  void Upload(const std::shared_ptr<PendingSave>& save, const std::shared_ptr<Profile>& uploaded);
  void DropUploads();

  bool IsInPracticeGame() const { return IsInGame() && IsPracticeMode(); }
  void OnConnectionLost();
  void GoOffline();
  // Leaving a match whose seat is kept starts the way back to it, which runs until the session is online.
  void KeepComingBack();
  static Routine ComeBack(Ref<GameManager> game);
  bool IsComingBack() const;
  void Relogin();
  void OnRoomServiceLost(rooms::DisconnectCause cause);
  void SwitchOnlineIfIdle();
  void RejoinIfAvailable();
  // Resets the streaks and, unless practice is showing, leaves for the main menu.
  void OnRejoinFailed();
  void OnFocusRegained();
  void ReadLobbyCounts(const std::string& reply);
  void ScheduleOnlineData();

  std::shared_ptr<PendingSave> building_;
  std::vector<std::shared_ptr<PendingSave>> uploads_;
  std::weak_ptr<PendingSave> latestUpload_;
  RoutineHandle c_save_until, c_resume_jobs, c_untilmainment, c_retryGetOnlineData;  // On the UI shell.
  RoutineHandle c_comeBack;                                                          // On the UI shell.
  RoutineHandle c_untilOnline, c_untilExitPractice;

  // ---- The match half ----

  void DressTable(const std::string& tableName);
  std::shared_ptr<Match> NewMatch(int index);
  int RackSize(GameRules rule) const;
  // A fresh random rack for the room's rule.
  std::vector<Vector2> DrawRack() const;
  // Shows the search's page, and runs `search` once connected and outside any lobby and room.
  void BeginSearch(Callback search);

  // Saves the profile after a fee was taken. If that fails no match can start, so the room is abandoned.
  void SaveFee(const std::string& from, Callback onSaved);
  // Quits the room for the main menu.
  void AbandonRoom();
  void SetupPractice();
  void SetupTournament(bool isRejoin);
  void SetupDuel(bool isRejoin);
  void CountTournamentStage();
  void OnReadiedUp(bool isRejoin);

  // Whether the room still holds a seat for that member, who may be null.
  static bool IsListed(const rooms::Player* member);
  void OnLeftBeforeSetup();
  void OnOpponentDropped();
  void OnOpponentGone();

  // Binds the match's remote calls to `view`. The session half makes the view and binds "InvitedToClub".
  void RegisterRemoteCalls();

  void RestartTurnTimer();
  void OnRematchAgreed();
  void RestoreMatch(const LastState& last);
  void RestoreTable(const LastState& last);

  RoutineHandle c_turnTimer, c_waitForOpponent, c_changeTurn, c_Update;
  // How long the opponent has been at the table in its turn without a shot or a clock, by this phone's own
  // count. It begins anew with each turn and with each table rebuilt by a rejoin, not when the turn's timer
  // is restarted, as a word that the opponent is back restarts it.
  float opponentTurnWatched_ = 0;
  RoutineHandle c_rejoin_wait, c_rejoin_until2, c_rejoin_shot;
  RoutineHandle c_rejoin_until4, c_waitOpponentReady;  // On the UI shell.
  // The last state is the whole table, built on the main thread, so it goes out at most once a second: it
  // does not change between turns.
  void AnswerLastState();
  RoutineHandle c_lastStateRestored;
  PacedAnswer lastStateAnswer_{1};
  // The player's cues, at most once a second, however often they are asked for.
  PacedAnswer cuesAnswer_{1};
  // Once started, these two stay set until the next game begins.
  RoutineHandle c_waitforEnd, waitForRematchRespond;
};

}  // namespace lumen
