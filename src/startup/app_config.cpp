#include "startup/app_config.h"

#include "platform/core/record.h"

namespace lumen {

const FieldTable<OnlineServer>& OnlineServer::Fields() {
  static const FieldTable<OnlineServer> fields{{"active", &OnlineServer::active},
                                               {"id", &OnlineServer::id},
                                               {"useNameServer", &OnlineServer::useNameServer},
                                               {"version", &OnlineServer::version},
                                               {"fixedRegion", &OnlineServer::fixedRegion},
                                               {"excludeRegions", &OnlineServer::excludeRegions},
                                               {"server", &OnlineServer::server},
                                               {"port", &OnlineServer::port},
                                               {"protocol", &OnlineServer::protocol},
                                               {"playerTimeout", &OnlineServer::playerTimeout}};
  return fields;
}

const FieldTable<AppConfig::MarketLink>& AppConfig::MarketLink::Fields() {
  static const FieldTable<MarketLink> fields{
      {"type", &MarketLink::type},       {"link", &MarketLink::link},
      {"version", &MarketLink::version}, {"isActive", &MarketLink::isActive},
      {"isForce", &MarketLink::isForce}, {"deprecatedVersions", &MarketLink::deprecatedVersions}};
  return fields;
}

const FieldTable<AppConfig::Data>& AppConfig::Data::Fields() {
  static const FieldTable<Data> fields{{"inactive_notice", &Data::inactive_notice},
                                       {"inactive_notice_fa", &Data::inactive_notice_fa},
                                       {"active_android", &Data::active_android},
                                       {"option", &Data::option},
                                       {"ios_force_list", &Data::ios_force_list},
                                       {"force_update_notice", &Data::force_update_notice},
                                       {"force_update_notice_fa", &Data::force_update_notice_fa},
                                       {"force_android", &Data::force_android},
                                       {"force_ios", &Data::force_ios},
                                       {"active_ios", &Data::active_ios},
                                       {"android_app_link", &Data::android_app_link},
                                       {"ios_link", &Data::ios_link},
                                       {"android_link", &Data::android_link},
                                       {"force_list", &Data::force_list},
                                       {"ios_app_link", &Data::ios_app_link},
                                       {"banner", &Data::banner},
                                       {"ads_notice", &Data::ads_notice},
                                       {"ads_notice_fa", &Data::ads_notice_fa},
                                       {"markets", &Data::markets},
                                       {"onlineServers", &Data::onlineServers}};
  return fields;
}

const FieldTable<AppConfig::Country>& AppConfig::Country::Fields() {
  static const FieldTable<Country> fields{{"country_short", &Country::country_short},
                                          {"ip", &Country::ip},
                                          {"country_long", &Country::country_long}};
  return fields;
}

const FieldTable<AppConfig>& AppConfig::Fields() {
  static const FieldTable<AppConfig> fields{{"force", &AppConfig::force},
                                            {"product_id", &AppConfig::product_id},
                                            {"android_version", &AppConfig::android_version},
                                            {"ios_version", &AppConfig::ios_version},
                                            {"data", &AppConfig::data},
                                            {"database", &AppConfig::database},
                                            {"version", &AppConfig::version},
                                            {"country", &AppConfig::country},
                                            {"active", &AppConfig::active},
                                            {"server_time", &AppConfig::server_time},
                                            {"month_diff", &AppConfig::month_diff},
                                            {"midnight_diff", &AppConfig::midnight_diff},
                                            {"week_diff", &AppConfig::week_diff},
                                            {"changes", &AppConfig::changes},
                                            {"changes_fa", &AppConfig::changes_fa}};
  return fields;
}

std::shared_ptr<AppConfig> AppConfig::FromJson(std::string_view json) {
  const Json config = ParseJson(json);
  if (!config.is_object()) throw JsonError("The application config is not a JSON object");
  return ReadJson<std::shared_ptr<AppConfig>>(config);
}

std::string AppConfig::ToJson() const { return CompactJson(WriteJson(*this)); }

}  // namespace lumen
