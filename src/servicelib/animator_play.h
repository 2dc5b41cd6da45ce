#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/animator.h"
#include "platform/scene/routine.h"

// Routines that play one state of an animator through and then call back. They test their conditions at the
// end of each frame, and wait for ever if the state is never reached.
namespace lumen::Velora::Utils {

using PlayCallback = std::function<void()>;

// By the trigger of that name. The form with a layer first lets the frame end.
Routine AnimatorPlay(Ref<Animator> animator, std::string clipName, PlayCallback onDone);
Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string clipName, PlayCallback onDone);
// With `force` the state is entered at once instead. The first form logs the call; `resume` changes nothing.
Routine AnimatorPlay(Ref<Animator> animator, std::string clipName, PlayCallback onDone, bool force);
Routine AnimatorPlay(Ref<Animator> animator, std::string clipName, PlayCallback onDone, bool force,
                     bool resume);

// At the speed `value`, which goes into `parameter`; a negative one plays backwards. They end a little before
// the state does. A true `nomalizedTime` lets a state that is already playing go on from where it is.
Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string stateName, std::string parameter,
                     float value, bool nomalizedTime, PlayCallback onStart, PlayCallback onDone);
Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string stateName, std::string parameter,
                     float value, float nomalizedTime, PlayCallback onStart, PlayCallback onDone);
Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string stateName, std::string parameter,
                     float value, bool nomalizedTime, PlayCallback onDone);

// To the very end, or with `reverse` back to the very start: entered by a cross-fade, at once, or by its
// trigger.
Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string clipName, float transitionSpeed,
                     std::string parameter, float value, bool reverse, bool nomalizedTime,
                     PlayCallback onDone);
Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string stateName, std::string parameter,
                     float value, bool reverse, bool nomalizedTime, PlayCallback onStart, PlayCallback onEnd);
Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string clipName, std::string parameter,
                     float value, bool reverse, bool nomalizedTime, float transitionSpeed,
                     PlayCallback onDone);

// In seconds; 0 for an unknown name. `clips` must not be empty.
float GetClipLength(const std::string& clipName, const std::vector<AnimationClip>& clips);
// In 0..1; 0 unless that state is playing.
float GetClipNormalizedtime(const Ref<Animator>& animator, int layer, const std::string& clipName);
// Brings the time of each state that has run far beyond an end back to that end.
void NormilizedAnimator(const Ref<Animator>& animator);

}  // namespace lumen::Velora::Utils
