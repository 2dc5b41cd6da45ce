#pragma once

#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

namespace lumen {

class Camera;

enum class ScreenRatio { normal, tablet, wide };

struct ResolutionData {
  ScreenRatio ratio = ScreenRatio::normal;
  Vector2 resolution;
};

// The base of the components that adapt to the screen's shape. It classifies the screen once, at start.
class Ratio : public Component {
 public:
  void GetRatio();
  // The screen's own size when `resolutions` has no entry for the class.
  Vector2 GetResolution(ScreenRatio ratio) const;

  Ref<Camera> cam;
  std::vector<ResolutionData> resolutions;
  ScreenRatio currentRatio = ScreenRatio::normal;
  Vector2 screenSize;

 protected:
  void OnStart() override;
};

// Sizes the camera on its object for the class of the screen.
class CameraRatioControll : public Ratio {
 public:
  float normalortho = 0;
  float tabletortho = 0;
  float wideortho = 0;

 protected:
  void OnStart() override;
};

// Places and scales its object for the class of the screen, then disables itself.
class TransformByScreenRatio : public Ratio {
 public:
  struct TransformData {
    ScreenRatio ratio = ScreenRatio::normal;
    bool isLocal = false;
    bool scaleSet = false;
    Vector3 scale{};
    bool positionSet = false;
    Vector3 position{};
  };

  // The last entry of a class counts.
  std::vector<TransformData> transforms;

 protected:
  void OnStart() override;
};

// Keeps a widget over an object of the table. Its parent spans `screenSize` from the camera's bottom left.
class UIIndicator : public Ratio {
 public:
  Ref<SceneObject> target;

 protected:
  void OnFrame() override;
};

}  // namespace lumen
