/*
 * Builds the physics world from the active configuration and passes the static session calls on to
 * the lockstep session, if there is one. Creation publishes the instance and then runs InitEngine,
 * physics steps drive the session, and quitting ends the session before the stepping thread stops.
 * The session calls look up the instance and its session each time, so they may be made with
 * neither present.
 */
#include "fixedpoint/components/keelson_manager.h"

#include "fixedpoint/components/coroutine_scheduler.h"
#include "fixedpoint/components/keelson_config.h"
#include "fixedpoint/components/lockstep_session.h"
#include "fixedpoint/components/stepping_thread.h"
#include "fixedpoint/lockstep/state_tracker.h"
#include "platform/core/assets.h"
#include "platform/core/record.h"
#include "platform/scene/time.h"

namespace lumen::Keelson {
namespace {

constexpr std::string_view serverSettingsAssetFile = "KeelsonGlobalConfig";

}  // namespace

KeelsonManager::KeelsonManager() = default;
KeelsonManager::~KeelsonManager() = default;

void KeelsonManager::OnCreate() {
  // Set first, because Config and Session answer null while instance is empty.
  instance = this;
  InitEngine();
}

void KeelsonManager::OnPhysicsStep() {
  if (lockstep_) lockstep_->Update();
}

void KeelsonManager::OnQuit() {
  EndSimulation();
  SteppingThread::Stop();
}

void KeelsonManager::OnDestroy() { SteppingThread::Stop(); }

const KeelsonConfig& KeelsonManager::KSGlobalConfig() {
  static const auto config = ReadJson<KeelsonConfig>(Assets::ReadSettings(serverSettingsAssetFile));
  return config;
}

const KeelsonConfig* KeelsonManager::Config() { return instance ? &instance->ActiveConfig() : nullptr; }

const KeelsonConfig& KeelsonManager::ActiveConfig() {
  // Moving empties the static, so a single manager takes each configuration handed over. A later
  // one replaces customConfig at the next call, which can end the life of a reference returned
  // earlier.
  if (KSCustomConfig) customConfig = std::move(KSCustomConfig);
  return customConfig ? *customConfig : KSGlobalConfig();
}

KSVector KeelsonManager::Gravity() { return instance ? Config()->gravity3D : KSVector::zero; }

FP KeelsonManager::DeltaTime() { return KSMath::Clamp01(lumen::Time::RealDelta()); }

void KeelsonManager::InitEngine() {
  // Ended before the lock is taken and before a new world is made.
  EndRunningSession();
  const WorldLock lock;
  const KeelsonConfig& config = ActiveConfig();
  lockedTimeStep = config.lockedTimeStep;
  StateTracker::Init();
  if (!config.physics2DEnabled && !config.physics3DEnabled) return;

  const std::shared_ptr<IPhysicsManager> manager = PhysicsManager::New(config);
  manager->LockedTimeStep = lockedTimeStep;
  // Copied before Init, so that Init already runs under these settings.
  config.CopyToEngineSettings();
  manager->Init();
}

void KeelsonManager::EndRunningSession() {
  if (lockstep_ && !lockstep_->HasEnded()) lockstep_->EndSimulation();
}

// An ended session is still returned, since EndRunningSession leaves lockstep_ in place.
ILockstepSession* KeelsonManager::Session() { return instance ? instance->lockstep_.get() : nullptr; }

FP KeelsonManager::Time() { return Session() ? Session()->Time() : FP::Zero; }

int KeelsonManager::Ticks() { return Session() ? Session()->Ticks() : 0; }

int KeelsonManager::LastSafeTick() { return Session() ? Session()->LastSafeTick() : 0; }

std::vector<KSPlayerInfo> KeelsonManager::Players() {
  if (!Session()) return {};
  return Session()->PlayerInfos(ILockstepSession::Dropped::skip);
}

std::optional<KSPlayerInfo> KeelsonManager::LocalPlayer() {
  if (!Session()) return std::nullopt;
  return Session()->LocalPlayerInfo();
}

void KeelsonManager::RunSimulation() {
  if (Session()) Session()->RunSimulation(/*firstRun=*/false);
}

void KeelsonManager::PauseSimulation() {
  if (Session()) Session()->PauseSimulation();
}

void KeelsonManager::EndSimulation() {
  if (Session()) Session()->EndSimulation();
}

void KeelsonManager::RegisterIsReadyChecker(std::function<bool()> checker) {
  // Without a session the checker is dropped, not kept for a later one.
  if (Session()) Session()->AddIsReadyChecker(std::move(checker));
}

std::shared_ptr<CoroutineNode> KeelsonManager::SyncedStartCoroutine(SyncedRoutine routine) {
  // A session implies an instance; scheduler_ must exist whenever lockstep_ does.
  return Session() ? instance->scheduler_->StartCoroutine(std::move(routine)) : nullptr;
}

void KeelsonManager::UpdateCoroutines() {
  if (Session()) instance->scheduler_->UpdateAllCoroutines();
}

}  // namespace lumen::Keelson
