#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "fixedpoint/physics2d/body_factory.h"
#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/polygon_tools.h"

// Worlds shared by the engine's tests, its benchmarks and the comparison of builds. Like the engine, they
// need only the standard library.
namespace lumen::Keelson::Physics2D::samples {

inline constexpr FP kStep = 0.02f;

// Changes one of the engine's settings until the end of the scope.
template <typename Value>
class ScopedSetting {
 public:
  ScopedSetting(Value& setting, Value value) : setting_(setting), before_(setting) { setting = value; }
  ~ScopedSetting() { setting_ = before_; }
  ScopedSetting(const ScopedSetting&) = delete;
  ScopedSetting& operator=(const ScopedSetting&) = delete;

 private:
  Value& setting_;
  Value before_;
};

// The surface of a fixture.
struct Surface {
  FP friction;
  FP dynamicFriction;
  FP restitution;
};

inline constexpr Surface kElastic{0, 0, 1};
inline constexpr Surface kRough{0.5f, 0, 0};

inline PolygonShape Box(FP halfWidth, FP halfHeight) {
  return {PolygonTools::CreateRectangle(halfWidth, halfHeight), 1};
}
inline CircleShape Disc(FP radius = FP::Half) { return {radius, 1}; }

// Makes a body at the origin, as the world manager does.
inline Body* AddBody(World& world, BodyType type, const Shape& shape, Surface surface) {
  Body* body = BodyFactory::CreateBody(world);
  Fixture* fixture = body->CreateFixture(shape);
  fixture->SetFriction(surface.friction);
  fixture->SetDynamicFriction(surface.dynamicFriction);
  fixture->SetRestitution(surface.restitution);
  body->SetBodyType(type);
  world.ProcessAddedBodies();
  return body;
}

inline Body* PlaceBody(World& world, BodyType type, const Shape& shape, KSVector2 position,
                       Surface surface = kElastic) {
  Body* body = AddBody(world, type, shape, surface);
  body->SetPosition(position);
  return body;
}

// Sixteen racked balls, six cushions and six pockets, built in the way of the game's table. A ball that
// reaches a pocket stops there and collides no more.
class PoolTable {
 public:
  PoolTable() {
    std::vector<KSVector2> places;
    AddBalls(places);
    AddCushions(places);
    AddPockets(places);
    for (std::size_t i = 0; i < places.size(); ++i) world.BodyList[i]->SetPosition(places[i]);
    world.ContactManager.BeginContact += Pot;
  }

  // Brings every ball back, without a new world.
  void Rack() {
    for (int i = 0; i < kBalls; ++i) {
      balls[i]->disabled = false;
      balls[i]->ResetDynamics();
      balls[i]->SetTransform(RackPlace(i), 0);
    }
  }

  void Strike(KSVector2 force) { balls[0]->KSApplyForce(force); }

  bool IsIdle() const {
    for (const Body* ball : balls) {
      if (ball->LinearVelocity() != KSVector2::zero || ball->AngularVelocity() != 0) return false;
    }
    return true;
  }

  static constexpr int kBalls = 16;
  static constexpr KSVector2 kHalfSize{16, 8};

  World world{KSVector2::zero};
  std::array<Body*, kBalls> balls{};

 private:
  // Ball 0 is the cue ball.
  static KSVector2 RackPlace(int ball) {
    if (ball == 0) return {-8, 0};
    int row = 0, seat = ball - 1;
    while (seat > row) seat -= ++row;
    return {FP(8) + FP(0.868f) * row, FP(0.501f) * (2 * seat - row)};
  }

  static bool Pot(Contact* contact) {
    if (!contact->HasSensor()) return true;
    Body* ball = (contact->FixtureA->IsSensor() ? contact->FixtureB : contact->FixtureA)->Body;
    ball->disabled = true;
    ball->ResetDynamics();
    return true;
  }

  void AddBalls(std::vector<KSVector2>& places) {
    for (int i = 0; i < kBalls; ++i) {
      balls[i] = AddBody(world, BodyType::Dynamic, Disc(), {0, 0.01f, 1});
      balls[i]->SetMass(0.05f);
      balls[i]->SetLinearDamping(0.06f);
      balls[i]->SetAngularDamping(0.5f);
      places.push_back(RackPlace(i));
    }
  }

  void AddCushions(std::vector<KSVector2>& places) {
    constexpr Surface kCushion{0, 0.05f, 0.9f};
    // The nose faces along -y, and the ends slant back into the pockets.
    const Vertices outline{{-6.9f, 0}, {6.9f, 0}, {7.6f, 1}, {-7.6f, 1}};
    const auto add = [&](KSVector2 place, FP angle) {
      Vertices turned = outline;
      turned.Rotate(angle);
      AddBody(world, BodyType::Static, PolygonShape(turned, 1), kCushion);
      places.push_back(place);
    };
    for (int side : {-1, 1}) {
      add({kHalfSize.x / 2 * side, kHalfSize.y}, 0);
      add({kHalfSize.x / 2 * side, -kHalfSize.y}, FP::Pi);
      add({kHalfSize.x * side, 0}, FP::PiOver2 * -side);
    }
  }

  void AddPockets(std::vector<KSVector2>& places) {
    for (int column : {-1, 0, 1}) {
      for (int row : {-1, 1}) {
        AddBody(world, BodyType::Static, Disc(0.6f), {})->SetIsSensor(true);
        places.push_back({(kHalfSize.x + FP::Half) * column, (kHalfSize.y + FP::Half) * row});
      }
    }
  }
};

// A pyramid of ten boxes on a floor, under gravity. Answers the top box.
inline Body* BuildPyramid(World& world) {
  world.Gravity = {0, -10};
  PlaceBody(world, BodyType::Static, Box(20, FP::Half), {0, -FP::Half}, kRough);
  for (int level = 0; level < 4; ++level) {
    for (int seat = 0; seat < 4 - level; ++seat) {
      const KSVector2 place(FP(0.55f) * (2 * seat + level - 3), FP(0.6f) + FP(1.1f) * level);
      PlaceBody(world, BodyType::Dynamic, Box(FP::Half, FP::Half), place, kRough);
    }
  }
  return world.BodyList.back();
}

using StepObserver = std::function<void(const World&)>;

// Plays a break until every ball rests. Bullet balls are also swept against each other, as the game's are.
inline void PlayBreak(KSVector2 force, bool continuous, const StepObserver& observe, bool bullets = false) {
  constexpr int kMaxSteps = 10'000;
  const ScopedSetting sweeps(Settings::ContinuousPhysics, continuous);
  PoolTable table;
  for (Body* ball : table.balls) ball->IsBullet = bullets;
  table.Strike(force);
  for (int step = 0; step == 0 || (step < kMaxSteps && !table.IsIdle()); ++step) {
    table.world.Step(kStep);
    observe(table.world);
  }
}

// Lets the pyramid settle, then knocks it over with a spinning pentagon.
inline void PlayStack(const StepObserver& observe) {
  const ScopedSetting sweeps(Settings::ContinuousPhysics, true);
  World world(KSVector2::zero);
  BuildPyramid(world);
  for (int step = 0; step < 400; ++step) {
    if (step == 100) {
      const PolygonShape pentagon(PolygonTools::CreateCircle(0.6f, 5), 3);
      Body* missile = PlaceBody(world, BodyType::Dynamic, pentagon, {-10, 2}, kRough);
      missile->IsBullet = true;
      missile->SetLinearVelocity({30, 1});
      missile->SetAngularVelocity(7);
    }
    world.Step(kStep);
    observe(world);
  }
}

// Every raw value that the next step starts from.
inline std::vector<std::int64_t> RawState(const World& world) {
  std::vector<std::int64_t> raw;
  for (const Body* body : world.BodyList) {
    for (FP value : {body->Position().x, body->Position().y, body->Rotation(), body->LinearVelocity().x,
                     body->LinearVelocity().y, body->AngularVelocity()}) {
      raw.push_back(value.RawValue());
    }
  }
  for (const Contact* contact : world.ContactManager.ContactList) {
    raw.push_back(contact->FixtureA->Proxies[0].ProxyId);
    raw.push_back(contact->FixtureB->Proxies[0].ProxyId);
    for (int i = 0; i < contact->Manifold.PointCount; ++i) {
      raw.push_back(contact->Manifold.Points[i].NormalImpulse.RawValue());
      raw.push_back(contact->Manifold.Points[i].TangentImpulse.RawValue());
    }
  }
  return raw;
}

// A run, and the digest of its raw states over all its steps. A changed digest means that this build would
// disagree with the released ones about a shot.
struct Recording {
  const char* name;
  void (*play)(const StepObserver&);
  std::uint64_t digest;
};

inline constexpr std::array<Recording, 5> kRecordings{{
    {"straight break",
     [](const StepObserver& observe) {
       PlayBreak({19, 0}, false, observe);
     },
     0x89C95FE5AE4D06AE},
    {"angled break",
     [](const StepObserver& observe) {
       PlayBreak({18.7f, 0.43f}, false, observe);
     },
     0x63464AB4D3F664A6},
    {"swept break",
     [](const StepObserver& observe) {
       PlayBreak({19, -0.21f}, true, observe);
     },
     0xE85F52CE7205A2A7},
    {"polygon stack", PlayStack, 0xBEF046A2C410B8D2},
    {"bullet break",
     [](const StepObserver& observe) {
       PlayBreak({18.7f, 0.43f}, true, observe, /*bullets=*/true);
     },
     0x60F091D1A741DFA1},
}};

inline std::uint64_t DigestOf(const Recording& recording) {
  std::uint64_t digest = 0;
  recording.play([&digest](const World& world) {
    for (std::int64_t raw : RawState(world)) {
      digest = (digest ^ static_cast<std::uint64_t>(raw)) * 0x9E3779B97F4A7C15;
      digest ^= digest >> 29;
    }
  });
  return digest;
}

}  // namespace lumen::Keelson::Physics2D::samples
