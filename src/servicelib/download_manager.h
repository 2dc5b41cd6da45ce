#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

struct HttpResponse;
class HttpTransfer;
class Texture;

// One queued picture, with the callbacks of everybody who asked for it.
struct Download {
  using TextureCallback = std::function<void(const std::shared_ptr<Texture>&)>;

  std::string tag;
  std::string url;
  bool retry = false;
  int attempts = 0;
  Event<const std::shared_ptr<Texture>&> onDownloaded;
  Event<> onError;
  double notBefore = 0;  // The real time before which a failed download is not sent again.
};

// Fetches pictures from the web, one at a time, and keeps none. A callback can arrive after its screen has
// closed, so it must hold a `Ref`.
class DownloadManager : public Component {
 public:
  // Made on first use, in the current scene.
  static Ref<DownloadManager> Instance();

  // An address that is already queued only gains the callbacks. `onError` runs after each failed attempt;
  // with `retry` the next follows a second later, behind the rest of the queue, and each one after waits
  // twice as long, until a few have failed. An address given up on fails at once from then on, so that no
  // address that anybody names is fetched for ever. Only http and https are fetched, and pictures too large
  // for any screen are refused before they are decoded, which is done off the main thread.
  void DownloadImage(const std::string& url, Download::TextureCallback onDownload,
                     std::function<void()> onError = {}, bool addToStart = false, bool retry = false,
                     const std::string& tag = "");
  // These two cancel only the first match.
  void Cancel(std::string_view url);
  void CancelByTag(std::string_view tag);
  // Drops everything without a callback.
  void Clear();

  // These edit the queue and do nothing else.
  void Add(std::shared_ptr<Download> c);
  void Insert(std::shared_ptr<Download> c, std::size_t index);
  void Remove(const std::shared_ptr<Download>& c);

  Routine DownloadQueue();
  std::shared_ptr<Texture> LoadImage(std::string_view bytes);

  std::vector<std::shared_ptr<Download>> queue;
  std::shared_ptr<Texture> texture;  // The latest result of `LoadImage`.

 private:
  std::shared_ptr<Download> FirstWith(std::string Download::*field, std::string_view value) const;
  std::shared_ptr<Download> FirstDue() const;
  void Cancel(const std::shared_ptr<Download>& download);
  void Finish(const std::shared_ptr<Download>& download, const HttpResponse& response,
              std::shared_ptr<Texture> picture);
  void GiveUp(const std::string& url);

  static inline Ref<DownloadManager> mInstance;

  RoutineHandle c_main;
  std::shared_ptr<Download> current_;
  std::shared_ptr<HttpTransfer> www;
  std::vector<std::string> givenUp_;
};

}  // namespace lumen
