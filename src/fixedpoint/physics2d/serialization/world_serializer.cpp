/*
 * Writes a world as an XML tree under one World element. The walk over the bodies also fills the
 * Shapes and Fixtures sections: WriteBody asks two DistinctLists for an index, and a list writes
 * an item when it first meets its like. Joints follow and name bodies and other joints by their
 * places in the world's lists, so the world must not change during the walk. Values get their
 * stored form from the Text overloads, and the element names must match those the deserializer
 * looks up.
 */
#include "fixedpoint/physics2d/serialization/world_serializer.h"

#include <algorithm>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "fixedpoint/physics2d/chain_shape.h"
#include "fixedpoint/physics2d/circle_shape.h"
#include "fixedpoint/physics2d/fixture.h"
#include "fixedpoint/physics2d/polygon_shape.h"
#include "fixedpoint/physics2d/serialization/names.h"
#include "fixedpoint/physics2d/toolkit/joints.h"
#include "fixedpoint/physics2d/world.h"
#include "platform/core/enum_names.h"

namespace lumen::Keelson::Physics2D {
namespace {

using pugi::xml_node;

// The overloads for built-in and standard types must stand above WriteElement and WriteAttribute,
// since a template does not find later ones for them. Pass a std::string and not a literal: a
// pointer converts to bool more readily than to std::string, so a literal would be written as
// "True".
std::string Text(std::string text) { return text; }
std::string Text(FP value) { return value.ToString(); }
std::string Text(KSVector2 value) { return Text(value.x) + ' ' + Text(value.y); }
std::string Text(bool value) { return value ? "True" : "False"; }
std::string Text(int value) { return std::to_string(value); }
// Stored as a number, which ReadMaterial casts back to a category.
std::string Text(Category value) { return Text(static_cast<int>(value)); }

std::string Text(const std::vector<int>& ids) {
  std::string text;
  // The bar goes before each id but the first: 4 and 9 give "4|9", and no ids give an empty text.
  for (int id : ids) text += (text.empty() ? "" : "|") + Text(id);
  return text;
}

// pugixml copies the text into the document, so the temporary string may end with the statement.
template <typename Value>
void WriteElement(xml_node parent, const char* name, const Value& value) {
  parent.append_child(name).text().set(Text(value).c_str());
}

template <typename Value>
void WriteAttribute(xml_node element, const char* name, const Value& value) {
  element.append_attribute(name).set_value(Text(value).c_str());
}

// Without user data no element is written, and its absence reads back as null.
void WriteDynamicType(xml_node parent, const UserDataPtr& userData) {
  if (!userData) return;
  const xml_node element = parent.append_child("UserData");
  WriteElement(element, "Type", userData->TypeName());
  WriteElement(element, "Value", userData->ValueText());
}

void WriteVertices(xml_node parent, const Vertices& vertices) {
  const xml_node list = parent.append_child("Vertices");
  for (KSVector2 vertex : vertices) WriteElement(list, "Vertex", vertex);
}

// The reader goes by Type while the branches here go by class, so a shape's ShapeType must agree
// with its class. Density is written for each kind because ReadShape demands it.
void WriteShape(xml_node element, const Shape& shape) {
  WriteAttribute(element, "Type", EnumName(shape.ShapeType));
  WriteAttribute(element, "Density", shape.Density());
  if (const auto* circle = dynamic_cast<const CircleShape*>(&shape)) {
    WriteElement(element, "Radius", circle->Radius());
    WriteElement(element, "Position", circle->Position());
  } else if (const auto* polygon = dynamic_cast<const PolygonShape*>(&shape)) {
    WriteVertices(element, polygon->Vertices());
    // Not read back: ReadShape builds a polygon from its vertices and density.
    WriteElement(element, "Centroid", polygon->MassData.Centroid);
  } else if (const auto* edge = dynamic_cast<const EdgeShape*>(&shape)) {
    WriteElement(element, "Vertex1", edge->Vertex1());
    WriteElement(element, "Vertex2", edge->Vertex2());
  } else if (const auto* chain = dynamic_cast<const ChainShape*>(&shape)) {
    WriteVertices(element, chain->Vertices);
    WriteElement(element, "NextVertex", chain->_nextVertex);
    WriteElement(element, "PrevVertex", chain->_prevVertex);
  } else {
    // The element is already in the document by now, but the exception leaves Serialize and the
    // document is discarded with it.
    throw std::invalid_argument("This kind of shape cannot be written as XML");
  }
}

// Id is the fixture's own number, by which RestoreIgnores resolves the ids in CollisionIgnores. It
// is not the FixtureId of a binding, which is a place in the Fixtures section: the first record
// has place 0 whatever its Id.
void WriteFixture(xml_node element, const Fixture& fixture) {
  WriteAttribute(element, "Id", fixture.FixtureId);
  const xml_node filter = element.append_child("FilterData");
  WriteElement(filter, "CategoryBits", fixture.CollisionCategories());
  WriteElement(filter, "MaskBits", fixture.CollidesWith());
  WriteElement(filter, "GroupIndex", int{fixture.CollisionGroup()});
  WriteElement(filter, "CollisionIgnores", fixture._collisionIgnores);
  WriteElement(element, "Friction", fixture.Friction());
  WriteElement(element, "DynamicFriction", fixture.DynamicFriction());
  WriteElement(element, "IsSensor", fixture.IsSensor());
  WriteElement(element, "Restitution", fixture.Restitution());
  WriteDynamicType(element, fixture.UserData);
}

// An item that is not in the list gets the list's length: among three bodies that is 3, which At
// refuses on reading because the last valid place is 2.
template <typename List, typename Item>
int PlaceIn(const List& list, const Item& item) {
  return static_cast<int>(std::find(list.begin(), list.end(), item) - list.begin());
}

// Bodies, and the joints of a gear, are named by their places in the world's lists.
void WriteJoint(xml_node element, const World& world, Joint& any) {
  auto* joint = dynamic_cast<RowJoint*>(&any);
  if (!joint) throw std::invalid_argument("This kind of joint cannot be written as XML");
  WriteAttribute(element, "Type", std::string(joint->TypeName()));
  WriteElement(element, "BodyA", PlaceIn(world.BodyList, joint->BodyA));
  // A joint with one body leaves this element out. The reader asks for BodyB only for the kinds in
  // kTwoBodyJoints.
  if (joint->BodyB) WriteElement(element, "BodyB", PlaceIn(world.BodyList, joint->BodyB));
  // The reader resolves these places against the joints it has made so far, so both must stand
  // before the gear in JointList.
  if (const auto* gear = dynamic_cast<const GearJoint*>(joint)) {
    WriteElement(element, "JointA", PlaceIn(world.JointList, gear->JointA));
    WriteElement(element, "JointB", PlaceIn(world.JointList, gear->JointB));
  }
  // The pointers lead to the joint's own fields, and visit picks the Text overload by each field's
  // type.
  for (const RowJoint::Property& property : joint->Properties()) {
    std::visit([&](const auto* value) { WriteElement(element, property.name, *value); }, property.value);
  }
  WriteDynamicType(element, joint->UserData);
}

// A list in the document that holds each distinct shape, or fixture, once.
template <typename Item>
class DistinctList {
 public:
  using Writer = void (*)(xml_node, const Item&);

  // The section must start empty and be filled by this object alone, because an index given out
  // here is the place of a child there.
  DistinctList(xml_node list, const char* itemName, Writer write)
      : list_(list), itemName_(itemName), write_(write) {}

  // The place of the first item like this one, which is written now if there is none yet.
  int FindIndex(const Item& item) {
    // Likeness is decided by CompareTo and not by address, in a linear search. Two equal circles
    // with a box between them give 0, 1, 0 and two written elements.
    const auto found =
        std::ranges::find_if(written_, [&item](const Item* other) { return item.CompareTo(*other); });
    // Taken before push_back, which may invalidate the iterator. For a new item the search ends at
    // the end, so the index is the present length, the place the item is about to take.
    const int index = static_cast<int>(found - written_.begin());
    if (found == written_.end()) {
      write_(list_.append_child(itemName_), item);
      written_.push_back(&item);
    }
    return index;
  }

 private:
  xml_node list_;
  const char* itemName_;
  Writer write_;
  // Borrowed from the world, which must outlive this list.
  std::vector<const Item*> written_;
};

// Fills one document from one world.
class WorldXmlSerializer {
 public:
  static void Serialize(const World& world, pugi::xml_document& document) {
    xml_node root = document.append_child("World");
    WriteAttribute(root, "Version", kVersion);
    WriteElement(root, "Gravity", world.Gravity);
    // This appends the Shapes and Fixtures sections while they are still empty, so they stand
    // before Bodies in the text although the walk over the bodies fills them.
    WorldXmlSerializer serializer(root);
    xml_node bodies = root.append_child("Bodies");
    for (const Body* body : world.BodyList) serializer.WriteBody(bodies.append_child("Body"), *body);
    xml_node joints = root.append_child("Joints");
    for (const auto& joint : world.JointList) WriteJoint(joints.append_child("Joint"), world, *joint);
  }

 private:
  static constexpr int kVersion = 3;

  explicit WorldXmlSerializer(xml_node root)
      : shapes_(root.append_child("Shapes"), "Shape", WriteShape),
        fixtures_(root.append_child("Fixtures"), "Fixture", WriteFixture) {}

  void WriteBody(xml_node element, const Body& body) {
    WriteAttribute(element, "Type", EnumName(body.BodyType()));
    WriteElement(element, "Active", body.Enabled());
    WriteElement(element, "AllowSleep", body.SleepingAllowed());
    WriteElement(element, "Angle", body.Rotation());
    WriteElement(element, "AngularDamping", body.AngularDamping());
    WriteElement(element, "AngularVelocity", body.AngularVelocity());
    WriteElement(element, "Awake", body.Awake());
    WriteElement(element, "Bullet", body.IsBullet);
    WriteElement(element, "FixedRotation", body.FixedRotation());
    WriteElement(element, "LinearDamping", body.LinearDamping());
    WriteElement(element, "LinearVelocity", body.LinearVelocity());
    WriteElement(element, "Position", body.Position());
    WriteDynamicType(element, body.UserData);

    xml_node bindings = element.append_child("Bindings");
    // Fixtures that compare equal share a record, yet each has its own pair, so none is dropped.
    // The pairs keep the body's order, and ReadBody makes the fixtures again in that order.
    for (const Fixture* fixture : body.FixtureList) {
      const xml_node pair = bindings.append_child("Pair");
      WriteAttribute(pair, "FixtureId", fixtures_.FindIndex(*fixture));
      WriteAttribute(pair, "ShapeId", shapes_.FindIndex(*fixture->Shape));
    }
  }

  // Members are initialised in the order of declaration, which therefore sets the order of the two
  // sections in the text.
  DistinctList<Shape> shapes_;
  DistinctList<Fixture> fixtures_;
};

}  // namespace

std::string WorldSerializer::Serialize(const World& world) {
  pugi::xml_document document;
  WorldXmlSerializer::Serialize(world, document);
  std::ostringstream text;
  document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration);
  return std::move(text).str();
}

void WorldSerializer::Serialize(const World& world, const std::filesystem::path& filename) {
  // The text is complete before the file is opened. Opening truncates, so a world that cannot be
  // written throws while an existing file is still intact.
  const std::string text = Serialize(world);
  std::ofstream file(filename, std::ios::binary);
  file << text;
  // Closing flushes the buffer, so a late failure such as a full disk shows in the stream's state
  // before the check.
  file.close();
  if (!file) throw std::runtime_error("Cannot write " + filename.string());
}

}  // namespace lumen::Keelson::Physics2D
