#pragma once

#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "fixedpoint/physics2d/body.h"
#include "fixedpoint/physics2d/callbacks.h"
#include "fixedpoint/physics2d/joint.h"

namespace lumen::Keelson::Physics2D {

// A quantity that depends on where some bodies stand, such as a distance or an angle, with its rate of change
// for each body's motion.
struct Measure {
  struct Term {
    const Body* body;
    KSVector2 linear;
    FP angular;
  };

  Measure Plus(const Measure& other, FP factor) const;
  Measure Minus(FP constant) const { return {value - constant, terms}; }
  Measure Negated() const { return Measure().Plus(*this, -1); }

  FP value;
  std::vector<Term> terms;
};

// A point fixed on a body, in the body's frame. Without a body it is fixed in the world.
struct Anchor {
  const Body* body;
  KSVector2 local;
};

// Takes measures of the bodies as the solver has them, or as they stand between steps.
class Poses {
 public:
  Poses() = default;
  explicit Poses(const SolverData& data) : solved_(data.positions) {}

  // From one anchor to the other along a direction of the world, and along one that turns with the first.
  Measure Offset(Anchor from, Anchor to, KSVector2 worldAxis) const;
  Measure Slide(Anchor from, Anchor to, KSVector2 localAxis) const;
  Measure Distance(Anchor from, Anchor to) const;
  Measure Angle(const Body* body) const;
  Measure Turn(const Body* from, const Body* to) const { return Angle(to).Plus(Angle(from), -1); }

 private:
  Position Of(const Body* body) const;
  // From the centre of mass to the anchor.
  KSVector2 Arm(Anchor anchor) const;
  KSVector2 Gap(Anchor from, Anchor to) const;

  std::span<const Position> solved_;
};

// A joint made of rows, each of which holds one measure. All kinds of joint share this solver, and only say
// what their rows are.
class RowJoint : public Joint {
 public:
  // A named value that the world's XML stores.
  struct Property {
    const char* name;
    std::variant<FP*, KSVector2*, bool*> value;
  };

  virtual std::string_view TypeName() const = 0;
  std::vector<Property> Properties();

  // What the joint did to its last body in the latest step.
  KSVector2 GetReactionForce(FP inv_dt) const;
  FP GetReactionTorque(FP inv_dt) const;

  void InitVelocityConstraints(const SolverData& data) final;
  void SolveVelocityConstraints(const SolverData& data) final;
  bool SolvePositionConstraints(const SolverData& data) final;
  void Validate(FP inv_dt) final;

  // The joint disables itself under a larger force. Zero means never.
  FP Breakpoint;
  Callbacks<void(Joint*, FP force)> Broke;

 protected:
  struct Row {
    enum class Kind { off, rigid, atLeast, spring, drive };

    // Keeps the measure at zero, or at zero and above.
    static Row Rigid(Measure measure) { return {Kind::rigid, std::move(measure)}; }
    static Row AtLeast(Measure measure) { return {Kind::atLeast, std::move(measure)}; }
    // Pulls it towards zero; rigid at a frequency of zero.
    static Row Spring(Measure measure, FP frequency, FP dampingRatio);
    // Changes it at a speed, as far as a force allows.
    static Row Drive(Measure measure, FP speed, FP maxForce);

    Row If(bool condition) const { return condition ? *this : Row(); }
    // This row and the one before it are the two components of one force, which `force` limits.
    Row SharingLimit(FP force) const;

    Kind kind = Kind::off;
    Measure measure;
    FP frequency;
    FP dampingRatio;
    FP speed;
    std::optional<FP> maxForce;
    std::optional<FP> sharedMaxForce;
  };

  using Joint::Joint;

  // Always as many rows and in the same order, since each starts from its impulse of the step before.
  virtual std::vector<Row> Rows(const Poses& poses, const TimeStep& step) const = 0;
  virtual std::vector<Property> OwnProperties() = 0;

 private:
  struct ActiveRow {
    Row row;
    FP mass;
    FP softness;
    FP impulse;
  };

  std::vector<Row> IndependentRows(const SolverData& data) const;
  static void Prepare(ActiveRow& active, const TimeStep& step);
  static void SetImpulse(ActiveRow& active, FP impulse, const SolverData& data);
  Measure::Term Reaction() const;

  std::vector<ActiveRow> rows_;
};

}  // namespace lumen::Keelson::Physics2D
