#include "servicelib/download_manager.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/http/http_client.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "servicelib/utils.h"

namespace lumen {
namespace {

constexpr double kRetryPause = 1;
// Without a limit, a server that never answers would hold up every picture behind it.
constexpr double kTimeout = 15;
constexpr std::string_view kCallbackContext = "A download's callback";

}  // namespace

Ref<DownloadManager> DownloadManager::Instance() {
  if (!mInstance) mInstance = Scene::Add("Download Manager").Add<DownloadManager>();
  return mInstance;
}

void DownloadManager::DownloadImage(const std::string& url, Download::TextureCallback onDownload,
                                    std::function<void()> onError, bool addToStart, bool retry,
                                    const std::string& tag) {
  std::shared_ptr<Download> download = FirstWith(&Download::url, url);
  if (!download) {
    download = std::make_shared<Download>(Download{.tag = tag, .url = url, .retry = retry});
    Insert(download, addToStart ? 0 : queue.size());
  }
  download->onDownloaded.Add(std::move(onDownload));
  download->onError.Add(std::move(onError));
  if (!c_main.IsRunning()) c_main = Start(DownloadQueue());
}

void DownloadManager::Cancel(std::string_view url) { Cancel(FirstWith(&Download::url, url)); }

void DownloadManager::CancelByTag(std::string_view tag) { Cancel(FirstWith(&Download::tag, tag)); }

void DownloadManager::Cancel(const std::shared_ptr<Download>& download) {
  if (!download) return;
  download->onDownloaded.Clear();
  download->onError.Clear();
  if (download == current_ && !www->IsDone()) www->Abort();
  Remove(download);
}

void DownloadManager::Clear() {
  c_main.Stop();
  queue.clear();
  current_ = nullptr;
  www = nullptr;
}

void DownloadManager::Add(std::shared_ptr<Download> c) { queue.push_back(std::move(c)); }

void DownloadManager::Insert(std::shared_ptr<Download> c, std::size_t index) {
  queue.insert(queue.begin() + std::min(index, queue.size()), std::move(c));
}

void DownloadManager::Remove(const std::shared_ptr<Download>& c) { std::erase(queue, c); }

Routine DownloadManager::DownloadQueue() {
  while (!queue.empty()) {
    current_ = FirstDue();
    if (current_) {
      www = HttpClient::Send({.url = current_->url, .timeout = kTimeout});
      while (!www->IsDone()) co_await NextFrame();
      // The callbacks may clear the queue and start it anew, so nothing of this round stays in the fields.
      Finish(std::exchange(current_, nullptr), std::exchange(www, nullptr)->Response());
    }
    co_await NextFrame();
  }
}

std::shared_ptr<Texture> DownloadManager::LoadImage(std::string_view bytes) {
  return texture = Utils::LoadImage(bytes);
}

std::shared_ptr<Download> DownloadManager::FirstWith(std::string Download::*field,
                                                     std::string_view value) const {
  const auto found = std::ranges::find(queue, value, field);
  return found == queue.end() ? nullptr : *found;
}

std::shared_ptr<Download> DownloadManager::FirstDue() const {
  const auto found = std::ranges::find_if(
      queue, [](const auto& download) { return download->notBefore <= Time::RealNow(); });
  return found == queue.end() ? nullptr : *found;
}

void DownloadManager::Finish(const std::shared_ptr<Download>& download, const HttpResponse& response) {
  const bool wasQueued = std::erase(queue, download) > 0;
  const std::shared_ptr<Texture> picture = response.IsError() ? nullptr : Texture::Decode(response.body);
  if (picture) return download->onDownloaded.RaiseGuarded(kCallbackContext, picture);

  if (wasQueued && download->retry && !response.isRefusedAddress) {
    download->notBefore = Time::RealNow() + kRetryPause;
    Add(download);
  }
  download->onError.RaiseGuarded(kCallbackContext);
  Log::Error("Download Manager : {}", response.IsError() ? response.error : "The reply is not a picture");
}

}  // namespace lumen
