/*
 * Moves a system's particles frame by frame and draws them as textured rectangles. Each frame ages
 * the living ones first and then adds the burst and the steady flow, so a newborn is drawn where
 * it was born. Size and colour are not stored as they change but worked out from the age at
 * drawing. Random numbers come from the system's own generator, seeded from the shared sequence or
 * from seeds reserved earlier.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/render/canvas.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace lumen {
namespace {

// Particles fade in over this share of their life, so that none pops into view.
constexpr float kFadeInShare = 0.08f;

std::shared_ptr<Texture> MakeSoftDot() {
  constexpr int kSize = 64;
  constexpr float kMiddle = (kSize - 1) / 2.0f;
  const std::shared_ptr<Texture> dot = Texture::Create(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Falls from 1 in the middle to 0 at 31.5 pixels, and the smooth curve below levels off at
      // both ends, so the dot shows no rim.
      const float t = std::max(1 - std::hypot(x - kMiddle, y - kMiddle) / kMiddle, 0.0f);
      dot->SetPixel(x, y, {1, 1, 1, t * t * (3 - 2 * t)});
    }
  }
  return dot;
}

}  // namespace

// Setting `elapsed_` to 0 also makes the burst due again; particles in flight stay.
void Particles::Play() {
  emitting_ = true;
  elapsed_ = 0;
}

void Particles::Stop() { emitting_ = false; }

void Particles::Clear() { particles_.clear(); }

// Particles beyond `maxParticles` are dropped, not put off.
void Particles::Emit(int count) {
  for (; count > 0 && Count() < maxParticles; --count) particles_.push_back(NewParticle());
}

void Particles::Draw(Canvas& canvas) {
  static const std::shared_ptr<Texture> kSoftDot = MakeSoftDot();
  const std::shared_ptr<Texture>& texture = material->mainTexture ? material->mainTexture : kSoftDot;
  const float tallness = static_cast<float>(texture->Height()) / static_cast<float>(texture->Width());
  const Affine outer = canvas.GetTransform();
  const Vector2 anchor = DrawnPoint({0, 0, 0});
  const bool wasCalm = canvas.IsCalm();
  const std::optional<DrawList::Mover> wasMoving = canvas.CurrentMover();
  // Asked once a drawing, even when `calm` is off, because the call also records where and when
  // the system was drawn.
  canvas.SetCalm(DrawsCalmly(outer, anchor));
  canvas.SetMover(DrawList::Mover::decoration);
  canvas.SetAdditive(additive);
  for (const Particle& particle : particles_) {
    // Stays below 1, as `Age` removes a particle that reaches its lifetime.
    const float t = particle.age / particle.lifetime;
    const float width = particle.size * std::lerp(1.0f, endSizeFactor, t);
    Color color = Lerp(startColor, endColor, t) * material->color;
    color.a *= std::min(t / kFadeInShare, 1.0f);
    const Vector2 center = (followsObject ? anchor : particle.origin) + particle.offset;
    canvas.SetTransform(outer * Affine::Translation(center) * Affine::Rotation(particle.angle));
    // The rectangle is centred on zero so that the rotation turns a particle about its own middle.
    canvas.DrawTexture(texture, {-width / 2, -width * tallness / 2, width, width * tallness}, color);
  }
  canvas.SetAdditive(false);
  canvas.SetMover(wasMoving);
  canvas.SetCalm(wasCalm);
  canvas.SetTransform(outer);
}

bool Particles::DrawsCalmly(const Affine& outer, Vector2 anchor) {
  // A light slower than this steps less than three pixels from one calm drawing to the next, a tenth of a
  // second later; the menu's lights, at 18 pixels a second at most, less than two.
  constexpr float kCalmPixelsPerSecond = 30;
  const std::int64_t frame = Time::FrameCount();
  // Drawn the frame before, or earlier in this one, at the same place.
  const bool stayed = drawnFrame_ >= frame - 1 && outer == drawnUnder_ && anchor == drawnAt_;
  drawnUnder_ = outer;
  drawnAt_ = anchor;
  // `drawnFrame_` starts at -2, so even in frame 0 a first drawing does not count as having
  // stayed.
  drawnFrame_ = frame;
  if (!calm || !stayed) return false;
  const float scale = std::max(outer.ScaleX(), outer.ScaleY());
  return std::ranges::all_of(particles_, [&](const Particle& particle) {
    return particle.velocity.Length() * scale < kCalmPixelsPerSecond && particle.spin == 0;
  });
}

void Particles::OnEnable() {
  if (playOnEnable) Play();
}

void Particles::OnDisable() {
  Stop();
  Clear();
}

void Particles::OnFrame() {
  // A frame of no length sends out no burst and leaves `elapsed_` at 0, so the burst comes once,
  // in the first frame that takes time.
  const float seconds = Time::Delta();
  Age(seconds);
  if (!emitting_) return;
  // The burst waits for this frame so that it sees settings made after the component was added.
  if (elapsed_ == 0 && seconds > 0) Emit(burst);
  // The fraction is carried over: 10 a second at 60 frames a second owes a sixth each frame, so
  // about every sixth frame emits one.
  owed_ += rate * seconds;
  const int due = static_cast<int>(owed_);
  owed_ -= static_cast<float>(due);
  Emit(due);
  elapsed_ += seconds;
  if (!loop && elapsed_ >= duration) Stop();
}

namespace {

// Main thread only, as is the making of components.
Particles::Seeds* reserved = nullptr;

unsigned SharedSeed() {
  // Starts from the library's fixed default seed, so the sequence is the same in every run.
  static std::mt19937 seeds;
  return static_cast<unsigned>(seeds());
}

}  // namespace

unsigned Particles::NextSeed() {
  if (!reserved) return SharedSeed();
  if (reserved->left.empty())
    throw std::logic_error("A particle system was made beyond the seeds reserved for it");
  const unsigned seed = reserved->left.front();
  // Taken from the front, to hand the seeds out in the order they were reserved.
  reserved->left.erase(reserved->left.begin());
  return seed;
}

Particles::Seeds Particles::ReserveSeeds(int count) {
  Seeds seeds;
  for (int i = 0; i < count; ++i) seeds.left.push_back(SharedSeed());
  return seeds;
}

// Keeps the reservation that was in force, so that scopes can nest. The seeds must outlive the
// scope.
Particles::SeedsFrom::SeedsFrom(Seeds& seeds) : outer_(std::exchange(reserved, &seeds)) {}

Particles::SeedsFrom::~SeedsFrom() { reserved = outer_; }

// Uses up a number even when both ends are equal, so fixing a speed does not shift the later
// picks.
float Particles::Pick(Range range) {
  return std::lerp(range.min, range.max, std::generate_canonical<float, 24>(random_));
}

// Averages the two scales, so 2 and 4 give 3; signs are dropped so that a mirrored object keeps
// positive sizes.
float Particles::UnitLength() const {
  const Vector3 scale = transform().WorldScale();
  return (std::abs(scale.x) + std::abs(scale.y)) / 2;
}

// The picks are made in the order written, so moving one changes the picture that a seed gives.
Particles::Particle Particles::NewParticle() {
  const Vector2 origin = transform().Position().XY();
  const Vector3 birthplace{area.x * Pick({-0.5f, 0.5f}), area.y * Pick({-0.5f, 0.5f}),
                           area.z * Pick({-0.5f, 0.5f})};
  // Taking the origin away leaves the object's turn and scale. The length is kept, so a direction
  // of length 2 doubles the speed.
  const Vector2 heading = transform().LocalToWorld(direction).XY() - origin;
  const Vector2 course = Affine::Rotation(Pick({-spreadDegrees, spreadDegrees})).ApplyToDirection(heading);
  // Without spin the texture stays upright.
  const bool spins = spin.min != 0 || spin.max != 0;
  return {.origin = origin,
          .offset = transform().LocalToWorld(birthplace).XY() - origin,
          .velocity = course * Pick(speed),
          .size = Pick(size) * UnitLength(),
          .angle = spins ? Pick({0, 360}) : 0,
          .spin = Pick(spin),
          .lifetime = std::max(Pick(lifetime), 0.001f)};
}

void Particles::Age(float seconds) {
  if (particles_.empty()) return;
  const Vector2 pull = gravity * (UnitLength() * seconds);
  for (Particle& particle : particles_) {
    // Velocity changes before the offset, so a frame's pull already counts in that frame's step.
    particle.velocity = particle.velocity + pull;
    particle.offset = particle.offset + particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
  }
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

}  // namespace lumen
