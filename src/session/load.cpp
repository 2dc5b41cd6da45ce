// Loading the player, and finishing what an earlier run left undone.

#include <algorithm>

#include "device/analytics.h"
#include "economy/achievements.h"
#include "economy/boxes_manager.h"
#include "economy/cue_manager.h"
#include "economy/free_rewards.h"
#include "economy/shop.h"
#include "economy/spin_game.h"
#include "match/room.h"
#include "profile/timer.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "social/social_manager.h"
#include "ui/optional_parts.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

// Null when none is stored. Throws for a text that is no profile.
std::shared_ptr<Profile> ReadOfflineCopy() {
  const std::string text = SecureStore::Text("offline_profile");
  return text.empty() ? nullptr : Profile::FromJson(text);
}

void OwnSelectedCue(Data& data) {
  const auto isSelected = [&](const auto& cue) { return *cue == *data.cue; };
  if (std::ranges::none_of(data.cues, isSelected)) data.cues.push_back(data.cue);
}

// A step of resuming that fails is reported, and the login goes on without it.
bool TryToResume(const std::string& job, const std::string& logPrefix, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& failure) {
    Log::Error(logPrefix + failure.what());
    Analytics::Instance()->SendEvent("Exception", "ResumePreviuesJobs:" + job, failure.what());
    return false;
  }
}

}  // namespace

void GameManager::Load(const std::string& data, bool isOffline, Callback onLoad) {
  StoreUnfinishedSave();
  if (isOffline) return LoadOffline();

  c_resume_jobs.Stop();
  ReplaceProfile(Profile::FromJson(data));

  // The login's ids hold even when the offline copy takes the profile's place.
  const auto onSaved = [this, id = profile->client_id, token = profile->token] {
    Velora::Social::SetClientID(id);
    Velora::Social::SetToken(token);
    Analytics::Instance()->SetID(id);
    StartMetagame();
  };
  const auto onDone = [this, onLoad] {
    if (const std::string id = Velora::Social::GoogleID(); !id.empty()) profile->google_id = id;
    if (onLoad) onLoad();
  };
  c_resume_jobs = uiManager->Start(ResumePreviuesJobs(onSaved, onDone));
}

void GameManager::LoadOffline() {
  std::shared_ptr<Profile> stored;
  Guarded("The offline profile is unreadable", [&] { stored = ReadOfflineCopy(); });
  if (!stored) stored = std::make_shared<Profile>();
  OwnSelectedCue(stored->data);
  ReplaceProfile(std::move(stored));
}

void GameManager::ReplaceProfile(std::shared_ptr<Profile> next) {
  // The new profile brings its own copy of each timer; the old ones would pay out as well.
  Timer::PauseAll();
  profile = std::move(next);
}

Routine GameManager::ResumePreviuesJobs(Callback onSaved, Callback onDone) {
  const bool isSaveResumed =
      TryToResume("Previues Save", "Previues Save In Progress exception: ", [this] { ResumeSave(); });
  // A resumed save that fails stays pending for the next one; the start-up goes on without it.
  while (isSaveResumed && SaveInProgress() && !uploads_.empty()) co_await NextFrame();

  // The verification reports to missions and achievements, so those must be running by then.
  if (onSaved) onSaved();

  if (isSaveResumed && TryToResume("Verify Match", "Verify Match  In Progress exception: ", [this] {
        ResumeVerification();
      })) {
    while (VerifyMatchInProgress()) co_await NextFrame();
  }
  if (onDone) onDone();
}

void GameManager::ResumeSave() {
  if (!SaveInProgress()) return;
  Log::Info("Previues Save In Progress...");

  // After a new registration the copy is that of the former account.
  const std::shared_ptr<Profile> copy = ReadOfflineCopy();
  if (!copy || *copy != *profile) return SetSaveInProgress(false);

  // The copy was written under an earlier login; the ids of the one that just succeeded are the ones to use.
  copy->token = profile->token;
  Save("SaveInProgress...", copy, [this, copy, loggedIn = profile] {
    const bool isSameLogin = profile == loggedIn;
    if (isSameLogin) ReplaceProfile(copy);
  });
}

void GameManager::ResumeVerification() {
  if (!VerifyMatchInProgress()) return;
  Log::Info("Verify Match In Progress...");

  const std::shared_ptr<Mode> mode = LastMode();
  const std::shared_ptr<Match> match = LastMatch();
  if (!mode || !match) return ClearPendingVerification();

  room->mode = mode;
  room->Match = match;
  EndGame(LastGameoverCondition(), LastTurnType(), true);
}

void GameManager::StartMetagame() {
  if (Shop::instance) Shop::instance->BoxesManager->Initial();
  Tell(spinGame, &SpinGame::Initial);
  Tell(SocialManager::instance, &SocialManager::Initial);
  if (CueManager::instance) {
    CueManager::instance->LoadDownloadedCues();
    CueManager::instance->TrySelectCue(
        profile->data.cue->name, [](bool) {}, false);
  }
  Tell(FreeRewards::instance, &FreeRewards::Initial);
  Tell(achievements, &Achievements::Initial);
}

}  // namespace lumen
