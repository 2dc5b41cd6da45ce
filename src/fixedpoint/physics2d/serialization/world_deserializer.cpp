/*
 * Builds a new world from XML in the order of its references: shapes, fixture records, the bodies
 * that bind them, ignore lists, and last the joints. Parse turns text into typed values, and
 * Required turns a failure into an XMLFragmentException, so Element and Attribute either give a
 * value or abandon the load. The reading class does its work in its constructor and keeps pugixml
 * handles, so the document must stay alive until that constructor returns. Indexes in the text are
 * places in lists, checked by At.
 */
#include "fixedpoint/physics2d/serialization/world_deserializer.h"

#include <map>
#include <pugixml.hpp>

#include "fixedpoint/physics2d/chain_shape.h"
#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/serialization/names.h"
#include "fixedpoint/physics2d/toolkit/joints.h"
#include "platform/core/assets.h"
#include "platform/core/enum_names.h"
#include "platform/core/text.h"

namespace lumen::Keelson::Physics2D {
namespace {

using pugi::xml_node;

// Chooses the reading by the target type at compile time; a type without a branch of its own goes
// to ParseNumber. Joint properties come through here too, so a new property type must be readable
// here and have a Text overload in the serializer.
template <typename Value>
std::optional<Value> Parse(std::string_view text) {
  if constexpr (std::is_same_v<Value, bool>) {
    return ParseBool(text);
  } else if constexpr (std::is_same_v<Value, FP>) {
    return ParseNumber<double>(text);
  } else if constexpr (std::is_same_v<Value, KSVector2>) {
    const std::vector<std::string> halves = Split(text, ' ');
    const auto x = Parse<FP>(halves.front());
    const auto y = Parse<FP>(halves.back());
    // The count must be part of the condition, since front and back exist for other counts too: "1
    // 2 3" would pass as (1, 3), and a lone "5" as (5, 5).
    return halves.size() == 2 && x && y ? std::optional(KSVector2(*x, *y)) : std::nullopt;
  } else if constexpr (NamedEnum<Value>) {
    const std::optional<Value> value = ParseEnum<Value>(text);
    // A number is refused even if ParseEnum accepts it, so enumerations are read by name alone:
    // "Polygon" is a shape type, "2" is not.
    return ParseNumber<int>(text) ? std::nullopt : value;
  } else {
    return ParseNumber<Value>(text);
  }
}

// pugixml gives an empty string for a missing element or attribute, so absence takes the same path
// as malformed text; hence the one message for both.
template <typename Value>
Value Required(std::string_view text, const char* name) {
  const std::optional<Value> value = Parse<Value>(text);
  if (!value) throw XMLFragmentException(std::string("Missing or unreadable ") + name);
  return *value;
}

template <typename Value>
Value Element(xml_node parent, const char* name) {
  return Required<Value>(parent.child_value(name), name);
}

template <typename Value>
Value Attribute(xml_node element, const char* name) {
  return Required<Value>(element.attribute(name).value(), name);
}

// Indexes come from the text, so they are checked before use: in a list of three, 2 passes and 3
// throws. The result refers into the list, and growing the list may invalidate it.
template <typename Item>
const Item& At(const std::vector<Item>& list, size_t index) {
  if (index >= list.size()) throw XMLFragmentException("An index names nothing");
  return list[index];
}

// The strings are copied out of the element, because the world that holds this object outlives the
// document.
class StoredUserData final : public IUserData {
 public:
  explicit StoredUserData(xml_node element)
      : type_(element.child_value("Type")), value_(element.child_value("Value")) {}

  std::string TypeName() const override { return type_; }
  std::string ValueText() const override { return value_; }

 private:
  std::string type_;
  std::string value_;
};

// No UserData element means null, which mirrors WriteDynamicType.
UserDataPtr ReadUserData(xml_node owner) {
  const xml_node element = owner.child("UserData");
  return element ? std::make_shared<StoredUserData>(element) : nullptr;
}

// Takes the children of Vertices in document order, whatever their names. ReadChain relies on the
// minimum of two points when it compares the first with the last.
Vertices ReadVertices(xml_node shape) {
  Vertices vertices;
  for (const xml_node vertex : shape.child("Vertices")) {
    vertices.push_back(Required<KSVector2>(vertex.child_value(), "Vertex"));
  }
  if (vertices.Count() < 2) throw XMLFragmentException("A shape has too few vertices");
  return vertices;
}

// The format does not say whether a chain has neighbours; one without them writes zeros.
std::unique_ptr<Shape> ReadChain(xml_node element) {
  auto chain = std::make_unique<ChainShape>(ReadVertices(element));
  // Equal end points make a loop. A loop takes both neighbours as stored, even one at the origin,
  // while an open chain leaves a side unset when its value is zero.
  const bool isLoop = chain->Vertices.front() == chain->Vertices.back();
  const auto previous = Element<KSVector2>(element, "PrevVertex");
  const auto next = Element<KSVector2>(element, "NextVertex");
  if (isLoop || previous != KSVector2::zero) chain->SetPrevVertex(previous);
  if (isLoop || next != KSVector2::zero) chain->SetNextVertex(next);
  return chain;
}

// Density is read before the kind is known, so each shape element needs it, although only circles
// and polygons are built with it. Unknown and TypeCount are valid names of the enumeration and end
// in the default branch.
std::unique_ptr<Shape> ReadShape(xml_node element) {
  const auto density = Attribute<FP>(element, "Density");
  switch (Attribute<ShapeType>(element, "Type")) {
    case ShapeType::Circle: {
      auto circle = std::make_unique<CircleShape>(Element<FP>(element, "Radius"), density);
      circle->SetPosition(Element<KSVector2>(element, "Position"));
      return circle;
    }
    case ShapeType::Polygon:
      return std::make_unique<PolygonShape>(ReadVertices(element), density);
    case ShapeType::Edge:
      return std::make_unique<EdgeShape>(Element<KSVector2>(element, "Vertex1"),
                                         Element<KSVector2>(element, "Vertex2"));
    case ShapeType::Chain:
      return ReadChain(element);
    default:
      throw XMLFragmentException("Unknown kind of shape");
  }
}

// Applies one record to one fixture, and runs again for each fixture that shares the record.
// CollisionIgnores is left to RestoreIgnores, because its ids may belong to fixtures that do not
// exist yet.
void ReadMaterial(xml_node element, Fixture& fixture) {
  const xml_node filter = element.child("FilterData");
  fixture.SetCollisionCategories(static_cast<Category>(Element<int>(filter, "CategoryBits")));
  fixture.SetCollidesWith(static_cast<Category>(Element<int>(filter, "MaskBits")));
  fixture.SetCollisionGroup(Element<std::int16_t>(filter, "GroupIndex"));
  fixture.SetFriction(Element<FP>(element, "Friction"));
  fixture.SetDynamicFriction(Element<FP>(element, "DynamicFriction"));
  fixture.SetIsSensor(Element<bool>(element, "IsSensor"));
  fixture.SetRestitution(Element<FP>(element, "Restitution"));
  fixture.UserData = ReadUserData(element);
}

// Gives the joint constructors one signature. The address of a constructor cannot be taken, so the
// table below points to instances of this function.
template <typename Kind>
std::shared_ptr<RowJoint> MakeJoint(Body* bodyA, Body* bodyB) {
  return std::make_shared<Kind>(bodyA, bodyB);
}

// The keys must equal what TypeName() returns, since WriteJoint stores that as Type. FixedMouse
// and Gear are absent because they are not made from two bodies; NewJoint handles them itself.
const std::map<std::string_view, std::shared_ptr<RowJoint> (*)(Body*, Body*)> kTwoBodyJoints = {
    {"Distance", MakeJoint<DistanceJoint>}, {"Rope", MakeJoint<RopeJoint>},
    {"Revolute", MakeJoint<RevoluteJoint>}, {"Prismatic", MakeJoint<PrismaticJoint>},
    {"Wheel", MakeJoint<WheelJoint>},       {"Weld", MakeJoint<WeldJoint>},
    {"Friction", MakeJoint<FrictionJoint>}, {"Motor", MakeJoint<MotorJoint>},
    {"Pulley", MakeJoint<PulleyJoint>},     {"Angle", MakeJoint<AngleJoint>}};

// Fills one world from one document.
class WorldXmlDeserializer {
 public:
  // Bodies pick from shapes_ and materials_ by index, and joints pick from BodyList, so added
  // bodies are processed before joints are read. Ignore lists wait until the fixtures of all
  // bodies exist. Sections are looked up by name, so their order in the text does not matter.
  WorldXmlDeserializer(xml_node root, World& world) : world_(world) {
    for (const xml_node element : root.child("Shapes")) shapes_.push_back(ReadShape(element));
    for (const xml_node element : root.child("Fixtures")) materials_.push_back(element);
    for (const xml_node element : root.child("Bodies")) ReadBody(element);
    world.ProcessAddedBodies();
    RestoreIgnores();
    for (const xml_node element : root.child("Joints")) ReadJoint(element);
  }

 private:
  void ReadBody(xml_node element) {
    Body* body = world_.NewBody(Element<KSVector2>(element, "Position"), Element<FP>(element, "Angle"),
                                ReadUserData(element));
    // A record or a shape may serve several pairs: FixtureId 0 with ShapeId 1, then FixtureId 0
    // with ShapeId 0, makes two fixtures of different shape and the same material.
    for (const xml_node pair : element.child("Bindings")) {
      const xml_node material = At(materials_, Attribute<size_t>(pair, "FixtureId"));
      fixtures_.emplace_back(body->CreateFixture(*At(shapes_, Attribute<size_t>(pair, "ShapeId"))), material);
      ReadMaterial(material, *fixtures_.back().first);
    }
    body->SetBodyType(Attribute<BodyType>(element, "Type"));
    body->SetFixedRotation(Element<bool>(element, "FixedRotation"));
    body->SetLinearDamping(Element<FP>(element, "LinearDamping"));
    body->SetAngularDamping(Element<FP>(element, "AngularDamping"));
    body->SetLinearVelocity(Element<KSVector2>(element, "LinearVelocity"));
    body->SetAngularVelocity(Element<FP>(element, "AngularVelocity"));
    body->IsBullet = Element<bool>(element, "Bullet");
    body->SetSleepingAllowed(Element<bool>(element, "AllowSleep"));
    // These two flags come last, so the stored state has the final word even if an earlier setter
    // wakes the body.
    body->SetAwake(Element<bool>(element, "Awake"));
    body->SetEnabled(Element<bool>(element, "Active"));
  }

  // Fixtures that were written as one have only the id of the first.
  void RestoreIgnores() {
    std::map<std::string, Fixture*> byId;
    // emplace keeps the first entry: if two fixtures were made from the record with Id 7, that id
    // means the one made first. The map is complete before the next loop, so a list may name a
    // fixture of a later body.
    for (const auto& [fixture, material] : fixtures_) byId.emplace(material.attribute("Id").value(), fixture);
    for (const auto& [fixture, material] : fixtures_) {
      for (const std::string& id : Split(material.child("FilterData").child_value("CollisionIgnores"), '|')) {
        // An id that no record carries is skipped without an error: "4|9" with only 4 present
        // ignores just that one.
        if (byId.contains(id)) fixture->IgnoreCollisionWith(byId[id]);
      }
    }
  }

  std::shared_ptr<RowJoint> NewJoint(xml_node element) const {
    const auto body = [&](const char* name) { return At(world_.BodyList, Element<size_t>(element, name)); };
    // A gear finds its joints among those already in the world, so they must precede it in the
    // text: a gear at place 2 can name 0 and 1, while a higher index throws.
    const auto axis = [&](const char* name) {
      auto joint = std::dynamic_pointer_cast<AxisJoint>(At(world_.JointList, Element<size_t>(element, name)));
      if (!joint) throw XMLFragmentException("A gear couples only hinges and slides");
      return joint;
    };
    const std::string_view type = element.attribute("Type").value();
    if (type == "FixedMouse") return std::make_shared<FixedMouseJoint>(body("BodyA"));
    if (type == "Gear") return std::make_shared<GearJoint>(axis("JointA"), axis("JointB"));
    if (!kTwoBodyJoints.contains(type)) throw XMLFragmentException("Unknown kind of joint");
    return kTwoBodyJoints.at(type)(body("BodyA"), body("BodyB"));
  }

  void ReadJoint(xml_node element) {
    const std::shared_ptr<RowJoint> joint = NewJoint(element);
    // Properties() hands out typed pointers into the joint, and the values read replace what the
    // constructor set. WriteJoint walks the same list, which keeps names and types in step.
    for (const RowJoint::Property& property : joint->Properties()) {
      std::visit([&]<typename Value>(Value* value) { *value = Element<Value>(element, property.name); },
                 property.value);
    }
    joint->UserData = ReadUserData(element);
    world_.AddJoint(joint);
    // Done after each joint and not once at the end, so that a later gear finds this one in
    // JointList.
    world_.ProcessAddedJoints();
  }

  World& world_;
  std::vector<std::unique_ptr<Shape>> shapes_;
  // Handles into the document, not copies. The place in this list is the FixtureId of a binding.
  std::vector<xml_node> materials_;
  std::vector<std::pair<Fixture*, xml_node>> fixtures_;
};

}  // namespace

std::unique_ptr<World> WorldSerializer::Deserialize(std::string_view xml) {
  pugi::xml_document document;
  if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) {
    throw XMLFragmentException(result.description());
  }
  // Without a World element this is a null node, and the reading of Gravity reports the failure.
  const xml_node root = document.child("World");
  auto world = std::make_unique<World>(Element<KSVector2>(root, "Gravity"));
  // The temporary does the whole load. If it throws, the half-filled world is destroyed here and
  // does not reach the caller.
  WorldXmlDeserializer(root, *world);
  return world;
}

std::unique_ptr<World> WorldSerializer::DeserializeFile(const std::filesystem::path& filename) {
  const std::optional<std::string> xml = ReadFile(filename);
  if (!xml) throw XMLFragmentException("Cannot read " + filename.string());
  return Deserialize(*xml);
}

}  // namespace lumen::Keelson::Physics2D
