/*
 * Drives an animator through one named state and tells the caller when it has played. The
 * AnimatorPlay overloads describe the state as a Track, enter it by trigger, Play or cross-fade,
 * then poll its normalized time at the end of each frame and call back last. The polling lives in
 * the small Until routines, and the reversible plays bundle their settings in a Run for FadeIn and
 * PlayThrough. Callbacks are called untested, so each must hold a function: an empty one throws.
 */
#include "servicelib/animator_play.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/time.h"

namespace lumen::Velora::Utils {
namespace {

// One state on one layer of an animator.
struct Track {
  bool IsCurrent() const { return animator->CurrentState(layer).name == state; }
  // While the layer is in a transition this is false, even if the current state already has the
  // right name.
  bool IsSettled() const { return IsCurrent() && !animator->IsInTransition(layer); }
  // This is the time of whatever state the layer is in, so it says something about this track only
  // once IsCurrent holds.
  float Time() const { return animator->CurrentState(layer).normalizedTime; }

  Ref<Animator> animator;
  int layer;
  std::string state;
};

// How a reversible play runs.
struct Run {
  float Start() const { return reverse ? 1 : 0; }

  std::string parameter;
  // Given without regard to direction: PlayThrough negates it for a reverse run.
  float speed;
  bool reverse;
  // True keeps the time that the state has when PlayThrough begins, instead of jumping to Start().
  bool resumes;
  float transition;
};

// The track is taken by value so that the routine has its own copy while it is suspended between
// frames.
Routine UntilCurrent(Track track) {
  while (!track.IsCurrent()) co_await EndOfFrame();
}

// Tests the time alone. Called while an earlier state at 1.2 is still current, it would return at
// once, which is why TriggerAndPlay waits for UntilCurrent first.
Routine UntilEnd(Track track) {
  while (track.Time() < 1) co_await EndOfFrame();
}

// The sign of the speed picks the end to wait for: at 1 it returns once the time reaches 0.95, at
// -1 once it has fallen to 0.01. Zero counts as forwards.
Routine UntilNearEnd(Track track, float speed) {
  constexpr float kNearEnd = 0.95f;
  constexpr float kNearStart = 0.01f;
  while (speed >= 0 ? track.Time() < kNearEnd : track.Time() > kNearStart) co_await EndOfFrame();
}

Routine TriggerAndPlay(Track track) {
  // The trigger must bear the same name as the state, since one string serves for both.
  track.animator->SetTrigger(track.state);
  co_await UntilCurrent(track);
  co_await UntilEnd(track);
}

// A state that is already current is left alone here, at whatever time it has; PlayThrough then
// sets the time.
Routine FadeIn(Track track, Run run) {
  if (!track.IsCurrent()) track.animator->CrossFade(track.state, run.transition, track.layer, run.Start());
  co_await UntilCurrent(track);
}

Routine PlayThrough(Track track, Run run) {
  track.animator->SetFloat(run.parameter, run.reverse ? -run.speed : run.speed);
  // The fade goes into the state even though it is already current, to set its time. A reverse run
  // starts at 1, or with `resumes` at, say, 0.4 if that is where the state stands.
  track.animator->CrossFade(track.state, run.transition, track.layer,
                            run.resumes ? track.Time() : run.Start());
  if (run.reverse) {
    // Until the cross-fade has taken effect, the time is still that of the earlier play.
    do {
      co_await EndOfFrame();
    } while (track.animator->IsInTransition(track.layer) || track.Time() > 0);
  } else {
    co_await UntilEnd(track);
  }
}

}  // namespace

Routine AnimatorPlay(Ref<Animator> animator, std::string clipName, PlayCallback onDone) {
  const Track track{animator, 0, clipName};
  co_await TriggerAndPlay(track);
  onDone();
}

Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string clipName, PlayCallback onDone) {
  const Track track{animator, layer, clipName};
  co_await EndOfFrame();
  co_await TriggerAndPlay(track);
  onDone();
}

Routine AnimatorPlay(Ref<Animator> animator, std::string clipName, PlayCallback onDone, bool force) {
  Log::Info("AnimatorPlay: {}  {}", clipName, Time::FrameCount());
  // The inner routine calls onDone, so it must not be called again here.
  co_await AnimatorPlay(animator, clipName, onDone, force, false);
}

Routine AnimatorPlay(Ref<Animator> animator, std::string clipName, PlayCallback onDone, bool force, bool) {
  const Track track{animator, 0, clipName};
  if (force) {
    animator->Play(clipName);
    co_await UntilEnd(track);
  } else {
    co_await EndOfFrame();
    co_await TriggerAndPlay(track);
  }
  onDone();
}

Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string stateName, std::string parameter,
                     float value, bool nomalizedTime, PlayCallback onStart, PlayCallback onDone) {
  const Track track{animator, layer, stateName};
  co_await EndOfFrame();
  animator->SetFloat(parameter, value);
  onStart();
  // Only a settled state may go on from where it is. Otherwise it restarts at the end it plays
  // away from: 0 for a value of 1, 1 for a value of -1.
  if (!nomalizedTime || !track.IsSettled()) animator->Play(stateName, layer, value >= 0 ? 0 : 1);
  if (nomalizedTime) co_await UntilCurrent(track);
  co_await UntilNearEnd(track, value);
  onDone();
}

// Here `nomalizedTime` is the starting time itself. Only its type tells this overload from the one
// before, so an int literal would be ambiguous: pass 0.0f or false.
Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string stateName, std::string parameter,
                     float value, float nomalizedTime, PlayCallback onStart, PlayCallback onDone) {
  const Track track{animator, layer, stateName};
  co_await EndOfFrame();
  onStart();
  animator->SetFloat(parameter, value);
  animator->Play(stateName, layer, nomalizedTime);
  co_await UntilCurrent(track);
  co_await UntilNearEnd(track, value);
  onDone();
}

Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string stateName, std::string parameter,
                     float value, bool nomalizedTime, PlayCallback onDone) {
  const Track track{animator, layer, stateName};
  animator->SetFloat(parameter, value);
  // A state that is already current is played again only when `nomalizedTime` is false; otherwise
  // it just takes on the new speed.
  if (!track.IsCurrent()) {
    animator->CrossFade(stateName, 0);
  } else if (!nomalizedTime) {
    animator->Play(stateName, layer);
  }
  while (!track.IsSettled()) co_await EndOfFrame();
  co_await UntilNearEnd(track, value);
  onDone();
}

Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string clipName, float transitionSpeed,
                     std::string parameter, float value, bool reverse, bool nomalizedTime,
                     PlayCallback onDone) {
  const Track track{animator, layer, clipName};
  const Run run{parameter, value, reverse, nomalizedTime, transitionSpeed};
  // Must come before PlayThrough, which with `resumes` reads the layer's time and would otherwise
  // pick up that of another state.
  co_await FadeIn(track, run);
  co_await PlayThrough(track, run);
  onDone();
}

Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string stateName, std::string parameter,
                     float value, bool reverse, bool nomalizedTime, PlayCallback onStart,
                     PlayCallback onEnd) {
  const Track track{animator, layer, stateName};
  const Run run{parameter, value, reverse, nomalizedTime, 0};
  co_await FadeIn(track, run);
  // By now the state is current, but its speed and starting time are not yet set.
  onStart();
  co_await PlayThrough(track, run);
  onEnd();
}

Routine AnimatorPlay(Ref<Animator> animator, int layer, std::string clipName, std::string parameter,
                     float value, bool reverse, bool nomalizedTime, float transitionSpeed,
                     PlayCallback onDone) {
  const Track track{animator, layer, clipName};
  const Run run{parameter, value, reverse, nomalizedTime, transitionSpeed};
  // The trigger brings the state in, so `transitionSpeed` applies only to the cross-fade inside
  // PlayThrough.
  if (!track.IsCurrent()) animator->SetTrigger(clipName);
  co_await UntilCurrent(track);
  co_await PlayThrough(track, run);
  onDone();
}

float GetClipLength(const std::string& clipName, const std::vector<AnimationClip>& clips) {
  // Reading the first clip's name is what makes an empty list throw. Among clips of the same name,
  // the first one counts.
  Log::Info("{}  {}  {}", clipName, clips.size(), clips.at(0).name);
  const auto clip = std::ranges::find(clips, clipName, &AnimationClip::name);
  return clip == clips.end() ? 0 : clip->length;
}

float GetClipNormalizedtime(const Ref<Animator>& animator, int layer, const std::string& clipName) {
  const Track track{animator, layer, clipName};
  return track.IsCurrent() ? Clamp01(track.Time()) : 0;
}

void NormilizedAnimator(const Ref<Animator>& animator) {
  constexpr float kFarBeforeStart = -0.5f;
  constexpr float kFarBeyondEnd = 1.3f;
  for (int layer = 0; layer < animator->LayerCount(); ++layer) {
    const Animator::StateInfo state = animator->CurrentState(layer);
    // The margins leave small overshoots alone: a time of 1.2 stays, while 1.4 is brought back to
    // 1 and -0.6 to 0. Looping states are skipped.
    if (!state.loop && (state.normalizedTime > kFarBeyondEnd || state.normalizedTime < kFarBeforeStart)) {
      animator->CrossFade(state.name, 0, layer, Clamp01(state.normalizedTime));
    }
  }
}

}  // namespace lumen::Velora::Utils
