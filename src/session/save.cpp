// Saving the profile: first the offline copy on the device, then the upload.

#include <future>

#include "platform/core/json.h"
#include "platform/host/application.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "services/services.h"
#include "session/game_manager.h"
#include "session/secure_store.h"
#include "ui/ui_manager.h"

namespace lumen {
namespace {

using StringExtentions::Green;
using StringExtentions::Red;
using StringExtentions::Yellow;

bool IsBanned() { return SecureStore::Text("banned") == "true"; }

}  // namespace

struct GameManager::PendingSave {
  // Tells the caller the outcome, once.
  void Settle(Callback PendingSave::*outcome) {
    const Callback callback = std::move(this->*outcome);
    onDone = onError = onDropped = nullptr;
    if (callback) callback();
  }

  // The one who drops a save has work of its own to finish.
  void Drop() {
    Guarded("A dropped save", [this] { Settle(&PendingSave::onDropped); });
  }

  std::string doneLine;
  Callback onDone, onError, onDropped;
  std::future<std::string> offlineText{};
  std::jthread worker{};
};

bool GameManager::CanSave() const {
  const bool isComplete =
      !profile->client_id.empty() && !profile->token.empty() && !profile->data.cue->name.empty();
  return (isOnline || !IsInPracticeGame()) && !IsBanned() && isComplete;
}

void GameManager::RefuseSave(const std::string& from) {
  const std::string line = Red("Cannot save from: ") + from;
  if (IsInPracticeGame() && !isOnline) return Log::Info(line + "IsPracticeMode! offline");
  Log::Info(IsBanned() ? line + " BANNED!" : line);
  SetSaveInProgress(false);
}

void GameManager::Save(const std::string& from, std::shared_ptr<Profile> p, Callback onDone, Callback onError,
                       Callback onDropped) {
  const auto save = std::make_shared<PendingSave>(
      PendingSave{Green(p ? "Saving local to online done: " : "Saving done: ") + from, std::move(onDone),
                  std::move(onError), std::move(onDropped)});
  if (!CanSave()) {
    RefuseSave(from);
    save->Drop();
  } else if (p) {
    Log::Info(Yellow("Saving local to online from: ") + from);
    Upload(save, p);
  } else {
    Log::Info(Yellow("Saving from: ") + from);
    BuildOfflineCopy(save);
  }
}

void GameManager::BuildOfflineCopy(std::shared_ptr<PendingSave> save) {
  // The worker gets a snapshot, because the game goes on changing the profile.
  const auto writeText = std::make_shared<std::packaged_task<std::string()>>(
      [snapshot = profile->ToJsonOffline(Application::Version(), Application::PlatformName())] {
        return CompactJson(snapshot);
      });
  save->offlineText = writeText->get_future();
  save->worker = Velora::Utils::RunInNewThread([writeText] { (*writeText)(); });

  const std::shared_ptr<PendingSave> superseded = std::exchange(building_, std::move(save));
  c_save_until.Stop();
  // The text takes a small part of a frame. Collecting it at a fixed moment keeps the order of saves and
  // requests independent of the machine's load.
  c_save_until = MonoExtentions::Until(
      uiManager, [] { return true; }, WhileAlive(this, [this] { Upload(StoreOfflineCopy(), profile); }));
  if (superseded) superseded->Drop();
}

std::shared_ptr<GameManager::PendingSave> GameManager::StoreOfflineCopy() {
  const std::shared_ptr<PendingSave> save = std::exchange(building_, nullptr);
  SecureStore::SetText("offline_profile", save->offlineText.get());
  SetSaveInProgress(true);
  latestUpload_ = save;
  return save;
}

void GameManager::StoreUnfinishedSave() {
  if (!building_) return;
  c_save_until.Stop();
  StoreOfflineCopy()->Drop();
}

void GameManager::Upload(const std::shared_ptr<PendingSave>& save, const std::shared_ptr<Profile>& uploaded) {
  latestUpload_ = save;
  uploads_.push_back(save);
  const auto onConfirmed = [this, save](const Respond&) {
    std::erase(uploads_, save);
    // An earlier upload says nothing of the copy that is stored now.
    if (latestUpload_.lock() == save) SetSaveInProgress(false);
    Log::Info(save->doneLine);
    save->Settle(&PendingSave::onDone);
  };
  const auto onFailed = [this, save](const Respond&) {
    std::erase(uploads_, save);
    save->Settle(&PendingSave::onError);
  };
  Services::social().UpdateProfile(uploaded, WhileAlive(this, onConfirmed), WhileAlive(this, onFailed));
}

void GameManager::DropUploads() {
  for (const auto& save : std::exchange(uploads_, {})) save->Drop();
}

}  // namespace lumen
