/*
 * Plays named states on separate layers, each with a current playhead and, during a transition, a
 * next one. Playhead time is counted in clip lengths, so 1 is the end of the first pass. Each
 * frame advances the playheads, completes transitions that are due, starts triggered states and
 * then poses every layer from its current clip.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/scene/time.h"

namespace lumen {

void Animator::AddState(int layer, State state) {
  // Skipped layers are created empty: a first state on layer 2 leaves 0 and 1 without states,
  // which is why other methods check for that.
  if (layer >= LayerCount()) layers_.resize(layer + 1);
  layers_.at(layer).states.push_back(std::move(state));
}

float Animator::GetFloat(const std::string& parameter) const {
  const auto found = floats_.find(parameter);
  // An unset parameter reads as 0, so a state whose speed depends on it stands still.
  return found == floats_.end() ? 0 : found->second;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(const std::string& state, float transition, int layer, float normalizedTime) {
  for (int index = 0; index < LayerCount(); ++index) {
    Layer& candidate = layers_[index];
    const auto found = std::ranges::find(candidate.states, state, &State::name);
    // With `kAnyLayer` the first layer that has the state takes it, and the rest are left alone.
    if ((layer != kAnyLayer && layer != index) || found == candidate.states.end()) continue;

    candidate.next = Playhead{static_cast<std::size_t>(found - candidate.states.begin()), normalizedTime};
    // The transition is a share of the current clip: 0.25 of a 2-second clip lasts 0.5 seconds. A
    // transition already under way loses its target to the new one.
    candidate.transitionLeft = transition * candidate.states[candidate.current.state].clip.length;
    // A transition of 0 is due at once, so `Play` changes the current state without waiting for a
    // frame.
    candidate.FinishDueTransition();
    return;
  }
  Log::Warning("The animator has no state \"" + state + "\"");
}

Animator::StateInfo Animator::CurrentState(int layer) const {
  const Layer* found = FindLayer(layer);
  if (!found) return {};
  const State& state = found->states[found->current.state];
  // The time is not wrapped: 2.5 means halfway through the third pass of a loop.
  return {state.name, found->current.time, state.clip.loop};
}

bool Animator::IsInTransition(int layer) const {
  const Layer* found = FindLayer(layer);
  return found && found->next;
}

std::vector<AnimationClip> Animator::CurrentClips(int layer) const {
  const Layer* found = FindLayer(layer);
  if (!found) return {};
  return {found->states[found->current.state].clip};
}

void Animator::OnFrame() {
  const float seconds = Time::Delta();
  for (Layer& layer : layers_) {
    if (layer.states.empty()) continue;
    Advance(layer, layer.current, seconds);
    // The next state runs during the transition as well, so it takes over already under way.
    if (layer.next) Advance(layer, *layer.next, seconds);
    layer.transitionLeft -= seconds;
    layer.FinishDueTransition();
  }
  // Triggers are state names. The list is emptied first, so each fires once, and starting them
  // after the advance lets a new state be posed at its starting time.
  for (const std::string& trigger : std::exchange(triggers_, {})) Play(trigger);
  for (int layer = 0; layer < LayerCount(); ++layer) Pose(layer);
}

void Animator::Layer::FinishDueTransition() {
  // Takes the next playhead out and clears it in one step, which also ends the transition.
  if (next && transitionLeft <= 0) current = *std::exchange(next, std::nullopt);
}

const Animator::Layer* Animator::FindLayer(int layer) const {
  return layer >= 0 && layer < LayerCount() && !layers_[layer].states.empty() ? &layers_[layer] : nullptr;
}

void Animator::Advance(const Layer& layer, Playhead& playhead, float seconds) const {
  const State& state = layer.states[playhead.state];
  const float speed = state.speedParameter.empty() ? 1 : GetFloat(state.speedParameter);
  // At speed 1, 0.1 seconds of a 2-second clip adds 0.05. A clip without length would divide by 0,
  // so it passes in a single frame.
  playhead.time += speed * (state.clip.length > 0 ? seconds / state.clip.length : 1);
}

void Animator::Pose(int layer) const {
  const Layer* found = FindLayer(layer);
  if (!found) return;
  const AnimationClip& clip = found->states[found->current.state].clip;
  const float time = found->current.time;
  // Looping keeps the fraction, so 2.25 gives 0.25 and, played backwards, -0.25 gives 0.75. Other
  // clips hold their first or last pose.
  if (clip.sample) clip.sample(clip.loop ? time - std::floor(time) : std::clamp(time, 0.0f, 1.0f));
}

}  // namespace lumen
