/*
 * Checks that a world written as XML and a body written as JSON hold what they should, and that
 * failures surface as exceptions. The XML content is read back with pugixml and XPath rather than
 * the engine's own reader, while the JSON test writes one body's state over another's.
 */
#include <pugixml.hpp>

#include "fixedpoint/physics2d/serialization/body_json.h"
#include "fixedpoint/physics2d/serialization/world_serializer.h"
#include "fixedpoint/physics2d/world_test.h"
#include "platform/core/json.h"
#include "support/temp_folder.h"

namespace lumen::Keelson::Physics2D::samples {
namespace {

using Serialization2D = World2DTest;

// Joins the names with single spaces in document order, so one comparison covers both the set of
// children and their sequence.
std::string ChildNames(pugi::xml_node node) {
  std::string names;
  for (const pugi::xml_node child : node) names += std::string(names.empty() ? "" : " ") + child.name();
  return names;
}

TEST_F(Serialization2D, XmlSharesEqualShapesAndFixtures) {
  const PoolTable table;
  const std::string text = WorldSerializer::Serialize(table.world);
  EXPECT_THAT(text, testing::StartsWith("<World Version=\"3\">\n  <Gravity>0 0</Gravity>"));
  pugi::xml_document xml;
  ASSERT_TRUE(xml.load_string(text.c_str()));
  const auto value = [&xml](const char* path) { return pugi::xpath_query(path).evaluate_string(xml); };

  EXPECT_EQ(ChildNames(xml.child("World")), "Gravity Shapes Fixtures Bodies Joints");
  EXPECT_EQ(ChildNames(xml.select_node("//Body").node()),
            "Active AllowSleep Angle AngularDamping AngularVelocity Awake Bullet FixedRotation LinearDamping "
            "LinearVelocity Position Bindings");
  EXPECT_EQ(value("count(//Shape[@Type='Circle'])"), "2");
  // Of the six cushions two pairs are turned alike, which leaves four distinct outlines of four
  // vertices each: 4 * 4 = 16.
  EXPECT_EQ(value("count(//Shape[@Type='Polygon']/Vertices/Vertex)"), "16");
  EXPECT_EQ(value("count(//Fixture)"), "3");
  EXPECT_EQ(value("count(//Body[@Type='Dynamic']/Bindings/Pair[@FixtureId=0 and @ShapeId=0])"), "16");
  // XPath counts from 1, so this is ball 2: row 1, seat 0, at 8 + 0.868 and 0.501 * (0 - 1).
  EXPECT_EQ(value("//Body[3]/Position"), "8.868 -0.501");
  EXPECT_EQ(value("//Fixture[3]/IsSensor"), "True");
  EXPECT_EQ(value("//Fixture[1]/FilterData/MaskBits"), "2147483647");
}

TEST_F(Serialization2D, XmlFileIsWrittenOrTheFailureReported) {
  const test::TempFolder folder;
  WorldSerializer::Serialize(world, folder.Path() / "world.xml");
  EXPECT_EQ(std::filesystem::file_size(folder.Path() / "world.xml"),
            WorldSerializer::Serialize(world).size());
  EXPECT_THROW(WorldSerializer::Serialize(world, folder.Path() / "none" / "world.xml"), std::runtime_error);
}

TEST_F(Serialization2D, BodyJsonRoundTripsThroughFloats) {
  Body *source = Ball({1.5f, -2}, {3, 0.1f}), *copy = Wall(9);
  source->SetRotation(1);
  Json json = ToJson(*source);
  EXPECT_EQ(json.begin().key(), "_specialSensor");
  EXPECT_EQ(json["_bodyType"], "Dynamic");
  // Taken before the key is erased below, since the second reading needs the whole text.
  const std::string complete = CompactJson(json);

  json.erase("disabled");
  EXPECT_THROW(FromJson(CompactJson(json), *copy), JsonError);
  // The failed reading left the body static, although its text said Dynamic.
  EXPECT_TRUE(copy->IsStatic());

  FromJson(complete, *copy);
  EXPECT_EQ(CompactJson(ToJson(*copy)), complete);
  EXPECT_EQ(copy->LinearVelocity(), source->LinearVelocity());
  EXPECT_THAT(copy->GetWorldPoint({1, 0}), NearPoint(1.5 + std::cos(1), -2 + std::sin(1)));
}

}  // namespace
}  // namespace lumen::Keelson::Physics2D::samples
