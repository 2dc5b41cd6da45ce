/*
 * Creates the scene objects for sound, ads and push messaging and wires them together. The audio
 * manager gets its clips from a table and its players from child objects, and the ads manager gets
 * its list of providers after the host has been told to show the ad card as its ad.
 */
#include "scenes/device_objects.h"

#include "device/ads_manager.h"
#include "device/audio_manager.h"
#include "device/push_setup.h"
#include "platform/audio/audio_source.h"
#include "platform/host/device_services.h"
#include "platform/scene/scene.h"
#include "scenes/ad_card.h"

namespace lumen {
namespace {

constexpr float kMusicVolume = 0.5f;

// Pairs each clip field of the audio manager with the name its clip is found by, so a new one-shot
// sound needs a field and a row here.
constexpr std::pair<AudioManager::Clip AudioManager::*, const char*> kClips[] = {
    {&AudioManager::shotSound, "cue_strike"},
    {&AudioManager::pitokSound, "foul"},
    {&AudioManager::turnChangedSound, "turn_changed"},
    {&AudioManager::findOpponentSound, "find_opponent"},
    {&AudioManager::coinInSound, "coin_in"},
    {&AudioManager::winningSound, "winning"},
    {&AudioManager::losingSound, "losing"},
    {&AudioManager::winningTournamentSound, "winning_tournament"},
    {&AudioManager::losingTournamentSound, "losing_tournament"},
    {&AudioManager::trophyProgress, "trophy_progress"},
    {&AudioManager::trophyEarned, "trophy_earned"},
    {&AudioManager::collectCoinSound, "collect_coin"},
    {&AudioManager::collectCashSound, "collect_cash"},
    {&AudioManager::missionProgressSound, "mission_progress"},
    {&AudioManager::spinningClip, "wheel_spinning"},
    {&AudioManager::spinRewardClip, "wheel_reward"},
    {&AudioManager::scratchWinClip, "scratch_win"},
    {&AudioManager::scratchLoseClip, "scratch_lose"},
    {&AudioManager::startToOpenBoxClip, "box_unlock"},
    {&AudioManager::boxOpeningClip, "box_opening"},
    {&AudioManager::cartFloatingClip, "card_floating"},
    {&AudioManager::cartRevealingClip, "card_revealing"},
};

// Each source gets a child object of its own, so one can be hidden without touching the others.
AudioSource& AddSource(SceneObject& parent, const std::string& name) {
  return parent.AddChild(name).Add<AudioSource>();
}

// Only prepares the source; it does not start it. The caller decides what sets the loop off.
AudioSource& AddLoop(SceneObject& parent, const std::string& name, const std::string& clip) {
  AudioSource& source = AddSource(parent, name);
  source.clip = AudioClip::Find(clip);
  source.loop = true;
  return source;
}

void BuildSound() {
  SceneObject& object = Scene::Add("AudioManager");
  AudioManager& audio = object.Add<AudioManager>();
  // Applies each row's member pointer to this manager.
  for (const auto& [field, name] : kClips) audio.*field = AudioClip::Find(name);

  audio.gameplayPlayer = AddSource(object, "GameplaySounds");
  audio.uiPlayer = AddSource(object, "InterfaceSounds");
  audio.spinAudio = AddSource(object, "WheelSounds");
  audio.unboxingAudio = AddSource(object, "UnboxingSounds");
  audio.scratchAudio = AddLoop(object, "ScratchSounds", "scratching");
  audio.gameplayTimeoutSound = AddLoop(object, "TimeoutSound", "turn_timeout");

  // Heard for as long as its object is shown.
  audio.searchOpponentAudioPlayer = AddLoop(object, "SearchSound", "search_opponent");
  audio.searchOpponentAudioPlayer->playOnEnable = true;
  // Hidden from the start, so that showing the object is what starts the search sound.
  audio.searchOpponentAudioPlayer->object().SetActive(false);

  // The manager and the music source share this mixer. No other source is given it here, so a
  // change to it reaches the music alone.
  audio.mixer = std::make_shared<AudioMixer>();
  audio.musicPlayer = AddLoop(object, "MusicPlayer", "music");
  audio.musicPlayer->mixer = audio.mixer;
  audio.musicPlayer->volume = kMusicVolume;
  // Unlike the search sound, the music's object is left active.
  audio.musicPlayer->playOnEnable = true;
}

void BuildAds() {
  using Provider = AdsManager::Ad::Provider;
  // Replaces the host's way of playing an ad. The card's callback tells whether it was watched to
  // the end.
  DeviceServices::Get().playAd = ShowAdCard;
  // The two providers are identified differently, adMob by ids and tapjoy by keys, each with a
  // separate value for iOS. Both use the same pair of zones, one for coins and one for cash.
  Scene::Add("AdsManager").Add<AdsManager>().adProviders = {
      {.provider = Provider::adMob,
       .id = "reward-video",
       .iOSId = "reward-video",
       .zoneId = "coins",
       .zoneId2 = "cash"},
      {.provider = Provider::tapjoy,
       .key = "lumen-pool",
       .iosKey = "lumen-pool",
       .zoneId = "coins",
       .zoneId2 = "cash"},
  };
}

}  // namespace

void BuildDeviceObjects() {
  BuildSound();
  BuildAds();
  Scene::Add("PushSetup").Add<PushSetup>();
}

}  // namespace lumen
