/*
 * Holds the behaviour of the simulation's settings record: it is read and written through a field
 * table, answers which layers ignore each other, and hands its engine values to the 2D physics.
 * Those values reach the engine only when CopyToEngineSettings runs, so a later change to the
 * record has no effect there until the next call. The layer matrices, gravity, time step and
 * session windows are not part of that copy.
 */
#include "fixedpoint/components/keelson_config.h"

#include <algorithm>

#include "fixedpoint/components/fp_json.h"

namespace lumen::Keelson {

// The order of the two layers does not matter. False means that the pair is not ignored, which is
// also the answer when both kinds of physics are off.
bool KeelsonConfig::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (!physics2DEnabled && !physics3DEnabled) return false;
  // With both kinds of physics enabled, the 2D matrix decides alone and the 3D one is not
  // consulted.
  const std::vector<bool>& matrix = physics2DEnabled ? physics2DIgnoreMatrix : physics3DIgnoreMatrix;
  const auto [low, high] = std::minmax(layerA, layerB);
  // The matrix is a flat list with one entry for a pair, found from the lower layer's row and the
  // higher layer's column. Layers 3 and 1 give low 1 and high 3, hence 3 + 2 * COLLISION_LAYERS *
  // 1 / 2, which is COLLISION_LAYERS + 3. The halving is exact, since one of the two factors is
  // even. For layers from 0 up to COLLISION_LAYERS - 1, no two pairs share an entry.
  const int index = high + (2 * COLLISION_LAYERS + 1 - low) * low / 2;
  // A matrix that is empty or too short is no error: pairs beyond its end count as not ignored.
  // The test must come before the access, as operator[] checks nothing.
  return index >= 0 && index < std::ssize(matrix) && matrix[index];
}

// The targets are static and so shared by the whole program: if two configurations are copied, the
// later one holds for everything that reads them. A new engine setting needs a line here as well
// as a row in Fields; without the line it would be loaded but never reach the engine.
void KeelsonConfig::CopyToEngineSettings() const {
  using Physics2D::Settings;
  Settings::multyThread = multyThread;
  Settings::threadStep = threadStep;
  Settings::ContinuousPhysics = ContinuousPhysics;
  Settings::EnableSubStepping = EnableSubStepping;
  Settings::MaxSubSteps = MaxSubSteps;
  Settings::VelocityIterations = VelocityIterations;
  Settings::SolverVelocityIterations = SolverVelocityIterations;
  Settings::PositionIterations = PositionIterations;
  Settings::SolverPositionIterations = SolverPositionIterations;
  Settings::MaxGJKIterations = MaxGJKIterations;
  Settings::AllowSleep = AllowSleep;
  Settings::TimeToSleep = TimeToSleep;
  Settings::LinearSleepTolerance = LinearSleepTolerance;
  Settings::AngularSleepTolerance = AngularSleepTolerance;
  Settings::Epsilon = Epsilon;
  // The squares are settings of their own and are not worked out here. Whoever changes Epsilon,
  // MaxTranslation or MaxRotation must change its square too: a MaxTranslation of 3 goes with a
  // MaxTranslationSquared of 9.
  Settings::EpsilonSqr = EpsilonSqr;
  Settings::MaxPolygonVertices = MaxPolygonVertices;
  Settings::MaxManifoldPoints = MaxManifoldPoints;
  Settings::MaxTOIContacts = MaxTOIContacts;
  Settings::AABBExtension = AABBExtension;
  Settings::AABBMultiplier = AABBMultiplier;
  Settings::LinearSlop = LinearSlop;
  Settings::AngularSlop = AngularSlop;
  Settings::PolygonRadius = PolygonRadius;
  Settings::VelocityThreshold = VelocityThreshold;
  Settings::MaxLinearCorrection = MaxLinearCorrection;
  Settings::MaxAngularCorrection = MaxAngularCorrection;
  Settings::Baumgarte = Baumgarte;
  Settings::MaxTranslation = MaxTranslation;
  Settings::MaxTranslationSquared = MaxTranslationSquared;
  Settings::MaxRotation = MaxRotation;
  Settings::MaxRotationSquared = MaxRotationSquared;
  Settings::AllCollisionCallbacksAgree = AllCollisionCallbacksAgree;
  Settings::EnableDiagnostics = EnableDiagnostics;
  Settings::SkipSanityChecks = SkipSanityChecks;
  Settings::EnableWarmstarting = EnableWarmstarting;
  Settings::UseFPECollisionCategories = UseFPECollisionCategories;
  Settings::AutoClearForces = AutoClearForces;
  Settings::UseConvexHullPolygons = UseConvexHullPolygons;
}

// The keys are the names used in stored settings, so they keep their spelling, "multyThread"
// included; renaming one would cut it off from files already written. The table is built on the
// first call and shared by later ones.
const FieldTable<KeelsonConfig>& KeelsonConfig::Fields() {
  static const FieldTable<KeelsonConfig> fields{
      {"syncWindow", &KeelsonConfig::syncWindow},
      {"rollbackWindow", &KeelsonConfig::rollbackWindow},
      {"panicWindow", &KeelsonConfig::panicWindow},
      {"showStats", &KeelsonConfig::showStats},
      {"physics2DEnabled", &KeelsonConfig::physics2DEnabled},
      {"physics2DIgnoreMatrix", &KeelsonConfig::physics2DIgnoreMatrix},
      {"gravity2D", &KeelsonConfig::gravity2D},
      {"physics3DEnabled", &KeelsonConfig::physics3DEnabled},
      {"physics3DIgnoreMatrix", &KeelsonConfig::physics3DIgnoreMatrix},
      {"gravity3D", &KeelsonConfig::gravity3D},
      {"lockedTimeStep", &KeelsonConfig::lockedTimeStep},
      {"multyThread", &KeelsonConfig::multyThread},
      {"threadStep", &KeelsonConfig::threadStep},
      {"ContinuousPhysics", &KeelsonConfig::ContinuousPhysics},
      {"EnableSubStepping", &KeelsonConfig::EnableSubStepping},
      {"MaxSubSteps", &KeelsonConfig::MaxSubSteps},
      {"VelocityIterations", &KeelsonConfig::VelocityIterations},
      {"SolverVelocityIterations", &KeelsonConfig::SolverVelocityIterations},
      {"PositionIterations", &KeelsonConfig::PositionIterations},
      {"SolverPositionIterations", &KeelsonConfig::SolverPositionIterations},
      {"MaxGJKIterations", &KeelsonConfig::MaxGJKIterations},
      {"AllowSleep", &KeelsonConfig::AllowSleep},
      {"TimeToSleep", &KeelsonConfig::TimeToSleep},
      {"LinearSleepTolerance", &KeelsonConfig::LinearSleepTolerance},
      {"AngularSleepTolerance", &KeelsonConfig::AngularSleepTolerance},
      {"Epsilon", &KeelsonConfig::Epsilon},
      {"EpsilonSqr", &KeelsonConfig::EpsilonSqr},
      {"MaxPolygonVertices", &KeelsonConfig::MaxPolygonVertices},
      {"MaxManifoldPoints", &KeelsonConfig::MaxManifoldPoints},
      {"MaxTOIContacts", &KeelsonConfig::MaxTOIContacts},
      {"AABBExtension", &KeelsonConfig::AABBExtension},
      {"AABBMultiplier", &KeelsonConfig::AABBMultiplier},
      {"LinearSlop", &KeelsonConfig::LinearSlop},
      {"AngularSlop", &KeelsonConfig::AngularSlop},
      {"PolygonRadius", &KeelsonConfig::PolygonRadius},
      {"VelocityThreshold", &KeelsonConfig::VelocityThreshold},
      {"MaxLinearCorrection", &KeelsonConfig::MaxLinearCorrection},
      {"MaxAngularCorrection", &KeelsonConfig::MaxAngularCorrection},
      {"Baumgarte", &KeelsonConfig::Baumgarte},
      {"MaxTranslation", &KeelsonConfig::MaxTranslation},
      {"MaxTranslationSquared", &KeelsonConfig::MaxTranslationSquared},
      {"MaxRotation", &KeelsonConfig::MaxRotation},
      {"MaxRotationSquared", &KeelsonConfig::MaxRotationSquared},
      {"AllCollisionCallbacksAgree", &KeelsonConfig::AllCollisionCallbacksAgree},
      {"EnableDiagnostics", &KeelsonConfig::EnableDiagnostics},
      {"SkipSanityChecks", &KeelsonConfig::SkipSanityChecks},
      {"EnableWarmstarting", &KeelsonConfig::EnableWarmstarting},
      {"UseFPECollisionCategories", &KeelsonConfig::UseFPECollisionCategories},
      {"AutoClearForces", &KeelsonConfig::AutoClearForces},
      {"UseConvexHullPolygons", &KeelsonConfig::UseConvexHullPolygons},
  };
  return fields;
}

}  // namespace lumen::Keelson
