/*
 * Checks how Persian text is turned into what a label draws: letters replaced by their joined
 * forms and stored in visual order. The first tests call the converter and the line splitter
 * directly with raw and expected strings, and one asks the font for a glyph for every form
 * produced. The last ones put the shaping components on labels and run frames, since the
 * components do their work there and not in SetText.
 */
#include "platform/core/text.h"
#include "platform/render/font.h"
#include "platform/widgets/label.h"
#include "support/scene_test.h"
#include "ui/text/fa.h"
#include "ui/text/label_shapers.h"

namespace lumen::test {
namespace {

const std::string kHello = "\u0633\u0644\u0627\u0645";
// Read backwards, this is an initial seen, a medial lam, a final alef and a plain meem. Alef does
// not join forward, so the meem stands alone and keeps its base code.
const std::string kHelloShaped = "\u0645\uFE8E\uFEE0\uFEB3";

TEST(PersianShaping, JoinsLettersAndReversesEachLine) {
  // A "\r\n" counts as one break, a lone "\r" as a break of its own, and a break at the very end
  // is dropped. Lines keep their order; reversal happens within each. Persian digits are reversed
  // like letters, whereas 123 keeps its order.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"abc", "abc"},
      {kHello, kHelloShaped},
      {kHello + " 123", "123 " + kHelloShaped},
      {kHello + "\r\nabc\r\rx\n", kHelloShaped + "\nabc\n\nx"},
      {"\u0628", "\u0628"},
      {"\uFE8F", "\uFE8F"},
      {"\u0643", "\uFED9"},                          // an Arabic letter alone takes its isolated form
      {"\u0628\u0649\u0628", "\u0628\uFEF0\uFE91"},  // alef maksura does not join forward
      {"\u06F1\u06F2", "\u06F2\u06F1"},
      {"\uFB56\u0628", "\uFE90\uFB56"},  // not shaped itself, but a joining neighbour
      {"\u067E\u06CC\u06AF", "\uFB93\uFBFF\uFB58"},
  };
  for (const auto& [raw, shaped] : cases) EXPECT_EQ(Fa::faConvert(raw), shaped) << raw;
}

// Runs of Latin letters and digits keep their reading order and their place in the right-to-left line, and
// the blanks where they meet Persian stay between the two.
TEST(PersianShaping, MixedLinesKeepTheBlanksBetweenTheirRuns) {
  const std::string sara = "\u0633\u0627\u0631\u0627";
  const std::string saraShaped = "\u0627\uFEAD\uFE8E\uFEB3";
  // Blanks at the outer ends count too: a leading blank before Persian ends up at the right end,
  // and a line of Latin alone comes back unchanged. A colon stays attached to its Latin word.
  const std::pair<std::string, std::string> cases[] = {
      {"Sara " + sara, saraShaped + " Sara"},
      {sara + " Sara", "Sara " + saraShaped},
      {"Sara Lee " + sara, saraShaped + " Sara Lee"},
      {kHello + " 12 " + kHello, kHelloShaped + " 12 " + kHelloShaped},
      {kHello + "  ab  " + kHello, kHelloShaped + "  ab  " + kHelloShaped},
      {"a " + kHello + " b", "b " + kHelloShaped + " a"},
      {kHello + " " + kHello, kHelloShaped + " " + kHelloShaped},
      {" abc ", " abc "},
      {" " + kHello, kHelloShaped + " "},
      {" 10 " + kHello, kHelloShaped + " 10 "},
      {kHello + " 12 ", " 12 " + kHelloShaped},
      {"Sara: " + sara, saraShaped + " Sara:"},
  };
  for (const auto& [raw, shaped] : cases) EXPECT_EQ(Fa::faConvert(raw), shaped) << raw;
}

TEST(PersianShaping, TheFontHasEveryFormThatShapingGives) {
  for (char32_t letter = 0x0621; letter <= 0x06CC; ++letter) {
    // A blank does not join and beh joins on both sides, so the four pairs ask for the isolated,
    // final, initial and medial form of each letter.
    for (const char32_t prev : {U' ', U'\u0628'}) {
      for (const char32_t next : {U' ', U'\u0628'}) {
        const char32_t form = Fa::convertChar(prev, letter, next);
        EXPECT_TRUE(Font::Get(FontWeight::black).HasGlyph(form)) << std::hex << static_cast<int>(form);
      }
    }
  }
}

TEST(PersianShaping, BreaksLinesWithTheLastChunkOnTop) {
  // Shaping comes first and reverses the words; they are then cut into twos from the left, and the
  // last chunk is put on top. The odd word, first in the raw text, thus gets the top line.
  EXPECT_EQ(WordSpliter::SplitTheWord("ا ب ج د ر", 2), "ا \nج ب \nر د ");
  EXPECT_EQ(WordSpliter::SplitTheWord("a b\nc", 2), "c \na b ");
  // A double blank counts as an empty word between the two, so "a" and that empty word fill the
  // first chunk. Below, a count of 0 means shaping without splitting.
  EXPECT_EQ(WordSpliter::SplitTheWord("a  b", 2), "b \na  ");
  EXPECT_EQ(WordSpliter::SplitTheWord(kHello, 0), kHelloShaped);
  EXPECT_EQ(WordSpliter::SplitTheWord("a\n" + kHello), kHello + "\na");
}

using LabelShapers = SceneTest;

TEST_F(LabelShapers, OneShapesOnceAndTheOtherEveryNewText) {
  Label& fixed = Scene::Add("Fixed").Add<Label>();
  Label& filled = Scene::Add("Filled").Add<Label>();
  fixed.object().Add<ScrLableFaConvertor>().wordsNumInRow = 1;
  filled.object().Add<ScrLableFaConvertor_onChange>();
  fixed.SetText(kHello + " " + kHello);
  RunFrames();
  EXPECT_EQ(fixed.Text(), kHelloShaped + " " + kHelloShaped);

  // The one-time component has done its work, so this text stays raw. The other drops the trailing
  // blank from the display but must still return the text as typed, even after several frames of
  // meeting its own output.
  fixed.SetText(kHello);
  filled.SetText(kHello + " ");
  RunFrames(3);
  EXPECT_EQ(fixed.Text(), kHello);
  EXPECT_EQ(filled.Text(), kHelloShaped);
  EXPECT_EQ(ScrLableFaConvertor_onChange::UnshapedText(filled), kHello + " ");
}

TEST_F(LabelShapers, ATypedMixedNameKeepsItsBlank) {
  Label& name = Scene::Add("Name").Add<Label>();
  name.object().Add<ScrLableFaConvertor_onChange>();
  name.SetText("Sara \u0633\u0627\u0631\u0627");
  RunFrames();
  EXPECT_EQ(name.Text(), "\u0627\uFEAD\uFE8E\uFEB3 Sara");
}

}  // namespace
}  // namespace lumen::test
