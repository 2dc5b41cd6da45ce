#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/core/json_fwd.h"
#include "services/request_type.h"
#include "services/store.h"

namespace lumen {

class Texture;

// Everything that points a build at its backend and its store. Reach it as `Services::setting()`.
struct ServicesSetting {
  using RequestType = lumen::RequestType;
  NAMED_MEMBER_ENUM(ServerType, offline, online);
  NAMED_MEMBER_ENUM(LogLevel, none = 1, errors = 2, results = 3, all = 4);

  // A row of the link table. Its own base addresses, where given, replace the general ones.
  struct ApiLink {
    static const FieldTable<ApiLink>& Fields();

    RequestType requestType = RequestType::register_;
    std::string server{};
    std::string link{};
    std::string serverOffline{};
  };

  // Reads the asset.
  static ServicesSetting Load();
  // One member of the asset, read anew, as std::string or int. A missing one throws.
  template <class T>
  static T Get(std::string_view key);
  // For tools: writes the settings over an asset file, keeping the members that only `Get` reads.
  void SaveSetting(const std::filesystem::path& file) const;
  static const FieldTable<ServicesSetting>& Fields();

  // The address of a request; "null" for a type without a row.
  std::string GetApiLink(RequestType requestType) const;
  // The base address in use. Where the settings leave it empty, it is `Application::Server`.
  std::string GetApi() const;
  // The stored client id, or "guest".
  std::string uid() const;
  bool IsLog(LogLevel level) const;

  // Null when there is no such store.
  const Store* GetStore(Store::Type type, Market storeMarket) const;
  const Store* GetCurrentStore() const { return GetStore(targetStore, market); }

  bool debug = false;
  ServerType serverUse = ServerType::offline;
  int logLevel = 0;  // A set of bits: 2 logs failures, 4 also results.
  std::string offlineUrl;
  std::string onlineUrl;
  std::string cryptKey;
  float timeout = 5;  // Only whole seconds count.
  std::vector<ApiLink> api = DefaultLinks();
  Market market = Market::none;
  Store::Type targetStore = Store::Type::CafeBazaar;
  std::vector<Store> stores;
  std::string privacyPolicyUrl;
  std::string shareImageName;
  std::shared_ptr<Texture> shareImage;  // The art of that name, if there is any.
  std::string shareMessage;
  int notificationTimeInterval = 5;

 private:
  static std::vector<ApiLink> DefaultLinks();
};

}  // namespace lumen
