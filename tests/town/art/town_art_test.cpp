/*
 * Holds the town's painted pictures to a written list of names, sizes, pixel densities and drawn
 * widths, then to rules between pictures, such as levels that grow and biomes that differ. Measure
 * finds the opaque part of a picture and Difference the share of pixels that changed; the
 * comparisons rest on these two. Pictures come by name from a book shared by the suite, which
 * paints on first request and caches the result. Tests that clear the book register the painters
 * again, or later tests would find nothing. The last tests cover repeatable painting and the
 * contact sheets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/render/art_book.h"
#include "platform/render/texture.h"
#include "town/art/town_art.h"

using namespace brindle;
using namespace town::art;

namespace {

// Their number, six, is written out again in the test that compares houses across biomes; a new
// biome needs both changed.
const char* const kBiomes[] = {"forest", "winter", "desert", "boats", "barbie", "china"};

// What a picture must look like from outside: its size (world units for world pictures,
// reference-canvas pixels for the interface), measured on the sprite and on what is drawn.
struct Expect {
    std::string name;
    bool ui = false;
    Vec2 minSize, maxSize;                    // the sprite
    float minContent = 0, maxContent = 1e9f;  // width of the opaque part (its longest side if bySide)
    float ppu = 256;                          // world pictures at 256 pixels a unit, the interface at 100
    bool bySide = false;
};

// Leaves the density at 256 and measures the drawn part by width. Entries that differ change
// e.back() right after they are pushed, so nothing may be pushed in between.
Expect World(std::string name, Vec2 minSize, Vec2 maxSize, float minContent = 0, float maxContent = 1e9f) {
    return {std::move(name), false, minSize, maxSize, minContent, maxContent};
}
// Sets no limits on the drawn width; for interface pictures the size and the share of opaque
// pixels are what is checked.
Expect Ui(std::string name, Vec2 minSize, Vec2 maxSize) {
    return {std::move(name), true, minSize, maxSize, 0, 1e9f, 100};
}

// Every picture the town names, written out from the town's art list rather than taken from
// TownArt, so a misspelt or forgotten name shows up here.
std::vector<Expect> Expected() {
    std::vector<Expect> e;
    e.push_back(World("parcel/empty", {1.0f, 0.7f}, {1.4f, 1.1f}, 0.9f, 1.35f));
    for (const char* b : kBiomes)
        for (int type = 0; type < 10; ++type)
            for (int level = 1; level <= 3; ++level) {
                const std::string n = Format("house/{0}/{1}/{2}", b, type, level);
                // Types 0 to 3 are houses that grow, so just level 3 has to fill a full unit and
                // the lower levels may be as narrow as 0.6. Types 4 and up are the larger
                // landmarks, held to the same limits at each level.
                if (type < 4)
                    e.push_back(World(n, {1.1f, 1.2f}, {1.5f, 2.1f}, level == 3 ? 1.0f : 0.6f, 1.4f));
                else
                    e.push_back(World(n, {1.5f, 1.6f}, {2.0f, 2.6f}, 1.3f, 1.9f));
            }
    for (int type = 0; type < 3; ++type)
        for (int level = 1; level <= 3; ++level)
            e.push_back(
                World(Format("garden/{0}/{1}", type, level), {1.0f, 0.8f}, {1.5f, 1.5f}, 0.8f, 1.45f));
    for (const char* b : kBiomes) {
        const std::string k = std::string("biome/") + b + "/";
        // The narrow range still leaves room for whole pixels: 10.7 units at 128 pixels a unit is
        // 1369.6 pixels, and 1370 pixels make 10.703 units.
        e.push_back(World(k + "background", {5.98f, 10.68f}, {6.02f, 10.72f}));
        e.back().ppu = 128;  // soft ground, painted at half resolution
        // Shares the background's height range, so the road runs the full length of a section.
        e.push_back(World(k + "road_long", {0.48f, 10.68f}, {0.52f, 10.72f}));
        e.push_back(World(k + "road", {0.85f, 0.27f}, {0.95f, 0.33f}));
        for (const char* set : {"odd", "even"})
            for (int i = 0; i < 3; ++i) {
                e.push_back(
                    World(Format("{0}deco/{1}/{2}", k, set, i), {0.4f, 0.4f}, {1.2f, 1.25f}, 0.45f, 1.05f));
                // Decorations may be tall and thin or low and wide, so the longer side of the
                // drawn part is held to the limits instead of the width.
                e.back().bySide = true;
            }
    }
    e.push_back(World("biome/bridge", {1.1f, 0.7f}, {1.3f, 0.9f}));
    e.push_back(World("biome/bridge_plain", {1.1f, 0.7f}, {1.3f, 0.9f}));
    // Bank levels start at 0, which makes five pictures, while house and garden levels run from 1
    // to 3.
    for (int level = 0; level <= 4; ++level)
        e.push_back(World(Format("town/bank/{0}", level), {0.9f, 1.0f}, {1.4f, 1.7f}, 0.6f, 1.3f));
    e.push_back(World("town/lock/panel", {1.5f, 0.6f}, {1.7f, 0.8f}, 1.4f, 1.7f));
    e.push_back(World("town/lock/padlock_locked", {0.2f, 0.2f}, {0.6f, 0.6f}));
    e.push_back(World("town/lock/padlock_unlocked", {0.2f, 0.2f}, {0.6f, 0.6f}));
    e.push_back(World("town/special_plot", {1.6f, 1.0f}, {1.8f, 1.2f}, 1.4f, 1.8f));
    e.push_back(World("town/truck", {0.85f, 0.5f}, {0.95f, 0.6f}, 0.8f, 0.95f));
    for (int i = 0; i < 4; ++i)
        e.push_back(World(Format("town/walker/head/{0}", i), {0.05f, 0.05f}, {0.15f, 0.15f}));
    for (int i = 0; i < 4; ++i)
        e.push_back(World(Format("town/walker/body/{0}", i), {0.05f, 0.1f}, {0.15f, 0.2f}));
    e.push_back(World("town/construction", {1.0f, 1.0f}, {1.4f, 1.6f}, 1.0f, 1.5f));
    e.push_back(World("town/alert", {0.25f, 0.25f}, {0.6f, 0.6f}));
    for (int i = 0; i < 3; ++i)
        e.push_back(World(Format("town/level_badge/{0}", i), {0.15f, 0.1f}, {0.6f, 0.35f}));
    for (int i = 0; i < 3; ++i) {
        e.push_back(World(Format("town/cloud/{0}", i), {1.0f, 0.4f}, {3.0f, 1.4f}));
        e.back().ppu = 128;
    }
    for (const char* icon :
         {"coin",  "coin_bonus", "diamond",      "citizens", "level_star", "settings", "rank",
          "vault", "mowing",     "encyclopedia", "tasks",    "town",       "gift",     "clock",
          "video", "close",      "check",        "lock",     "arrow_up",   "hand",     "music",
          "sfx",   "tracking",   "trophy",       "language", "hammer",     "rosette"})
        e.push_back(Ui(std::string("icon/") + icon, {96, 96}, {160, 160}));
    // The "ui/" prefix has a second effect: each name listed here must also have nine-slice
    // borders, checked further down. A picture that is not meant to stretch belongs under another
    // prefix.
    for (const char* ui : {"popup", "popup_header", "button_green", "button_blue", "button_orange",
                           "button_red", "button_gray", "bar_back", "bar_fill", "top_bar", "bottom_bar",
                           "tab", "tab_selected", "card", "badge_red"})
        e.push_back(Ui(std::string("ui/") + ui, {32, 24}, {512, 512}));
    // The tutorial's guide: tall enough to be seen over the bottom bar, her arm, the bubble.
    e.push_back(Ui("guide/girl", {300, 480}, {420, 640}));
    e.push_back(Ui("guide/girl_arm", {100, 200}, {200, 300}));
    e.push_back(Ui("guide/bubble", {120, 120}, {256, 256}));
    e.push_back(Ui("guide/bubble_tail", {40, 40}, {128, 128}));
    // The mowing game: lawn tiles a little over their 0.78-unit cell so neighbours overlap, the
    // obstacles within their cell, the meadow around the lawn, the mower and the offer's picture.
    for (int v = 0; v < 4; ++v)
        e.push_back(World(Format("mowing/grass/{0}", v), {0.79f, 0.79f}, {0.84f, 0.84f}));
    for (const char* dir : {"h", "v"})
        for (const char* shade : {"light", "dark"})
            e.push_back(World(Format("mowing/mowed/{0}/{1}", dir, shade), {0.79f, 0.79f}, {0.84f, 0.84f}));
    // One picture for each value of a four-bit mask, 0 to 15, so that no combination is left
    // without a fence.
    for (int mask = 0; mask < 16; ++mask)
        e.push_back(World(Format("mowing/fence/{0}", mask), {0.77f, 0.77f}, {0.79f, 0.79f}));
    for (const char* kind :
         {"stone/0", "stone/1", "stone/2", "flowers/0", "flowers/1", "flowers/2", "bush/0", "bush/1"})
        e.push_back(World(std::string("mowing/") + kind, {0.77f, 0.77f}, {0.79f, 0.79f}, 0.45f, 0.79f));
    for (int v = 0; v < 3; ++v) {
        e.push_back(World(Format("mowing/meadow/{0}", v), {3.0f, 3.0f}, {3.1f, 3.1f}));
        e.back().ppu = 128;
    }
    e.push_back(World("mowing/mower", {0.6f, 0.7f}, {0.75f, 0.8f}, 0.4f, 0.72f));
    e.push_back(World("mowing/clipping", {0.05f, 0.05f}, {0.2f, 0.2f}));
    e.push_back(Ui("mowing/preview", {500, 380}, {600, 460}));
    return e;
}

// The box around the pixels that are more than half opaque, in texture pixels.
struct Content {
    // With exclusive ends a width is a plain subtraction: a single opaque pixel at x = 3 gives 3
    // and 4, a width of 1.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
    int64_t opaque = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};
// Reads the whole texture and not the sprite's rectangle, so the result suits a sprite that fills
// its texture.
Content Measure(const Sprite& s) {
    const Texture& t = *s.texture;
    // Starts as an inside-out box, with the low corner at the far end and the high corner at 0, so
    // the first opaque pixel found sets all four edges.
    Content c{t.width(), t.height(), 0, 0, 0};
    // Four bytes a pixel, row after row, with opacity as the fourth; above 127 of 255 is more than
    // half.
    const auto& px = t.pixels();
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (px[(static_cast<size_t>(y) * t.width() + x) * 4 + 3] > 127) {
                c.x0 = std::min(c.x0, x), c.y0 = std::min(c.y0, y);
                c.x1 = std::max(c.x1, x + 1), c.y1 = std::max(c.y1, y + 1);
                ++c.opaque;
            }
    // Without an opaque pixel the box is still inside out and its width would be negative, for
    // instance -100 for a picture 100 wide. Zeros are returned instead.
    if (c.opaque == 0) c = {};
    return c;
}

// Share of pixels whose colour or opacity differ clearly between two same-sized pictures.
double Difference(const Texture& a, const Texture& b) {
    // Pictures of different size count as wholly different. This also guards the loop, which uses
    // one index for both pixel arrays.
    if (a.width() != b.width() || a.height() != b.height()) return 1;
    const auto &pa = a.pixels(), &pb = b.pixels();
    int64_t differ = 0;
    for (size_t i = 0; i < pa.size(); i += 4) {
        int d = 0;
        // The largest change among colour and opacity decides, so a clear change in one channel is
        // enough; changes of up to 24 steps out of 255 are ignored.
        for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(pa[i + k] - pb[i + k]));
        if (d > 24) ++differ;
    }
    // The share is taken over the whole picture, transparent surroundings included, so even
    // clearly different houses can give small numbers. That is why the limits in the tests are as
    // low as 0.03.
    return static_cast<double>(differ) / (pa.size() / 4);
}

// Pictures are painted once for the whole suite (the ArtBook caches them), so each test reads
// them without repainting; the tests that clear the book register everything again.
class TownArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ArtBook::Clear();
        TownArt::RegisterAll();
    }
    static void TearDownTestSuite() { ArtBook::Clear(); }
    // Messages left by an earlier test would otherwise be taken for this one's.
    void SetUp() override { Log::ClearCapture(); }
    // The game's random generator and the contact sheets' fonts belong to an engine.
    brindle::Engine engine;

    static SpriteRef Get(const std::string& name) { return ArtBook::Get(name); }

    // Gives the running test an empty folder of its own, named after it. Leftovers of an earlier
    // run are removed first, so a file found there was written now. Call it once, inside a test: a
    // second call would wipe what the first one's user has written.
    static std::filesystem::path Folder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir = std::filesystem::path(BRINDLE_TEST_BINARY_DIR) / "town_art_files" / info->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

TEST_F(TownArtTest, NamesAreExactlyTheTownsPictures) {
    std::set<std::string> expected;
    for (const Expect& e : Expected()) expected.insert(e.name);
    const std::vector<std::string> listed = TownArt::Names();
    const std::set<std::string> names(listed.begin(), listed.end());
    // The set drops repeats, so a list of 300 names with one repeated would leave 299 here.
    EXPECT_EQ(names.size(), listed.size()) << "a name is listed twice";
    // Comparing in both directions names each picture that is missing or extra, where comparing
    // the two sets at once would merely say that they differ.
    for (const std::string& n : expected) EXPECT_TRUE(names.count(n)) << "missing: " << n;
    for (const std::string& n : names) EXPECT_TRUE(expected.count(n)) << "not a town picture: " << n;
    for (const std::string& n : listed) EXPECT_TRUE(ArtBook::Has(n)) << "listed but not registered: " << n;
}

TEST_F(TownArtTest, EveryPicturePaintsAtItsSizeWithoutComplaint) {
    for (const Expect& e : Expected()) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(ArtBook::Has(e.name));
        SpriteRef s = Get(e.name);
        // A failed ASSERT leaves the test, which is needed here because the lines below read
        // through the sprite and its texture.
        ASSERT_TRUE(s && s->texture);
        ASSERT_FALSE(ArtBook::IsPlaceholder(s));
        EXPECT_EQ(s->name, e.name);
        // Matches the units of the expected sizes: pixels for the interface, world units for the
        // rest. At 256 pixels a unit, a picture 320 pixels wide is 1.25 units.
        const Vec2 size = e.ui ? Vec2{s->rect.w, s->rect.h} : s->worldSize();
        EXPECT_GE(size.x, e.minSize.x);
        EXPECT_GE(size.y, e.minSize.y);
        EXPECT_LE(size.x, e.maxSize.x);
        EXPECT_LE(size.y, e.maxSize.y);
        EXPECT_FLOAT_EQ(s->pixelsPerUnit, e.ppu);
        // Something is drawn, and it fills a fair part of the picture.
        const Content c = Measure(*s);
        // More than 4 percent must be opaque; in a picture of 100 x 100 pixels that is more than
        // 400 pixels.
        const double area = static_cast<double>(s->rect.w) * s->rect.h;
        EXPECT_GT(c.opaque, area * 0.04) << "almost nothing is drawn";
        // Brings the drawn part into the units of its limits. For example, 300 opaque columns at
        // 256 a unit are 1.17 units, within the 0.9 to 1.35 allowed for parcel/empty.
        const float drawn =
            (e.bySide ? std::max(c.width(), c.height()) : c.width()) / (e.ui ? 1.0f : s->pixelsPerUnit);
        EXPECT_GE(drawn, e.minContent);
        EXPECT_LE(drawn, e.maxContent);
    }
    // A painter's warning or error fails the test even when the picture itself has passed, and its
    // text is shown.
    for (const LogEntry& l : Log::Captured()) EXPECT_EQ(l.level, LogLevel::Info) << l.text;
}

TEST_F(TownArtTest, PicturesStandWhereTheTownPutsThem) {
    // Buildings, gardens and plots stand on their plot point; section pieces are centred.
    std::vector<std::string> standing{"parcel/empty", "town/special_plot", "town/construction"};
    for (const char* b : kBiomes)
        for (int type = 0; type < 10; ++type) standing.push_back(Format("house/{0}/{1}/1", b, type));
    for (int level = 0; level <= 4; ++level) standing.push_back(Format("town/bank/{0}", level));
    for (int type = 0; type < 3; ++type) standing.push_back(Format("garden/{0}/3", type));
    for (const std::string& n : standing) {
        SpriteRef s = Get(n);
        EXPECT_FLOAT_EQ(s->pivot.x, 0.5f) << n;
        // Pivots are measured from the bottom edge, as a share of the height.
        EXPECT_FLOAT_EQ(s->pivot.y, 0.15f) << n;
        // The thing reaches down to its plot point: some of it lies below the pivot line.
        const Content c = Measure(*s);
        // Rows are counted from the top while the pivot is counted from the bottom, hence 1 -
        // pivot. In a picture 300 pixels high the line lies at row 255, and something opaque has
        // to be in that row or lower.
        EXPECT_GT(c.y1, s->rect.h * (1 - s->pivot.y)) << n;
    }
    for (const char* b : kBiomes)
        for (const char* piece : {"background", "road_long", "road"}) {
            SpriteRef s = Get(Format("biome/{0}/{1}", b, piece));
            EXPECT_EQ(s->pivot, (Vec2{0.5f, 0.5f})) << b << " " << piece;
        }
}

TEST_F(TownArtTest, WalkerPartsStackToAQuarterUnit) {
    for (int i = 0; i < 4; ++i) {
        SpriteRef body = Get(Format("town/walker/body/{0}", i)),
                  head = Get(Format("town/walker/head/{0}", i));
        EXPECT_FLOAT_EQ(body->pivot.y, 0) << "bodies stand on their feet";
        // The body's height is also where the head is attached. A body of another height would
        // leave the head floating or sunk in, so the constant and the four bodies have to change
        // together.
        EXPECT_NEAR(body->worldSize().y, TownArt::kWalkerNeckHeight, 0.01f);
        // The head hangs on the neck by its pivot: the share above the pivot rises over the neck,
        // the rest covers it. A head 0.12 units tall with its pivot at 0.25 would rise 0.09 and
        // reach down 0.03.
        const float headTop = TownArt::kWalkerNeckHeight + head->worldSize().y * (1 - head->pivot.y);
        const float headBottom = TownArt::kWalkerNeckHeight - head->worldSize().y * head->pivot.y;
        EXPECT_NEAR(headTop, 0.25f, 0.015f) << i;
        EXPECT_LE(headBottom, TownArt::kWalkerNeckHeight) << "the chin rests on the neck, no gap";
    }
}

TEST_F(TownArtTest, BackgroundsAreOpaqueAndEachBiomeHasItsOwnColour) {
    std::map<std::string, std::array<float, 3>> dominant;
    for (const char* b : kBiomes) {
        SpriteRef s = Get(Format("biome/{0}/background", b));
        const auto& px = s->texture->pixels();
        // Fully opaque: no hole may show what lies behind a section.
        int64_t holes = 0;
        // Coarse steps put neighbouring shades into one bin, so the grain of the ground does not
        // split its main colour into many small counts.
        std::map<int, int64_t> histogram;  // colours quantised to 4 bits a channel
        for (size_t i = 0; i < px.size(); i += 4) {
            holes += px[i + 3] != 255;
            // Packs red, green and blue into one 12-bit key. The colour (200, 100, 50) becomes 12,
            // 6 and 3, so the key is 12 * 256 + 6 * 16 + 3 = 3171.
            ++histogram[(px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4)];
        }
        EXPECT_EQ(holes, 0) << b;
        // The fullest bin is the dominant colour. On a tie the lowest key wins, because the map is
        // ordered, so the result does not vary between runs.
        const int mode = std::max_element(histogram.begin(), histogram.end(), [](auto& l, auto& r) {
                             return l.second < r.second;
                         })->first;
        // Unpacks the key and scales each channel to 0 to 1: 3171 gives 12, 6 and 3 again, which
        // is 0.8, 0.4 and 0.2.
        dominant[b] = {((mode >> 8) & 15) / 15.0f, ((mode >> 4) & 15) / 15.0f, (mode & 15) / 15.0f};
    }
    // Starting the inner loop after the outer one compares each of the 15 pairs once and no biome
    // with itself.
    for (auto a = dominant.begin(); a != dominant.end(); ++a)
        for (auto c = std::next(a); c != dominant.end(); ++c) {
            const float d = std::sqrt(std::pow(a->second[0] - c->second[0], 2.0f) +
                                      std::pow(a->second[1] - c->second[1], 2.0f) +
                                      std::pow(a->second[2] - c->second[2], 2.0f));
            // One colour step is 1/15, about 0.067. Two steps apart in a single channel (0.133) is
            // still too alike, three (0.2) is enough.
            EXPECT_GT(d, 0.15f) << a->first << " and " << c->first << " look alike";
        }
}

TEST_F(TownArtTest, HousesGrowWithTheirLevelAndDifferByTypeAndBiome) {
    // Stops at type 3, because the landmarks from type 4 on have to look the same at each level.
    for (const char* b : kBiomes)
        for (int type = 0; type < 4; ++type) {
            std::vector<SpriteRef> levels;
            for (int level = 1; level <= 3; ++level)
                levels.push_back(Get(Format("house/{0}/{1}/{2}", b, type, level)));
            for (int l = 0; l < 2; ++l) {
                SCOPED_TRACE(Format("house/{0}/{1}: level {2} to {3}", b, type, l + 1, l + 2));
                // At least 15 percent more must be drawn: a house with 10000 opaque pixels needs
                // more than 11500 at the next level.
                EXPECT_GT(Measure(*levels[l + 1]).opaque, Measure(*levels[l]).opaque * 1.15)
                    << "a level up adds to the house";
                EXPECT_GT(Difference(*levels[l]->texture, *levels[l + 1]->texture), 0.05);
            }
        }
    // The four house types of a biome, and one type across the biomes, are told apart.
    for (int level = 1; level <= 3; ++level)
        for (const char* b : kBiomes)
            for (int t = 0; t < 4; ++t)
                for (int u = t + 1; u < 4; ++u)
                    EXPECT_GT(Difference(*Get(Format("house/{0}/{1}/{2}", b, t, level))->texture,
                                         *Get(Format("house/{0}/{1}/{2}", b, u, level))->texture),
                              0.03)
                        << b << " types " << t << " and " << u << " at level " << level;
    // All ten types take part here, landmarks too, and level 1 stands for the others. With 15
    // pairs of biomes for each type, that makes 150 comparisons.
    for (int type = 0; type < 10; ++type)
        for (int i = 0; i < 6; ++i)
            for (int j = i + 1; j < 6; ++j)
                EXPECT_GT(Difference(*Get(Format("house/{0}/{1}/1", kBiomes[i], type))->texture,
                                     *Get(Format("house/{0}/{1}/1", kBiomes[j], type))->texture),
                          0.05)
                    << "type " << type << " in " << kBiomes[i] << " and " << kBiomes[j];
}

TEST_F(TownArtTest, SpecialBuildingsAreSixLandmarksShownAlikeAtEveryLevel) {
    for (const char* b : kBiomes) {
        for (int type = 4; type <= 9; ++type) {
            // Level 1 stands for the landmark in the comparisons below. The widths at the end are
            // compared in pixels, which is fair because house pictures share one density of 256 a
            // unit.
            SpriteRef first = Get(Format("house/{0}/{1}/1", b, type));
            for (int level = 2; level <= 3; ++level) {
                SpriteRef s = Get(Format("house/{0}/{1}/{2}", b, type, level));
                // The levels look alike, yet each sprite must carry the name it was asked for and
                // not that of level 1.
                EXPECT_EQ(s->name, Format("house/{0}/{1}/{2}", b, type, level));
                // Zero means that no pixel differs by more than the 24 steps Difference ignores.
                EXPECT_EQ(Difference(*first->texture, *s->texture), 0) << b << " " << type;
            }
            // Compares with the later types alone, so each pair of landmarks is looked at once.
            for (int other = type + 1; other <= 9; ++other)
                EXPECT_GT(Difference(*first->texture, *Get(Format("house/{0}/{1}/1", b, other))->texture),
                          0.08)
                    << b << " landmarks " << type << " and " << other;
            // Landmarks spread wider than the grandest house.
            EXPECT_GT(Measure(*first).width(), Measure(*Get(Format("house/{0}/0/3", b))).width())
                << b << " " << type;
        }
    }
}

TEST_F(TownArtTest, BankGrowsWithItsLevel) {
    // Compares each level with the next, so it stops at 3 to keep level + 1 within the five
    // pictures.
    for (int level = 0; level < 4; ++level) {
        const Content a = Measure(*Get(Format("town/bank/{0}", level)));
        const Content c = Measure(*Get(Format("town/bank/{0}", level + 1)));
        EXPECT_GT(c.opaque, a.opaque) << level;
        // The drawn area must grow strictly, but the width may stay as it is, since a bank can
        // also grow upward.
        EXPECT_GE(c.width(), a.width()) << level;
    }
}

TEST_F(TownArtTest, GardensGrowRicherWithTheirLevel) {
    for (int type = 0; type < 3; ++type)
        for (int level = 1; level < 3; ++level) {
            SpriteRef a = Get(Format("garden/{0}/{1}", type, level)),
                      c = Get(Format("garden/{0}/{1}", type, level + 1));
            EXPECT_GT(Measure(*c).opaque, Measure(*a).opaque) << type << " " << level;
            // More opaque pixels alone could come from a slightly larger patch; over a tenth of
            // the picture has to change as well.
            EXPECT_GT(Difference(*a->texture, *c->texture), 0.1) << type << " " << level;
        }
}

TEST_F(TownArtTest, InterfaceSkinsStretchByNineSlices) {
    for (const Expect& e : Expected()) {
        // Looking for the prefix at position 0 alone makes this a "starts with" test.
        if (e.name.rfind("ui/", 0) != 0) continue;
        SCOPED_TRACE(e.name);
        SpriteRef s = Get(e.name);
        EXPECT_TRUE(s->hasBorder());
        // Strictly less, so that at least something is left to stretch: a skin 32 pixels wide with
        // borders of 16 and 16 would have no middle and fail.
        EXPECT_LT(s->borderLeft + s->borderRight, s->rect.w) << "no stretchable middle across";
        EXPECT_LT(s->borderBottom + s->borderTop, s->rect.h) << "no stretchable middle down";
        for (float border : {s->borderLeft, s->borderRight, s->borderBottom, s->borderTop})
            EXPECT_GE(border, 0);
    }
}

TEST_F(TownArtTest, RegisteringPaintsNothingUntilAPictureIsAskedFor) {
    ArtBook::Clear();
    // Texture ids are handed out in order, so any picture painted meanwhile would show as a gap.
    const uint64_t before = Texture("probe", 1, 1).id();
    TownArt::RegisterAll();
    const uint64_t after = Texture("probe", 1, 1).id();
    // The two probes take neighbouring ids if registering made no texture. A single picture
    // painted in between would push the second one to before + 2.
    EXPECT_EQ(after, before + 1);
    // Registering again (after a Clear, or twice) keeps every name available.
    TownArt::RegisterAll();
    // Asks for a picture after the second registration, so the painter behind the name has to work
    // and not just be listed.
    EXPECT_FALSE(ArtBook::IsPlaceholder(Get("house/china/2/3")));
}

TEST_F(TownArtTest, PaintingIsRepeatableAndLeavesTheGamesDiceAlone) {
    const std::vector<std::string> sample{"biome/desert/background",
                                          "house/boats/3/3",
                                          "biome/barbie/deco/even/0",
                                          "garden/0/3",
                                          "town/cloud/1",
                                          "icon/settings"};
    // Holds copies of the pixels, since the textures are dropped from the book before the second
    // round.
    std::vector<std::vector<uint8_t>> first;
    Random::Seed(1234);
    // A cached picture is not painted again, so the check on the dice covers the pictures still
    // unpainted when this loop runs.
    for (const std::string& n : sample) first.push_back(Get(n)->texture->pixels());
    const int drawnAfterPainting = Random::Range(0, 1 << 30);
    // With the same seed, the first draw matches only if painting took nothing from the generator.
    // The wide range makes a chance match very unlikely.
    Random::Seed(1234);
    EXPECT_EQ(Random::Range(0, 1 << 30), drawnAfterPainting)
        << "painting drew from the game's random generator";

    // Without this the second round would return the cached pictures and compare them with
    // themselves. The comparison below is byte for byte, with no tolerance.
    ArtBook::Clear();
    TownArt::RegisterAll();
    for (size_t i = 0; i < sample.size(); ++i)
        EXPECT_EQ(Get(sample[i])->texture->pixels(), first[i]) << sample[i];
}

TEST_F(TownArtTest, ContactSheetIsWrittenAsAPng) {
    const auto dir = Folder();
    const auto path = dir / "icons.png";
    ASSERT_TRUE(TownArt::RenderContactSheet(path.string(), {"icon/", 64, 8}));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep the line from being read as the
    // declaration of a function.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Decoding the bytes shows that the file is a real image and complete, which its mere
    // existence would not.
    TextureRef sheet = Texture::FromImageBytes("sheet", bytes);
    ASSERT_TRUE(sheet);
    // Eight cells of 64 pixels side by side need at least 512 pixels; margins may add to that.
    EXPECT_GE(sheet->width(), 8 * 64);

    // Every picture, for people to look at; only its existence is checked.
    const auto all = dir / "all" / "contact_sheet.png";
    // The folder "all" has not been made here, so writing the sheet includes creating the folders
    // on its path.
    ASSERT_TRUE(TownArt::RenderContactSheet(all.string()));
    EXPECT_GT(std::filesystem::file_size(all), 0u);
}

TEST_F(TownArtTest, ContactSheetReportsWhatItCannotDo) {
    const auto dir = Folder();
    EXPECT_FALSE(TownArt::RenderContactSheet((dir / "none.png").string(), {"nothing/", 64, 8}));
    EXPECT_TRUE(Log::Contains("no pictures start with 'nothing/'"));
    // A selection without pictures must fail before a file is created, not leave an empty one
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));

    // A folder in the way of the file.
    std::filesystem::create_directories(dir / "taken.png");
    Log::ClearCapture();
    // The name matches a listed picture, so the failure has to come from the path and not from an
    // empty selection.
    EXPECT_FALSE(TownArt::RenderContactSheet((dir / "taken.png").string(), {"icon/close", 64, 8}));
    EXPECT_TRUE(Log::Contains("cannot write the contact sheet"));

    // A row of 400 cells of 1024 pixels would be 409600 pixels wide; it has to be refused with a
    // message, not attempted.
    EXPECT_FALSE(TownArt::RenderContactSheet((dir / "huge.png").string(), {"", 1024, 400}));
    EXPECT_TRUE(Log::Contains("too large"));
}

}  // namespace
