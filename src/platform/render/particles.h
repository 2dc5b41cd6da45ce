#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/renderer.h"

namespace lumen {

// A spray of small copies of the material's texture (soft dots when it has none). Lengths are in the object's
// own units, so turning or scaling the object turns or scales the effect.
class Particles : public Renderer {
 public:
  // Each particle draws its own value between the two.
  struct Range {
    float min = 0;
    float max = 0;
  };

  void Play();
  // Ends the emission; the particles in flight live on.
  void Stop();
  void Clear();
  void Emit(int count);
  // True while it emits or any particle lives.
  bool IsPlaying() const { return emitting_ || !particles_.empty(); }
  int Count() const { return static_cast<int>(particles_.size()); }

  // Each system takes its seed from one shared sequence when it is made, so a picture depends on the order
  // in which the systems were made. Something built later than its place in that order reserves its seeds
  // there, and makes its systems within a `SeedsFrom` of them: the seeds are those it would have taken.
  struct Seeds {
    std::vector<unsigned> left;
  };
  static Seeds ReserveSeeds(int count);
  class SeedsFrom {
   public:
    // Throws std::logic_error when the seeds run out.
    explicit SeedsFrom(Seeds& seeds);
    SeedsFrom(const SeedsFrom&) = delete;
    SeedsFrom& operator=(const SeedsFrom&) = delete;
    ~SeedsFrom();

   private:
    Seeds* outer_;
  };

  void Draw(Canvas& canvas) override;

  bool playOnEnable = true;  // starts afresh each time the object is shown
  bool loop = true;
  float duration = 1;  // of the emission, unless it loops
  float rate = 10;     // particles a second
  int burst = 0;       // particles at the start
  int maxParticles = 300;

  Vector3 area{0, 0, 0};  // the size of the box in which particles are born
  Vector3 direction{0, 1, 0};
  float spreadDegrees = 30;  // to each side of the direction, as the camera sees it; 180 is all round
  Range speed{1, 1};
  Range lifetime{1, 1};
  Range size{0.2f, 0.2f};
  Range spin{0, 0};       // degrees a second
  Vector2 gravity{0, 0};  // along the world's axes
  float endSizeFactor = 1;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  bool additive = false;
  bool followsObject = true;  // otherwise particles stay behind when the object moves
  // Slow lights that drift, whose steps a player hardly sees when they are drawn ten times a second: they
  // are drawn as calm shapes (see DrawList::IsCalm) while the system stays where it was drawn last and no
  // particle moves more than 30 pixels a second.
  bool calm = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  // Positions are world offsets from `origin`, or from the object while particles follow it.
  struct Particle {
    Vector2 origin;
    Vector2 offset;
    Vector2 velocity;
    float size = 0;
    float angle = 0;
    float spin = 0;
    float age = 0;
    float lifetime = 0;
  };

  float Pick(Range range);
  float UnitLength() const;
  Particle NewParticle();
  void Age(float seconds);

  bool DrawsCalmly(const Affine& outer, Vector2 anchor);

  std::vector<Particle> particles_;
  // Where it was drawn last, and in which frame.
  Affine drawnUnder_;
  Vector2 drawnAt_{0, 0};
  std::int64_t drawnFrame_ = -2;
  // Its own numbers, so that decoration never disturbs the game's random sequence.
  std::minstd_rand random_{NextSeed()};
  static unsigned NextSeed();
  bool emitting_ = false;
  float elapsed_ = 0;
  float owed_ = 0;
};

}  // namespace lumen
