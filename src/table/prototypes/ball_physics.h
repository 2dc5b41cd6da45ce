#pragma once

#include <string>
#include <vector>

#include "fixedpoint/components/force_mode.h"
#include "fixedpoint/components/keelson_behaviour.h"
#include "fixedpoint/components/ks_collision2d.h"
#include "table/ball_data.h"

namespace lumen {

class PopupList;
namespace rooms {
class View;
}

// A prototype of a pool ball, which the live table does not use. It hears nothing by itself: its scene calls
// `FixedUpdateMe` every physics step and `OnSyncedCollisionEnter` for each new contact.
class TPhysicsHandler : public Keelson::KeelsonBehaviour {
 public:
  using FP = Keelson::FP;
  using KSVector2 = Keelson::KSVector2;
  enum class Type { none, cueball, eight, strip, solid };

  // The way the model rolls. Outside a spin it is the move since the last call.
  KSVector2 Direction();
  // How fast the model rolls.
  FP Velocity() const;

  void Force2D(KSVector2 force, BallSpin shotSpin, FP spinPower);
  void FixedUpdateMe();
  void OnSyncedCollisionEnter(const Keelson::KSCollision2D& collision);
  void ForceSpin(BallSpin kind, FP power);
  // Keeps only the part of the velocity that lies along `direction`, once.
  void Modify(KSVector2 velocity);

  Type type = Type::none;
  std::string ballTag = "ball";
  std::string boundTag = "bound";
  FP defaultMass = 0.05f;

  // The cloth brakes harder the longer the ball has rolled, for at most `fTime` x `fraction` seconds.
  bool useFraction = false;
  FP fTime = 1;
  FP fraction = 10;
  FP angularFraction = 10;

  FP boundForce = 0.028f;  // The share of the speed that a cushion gives back as a push.
  Keelson::ForceMode extraForceMode = Keelson::ForceMode::Force;
  KSVector2 direction;  // An aim for `Modify`.
  KSVector2 point;

  BallSpin spin = BallSpin::none;
  FP maxSpinForcePower = 0.07f;
  FP spinForcePower = 1;
  FP spinKineticTime = 3;
  FP maxRotationSpin = 10;
  FP defaultRotationSpeed = 3;
  FP maxReflectAngleBySpin = 10;

  Ref<Keelson::KSRigidBody2D> rb2D;
  Ref<SceneObject> model;
  bool getForce = false;  // Only a ball with this set can be shot.
  bool isIdle = false;
  bool isOnSpin = false;

 protected:
  void OnStart() override;

 private:
  Routine ApplySpinforce(KSVector2 force, FP power, Keelson::ForceMode forceMode, FP maxRotateSpeed);
  void Brake();
  void HitBall(const Keelson::KSCollision2D& collision);
  void HitCushion(const Keelson::KSContactPoint2D& contact);
  void ForgetAim();

  Ref<Keelson::KSTransform2D> tr2D;
  FP fTimer;
  KSVector2 spinVelocity;
  FP currentRotationSpeed = 3;
  RoutineHandle c_spin;
  KSVector2 lastPos;
};

// Finds the prototype's balls, and gives the cue ball the spin that either player of the room chooses. It
// needs a room view on its object.
class TPhysicsManager : public Keelson::KeelsonBehaviour {
 public:
  // Takes the drop-down's choice, and tells the others.
  void SetSpin();
  void SetSpin(BallSpin index);
  void AllowShoot(bool allow) { allowShoot = allow; }

  BallSpin spin = BallSpin::none;
  // Both are empty for the first second.
  std::vector<Ref<TPhysicsHandler>> balls;
  Ref<TPhysicsHandler> cueball;
  float forcePower = 2;
  bool allowShoot = true;
  Ref<PopupList> spinList;  // In the order of `BallSpin`.

 protected:
  void OnStart() override;

 private:
  Routine FindBalls();

  Ref<rooms::View> view_;
};

}  // namespace lumen
