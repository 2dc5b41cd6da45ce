#include "servicelib/download_manager.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

#include "platform/core/log.h"
#include "platform/http/http_client.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "servicelib/utils.h"

namespace lumen {
namespace {

constexpr double kRetryPause = 1;
constexpr int kMostAttempts = 4;
// Those addresses fail at once; the oldest is forgotten beyond this many.
constexpr std::size_t kMostGivenUp = 256;
// A profile picture or a cue's drawing needs no more; an opponent's picture of 8,192 pixels a side would
// take hundreds of megabytes for as long as it is shown.
constexpr int kLongestSide = 1024;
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
  if (std::ranges::count(givenUp_, url) > 0) {
    if (onError) onError();
    return;
  }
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
      const HttpResponse response = www->Response();
      // The picture is decoded while the next frame runs, and collected at its end: its size was checked
      // first, so that takes a small part of a frame, and the fixed moment keeps the order of events
      // independent of the machine's load.
      std::future<std::optional<Image>> decoded;
      if (!response.IsError())
        decoded = std::async(std::launch::async,
                             [body = response.body] { return Image::Decode(body, kLongestSide); });
      if (decoded.valid()) co_await NextFrame();
      std::optional<Image> image = decoded.valid() ? decoded.get() : std::nullopt;
      std::shared_ptr<Texture> picture = image ? Texture::FromImage(std::move(*image)) : nullptr;
      // The callbacks may clear the queue and start it anew, so nothing of this round stays in the fields.
      www = nullptr;
      Finish(std::exchange(current_, nullptr), response, std::move(picture));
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

void DownloadManager::Finish(const std::shared_ptr<Download>& download, const HttpResponse& response,
                             std::shared_ptr<Texture> picture) {
  const bool wasQueued = std::erase(queue, download) > 0;
  if (picture) return download->onDownloaded.RaiseGuarded(kCallbackContext, picture);

  const bool isWorthRetrying =
      download->retry && !response.isRefusedAddress && ++download->attempts < kMostAttempts;
  if (wasQueued && isWorthRetrying) {
    download->notBefore = Time::RealNow() + kRetryPause * (1 << (download->attempts - 1));
    Add(download);
  } else if (wasQueued && download->retry) {
    GiveUp(download->url);
  }
  download->onError.RaiseGuarded(kCallbackContext);
  Log::Error("Download Manager : {}", response.IsError() ? response.error : "The reply is not a picture");
}

void DownloadManager::GiveUp(const std::string& url) {
  if (givenUp_.size() >= kMostGivenUp) givenUp_.erase(givenUp_.begin());
  givenUp_.push_back(url);
}

}  // namespace lumen
