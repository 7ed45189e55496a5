/*
 * Tests how a label turns its string into pixels, from parsing to drawing. The first tests call
 * the markup parser and the font choice directly, with no canvas; the later ones build labels on a
 * test canvas and check layout figures, the rasterised texture and the recorded draw calls. Glyphs
 * are rasterised without a window, and their sizes are checked as ranges or against another label
 * rather than as fixed pixel values. Where a problem must be reported once, the log is searched
 * for a piece of the message after the drawing is done.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/log.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

using namespace brindle;
using namespace brindle::uitest;

namespace {

struct StripCase {
    const char* input;
    const char* plain;
};

class PlainTextTest : public ::testing::TestWithParam<StripCase> {};

TEST_P(PlainTextTest, StripsTheSupportedTagsOnly) { EXPECT_EQ(StripRichText(GetParam().input), GetParam().plain); }

// An opening tag is taken out only when its name is supported and its value parses: the i tag, an
// unknown colour and a size that is not a number stay as text. A closing tag of a supported kind
// goes even without a match, which is why the rejected colour keeps its opening half and loses its
// closing one.
INSTANTIATE_TEST_SUITE_P(
    Tags, PlainTextTest,
    ::testing::Values(StripCase{"<color=#ff0000>Red</color> text", "Red text"},
                      StripCase{"<color=#ff000080>half</color>", "half"},
                      StripCase{"<color=yellow>Gold</color>: 5", "Gold: 5"},
                      StripCase{"<color=\"#0f0\">quoted</color>", "quoted"},
                      StripCase{"<b>Bold</b> and <size=50>big</size>", "Bold and big"},
                      StripCase{"<font=wqy>字</font>", "字"},
                      StripCase{"<sprite=0> 100", " 100"},
                      StripCase{"<b><color=red>nested</color></b>", "nested"},
                      StripCase{"a < b > c", "a < b > c"},
                      StripCase{"<i>unknown tags stay</i>", "<i>unknown tags stay</i>"},
                      StripCase{"<color=notacolour>x</color>", "<color=notacolour>x"},
                      StripCase{"<size=big>x</size>", "<size=big>x"},
                      StripCase{"stray</b> close", "stray close"},
                      StripCase{"unclosed <b", "unclosed <b"},
                      StripCase{"", ""}));

TEST(RichTextTest, RunsCarryTheirStyleAndRestoreTheOuterOne) {
    // Seven runs: a, b, c, d, e, f and the sprite, which is a run of its own without text. A new
    // run starts where the style changes, and at d the inner white gives way to the outer 11223344
    // again.
    auto runs = ParseRichText("a<color=#11223344>b<color=white>c</color>d</color><b>e<size=20>f</size></b><sprite=2>");
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(runs[1].text, "b");
    ASSERT_TRUE(runs[1].hasColor);
    EXPECT_NEAR(runs[1].color.r, 0x11 / 255.0f, 1e-6f);
    EXPECT_NEAR(runs[1].color.a, 0x44 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_EQ(runs[2].color, Color::White());
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_NEAR(runs[3].color.g, 0x22 / 255.0f, 1e-6f) << "closing the inner colour restores the outer";
    EXPECT_TRUE(runs[4].bold);
    // Size 0 stands for no size tag in force; f is inside one and carries 20 along with the outer
    // bold.
    EXPECT_EQ(runs[4].size, 0);
    EXPECT_EQ(runs[5].text, "f");
    EXPECT_TRUE(runs[5].bold);
    EXPECT_EQ(runs[5].size, 20);
    EXPECT_EQ(runs[6].sprite, 2);
    EXPECT_TRUE(runs[6].text.empty());

    auto literal = ParseRichText("<b>x</b>", false);
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(literal[0].text, "<b>x</b>");
}

TEST(RichTextTest, ParsesColourForms) {
    Color c;
    // The short form doubles each digit, so f80 reads as ff, 88, 00, and without an alpha part the
    // colour is opaque. Names match whatever their case. Five digits, a digit that is not
    // hexadecimal and an empty string are refused through the return value.
    ASSERT_TRUE(ParseRichTextColor("#f80", c));
    EXPECT_EQ(c, Color(1, 0x88 / 255.0f, 0, 1));
    ASSERT_TRUE(ParseRichTextColor("#FF880040", c));
    EXPECT_NEAR(c.a, 0x40 / 255.0f, 1e-6f);
    ASSERT_TRUE(ParseRichTextColor("Orange", c));
    EXPECT_EQ(c, Color::Rgb(0xffa500));
    EXPECT_FALSE(ParseRichTextColor("#12345", c));
    EXPECT_FALSE(ParseRichTextColor("#gg0000", c));
    EXPECT_FALSE(ParseRichTextColor("", c));
}

// One CJK character is enough to move the whole string to wqy, as the mixed "Level 5" case shows,
// while accented Latin, Cyrillic and an empty string stay with dejavu.
TEST(FontChoiceTest, PicksTheCjkFontForHanKanaAndHangul) {
    struct Case {
        const char* text;
        const char* family;
    };
    for (auto c : {Case{"Hello", "dejavu"}, Case{"Привет", "dejavu"}, Case{"Größe ñ", "dejavu"},
                   Case{"こんにちは", "wqy"}, Case{"カタカナ", "wqy"}, Case{"中文", "wqy"}, Case{"안녕하세요", "wqy"},
                   Case{"Level 5 レベル", "wqy"}, Case{"", "dejavu"}})
        EXPECT_STREQ(FontLibrary::FamilyFor(c.text), c.family) << c.text;
}

// Makes labels at font size 36, in a 600x200 box unless a test gives its own, with best fit left
// at its default, which is off.
class TextTest : public UiTest {
protected:
    // Font failures and unknown names are reported once per process run of the library.
    void SetUp() override {
        UiTest::SetUp();
        FontLibrary::Instance().CloseAll();
    }
    Text* MakeText(const std::string& s, Vec2 size = {600, 200}) {
        auto* rt = MakeRect(nullptr, "label", size);
        auto* t = rt->node().AddComponent<Text>();
        t->text = s;
        t->fontSize = 36;
        return t;
    }
    // Reads every fourth byte from index 3, the alpha of each pixel, and counts those above 128,
    // so faint edge pixels are left out.
    static int OpaquePixels(const Texture& tex) {
        int n = 0;
        for (size_t i = 3; i < tex.pixels().size(); i += 4) n += tex.pixels()[i] > 128;
        return n;
    }
};

TEST_F(TextTest, PlainTextFollowsTheRichTextFlag) {
    Text* t = MakeText("<b>Play</b> <color=red>now</color>");
    EXPECT_EQ(t->plainText(), "Play now");
    t->richText = false;
    EXPECT_EQ(t->plainText(), "<b>Play</b> <color=red>now</color>");
}

TEST_F(TextTest, JapaneseRendersHeadlessWithTheCjkFont) {
    Text* jp = MakeText("こんにちは世界");
    TextureRef tex = jp->texture();
    ASSERT_TRUE(tex);
    EXPECT_GT(tex->width(), 100);
    EXPECT_GT(OpaquePixels(*tex), 200) << "real glyphs, drawn without any window";

    // DejaVu has no kana: forcing it draws replacement boxes, which differ from the real glyphs.
    Text* forced = MakeText("こんにちは世界");
    forced->font = "dejavu";
    TextureRef boxes = forced->texture();
    ASSERT_TRUE(boxes);
    EXPECT_NE(boxes->pixels(), tex->pixels());

    NullRenderer r = DrawCanvas();
    EXPECT_FALSE(r.CallsWithTexture("text").empty());
}

TEST_F(TextTest, RunColoursAreRasterised) {
    // Both runs hold the same four letters, so the colours must meet in the middle of the texture,
    // and comparing x with half the width tells whether a pixel is on the wrong side.
    Text* t = MakeText("<color=#ff0000>MMMM</color><color=#0000ff>MMMM</color>", {1000, 200});
    t->color = Color::White();
    TextureRef tex = t->texture();
    ASSERT_TRUE(tex);
    int redLeft = 0, blueRight = 0, wrongSide = 0;
    for (int y = 0; y < tex->height(); ++y)
        for (int x = 0; x < tex->width(); ++x) {
            Color c = tex->GetPixel(x, y);
            // Skips the clear background and the partly transparent glyph edges, whose colour is
            // no firm evidence of a run.
            if (c.a < 0.9f) continue;
            bool left = x < tex->width() / 2;
            bool red = c.r > 0.9f && c.b < 0.1f, blue = c.b > 0.9f && c.r < 0.1f;
            redLeft += left && red;
            blueRight += !left && blue;
            wrongSide += (left && blue) || (!left && red);
        }
    EXPECT_GT(redLeft, 50);
    EXPECT_GT(blueRight, 50);
    EXPECT_EQ(wrongSide, 0);
}

TEST_F(TextTest, WrapsIntoMoreLinesInANarrowRect) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    Text* wide = MakeText(sentence, {2000, 400});
    // Text and font size are the same in all three labels, so the box and the wrap flag alone
    // account for the different line counts.
    Text* narrow = MakeText(sentence, {200, 400});
    Text* unwrapped = MakeText(sentence, {200, 400});
    unwrapped->wrap = false;
    EXPECT_EQ(wide->lineCount(), 1);
    EXPECT_GE(narrow->lineCount(), 3);
    EXPECT_LE(narrow->preferredSize().x, 200.5f);
    EXPECT_EQ(unwrapped->lineCount(), 1);
    EXPECT_GT(unwrapped->preferredSize().x, 200);

    EXPECT_EQ(MakeText("one\ntwo\n\nfour", {2000, 400})->lineCount(), 4) << "hard breaks, blank line kept";
}

TEST_F(TextTest, CjkBreaksBetweenCharactersAndLongWordsSplit) {
    Text* cjk = MakeText("日本語のテキストはスペースなしで折り返されます", {200, 800});
    EXPECT_GE(cjk->lineCount(), 3);
    EXPECT_LE(cjk->preferredSize().x, 200.5f);

    Text* word = MakeText("Supercalifragilisticexpialidocious", {150, 800});
    EXPECT_GE(word->lineCount(), 2) << "a word wider than the line breaks rather than overflowing";
    EXPECT_LE(word->preferredSize().x, 150.5f);
}

TEST_F(TextTest, BestFitShrinksToFitAndBelowTheMinimumOnlyWhenNothingElseFits) {
    const std::string longText = "A rather long sentence that cannot possibly fit at this size in the box";
    Text* t = MakeText(longText, {300, 120});
    t->fontSize = 60;
    t->minFontSize = 10;
    EXPECT_FLOAT_EQ(t->appliedFontSize(), 60) << "best fit is off";
    // Switching the flag on must change the result for the same label: the size now lands between
    // the minimum of 10 and the font size of 60.
    t->bestFit = true;
    float fitted = t->appliedFontSize();
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 10);
    Vec2 size = t->preferredSize();
    EXPECT_LE(size.x, 300.5f);
    EXPECT_LE(size.y, 120.5f);

    Text* fits = MakeText("Hi", {300, 120});
    fits->fontSize = 60;
    fits->bestFit = true;
    EXPECT_FLOAT_EQ(fits->appliedFontSize(), 60) << "text that fits is not shrunk";

    // A box that cannot hold the text even at the minimum size gets a smaller text rather than
    // one that runs out of it; a box that holds no glyph at all keeps the minimum.
    Text* tight = MakeText(longText + longText + longText, {40, 20});
    tight->fontSize = 60;
    tight->minFontSize = 12;
    tight->bestFit = true;
    EXPECT_LT(tight->appliedFontSize(), 12);
    EXPECT_LE(tight->preferredSize().x, 40.5f);
    EXPECT_LE(tight->preferredSize().y, 20.5f);
    Text* none = MakeText(longText, {0, 0});
    none->fontSize = 60;
    none->minFontSize = 12;
    none->bestFit = true;
    EXPECT_FLOAT_EQ(none->appliedFontSize(), 12);
}

// A fitted label first shrinks on its own lines down to its minimum size, then (a one-line
// label) moves to more lines at word breaks, and never cuts a word in two to fit.
TEST_F(TextTest, BestFitShrinksThenWrapsAtWordBreaksKeepingWordsWhole) {
    // The natural size of a text on one line at a font size, to make boxes from.
    auto natural = [this](const std::string& text, float size) {
        Text* probe = MakeText(text, {5000, 5000});
        probe->fontSize = size;
        probe->wrap = false;
        return probe->preferredSize();
    };
    struct Case {
        const char* what;
        const char* text;
        bool wrap;
        float measuredAt;  // the box is made from the text's natural size at this font size
        Vec2 boxScale;     // box = natural size at measuredAt, scaled
        int lines;
        float minApplied, maxApplied;
    };
    // Width grows roughly with font size, so the scales tell where a case lands. COLLECTION gets
    // 0.8 of its width at 40 and fits at about 32, above the minimum of 24. The two words get 0.8
    // of their width at 24; one line would need about 19, so they take two, with height for 2.4.
    // The long word gets half its width at 40 and needs about 20: having no word break to use, it
    // goes below the minimum. TOWN has room to spare.
    const Case cases[] = {
        {"one word shrinks on its line", "COLLECTION", false, 40, {0.8f, 1.2f}, 1, 24, 39},
        {"two words too wide at the minimum take two lines",
         "PERSONALISED ADVERTS",
         false,
         24,
         {0.8f, 2.4f},
         2,
         24,
         40},
        {"a word wider than a wrapped line shrinks instead of splitting",
         "Supercalifragilistic",
         true,
         40,
         {0.5f, 3.0f},
         1,
         1,
         23},
        {"text that fits keeps its size", "TOWN", false, 40, {1.5f, 1.5f}, 1, 40, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 box = Vec2::Scale(natural(c.text, c.measuredAt), c.boxScale);
        Text* t = MakeText(c.text, box);
        t->fontSize = 40;
        t->minFontSize = 24;
        t->wrap = c.wrap;
        t->bestFit = true;
        EXPECT_EQ(t->lineCount(), c.lines);
        EXPECT_GE(t->appliedFontSize(), c.minApplied);
        EXPECT_LE(t->appliedFontSize(), c.maxApplied);
        EXPECT_LE(t->preferredSize().x, box.x + 0.5f);
        EXPECT_LE(t->preferredSize().y, box.y + 0.5f);
    }
}

TEST_F(TextTest, MissingFontFileIsReportedOnceAndTheTextSkipped) {
    FontLibrary::Instance().RegisterFamily("broken-test-font", "/nonexistent/brindle/font.ttf");
    Text* a = MakeText("Hello");
    a->font = "broken-test-font";
    Text* b = MakeText("World");
    b->font = "broken-test-font";
    // Two labels drawn twice give four occasions to report the same font, yet one log entry is
    // expected.
    NullRenderer first = DrawCanvas();
    NullRenderer second = DrawCanvas();
    EXPECT_TRUE(first.calls().empty());
    EXPECT_TRUE(second.calls().empty());
    EXPECT_EQ(a->texture(), nullptr);
    EXPECT_EQ(a->lineCount(), 0);
    EXPECT_EQ(Log::Count("/nonexistent/brindle/font.ttf"), 1);
}

TEST_F(TextTest, UnknownFontNameFallsBackToTheContentChoice) {
    Text* t = MakeText("Hello");
    // This name is not registered, so the font is picked from the text as if none had been named,
    // and the label still renders, unlike one whose font file is missing.
    t->font = "no-such-family";
    EXPECT_TRUE(t->texture());
    DrawCanvas();
    EXPECT_EQ(Log::Count("no-such-family"), 1);
}

TEST_F(TextTest, InlineSpritesDrawAtLineHeightAndMissingOnesAreReportedOnce) {
    Text* t = MakeText("Coins <sprite=0> and <sprite=3>");
    // One sprite fills index 0, so index 3 in the text is out of range.
    t->inlineSprites.push_back(SolidSprite("coin", 64, 64, Color(1, 0.8f, 0, 1)));
    NullRenderer r = DrawCanvas();
    auto coins = r.CallsWithTexture("coin");
    ASSERT_EQ(coins.size(), 1u);
    auto labels = r.CallsWithTexture("text");
    ASSERT_EQ(labels.size(), 1u);
    const Rect& icon = coins[0]->bounds;
    EXPECT_NEAR(icon.w, icon.h, 1.0f) << "square sprite stays square";
    EXPECT_GT(icon.h, 30);
    EXPECT_LE(icon.h, labels[0]->bounds.h + 0.5f);
    // The icon sits inside the label, after "Coins ".
    EXPECT_GT(icon.x, labels[0]->bounds.x + 20);
    EXPECT_LT(icon.x + icon.w, labels[0]->bounds.x + labels[0]->bounds.w);
    DrawCanvas();
    // The added space changes the text and so calls for a new layout, which meets the missing
    // sprite again; the report must not repeat.
    t->text += " ";
    DrawCanvas();
    EXPECT_EQ(Log::Count("<sprite=3>"), 1);
}

TEST_F(TextTest, LayoutIsCachedUntilSomethingThatShapesItChanges) {
    Text* t = MakeText("Score: 10");
    TextureRef first = t->texture();
    ASSERT_TRUE(first);
    // Copied as a number because a label may draw anew into the same texture object. Below, either
    // another texture or another version counts as a new rendering.
    uint32_t version = first->version();
    DrawCanvas();
    DrawCanvas();
    EXPECT_EQ(t->texture(), first);
    EXPECT_EQ(first->version(), version) << "nothing changed, nothing rasterised";

    t->text = "Score: 11";
    TextureRef second = t->texture();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second != first || second->version() != version);
    uint32_t v2 = second->version();
    t->color = Color(1, 0, 0, 1);
    TextureRef third = t->texture();
    EXPECT_TRUE(third != second || third->version() != v2) << "a colour change renders again";
    Color sample = Color::Clear();
    // Stops at the first nearly opaque pixel, which shows the new colour with little blending.
    for (int y = 0; y < third->height() && sample.a < 0.9f; ++y)
        for (int x = 0; x < third->width() && sample.a < 0.9f; ++x) sample = third->GetPixel(x, y);
    EXPECT_GT(sample.r, 0.9f);
    EXPECT_LT(sample.g, 0.1f);
}

TEST_F(TextTest, RasterisesAtTheSizeItIsShownAt) {
    Text* full = MakeText("Scale");
    Text* half = MakeText("Scale");
    // Half the scale, from the node here or from the canvas below, must give half the texture
    // height, with 2 pixels allowed for rounding. Both heights are read before the screen changes.
    half->node().transform().SetLocalScale(0.5f);
    int fullH = full->texture()->height(), halfH = half->texture()->height();
    EXPECT_NEAR(static_cast<float>(halfH), fullH / 2.0f, 2.0f);
    Screen::SetSize(540, 960);  // canvas scale 0.5
    EXPECT_NEAR(static_cast<float>(full->texture()->height()), fullH / 2.0f, 2.0f);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRect) {
    Text* t = MakeText("Hi", {600, 200});
    struct Case {
        TextAlign align;
        bool left, right, top, bottom;
    };
    // The rect spans window x 240..840 and y 860..1060.
    for (auto c : {Case{TextAlign::TopLeft, true, false, true, false}, Case{TextAlign::BottomRight, false, true, false, true},
                   Case{TextAlign::Center, false, false, false, false}}) {
        t->alignment = c.align;
        NullRenderer r = DrawCanvas();
        ASSERT_EQ(r.calls().size(), 1u);
        const Rect& b = r.calls()[0].bounds;
        // A flag is true when that edge of the text lies within a pixel of the rect's. Window y
        // grows down, so the top is 860 and the bottom 1060. A centred "Hi" touches no edge, and
        // its middle must be at 240 + 600 / 2 = 540.
        EXPECT_EQ(std::fabs(b.x - 240) < 1, c.left);
        EXPECT_EQ(std::fabs(b.x + b.w - 840) < 1, c.right);
        EXPECT_EQ(std::fabs(b.y - 860) < 1, c.top);
        EXPECT_EQ(std::fabs(b.y + b.h - 1060) < 1, c.bottom);
        if (c.align == TextAlign::Center) {
            EXPECT_NEAR(b.x + b.w / 2, 540, 1.0f);
        }
    }
}

}  // namespace
