/*
 * Covers the base helpers: records read from and written to JSON through a table of fields, text
 * conversion, and hashing and encoding. Sample is the record for these tests, with one field for
 * each kind of conversion and a list of its own type for nesting.
 */
#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "platform/core/crypto.h"
#include "platform/core/record.h"
#include "platform/core/text.h"

namespace lumen {
namespace {

struct Sample {
  // Counting goes on from 5, so rare is 6. The underscore that avoids the C++ keyword is absent
  // from the JSON name "register".
  NAMED_MEMBER_ENUM(Kind, plain, register_ = 5, rare);

  std::optional<std::string> name;
  int16_t count = 7;
  float weight = 0;
  Kind kind = Kind::plain;
  Color color;
  std::vector<std::shared_ptr<Sample>> parts;

  // Listed in the table as a function, so it is written but has nothing to store into: an "isRare"
  // in the input is ignored.
  bool IsRare() const { return kind == Kind::rare; }

  static const FieldTable<Sample>& Fields() {
    static const FieldTable<Sample> fields{{"name", &Sample::name},     {"count", &Sample::count},
                                           {"weight", &Sample::weight}, {"kind", &Sample::kind},
                                           {"color", &Sample::color},   {"parts", &Sample::parts},
                                           {"isRare", &Sample::IsRare}};
    return fields;
  }
};

TEST(Records, ReadLenientlyAndWriteInTheOrderOfTheirTable) {
  // Names match whatever their case, numbers may come as text, and unknown keys are skipped. The
  // short color "f80" doubles each digit to FF8800, and the absent count keeps its default of 7.
  const auto sample = ReadJson<Sample>(ParseJson(
      R"({"WEIGHT":"0.1","kind":6,"other":1,"isRare":false,"color":"f80","parts":[{"kind":"Register","count":"3"}]})"));
  EXPECT_EQ(
      CompactJson(WriteJson(sample)),
      R"({"name":null,"count":7,"weight":0.1,"kind":"rare","color":"FF8800","parts":[{"name":null,"count":3,)"
      R"("weight":0.0,"kind":"register","color":"FFFFFF","parts":[],"isRare":false}],"isRare":true})");
  EXPECT_EQ(WriteJson(sample, EnumStyle::numbers)["kind"], 6);
}

TEST(Records, RefuseWhatCannotBeConverted) {
  // 40000 does not fit a 16-bit count, whose highest value is 32767.
  for (const char* text : {R"({"count":40000})", R"({"count":1e300})", R"({"kind":"odd"})", R"({"parts":{}})",
                           R"({"weight":"nan"})", "[]", "{"}) {
    EXPECT_THROW(ReadJson<Sample>(ParseJson(text)), JsonError) << text;
  }
  // Such deep nesting must be turned down, as a parser that calls itself for each level could run
  // out of stack.
  EXPECT_FALSE(TryParseJson(std::string(100000, '[') + std::string(100000, ']')));
}

TEST(Records, FloatsCrossJsonExactly) {
  // A fixed seed gives the same values on each run. Random bit patterns reach very small and very
  // large floats, and infinities and NaN are passed over because JSON has no form for them.
  std::mt19937 words(1);
  std::vector<float> values{7.038531e-26f, -0.0f};
  while (values.size() < 20000) {
    if (const auto value = std::bit_cast<float>(static_cast<uint32_t>(words())); std::isfinite(value)) {
      values.push_back(value);
    }
  }
  const auto read = ReadJson<std::vector<float>>(ParseJson(CompactJson(WriteJson(values))));
  ASSERT_EQ(read.size(), values.size());
  // Compares bytes, since -0 and 0 are equal as numbers.
  EXPECT_EQ(std::memcmp(read.data(), values.data(), values.size() * sizeof(float)), 0);
}

TEST(Texts, ConvertBetweenEncodingsAndReplaceMalformedBytes) {
  const std::string text = "aé سلام 🎱";
  EXPECT_EQ(FromUtf16(ToUtf16(text)), text);
  // Eight characters take one unit each and the ball takes a surrogate pair, which makes 10.
  EXPECT_EQ(ToUtf16(text).size(), 10u);
  EXPECT_EQ(ToUpper(text), "AÉ سلام 🎱");
  // An invalid pair and a sequence cut off at the end each give one replacement mark, and the z
  // between them survives.
  EXPECT_EQ(DecodeUtf8("\xC0\x80z\xE2\x82"), U"\uFFFDz\uFFFD");
}

TEST(Texts, OneLineCountsCodePointsAndBreaksNoLine) {
  // Each control character or line separator becomes one space, so "\r\t" gives two. The limit
  // counts code points: four letters, a space and the ball make 6.
  EXPECT_EQ(OneLine("a\nb\r\tc\u2028d\u0085e\x7F", 20), "a b  c d e ");
  EXPECT_EQ(OneLine("سلام 🎱 دوست", 6), "سلام 🎱");
  EXPECT_EQ(OneLine(std::string(1 << 20, '\n'), 3), "   ");
  // Marks that change direction or join letters are kept: they draw on the line.
  EXPECT_EQ(OneLine("\u202Bab\u200C", 8), "\u202Bab\u200C");
}

TEST(Crypto, MatchesPublishedVectors) {
  EXPECT_EQ(HexEncode(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(HexEncode(AesEncrypt(std::string(3, '\0'), std::string(16, '\0'))),
            "66e94bd4ef8a2c3b884cfa59ca342b2e");
  EXPECT_EQ(Base64Encode("fooba"), "Zm9vYmE=");
  EXPECT_EQ(Base64Decode("Zm9v\nYg=="), "foob");
  // Line breaks inside are skipped, but missing or misplaced padding and foreign characters give
  // no result.
  for (const char* text : {"Zm9", "Zm=v", "Z===", "Zm9!"}) EXPECT_FALSE(Base64Decode(text)) << text;
}

}  // namespace
}  // namespace lumen
