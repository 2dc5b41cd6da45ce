/*
 * Records the path of a physics body and lets a second object retrace it. Shoot starts the Record
 * routine, which adds one entry a frame to three queues until StopRecording ends it; StartReplay
 * then starts Replay, which uses the entries up from the front. The queues are pushed and popped
 * together, so that their front entries belong to the same frame.
 */
#include "table/prototypes/record_and_replay.h"

#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace lumen {

Ref<PhysicsManager> PhysicsManager::Instance() {
  // The search runs again whenever the stored reference is empty.
  if (!instance) instance = Scene::FindFirst<PhysicsManager>();
  return instance;
}

void PhysicsManager::OnFrame() {
  if (Input::KeyWentDown(Key::a)) Shoot();
  if (Input::KeyWentDown(Key::s)) StopRecording();
  if (Input::KeyWentDown(Key::d)) StartReplay();
}

void PhysicsManager::Shoot() {
  const float angle = randomDirection ? static_cast<float>(Random::Range(0, 360)) : forceAngle;
  physical->AddImpulse(Quaternion::AngleAxis(angle, Vector3::kUp) * Vector3::kForward * force);
  Start(Record());
}

void PhysicsManager::StopRecording() {
  // Record loops without an exit of its own, so this is what ends it.
  StopAllRoutines();
  physical->Sleep();
  physical->object().SetActive(false);
}

void PhysicsManager::StartReplay() {
  Time::SetScale(1);
  visual->SetActive(true);
  physical->object().SetActive(false);
  visual->transform().SetPosition(start);
  Start(Replay());
}

Routine PhysicsManager::Record() {
  Time::SetScale(timeScaleOnStore);
  physical->object().SetActive(true);
  visual->SetActive(false);
  start = physical->transform().Position();
  poses = rotes = angs = {};
  while (true) {
    poses.push_back(physical->transform().Position());
    rotes.push_back(physical->transform().EulerAngles());
    angs.push_back(physical->angularVelocity);
    co_await NextFrame();
  }
}

Routine PhysicsManager::Replay() {
  while (!poses.empty()) {
    Transform& ball = visual->transform();
    // Entries already reached are dropped without waiting a frame, so a stretch in which the body
    // lay still takes no time. The exact comparison needs MoveTowards to end precisely on its
    // target.
    if (ball.Position() == poses.front()) {
      poses.pop_front();
      rotes.pop_front();
      angs.pop_front();
      continue;
    }
    ball.SetPosition(MoveTowards(ball.Position(), poses.front(), syncSpeed * Time::Delta()));
    const Vector3 turn = angs.front();
    // A zero vector gives no axis to turn about.
    if (turn != Vector3{}) ball.RotateAbout(turn, fakeRotateSpeed * turn.Length());
    co_await NextFrame();
  }
}

}  // namespace lumen
