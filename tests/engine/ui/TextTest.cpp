/*
 * Follows text from measuring to pixels: preferred sizes and vertices out of the generator, the
 * Text element that wraps at its own width, the choice of a font file by family, and the texture
 * pages onto which glyphs are drawn. Most expected sizes are taken from the font's own Measure and
 * LineHeight instead of fixed numbers, so they stay right if the default font changes. The glyph
 * test loads a separate font, because the pages of the shared default one may already hold glyphs
 * from earlier tests.
 */
#include "UiTestSupport.h"

#include "engine/platform/Files.h"
#include "engine/rendering/textures/Font.h"
#include "engine/rendering/textures/GlyphAtlas.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/text/UiFonts.h"

namespace uitest {

class TextTest : public UiTest {};

// Runs a table of strings through the generator. Preferred width is that of the unwrapped text,
// while preferred height counts the lines after wrapping at the box's width.
TEST_F(TextTest, TheGeneratorGivesPreferredSizesForStrings) {
    const Font& font = Font::Default();
    const float line = font.LineHeight(100);
    struct Case {
        const char* text;
        float width;  // the box's width for wrapping (0: none)
        float lineSpacing;
        bool richText;
        float preferredWidth;  // < 0: the font's measure of the whole text
        float preferredHeight;
    };
    const float hello = font.Measure("Hello", 100).x;
    const float world = font.Measure("world", 100).x;
    // Extra line spacing applies between lines and not after the last: two lines at spacing 2 are
    // 1 + 2 = 3 line heights. An empty string has no line at all, but a trailing line break opens
    // a second, empty one. With rich text off the tag counts as seven plain characters.
    const Case cases[] = {
        {"", 0, 1, true, 0, 0},
        {"Hello", 0, 1, true, hello, line},
        {"Hello\nworld", 0, 1, true, std::max(hello, world), 2 * line},
        {"Hello\nworld", 0, 2, true, std::max(hello, world), 3 * line},
        {"Hello world", hello + 10, 1, true, -1, 2 * line},  // wraps at the space
        {"<b></b>Hello", 0, 1, true, hello, line},           // tags take no room
        {"<b></b>", 0, 1, false, -1, line},                  // unless rich text is off
        {"Hello\n", 0, 1, true, hello, 2 * line},
    };
    for (const Case& c : cases) {
        TextGenerationSettings s;
        s.fontSize = 100;
        s.lineSpacing = c.lineSpacing;
        s.richText = c.richText;
        s.generationExtents = {c.width, 0};
        TextGenerator generator;
        const float expectedWidth = c.preferredWidth >= 0 ? c.preferredWidth : font.Measure(c.text, 100).x;
        EXPECT_NEAR(generator.GetPreferredWidth(c.text, s), expectedWidth, 0.5f) << '"' << c.text << '"';
        EXPECT_NEAR(generator.GetPreferredHeight(c.text, s), c.preferredHeight, 0.5f) << '"' << c.text << '"';
    }
}

TEST_F(TextTest, RichTextChangesSizeStyleAndColourOfItsRuns) {
    TextGenerationSettings s;
    s.fontSize = 20;
    TextGenerator g;
    const float plain = g.GetPreferredWidth("dream", s);
    EXPECT_GT(g.GetPreferredWidth("<b>dream</b>", s), plain) << "bold is wider";
    // A line is as high as the largest run in it, here the one of size 40 between words of size
    // 20.
    EXPECT_NEAR(g.GetPreferredHeight("a <size=40>big</size> word", s), Font::Default().LineHeight(40), 0.5f);
    EXPECT_NEAR(g.GetPreferredWidth("<size=40>dream</size>", s), 2 * plain, 2.0f);
    EXPECT_NEAR(g.GetPreferredWidth("<unknown>", s), Font::Default().Measure("<unknown>", 20).x, 0.5f) << "an unknown "
                                                                                                          "tag is text";

    s.generationExtents = {400, 100};
    g.Populate("<color=#ff0000>red</color> white", s);
    const UiGeometry& geometry = g.Geometry();
    // An assertion, not an expectation, because front() and back() on an empty vector are
    // undefined.
    ASSERT_FALSE(geometry.vertices.empty());
    EXPECT_EQ(geometry.vertices.front().color, Color(1, 0, 0, 1));
    // The last vertices belong to "white", which stands after the closing tag, so the colour has
    // to go back to the settings' own.
    EXPECT_EQ(geometry.vertices.back().color, Color::White());
}

TEST_F(TextTest, LinesAreAlignedInTheBoxAndTruncatedByHeight) {
    TextGenerationSettings s;
    s.fontSize = 20;
    // With the pivot at the lower left the vertices come out in box coordinates, x 0 to 300 and y
    // 0 to 100 upwards, and can be compared with the box's edges directly.
    s.pivot = {0, 0};
    s.generationExtents = {300, 100};
    const float line = Font::Default().LineHeight(20);
    // The smallest rectangle around the vertices. It starts inside out, so the first vertex
    // replaces both corners; without vertices it stays that way and the checks on the edges fail.
    auto bounds = [](const UiGeometry& g) {
        Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const UiVertex& v : g.vertices) {
            lo = Vector2::Min(lo, {v.position.x, v.position.y});
            hi = Vector2::Max(hi, {v.position.x, v.position.y});
        }
        return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    };
    TextGenerator g;
    s.textAnchor = TextAnchor::UpperLeft;
    g.Populate("Rir", s);
    const Rect upperLeft = bounds(g.Geometry());
    // Glyphs need not begin right at the edge of their room, so the checks leave 3 units at the
    // sides and one line height at top and bottom.
    EXPECT_LT(upperLeft.XMin(), 3.0f);
    EXPECT_GT(upperLeft.YMax(), 100 - line);
    s.textAnchor = TextAnchor::LowerRight;
    g.Populate("Rir", s);
    const Rect lowerRight = bounds(g.Geometry());
    EXPECT_GT(lowerRight.XMax(), 297.0f);
    EXPECT_LT(lowerRight.YMin(), line);
    s.textAnchor = TextAnchor::MiddleCenter;
    g.Populate("Rir", s);
    EXPECT_NEAR(bounds(g.Geometry()).Center().x, 150, 2.0f);

    // Five lines in a box four lines high: the fifth is left out unless the text may overflow.
    s.generationExtents = {300, 4 * line + 1};
    s.textAnchor = TextAnchor::UpperLeft;
    g.Populate("1\n2\n3\n4\n5", s);
    EXPECT_EQ(g.LineCount(), 4);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    g.Populate("1\n2\n3\n4\n5", s);
    EXPECT_EQ(g.LineCount(), 5);
}

TEST_F(TextTest, TextElementsMeasureThemselvesAtTheirWidthAndFontsResolveByFamily) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas->GetTransform(), "Label", {60, 30});
    auto* text = rt->GetGameObject()->AddComponent<Text>();
    EXPECT_EQ(text->PreferredWidth(), 0);
    EXPECT_EQ(text->PreferredHeight(), 0) << "empty text is 0 x 0";
    text->SetFontSize(16);
    text->SetText("the sleepwalker walks on");
    const float line = Font::Default().LineHeight(16);
    EXPECT_NEAR(text->PreferredWidth(), Font::Default().Measure("the sleepwalker walks on", 16).x, 0.5f);
    EXPECT_GE(text->PreferredHeight(), 3 * line - 0.5f) << "wrapped at its 60 units";
    // Without wrapping the 60 units no longer matter, and the text is a single line again.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_NEAR(text->PreferredHeight(), line, 0.5f);

    EXPECT_EQ(UiFonts::FileFor("DejaVu Serif", FontStyle::BoldAndItalic), "/usr/share/fonts/truetype/dejavu/"
                                                                          "DejaVuSerif-BoldItalic.ttf");
    // Compares addresses: an unknown family gives the default font object itself, not a copy, and
    // leaves a warning in the log.
    EXPECT_EQ(&UiFonts::Get("No Such Family", FontStyle::Normal), &Font::Default());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No Such Family"));
}

// A font of its own, so its glyph pages start empty.
Font FreshFont() {
    std::vector<uint8_t> bytes;
    ReadFileBytes(UiFonts::FileFor(UiFonts::DEFAULT_FAMILY, FontStyle::Normal), bytes);
    return Font(std::move(bytes));
}

TEST_F(TextTest, GlyphsAreDrawnOnFirstUseOntoOneChannelPagesThatEverySizeShares) {
    Font font = FreshFont();
    ASSERT_TRUE(font.Ok());
    EXPECT_EQ(font.Glyphs().PageCount(), 0u) << "nothing is baked ahead";
    // Index 0 is the first line of the layout. Its quads are A, b and b, so quads 1 and 2 are the
    // same letter and must share their place on the page.
    const auto small = font.Layout("Ab b", 12, 0.0f);
    ASSERT_EQ(small[0].quads.size(), 3u) << "no picture for the space";
    Texture2D* page = small[0].quads[0].texture;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Format(), TextureFormat::Alpha8);
    EXPECT_EQ(small[0].quads[1].uv.x, small[0].quads[2].uv.x) << "a glyph drawn once, used twice";

    // Another size, a letter beyond the always-drawn Latin ones, and one the font lacks.
    const auto large = font.Layout("A\u0416\U0010FFFD", 40, 0.0f);
    ASSERT_EQ(large[0].quads.size(), 2u) << "the Cyrillic letter shows; the unknown one takes its room only";
    EXPECT_EQ(large[0].quads[0].texture, page);
    EXPECT_EQ(large[0].quads[1].texture, page);
    EXPECT_EQ(font.Glyphs().PageCount(), 1u);
    // The sizes are 40 and 12, a ratio of about 3.3, so twice the height leaves a wide margin.
    EXPECT_GT(large[0].quads[0].position.height, 2 * small[0].quads[0].position.height);
    // The character the font lacks has no quad but still advances the line, so the line ends
    // beyond its last quad.
    EXPECT_GT(large[0].width, large[0].quads[1].position.x + large[0].quads[1].position.width);

    // The page holds the glyph's coverage, and a white block plain drawing can sample.
    const Rect uv = large[0].quads[0].uv;
    int covered = 0;
    for (int y = static_cast<int>(uv.y * page->height); y < static_cast<int>(uv.YMax() * page->height); ++y)
        for (int x = static_cast<int>(uv.x * page->width); x < static_cast<int>(uv.XMax() * page->width); ++x)
            covered += page->GetPixel32(x, y).a > 128;
    EXPECT_GT(covered, 40);
    Vector2 white;
    // Tells whether a texture is a glyph page and, if so, where its white block lies. An ordinary
    // texture gives false, even one that is white all over.
    ASSERT_TRUE(GlyphAtlas::WhiteUv(page, white));
    EXPECT_EQ(page->GetPixel32(static_cast<int>(white.x * page->width), static_cast<int>(white.y * page->height)),
              Color32(255, 255, 255, 255));
    EXPECT_FALSE(GlyphAtlas::WhiteUv(Texture2D::WhiteTexture(), white));
}

}  // namespace uitest
