#include "services/services_setting.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/assets.h"
#include "platform/core/record.h"
#include "platform/core/text.h"
#include "platform/host/application.h"
#include "platform/render/sprites.h"
#include "servicelib/files.h"
#include "servicelib/player_data.h"

namespace lumen {
namespace {

constexpr std::string_view kAssetName = "ServicesSetting";

// "pool" in "com.lumen.pool".
std::string ProductName() {
  const std::vector<std::string> parts = Split(Application::Identifier(), '.');
  if (parts.size() < 3) throw std::runtime_error("The application identifier needs three parts");
  return parts[2];
}

}  // namespace

const FieldTable<ServicesSetting::ApiLink>& ServicesSetting::ApiLink::Fields() {
  static const FieldTable<ApiLink> fields{{"link", &ApiLink::link},
                                          {"requestType", &ApiLink::requestType},
                                          {"server", &ApiLink::server},
                                          {"serverOffline", &ApiLink::serverOffline}};
  return fields;
}

const FieldTable<ServicesSetting>& ServicesSetting::Fields() {
  using S = ServicesSetting;
  static const FieldTable<S> fields{{"debug", &S::debug},
                                    {"serverUse", &S::serverUse},
                                    {"logLevel", &S::logLevel},
                                    {"offlineUrl", &S::offlineUrl},
                                    {"onlineUrl", &S::onlineUrl},
                                    {"cryptKey", &S::cryptKey},
                                    {"timeout", &S::timeout},
                                    {"api", &S::api},
                                    {"market", &S::market},
                                    {"targetStore", &S::targetStore},
                                    {"stores", &S::stores},
                                    {"privacyPolicyUrl", &S::privacyPolicyUrl},
                                    {"shareImage", &S::shareImageName},
                                    {"shareMessage", &S::shareMessage},
                                    {"notificationTimeInterval", &S::notificationTimeInterval}};
  return fields;
}

std::vector<ServicesSetting::ApiLink> ServicesSetting::DefaultLinks() {
  return {{RequestType::register_, "", "register/"},
          {RequestType::login, "", "login/"},
          {RequestType::getLeaderboard, "", "leaderboard/"},
          {RequestType::getUserProfile, "", "profile/"},
          {RequestType::setUserProfile, "", "profile/"},
          {RequestType::getFriends, "", "relationship/"},
          {RequestType::setFriend, "", "relationship/"},
          {RequestType::getConfig, "", "sync/"},
          {RequestType::push, "", "push/"}};
}

ServicesSetting ServicesSetting::Load() {
  auto setting = ReadJson<ServicesSetting>(Assets::ReadSettings(kAssetName));
  if (Sprites::Has(setting.shareImageName)) setting.shareImage = Sprites::Find(setting.shareImageName);
  return setting;
}

template <class T>
T ServicesSetting::Get(std::string_view key) {
  return Member(Assets::ReadSettings(kAssetName), key).get<T>();
}

template std::string ServicesSetting::Get<std::string>(std::string_view key);
template int ServicesSetting::Get<int>(std::string_view key);

void ServicesSetting::SaveSetting(const std::filesystem::path& file) const {
  Json asset = ParseJson(ReadFile(file).value_or("{}"));
  asset.update(WriteJson(*this));
  Velora::Utils::WriteFile(file, IndentedJson(asset) + "\n");
}

std::string ServicesSetting::GetApiLink(RequestType requestType) const {
  const auto row = std::ranges::find(api, requestType, &ApiLink::requestType);
  if (row == api.end()) return "null";
  const std::string& ownBase = serverUse == ServerType::online ? row->server : row->serverOffline;
  const std::string address =
      (ownBase.empty() ? GetApi() : ownBase) + row->link + ProductName() + "/" + Application::Version();
  return requestType == RequestType::register_ ? address : address + "/" + uid();
}

std::string ServicesSetting::GetApi() const {
  const std::string& base = serverUse == ServerType::online ? onlineUrl : offlineUrl;
  return base.empty() ? Application::Server().Url() : base;
}

std::string ServicesSetting::uid() const { return PlayerData::Load("client_id", cryptKey).value_or("guest"); }

bool ServicesSetting::IsLog(LogLevel level) const {
  // `results` is not the value of a bit, so only `all` switches it on.
  const int ownBit = level == LogLevel::results ? 0 : static_cast<int>(level);
  return (logLevel & (ownBit | static_cast<int>(LogLevel::all))) != 0;
}

const Store* ServicesSetting::GetStore(Store::Type type, Market storeMarket) const {
  const auto found = std::ranges::find_if(
      stores, [&](const Store& store) { return store.type == type && store.market == storeMarket; });
  return found == stores.end() ? nullptr : &*found;
}

}  // namespace lumen
