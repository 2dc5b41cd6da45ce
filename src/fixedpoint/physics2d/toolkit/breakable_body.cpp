/*
 * Joins pieces into one dynamic body and watches the contact impulses that the world reports for
 * it. The handler just raises the Broken flag, and Update, called between steps, then swaps the
 * body for its fragments, once. Its loop reads the main body throughout, so that body is removed
 * last.
 */
#include "fixedpoint/physics2d/toolkit/breakable_body.h"

#include "fixedpoint/physics2d/contact.h"
#include "fixedpoint/physics2d/toolkit/factories.h"

namespace lumen::Keelson::Physics2D {

BreakableBody::BreakableBody(World& world, const std::vector<Vertices>& pieces, FP density,
                             KSVector2 position)
    : MainBody(BodyFactory::CreateCompoundPolygon(world, pieces, density, position)), world_(world) {
  MainBody->SetBodyType(BodyType::Dynamic);
  world.ContactManager.PostSolve.Add(this,
                                     [self = self_](Contact* contact, const ContactVelocityConstraint&) {
                                       if (*self) (*self)->WeighImpact(*contact);
                                     });
}

BreakableBody::~BreakableBody() { *self_ = nullptr; }

void BreakableBody::WeighImpact(const Contact& contact) {
  if (contact.FixtureA->Body != MainBody && contact.FixtureB->Body != MainBody) return;
  for (int i = 0; i < contact.Manifold.PointCount; ++i) {
    // Each point is weighed alone: with a Strength of 500, two points of 300 each leave the body
    // whole.
    if (contact.Manifold.Points[i].NormalImpulse > Strength) Break();
  }
}

void BreakableBody::Update() {
  if (!Broken || !Fragments.empty()) return;
  for (const Fixture* piece : MainBody->FixtureList) {
    Body* fragment = world_.NewBody(MainBody->Position(), MainBody->Rotation(), MainBody->UserData);
    piece->CloneOnto(fragment);
    fragment->SetBodyType(BodyType::Dynamic);
    // The piece must be cloned first, as the speed is taken at the fragment's own centre.
    fragment->SetLinearVelocity(MainBody->GetLinearVelocityFromWorldPoint(fragment->WorldCenter()));
    fragment->SetAngularVelocity(MainBody->AngularVelocity());
    Fragments.push_back(fragment);
  }
  world_.ContactManager.PostSolve.Remove(this);
  world_.RemoveBody(MainBody);
  world_.ProcessChanges();
}

}  // namespace lumen::Keelson::Physics2D
