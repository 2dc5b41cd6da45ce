/*
 * Pins down the exact results of small helpers for numbers, vectors, random draws, texts, enums,
 * JSON and word lists. Many tests are tables of inputs and expected outputs, so a new edge case is
 * one more row. No scene is needed, and the tests share no state.
 */
#include <gmock/gmock.h>

#include <limits>
#include <set>
#include <stdexcept>

#include "servicelib/json_converters.h"
#include "servicelib/json_utills.h"
#include "servicelib/string_extentions.h"
#include "servicelib/utils.h"
#include "servicelib/word_lists.h"
#include "support/log_watch.h"

namespace lumen {
namespace {

using testing::ElementsAre;

TEST(Amounts, AreShortenedInSinglePrecision) {
  // Single precision leaves about seven digits, hence 12.34568M. 999'999'998 still takes M and
  // rounds up to 1000M, while the next number takes B. The negative amount is not shortened, and
  // the largest is only split into groups.
  const std::pair<std::int64_t, const char*> cases[] = {{-1000, "-1000"},
                                                        {999, "999"},
                                                        {1000, "1K"},
                                                        {1500, "1.5K"},
                                                        {999'999, "999.999K"},
                                                        {12'345'678, "12.34568M"},
                                                        {999'999'998, "1000M"},
                                                        {999'999'999, "1B"},
                                                        {1'234'567'890'123, "1.234568T"},
                                                        {999'999'999'999'999, "999 999 999 999 999"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(Utils::SimpleNumber(value), text);
  EXPECT_EQ(Utils::SeprateNumbers(-123'456), "-123 456");
  EXPECT_EQ(Utils::SeprateNumbers(1'234'567), "1 234 567");
  EXPECT_EQ(Utils::SeprateNumbers(0), "0");
}

TEST(Amounts, AreRoundedWithHalvesToEven) {
  // The second number says how many digits to keep after the first: 1250 with 1 keeps two, and
  // 12.5 goes to the even 12. A minus sign takes up one of these places, so -1350 with 2 becomes
  // -1400. A negative count works like 0, and one that is too large changes nothing.
  const int cases[][3] = {{1234, 2, 1230}, {1250, 1, 1200}, {1350, 1, 1400},   {98765, 0, 100000},
                          {5, 0, 5},       {1234, 9, 1234}, {-1350, 2, -1400}, {1251, -3, 1000}};
  for (const auto& [value, round, result] : cases) EXPECT_EQ(Utils::Simplify(value, round), result) << value;
  // Just above the half, so it must go up. A double cannot hold the final 1 and would round to the
  // even 12 instead.
  EXPECT_EQ(Utils::Simplify(std::int64_t{1'250'000'000'000'000'001}, 1), 1'300'000'000'000'000'000);
  EXPECT_EQ(Utils::Simplify(std::numeric_limits<std::int64_t>::max(), 0), 9'000'000'000'000'000'000);
  EXPECT_THROW(Utils::Simplify(std::numeric_limits<std::int64_t>::min(), 0), std::overflow_error);
  // Both 2.675 and -0.125 are treated as halves and go to the even digit.
  EXPECT_EQ(Utils::Round({2.675f, -0.125f, 1e-30f}, 2), Vector3(2.68f, -0.12f, 0));
}

TEST(Vectors, AreClampedBetweenTwoLengths) {
  // Length 5 is cut to 2, a factor of 0.4; below, length 0.5 is stretched to 1. The zero vector
  // has no direction to stretch along and stays zero.
  EXPECT_LT(Distance(Utils::ClampMagnitude({3, 4, 0}, 2, 1), {1.2f, 1.6f, 0}), 1e-6);
  EXPECT_LT(Distance(Utils::ClampMagnitude({0.3f, 0.4f, 0}, 2, 1), {0.6f, 0.8f, 0}), 1e-6);
  EXPECT_EQ(Utils::ClampMagnitude({1.5f, 0, 0}, 2, 1), Vector3(1.5f, 0, 0));
  EXPECT_EQ(Utils::ClampMagnitude({}, 2, 1), Vector3());
}

TEST(RandomDraws, NeverRepeat) {
  std::set<std::vector<int>> orders;
  // Three items have six orders. If they are equally likely, the chance that 300 draws miss one is
  // about 1 in 10^23.
  for (int i = 0; i < 300; ++i) orders.insert(Utils::RandomList(3));
  EXPECT_EQ(orders.size(), 6u);
  EXPECT_THAT(orders, testing::Each(testing::UnorderedElementsAre(0, 1, 2)));
  EXPECT_THAT(Utils::RandomList(-3), testing::IsEmpty());
  // Asking for more than there is returns what there is. The text is mixed by characters, since
  // mixing bytes would break the Arabic letter.
  EXPECT_THAT(Utils::RandomList("aب", 5), testing::AnyOf("aب", "بa"));
  EXPECT_THAT(Utils::CreateId(), testing::MatchesRegex("([0-9][a-z]){1,6}"));
}

TEST(OpposingButtons, TheLaterOneWins) {
  const std::tuple<bool, bool, int> steps[] = {{false, true, -1}, {true, true, 1}, {true, false, 1},
                                               {false, false, 0}, {true, true, 0}, {true, false, 1},
                                               {true, true, -1}};
  // Carries the memory from step to step. Both buttons together give the opposite of the one held
  // alone before, or 0 if neither was.
  int sign = 0;
  for (const auto& [positive, negative, result] : steps) {
    EXPECT_EQ(Utils::InputProcess(positive, negative, sign), result);
  }
}

TEST(LogColours, WrapTheText) {
  // The named colours add a space on both sides, while Color leaves the text as it is.
  EXPECT_EQ(StringExtentions::Yellow(" ab "), "<color=#FFEB04FF>  ab  </color>");
  EXPECT_EQ(StringExtentions::Grey("ab"), "<color=#808080FF> ab </color>");
  EXPECT_EQ(StringExtentions::Color(" ab ", "123456"), "<color=#123456> ab </color>");
}

TEST(FirstLetters, ChangeCaseAsCharacters) {
  // The first letter takes two bytes in UTF-8, so changing a single byte would not do.
  EXPECT_EQ(StringExtentions::ToUpperFirst("élan vital"), "Élan vital");
  EXPECT_EQ(StringExtentions::ToLowerFirst("AB"), "aB");
  EXPECT_EQ(StringExtentions::ToUpperFirst(""), "");
}

// Read as unsigned, -1 is the largest value, which makes left the fallback and not below.
NAMED_ENUM(Side, below = -1, left = 1, right = 2);

TEST(EnumTexts, FallBackToTheLowestUnsignedValue) {
  using StringExtentions::ToEnum;
  test::LogWatch log;
  log.Expect("Cannot cast enum value: up");
  log.Allow("Cannot cast enum value: ");
  EXPECT_EQ(ToEnum<Side>(" RIGHT "), Side::right);
  // Numbers are accepted even when no name has that value, and listed names are combined bit by
  // bit: 1 | 2 = 3.
  EXPECT_EQ(ToEnum<Side>("7"), Side{7});
  EXPECT_EQ(ToEnum<Side>("left, right"), Side{3});
  EXPECT_EQ(ToEnum<Side>("up"), Side::left);
  EXPECT_EQ(ToEnum<Side>(std::optional<std::string>()), Side::left);
  EXPECT_EQ(log.Count("Cannot cast"), 2);
}

TEST(RequestBodies, QuoteAllButWholeObjectsAndArrays) {
  using namespace std::string_literals;
  // Text goes in unquoted only if the whole of it is one JSON object or array, and then keeps its
  // spacing. The row with "token" starts and ends like an array, but unquoted it would add a
  // second field to the body. The last row needs the s suffix, as a plain literal would end at the
  // zero byte.
  const std::pair<PairValue, std::string> cases[] = {
      {-5, R"("-5")"},
      {false, R"("False")"},
      {"", R"("")"},
      {"true", R"("true")"},
      {"سلام", R"("سلام")"},
      {"a\"b\\\n\x01", R"("a\"b\\\n\u0001")"},
      {"{ \"a\": 1.50 }\n", "{ \"a\": 1.50 }\n"},
      {"[1,2]", "[1,2]"},
      {"[abc", R"("[abc")"},
      {R"([1],"token":[2])", R"("[1],\"token\":[2]")"},
      {"[]\0,1"s, R"("[]\u0000,1")"},
  };
  for (const auto& [value, text] : cases)
    EXPECT_EQ(JsonUtills::ToJson(Pair{"k", value}), "{\"k\":" + text + "}");
  // Inside a list even a complete array is quoted.
  EXPECT_EQ(JsonUtills::ToJson(JsonUtills::List{"a", 1, "[]"}), R"(["a","1","[]"])");
}

TEST(JsonHelpers, ReadVectorsArraysAndWholeNumbers) {
  const Json shot = ParseJson(R"({"p":{"x":1.5,"y":0,"z":-2},"flat":{"x":1,"y":2}})");
  EXPECT_EQ(JsonUtills::ToVector3(shot, "p"), Vector3(1.5f, 0, -2));
  EXPECT_ANY_THROW(JsonUtills::ToVector3(shot, "flat"));

  // A bare array is read under the name Items, which ToJson also writes; another name yields
  // nothing.
  EXPECT_THAT(Velora::JsonHelper::FromJson<int>("[1,2]", "Items"), testing::Optional(ElementsAre(1, 2)));
  EXPECT_FALSE(Velora::JsonHelper::FromJson<int>("[1,2]", "list"));
  EXPECT_EQ(Velora::JsonHelper::ToJson(std::vector<int>()), R"({"Items":[]})");
  // Alpha is dropped, and 0.5 becomes 80 in hexadecimal.
  EXPECT_EQ(Utils::JsonColor::WriteJson({1, 0.5f, 0, 0.25f}), "FF8000");
  // Whole numbers are reached by rounding down, not towards zero: -2.25 gives -3.
  EXPECT_EQ(Utils::JsonFP::WriteJson(-2.25), -3);
  EXPECT_EQ(Utils::JsonFP::ReadJson(2), Keelson::FP(2));
}

TEST(WordLists, KeepTheFirstOfEqualWords) {
  using testing::Pair;
  // Spaces around a cell are trimmed, entities stay undecoded, and the second cat is dropped.
  const Utils::WordList words = Utils::ParseWordList(
      "<Table><Row><string> cat </string><string>a &amp; b</string></Row>"
      "<Row><string>cat</string><string>again</string></Row>"
      "<Row><string>cut</string><string>2</string></Row><Row><string>گو</string><string>3</string></Row></"
      "Table>");
  // Replacing u turns cut into a second cat, and again the earlier entry wins.
  EXPECT_THAT(Utils::ReplaceWordsAlphabet("u", "a", words),
              ElementsAre(Pair("cat", "a &amp; b"), Pair("گو", "3")));
  // Lengths count characters: the word that stays has two letters but four bytes.
  EXPECT_THAT(Utils::RemoveUsslessWords(2, 2, words), ElementsAre(Pair("گو", "3")));
  EXPECT_EQ(Utils::RemoveWordsWith("u", words).size(), 2u);
  EXPECT_ANY_THROW(Utils::ParseWordList("<Table><Row><string>cat</string></Row></Table>"));
}

}  // namespace
}  // namespace lumen
