/*
 * Signs the player in through a chain of callbacks: registration when no client id is stored,
 * login, the config overrides and profile from the reply, then `onComplete`. Each step starts the
 * next from its callback, and a failed registration, a refused login or an unreadable reply ends
 * in `Fail`.
 */
#include "config/config.h"
#include "device/analytics.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "profile/profile.h"
#include "services/social.h"
#include "session/game_manager.h"
#include "session/secure_store.h"

namespace lumen::Velora {
namespace {

// One run from the registration, where that is needed, to the loaded profile. Its callbacks keep it alive.
class LoginChain : public std::enable_shared_from_this<LoginChain> {
 public:
  LoginChain(std::function<void()> onComplete, std::function<void()> onError)
      : onComplete_(std::move(onComplete)), onError_(std::move(onError)) {}

  void Begin() {
    // Kept for `OnLoaded`, which reports the starting balance only for a run that registered. The
    // object must already be owned by a `shared_ptr`, or `shared_from_this` throws.
    registers_ = Social::ClientID().empty();
    if (!registers_) return LogIn();
    Social().Register(std::bind_front(&LoginChain::OnRegistered, shared_from_this()),
                      [self = shared_from_this()](const Respond&) { self->Fail(); });
  }

 private:
  void OnRegistered(const Respond& respond) {
    // Must come before `LogIn`, which sends the stored token. A missing or empty token leaves the
    // stored one in place.
    if (respond.token && !respond.token->empty()) Social::SetToken(*respond.token);
    LogIn();
  }

  void LogIn() {
    Social().Login(Social::Token(), std::bind_front(&LoginChain::OnLoggedIn, shared_from_this()),
                   std::bind_front(&LoginChain::OnRefused, shared_from_this()));
  }

  void OnLoggedIn(const Respond& respond) {
    if (!Guarded("Reading the login reply", [&] { Load(respond.ParseData()); })) Fail();
  }

  void Load(const Json& reply) {
    const Json* overrides = FindMember(reply, "config");
    // Overrides that are missing or not an array are replaced by a default `Json`, so
    // `SetupConfig` runs on each login that gets this far.
    GameManager::Config().SetupConfig(overrides && overrides->is_array() ? *overrides : Json());
    GameManager::instance->Load(JsonText(Member(reply, "profile")), false,
                                std::bind_front(&LoginChain::OnLoaded, shared_from_this()));
  }

  void OnLoaded() {
    const Profile& profile = SignedInProfile();
    SecureStore::SetText("invited", std::to_string(profile.invited));
    if (profile.invite_code) SecureStore::SetText("invitecode", *profile.invite_code);
    if (registers_) {
      Analytics::Instance()->SendEvent("login", "coin", std::to_string(profile.coin));
      Analytics::Instance()->SendEvent("login", "cash", std::to_string(profile.cash));
    }
    if (onComplete_) onComplete_();
  }

  void OnRefused(const Respond& respond) {
    // Clearing the client id makes the next `RegisterAndLogin` register again. This run still
    // fails.
    if (respond.data == "register_required") {
      Social::SetToken("");
      Social::SetClientID("");
    }
    Fail();
  }

  void Fail() {
    // Emptying the member before the call means that a second `Fail` does nothing.
    if (const auto onError = std::exchange(onError_, nullptr)) onError();
  }

  std::function<void()> onComplete_;
  std::function<void()> onError_;
  bool registers_ = false;
};

}  // namespace

void Social::RegisterAndLogin(std::function<void()> onComplete, std::function<void()> onError) {
  std::make_shared<LoginChain>(std::move(onComplete), std::move(onError))->Begin();
}

}  // namespace lumen::Velora
