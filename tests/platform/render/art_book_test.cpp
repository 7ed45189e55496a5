/*
 * Checks the ArtBook, a global table from picture names to functions that paint them. Register
 * stores a function, Get runs it on first use and hands back the same sprite afterwards, and a
 * name that yields no picture gives a visible placeholder instead of null. Painting is lazy in a
 * second way: Paint returns a sprite of known size at once and the strokes run when the texture's
 * pixels are first read. The later tests follow those pixels through release, repainting, editing
 * and copying. Since the table is shared, it is cleared around each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/render/art_book.h"
#include "platform/render/painter.h"

using namespace brindle;

namespace {

class ArtBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ArtBook::Clear();
        Log::ClearCapture();
    }
    // The registered functions capture locals of the test by reference, so they must be forgotten
    // before a later test could call them.
    void TearDown() override { ArtBook::Clear(); }
};

TEST_F(ArtBookTest, PaintsOnceAndReturnsTheSameSprite) {
    // Counts runs of the registered function, not of the strokes inside it: two Gets give 1, and
    // registering again lets it rise to 2.
    int painted = 0;
    ArtBook::Register("test/dot", [&] {
        ++painted;
        return ArtBook::Paint("test/dot", 16, 16, [](Painter& p) {
            p.FillCircle({8, 8}, 6, Color::White());
        });
    });
    EXPECT_TRUE(ArtBook::Has("test/dot"));
    SpriteRef a = ArtBook::Get("test/dot");
    SpriteRef b = ArtBook::Get("test/dot");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(painted, 1);
    EXPECT_FALSE(ArtBook::IsPlaceholder(a));
    EXPECT_EQ(a->texture->width(), 16);
    EXPECT_EQ(a->texture->GetPixel(8, 8).a, 1);

    // Registering again replaces the picture on the next Get.
    ArtBook::Register("test/dot", [&] {
        ++painted;
        return ArtBook::Paint("test/dot", 8, 8, [](Painter& p) { p.Clear(Color::White()); });
    });
    SpriteRef c = ArtBook::Get("test/dot");
    EXPECT_NE(c, a);
    EXPECT_EQ(c->texture->width(), 8);
    EXPECT_EQ(painted, 2);
}

TEST_F(ArtBookTest, UnknownNameGivesAVisiblePlaceholderAndWarnsOnce) {
    EXPECT_FALSE(ArtBook::Has("town/nothing"));
    SpriteRef a = ArtBook::Get("town/nothing");
    SpriteRef b = ArtBook::Get("town/nothing");
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->texture);
    EXPECT_TRUE(ArtBook::IsPlaceholder(a));
    EXPECT_EQ(a->name, "town/nothing") << "the missing name shows in dumps and logs";
    // Both Gets above miss, but the name is reported once.
    EXPECT_EQ(Log::Count("ArtBook: no picture named 'town/nothing'"), 1);
    EXPECT_EQ(a, b);
    // Magenta and dark squares: impossible to miss, fully opaque.
    EXPECT_EQ(a->texture->GetPixel(0, 0).a, 1);
    EXPECT_NE(a->texture->GetPixel(0, 0), a->texture->GetPixel(8, 0));
    // Leaves open which of the two squares is the magenta one; the check before it makes sure that
    // they differ.
    bool magenta = a->texture->GetPixel(0, 0) == Color::Rgb(0xff00ff) ||
                   a->texture->GetPixel(8, 0) == Color::Rgb(0xff00ff);
    EXPECT_TRUE(magenta);

    // A later registration fixes the name.
    ArtBook::Register("town/nothing", [] { return ArtBook::Paint("town/nothing", 2, 2, [](Painter& p) {}); });
    EXPECT_FALSE(ArtBook::IsPlaceholder(ArtBook::Get("town/nothing")));
}

TEST_F(ArtBookTest, FailingPaintersGiveThePlaceholderNotNull) {
    ArtBook::Register("test/null", [] { return SpriteRef(); });
    // The inner Get runs while the outer one is still painting the same name. It has to answer
    // with the placeholder, since calling the painter again would never end, and the outer Get
    // then passes that on.
    ArtBook::Register("test/self", [] { return ArtBook::Get("test/self"); });
    // An empty function: there is nothing to call, and Get must cope with that too.
    ArtBook::Register("test/empty", ArtBook::PaintFn{});
    for (const char* name : {"test/null", "test/self", "test/empty"}) {
        SpriteRef s = ArtBook::Get(name);
        ASSERT_TRUE(s) << name;
        EXPECT_TRUE(ArtBook::IsPlaceholder(s)) << name;
    }
    EXPECT_EQ(Log::Count("ArtBook: painter of 'test/null' gave no picture"), 1);
    EXPECT_EQ(Log::Count("ArtBook: picture 'test/self' asks for itself"), 1);
}

TEST_F(ArtBookTest, EngineBaseSetIsAlwaysThereEvenAfterClear) {
    ArtBook::Register("game/thing", [] { return ArtBook::Paint("game/thing", 2, 2, [](Painter&) {}); });
    // Fetched before Clear, to be compared with the sprite painted afterwards.
    SpriteRef before = ArtBook::Get("ui/panel");
    ArtBook::Clear();
    EXPECT_FALSE(ArtBook::Has("game/thing")) << "game pictures are forgotten";
    for (const char* name : {"ui/white", "ui/panel", "ui/button", "ui/circle", "ui/dot_soft", "ui/shadow"}) {
        EXPECT_TRUE(ArtBook::Has(name)) << name;
        SpriteRef s = ArtBook::Get(name);
        ASSERT_TRUE(s) << name;
        EXPECT_FALSE(ArtBook::IsPlaceholder(s)) << name;
    }
    EXPECT_NE(ArtBook::Get("ui/panel"), before) << "repainted after Clear";

    SpriteRef white = ArtBook::Get("ui/white");
    EXPECT_EQ(white->texture->width(), 4);
    EXPECT_EQ(white->texture->GetPixel(1, 2), Color::White());
    // Four pixels across make one world unit.
    EXPECT_FLOAT_EQ(white->worldSize().x, 1.0f);

    // Panels and buttons scale by nine-slicing; their corners are transparent, their middles white.
    for (const char* name : {"ui/panel", "ui/button", "ui/shadow"}) {
        SpriteRef s = ArtBook::Get(name);
        EXPECT_TRUE(s->hasBorder()) << name;
        // The borders together must be smaller than the picture, or no middle would be left to
        // stretch.
        EXPECT_LT(s->borderLeft + s->borderRight, s->rect.w) << name;
        EXPECT_LT(s->borderTop + s->borderBottom, s->rect.h) << name;
        const Texture& t = *s->texture;
        EXPECT_EQ(t.GetPixel(0, 0).a, 0) << name;
        // The limit is well under 1 because one loop covers all three pictures and their middles
        // need not be opaque.
        EXPECT_GT(t.GetPixel(t.width() / 2, t.height() / 2).a, 0.4f) << name;
    }
    SpriteRef circle = ArtBook::Get("ui/circle");
    EXPECT_EQ(circle->texture->GetPixel(64, 64), Color::White());
    EXPECT_EQ(circle->texture->GetPixel(0, 0).a, 0);
    SpriteRef dot = ArtBook::Get("ui/dot_soft");
    // The second pixel is ten below the first, toward the rim.
    EXPECT_GT(dot->texture->GetPixel(16, 16).a, dot->texture->GetPixel(16, 26).a) << "fades from the middle";
}

}  // namespace

namespace {

// Pictures are painted when their pixels are first needed, not when they are asked for: a
// town names hundreds of pictures at start and shows a handful.
TEST_F(ArtBookTest, APictureIsPaintedWhenItsPixelsAreFirstNeeded) {
    int strokes = 0;
    ArtBook::Register("test/late", [&] {
        // These strokes run after Paint has returned, so what they capture by reference must still
        // be alive when the pixels are first read.
        return ArtBook::Paint("test/late", 8, 4, [&strokes](Painter& p) {
            ++strokes;
            p.FillRect({0, 0, 4, 4}, Color::White());
        });
    });
    SpriteRef s = ArtBook::Get("test/late");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->rect.w, 8) << "the size is known before painting";
    EXPECT_FALSE(s->texture->hasPixels());
    EXPECT_EQ(strokes, 0);
    // Read while the texture is still unpainted, so the later check compares the state before and
    // after the first painting.
    const uint32_t version = s->texture->version();
    // This read triggers the painting. The next one uses the same pixels, and x = 6 lies outside
    // the 4 wide rectangle, so it stays transparent.
    EXPECT_EQ(s->texture->GetPixel(1, 1).a, 1);
    EXPECT_EQ(s->texture->GetPixel(6, 1).a, 0);
    EXPECT_EQ(strokes, 1);
    EXPECT_EQ(s->texture->version(), version) << "a first painting is the same picture, not a change";
    s->texture->pixels();
    EXPECT_EQ(strokes, 1);
}

TEST_F(ArtBookTest, ReleasedPixelsArePaintedAgainTheSame) {
    int strokes = 0;
    auto paint = [&strokes](Painter& p) {
        ++strokes;
        p.FillCircle({8, 8}, 6, Color::Rgb(0x336699));
    };
    auto s = ArtBook::Paint("test/again", 16, 16, paint);
    // A real copy, so it survives the release and the repainted pixels are compared with the old
    // ones, not with themselves.
    const std::vector<uint8_t> first = s->texture->pixels();
    s->texture->ReleasePixels();
    EXPECT_FALSE(s->texture->hasPixels());
    EXPECT_EQ(s->texture->pixels(), first);
    EXPECT_EQ(strokes, 2);

    // Changed by hand after painting: the change must never be lost to a repaint.
    s->texture->SetPixel(0, 0, Color::Black());
    // Does nothing now: painting again could not bring back the pixel set by hand, so the pixels
    // are kept and strokes stays at 2.
    s->texture->ReleasePixels();
    EXPECT_TRUE(s->texture->hasPixels());
    EXPECT_EQ(s->texture->GetPixel(0, 0), Color::Black());
    EXPECT_EQ(strokes, 2);
}

TEST_F(ArtBookTest, CopiesAndPaintersThatReadTheirOwnPixelsSeeThePicture) {
    // A painter that blends over what it has painted reads its own texture while painting.
    auto s = ArtBook::Paint("test/self", 4, 4, [](Painter& p) {
        p.Clear(Color::White());
        // Reading here must return what has been painted so far and not start the painting again.
        // Half-transparent white over white is still white, which the check of (0, 0) relies on.
        const Color under = p.target().GetPixel(2, 2);
        p.FillRect({0, 0, 2, 2}, under.WithAlpha(0.5f));
    });
    // The source has not been read yet, so copying has to bring its pixels into being. The copy
    // then has the same pixels under an id of its own.
    Texture copy(*s->texture);
    EXPECT_TRUE(copy.hasPixels());
    EXPECT_EQ(copy.pixels(), s->texture->pixels());
    EXPECT_EQ(copy.GetPixel(0, 0), Color::White());
    EXPECT_NE(copy.id(), s->texture->id());
    // Assigning over a painted texture takes the other's pixels for good.
    Texture target("target", 1, 1);
    target = *s->texture;
    // Keeps the pixels, unlike a release on a painted texture. Pixel (3, 3) also shows that the 1
    // by 1 target took over the size of its source.
    target.ReleasePixels();
    EXPECT_TRUE(target.hasPixels());
    EXPECT_EQ(target.GetPixel(3, 3), Color::White());
}

}  // namespace
