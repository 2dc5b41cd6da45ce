#pragma once

#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumen {

// The one door to both analytics services: `Analytics::Instance()->SendEvent("shop", "open", coins)`.
class Analytics : public Component {
 public:
  // Made on first use.
  static Ref<Analytics> Instance();

  // These two are silent in the editor and in debug builds.
  void SendEvent(const std::string& name, const std::string& key, const std::string& value);
  void SetID(const std::string& value);

  void SourceResource(const std::string& currency, float amount, const std::string& type,
                      const std::string& id);
  void SinkResource(const std::string& currency, float amount, const std::string& type,
                    const std::string& id);
  // The player earned the reward of a video from that network and placement.
  void AdRewardReceived(const std::string& network, const std::string& placement);

  // The callbacks of an install-attribution service.
  void ConversionDataReceived(const std::string& conversionData);
  void ConversionDataFailed(const std::string& error);
  void AppOpenAttributionReceived(const std::string& attributionData);
  void AppOpenAttributionFailed(const std::string& error);

 protected:
  void OnCreate() override;
};

}  // namespace lumen
