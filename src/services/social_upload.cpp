#include <thread>

#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/host/application.h"
#include "profile/profile.h"
#include "servicelib/mono_extentions.h"
#include "servicelib/utils.h"
#include "services/services.h"
#include "services/social_request.h"

namespace lumen::Velora {
namespace {

// The body of one profile save. The profile's text is written on a worker thread, from a copy.
class ProfileUpload {
 public:
  explicit ProfileUpload(const Profile& profile) : profile_(profile.Copy()) {
    worker_ = Utils::RunInNewThread([this] { WriteText(); });
    unsent_.push_back(this);
  }
  ~ProfileUpload() { std::erase(unsent_, this); }

  // Workers finish in any order, but saves must leave in the order of their calls.
  bool IsReady() const { return unsent_.front() == this; }

  // When the text could not be written, "data" is absent and the transport reports the failure.
  // The worker needs a small part of a frame. Waiting for it keeps the frame of the request independent of
  // the machine's load.
  Pairs Body() {
    worker_.join();
    return {productId_, clientId_, token_, {"data", text_}, {"version", version_}, market_};
  }

 private:
  void WriteText() {
    Guarded("Writing the profile", [this] { text_ = CompactJson(profile_->ToJson(version_, platform_)); });
  }

  static inline std::vector<const ProfileUpload*> unsent_;

  const std::shared_ptr<const Profile> profile_;
  const Pair productId_ = request::ProductId();
  const Pair clientId_ = request::ClientId();
  const Pair token_ = request::SessionToken();
  const Pair market_{"market", Social::Market()};
  const std::string version_ = Application::Version();
  const std::string platform_ = Application::PlatformName();
  std::optional<std::string> text_;
  std::jthread worker_;  // Last, so that it is joined before what it uses is destroyed.
};

}  // namespace

void Social::UpdateProfile(const std::shared_ptr<Profile>& p, Callback onComplete, Callback onError) {
  profilePoll_.Stop();
  const auto upload = std::make_shared<ProfileUpload>(*p);
  profilePoll_ = MonoExtentions::Until(
      Services::instance(), [upload] { return upload->IsReady(); },
      [=] { request::Send(RequestType::setUserProfile, upload->Body(), onComplete, onError); });
}

}  // namespace lumen::Velora
