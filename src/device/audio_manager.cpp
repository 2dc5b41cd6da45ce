/*
 * Turns game cues into calls on a few audio sources and one mixer. Most cues are one-shot clips,
 * grouped by source: match and reward cues go through uiPlayer, while the spin, scratch and
 * box-opening cues have sources of their own. The timeout and scratching sounds are instead
 * started and halted on their source, since they last as long as a state does. The room setters
 * all write one mixer parameter, so the latest call decides.
 */
#include "device/audio_manager.h"

#include "platform/audio/audio_source.h"

namespace lumen {

void AudioManager::OnCreate() {
  instance = this;
  // The source may become live only after this call, and must not start by itself then either.
  gameplayTimeoutSound->playOnEnable = false;
  gameplayTimeoutSound->Stop();
}

// The power goes to PlayOneShot unclamped; the other cues leave that argument at its default.
void AudioManager::GameplayShot(float power) { uiPlayer->PlayOneShot(shotSound, power); }

void AudioManager::GameplayPitok() { uiPlayer->PlayOneShot(pitokSound); }

void AudioManager::GameplayTurnChanged() { uiPlayer->PlayOneShot(turnChangedSound); }

void AudioManager::GameplayTimeout(bool play) {
  if (play) {
    gameplayTimeoutSound->Play();
  } else {
    gameplayTimeoutSound->Stop();
  }
}

// Leaves uiPlayer alone, so this call does not stop the source that plays the shot and turn cues.
void AudioManager::StopGameplaySounds() {
  gameplayTimeoutSound->Stop();
  gameplayPlayer->Stop();
}

void AudioManager::FindOpponent() { uiPlayer->PlayOneShot(findOpponentSound); }

void AudioManager::CoinIn() { uiPlayer->PlayOneShot(coinInSound); }

void AudioManager::PlayWinningSound() { uiPlayer->PlayOneShot(winningSound); }

void AudioManager::PlayLosingSound() { uiPlayer->PlayOneShot(losingSound); }

void AudioManager::PlayTournamentWinnigSound() { uiPlayer->PlayOneShot(winningTournamentSound); }

void AudioManager::PlayTournamentLosingSound() { uiPlayer->PlayOneShot(losingTournamentSound); }

void AudioManager::AddTrophyProgress() { uiPlayer->PlayOneShot(trophyProgress); }

void AudioManager::EranTrophy() { uiPlayer->PlayOneShot(trophyEarned); }

void AudioManager::CollectingCoin() { uiPlayer->PlayOneShot(collectCoinSound); }

void AudioManager::CollectingCash() { uiPlayer->PlayOneShot(collectCashSound); }

void AudioManager::MissionProgress() { uiPlayer->PlayOneShot(missionProgressSound); }

// Shares its clip with MissionProgress, so replacing that clip changes both cues.
void AudioManager::AchivmentProgress() { uiPlayer->PlayOneShot(missionProgressSound); }

void AudioManager::PlaySpinGameRotating() { spinAudio->PlayOneShot(spinningClip); }

void AudioManager::PlaySpinGameWinnig() { spinAudio->PlayOneShot(spinRewardClip); }

void AudioManager::StopSpinAudio() { spinAudio->Stop(); }

// Can be called repeatedly during a scratch: Play runs only when the source is not playing, so a
// second true in a row does not restart the sound.
void AudioManager::OnScratching(bool scratch) {
  if (!scratch) {
    scratchAudio->Pause();
  } else if (!scratchAudio->IsPlaying()) {
    scratchAudio->Play();
  }
}

void AudioManager::ScratchWin() { scratchAudio->PlayOneShot(scratchWinClip); }

void AudioManager::ScratchLose() { scratchAudio->PlayOneShot(scratchLoseClip); }

void AudioManager::StartOpeningBox() { unboxingAudio->PlayOneShot(startToOpenBoxClip); }

void AudioManager::BoxOpening() { unboxingAudio->PlayOneShot(boxOpeningClip); }

void AudioManager::CartFloating() { unboxingAudio->PlayOneShot(cartFloatingClip); }

void AudioManager::CartRevealed() { unboxingAudio->PlayOneShot(cartRevealingClip); }

// With the default levels, going from indoors to outdoors and then into a match writes 0, -1500
// and -2500 in turn to the same parameter.
void AudioManager::SetIndoorMusicHF() { mixer->SetFloat(AudioMixer::kRoomHighFrequencies, inDoorMusicHF); }

void AudioManager::SetOutdoorMusicHF() { mixer->SetFloat(AudioMixer::kRoomHighFrequencies, outDoorMusicHF); }

void AudioManager::SetInGameMusicHF() { mixer->SetFloat(AudioMixer::kRoomHighFrequencies, inGameMusicHF); }

void AudioManager::StartGameplayMusic() { SetInGameMusicHF(); }

}  // namespace lumen
