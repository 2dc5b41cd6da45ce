#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace lumen {

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  // Poses the object for a point of the clip, from 0 to 1.
  std::function<void(float)> sample = nullptr;
};

// Plays named states, one at a time on each of its layers. A layer starts in its first state, and the trigger
// named like a state leads to it. Times are normalised: 1 is one pass, and time runs on beyond either end.
class Animator : public Component {
 public:
  static constexpr int kAnyLayer = -1;  // the first layer that has the state

  struct State {
    std::string name;
    AnimationClip clip;
    std::string speedParameter = {};  // a float parameter that multiplies the speed; none when empty
  };

  struct StateInfo {
    std::string name;
    float normalizedTime = 0;
    bool loop = false;
  };

  void AddState(int layer, State state);
  int LayerCount() const { return static_cast<int>(layers_.size()); }

  // Takes effect in the animator's next frame.
  void SetTrigger(const std::string& name) { triggers_.insert(name); }
  void SetFloat(const std::string& parameter, float value) { floats_[parameter] = value; }
  float GetFloat(const std::string& parameter) const;

  // Enters the state at once. An unknown state is a logged warning.
  void Play(const std::string& state, int layer = kAnyLayer, float normalizedTime = 0);
  // The old state stays current for `transition` of its own length, while the new one already runs.
  void CrossFade(const std::string& state, float transition, int layer = kAnyLayer, float normalizedTime = 0);

  StateInfo CurrentState(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  std::vector<AnimationClip> CurrentClips(int layer = 0) const;

 protected:
  void OnFrame() override;

 private:
  struct Playhead {
    std::size_t state = 0;
    float time = 0;
  };

  struct Layer {
    void FinishDueTransition();

    std::vector<State> states;
    Playhead current;
    std::optional<Playhead> next;
    float transitionLeft = 0;  // seconds
  };

  const Layer* FindLayer(int layer) const;
  void Advance(const Layer& layer, Playhead& playhead, float seconds) const;
  void Pose(int layer) const;

  std::vector<Layer> layers_;
  std::set<std::string> triggers_;
  std::map<std::string, float> floats_;
};

}  // namespace lumen
