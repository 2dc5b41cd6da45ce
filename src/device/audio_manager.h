/*
 * Declares the sound component whose cue methods play preset clips on preset sources. The class
 * creates none of its sources, clips or mixer, so whoever sets up the component has to fill in
 * these public fields. OnCreate then registers the component as the shared instance through which
 * callers can reach the cues.
 */
#pragma once

#include <memory>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// Names alone suffice here, because the header holds these types only through Ref and shared_ptr.
class AudioClip;
class AudioMixer;
class AudioSource;

// The game's sound: one operation for each cue, and the room colour of the music.
class AudioManager : public Component {
 public:
  using Clip = std::shared_ptr<AudioClip>;

  // Not set until OnCreate has run; a component created later replaces the earlier one.
  static inline Ref<AudioManager> instance;

  // The table.
  void GameplayShot(float power);
  void GameplayPitok();
  void GameplayTurnChanged();
  void GameplayTimeout(bool play);
  void StopGameplaySounds();

  // Before and after a match.
  void FindOpponent();
  void CoinIn();
  void PlayWinningSound();
  void PlayLosingSound();
  void PlayTournamentWinnigSound();
  void PlayTournamentLosingSound();
  void AddTrophyProgress();
  void EranTrophy();

  // Rewards.
  void CollectingCoin();
  void CollectingCash();
  void MissionProgress();
  void AchivmentProgress();
  void PlaySpinGameRotating();
  void PlaySpinGameWinnig();
  void StopSpinAudio();
  void OnScratching(bool scratch);
  void ScratchWin();
  void ScratchLose();
  void StartOpeningBox();
  void BoxShaking() {}
  void BoxOpening();
  void CartFloating();
  void CartRevealed();

  // The music.
  void SetIndoorMusicHF();
  void SetOutdoorMusicHF();
  void SetInGameMusicHF();
  void StartGameplayMusic();

  Ref<AudioSource> gameplayPlayer;
  Ref<AudioSource> uiPlayer;
  Ref<AudioSource> musicPlayer;
  Ref<AudioSource> searchOpponentAudioPlayer;
  // Must be set before OnCreate runs, which turns off its automatic start and stops it.
  Ref<AudioSource> gameplayTimeoutSound;
  Ref<AudioSource> spinAudio;
  Ref<AudioSource> scratchAudio;
  Ref<AudioSource> unboxingAudio;

  Clip shotSound;
  Clip pitokSound;
  Clip turnChangedSound;
  Clip findOpponentSound;
  Clip coinInSound;
  Clip winningSound;
  Clip losingSound;
  Clip winningTournamentSound;
  Clip losingTournamentSound;
  Clip trophyProgress;
  Clip trophyEarned;
  Clip collectCoinSound;
  Clip collectCashSound;
  Clip missionProgressSound;
  Clip spinningClip;
  Clip spinRewardClip;
  Clip scratchWinClip;
  Clip scratchLoseClip;
  Clip startToOpenBoxClip;
  Clip boxOpeningClip;
  Clip cartFloatingClip;
  Clip cartRevealingClip;

  std::shared_ptr<AudioMixer> mixer;
  // Levels written to the mixer's room parameter; at the defaults a match gets the lowest and
  // indoors the highest.
  float inDoorMusicHF = 0;
  float outDoorMusicHF = -1500;
  float inGameMusicHF = -2500;

 protected:
  void OnCreate() override;
};

}  // namespace lumen
