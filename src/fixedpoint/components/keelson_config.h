#pragma once

#include <vector>

#include "fixedpoint/math/ks_vector.h"
#include "fixedpoint/math/ks_vector2.h"
#include "fixedpoint/physics2d/settings.h"
#include "platform/core/json_fwd.h"

namespace lumen::Keelson {

// The settings of the fixed-point simulation. Two players need the same ones to see the same shot.
// Some defaults follow the engine's settings as they are when the configuration is made.
struct KeelsonConfig {
  static constexpr int COLLISION_LAYERS = 32;
  static constexpr int COLLISION_TOGGLES = 516;

  // Lockstep sessions; the windows count ticks.
  int syncWindow = 10;
  int rollbackWindow = 0;
  int panicWindow = 100;
  bool showStats = false;

  // Which world is built; 3D wins when both are on. An ignore matrix has an entry for each pair of layers.
  bool physics2DEnabled = true;
  std::vector<bool> physics2DIgnoreMatrix = std::vector<bool>(COLLISION_TOGGLES);
  KSVector2 gravity2D{0, -10};
  bool physics3DEnabled = true;
  std::vector<bool> physics3DIgnoreMatrix = std::vector<bool>(COLLISION_TOGGLES);
  KSVector gravity3D{0, -10, 0};
  FP lockedTimeStep = 0.02f;

  // The rest goes to the engine setting of the same name at every rebuild.
  bool multyThread = false;
  int threadStep = 1;
  bool ContinuousPhysics = false;
  bool EnableSubStepping = true;
  int MaxSubSteps = 15;
  int VelocityIterations = 8;
  int PositionIterations = 12;
  int SolverVelocityIterations = 0;
  int SolverPositionIterations = 0;
  int MaxGJKIterations = 20;
  bool AllowSleep = false;
  FP TimeToSleep = 0.5f;
  FP LinearSleepTolerance = 0.01f;
  FP AngularSleepTolerance = FP(0.01111111f) * Physics2D::Settings::Pi;
  FP Epsilon = 1.192093e-7f;
  FP EpsilonSqr = Physics2D::Settings::Epsilon * Physics2D::Settings::Epsilon;
  int MaxPolygonVertices = 64;
  int MaxManifoldPoints = 2;
  int MaxTOIContacts = 32;
  FP AABBExtension = 0.1f;
  FP AABBMultiplier = 2;
  FP LinearSlop = 0.005f;
  FP AngularSlop = FP(0.01111111f) * Physics2D::Settings::Pi;
  FP PolygonRadius = 2 * Physics2D::Settings::LinearSlop;
  FP VelocityThreshold = 0.001f;
  FP MaxLinearCorrection = 0.2f;
  FP MaxAngularCorrection = FP(0.04444445f) * Physics2D::Settings::Pi;
  FP Baumgarte = 0.2f;
  FP MaxTranslation = 2;
  FP MaxTranslationSquared = Physics2D::Settings::MaxTranslation * Physics2D::Settings::MaxTranslation;
  FP MaxRotation = FP::Half * Physics2D::Settings::Pi;
  FP MaxRotationSquared = Physics2D::Settings::MaxRotation * Physics2D::Settings::MaxRotation;
  bool AllCollisionCallbacksAgree = true;
  bool EnableDiagnostics = false;
  bool SkipSanityChecks = true;
  bool EnableWarmstarting = true;
  bool UseFPECollisionCategories = false;
  bool AutoClearForces = true;
  bool UseConvexHullPolygons = false;

  // A pair that the matrix has no entry for, such as two layers above 23, collides.
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  void CopyToEngineSettings() const;

  static const FieldTable<KeelsonConfig>& Fields();
};

}  // namespace lumen::Keelson
