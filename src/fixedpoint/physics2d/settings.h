#pragma once

#include "fixedpoint/math/fp.h"
#include "fixedpoint/physics2d/category.h"

namespace lumen::Keelson::Physics2D {

// Process-wide tuning of the 2D engine. The package manager overwrites most of it before each rebuild of the
// world. The literals are floats on purpose: a double would give other raw values.
struct Settings {
  static inline FP MaxFP = FP::MaxValue;
  static inline FP Epsilon = 1.192093E-07f;
  static inline FP EpsilonSqr = Epsilon * Epsilon;
  static inline FP Pi = FP::Pi;

  // Solver passes of an ordinary island and of a time-of-impact island.
  static inline int VelocityIterations = 12;
  static inline int PositionIterations = 12;
  static inline int SolverVelocityIterations = 12;
  static inline int SolverPositionIterations = 20;
  static inline bool ContinuousPhysics = true;
  static inline bool EnableWarmstarting = true;

  // Shapes and filtering.
  static inline bool UseConvexHullPolygons = false;
  static inline int MaxPolygonVertices = 64;
  static inline bool UseFPECollisionCategories = false;
  static inline Category DefaultFixtureCollisionCategories = Category::Cat1;
  static inline Category DefaultFixtureCollidesWith = Category::All;
  static inline Category DefaultFixtureIgnoreCCDWith = Category::None;

  // Margin and look-ahead of the broad phase's boxes.
  static inline FP AABBExtension = 0.1f;
  static inline FP AABBMultiplier = 2;

  // Tolerances and limits of the solver.
  static inline FP LinearSlop = 0.005f;
  static inline FP AngularSlop = FP(0.01111111f) * Pi;
  static inline FP PolygonRadius = FP(2) * LinearSlop;
  static inline FP VelocityThreshold = 0.001f;
  static inline FP MaxLinearCorrection = 0.2f;
  static inline FP MaxAngularCorrection = FP(0.04444445f) * Pi;
  static inline FP Baumgarte = 0.2f;
  static inline FP MaxTranslation = 2;
  static inline FP MaxTranslationSquared = MaxTranslation * MaxTranslation;
  static inline FP MaxRotation = FP::Half * Pi;
  static inline FP MaxRotationSquared = MaxRotation * MaxRotation;

  // Sleeping. The two tolerances are read once, when the first world is made.
  static inline bool AllowSleep = false;
  static inline FP TimeToSleep = 0.5f;
  static inline FP LinearSleepTolerance = 0.01f;
  static inline FP AngularSleepTolerance = FP(0.01111111f) * Pi;

  // Read by the world manager.
  static inline bool multyThread = false;
  static inline int threadStep = 0;
  static inline bool EnableSubStepping = true;
  static inline int MaxSubSteps = 15;

  // Part of the configuration, but without effect on the engine.
  static inline bool AllCollisionCallbacksAgree = true;
  static inline bool EnableDiagnostics = false;
  static inline bool SkipSanityChecks = true;
  static inline int MaxManifoldPoints = 2;
  static inline int MaxTOIContacts = 32;
  static inline int MaxGJKIterations = 20;
  static inline bool AutoClearForces = true;

  static FP MixFriction(FP a, FP b) { return FP::Sqrt(a * b); }
  static FP MixDynamicFriction(FP a, FP b) { return a > b ? a : b; }
  static FP MixRestitution(FP a, FP b) { return a * b; }
};

}  // namespace lumen::Keelson::Physics2D
