// The build puzzle's content: every building the town can ask for has layouts cut from its
// own picture into four to eight pieces of varied shapes, whose slots match them one to one;
// every loose piece lies on the tray, on a phone's screen, and can be picked up where a finger
// (or the driver's drag-node) aims at it; and dropping each piece on its slot finishes the
// building. The cutter itself loses no pixel and gives the same cut every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "minigames/piece_cutter.h"
#include "minigames/piece_pointer.h"
#include "minigames/placeable_piece.h"
#include "minigames/puzzle_content.h"
#include "minigames/puzzle_controler.h"
#include "minigames/target_piece.h"
#include "platform/engine/format.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/polygon_geometry.h"
#include "platform/render/art_book.h"
#include "platform/render/sprite_renderer.h"
#include "town/art/town_art.h"
#include "town/build_cycle_fixture.h"

using brindle::ArtBook;
using brindle::Vec2;
using brindle::Vec3;

namespace {

class PuzzleContentTest : public town_test::BuildCycleTest {
protected:
    void SetUp() override {
        BuildCycleTest::SetUp();
        town::art::TownArt::RegisterAll();
    }
    void TearDown() override {
        BuildCycleTest::TearDown();
        ArtBook::Clear();
    }
    // The puzzle scene on its own, set up with `layout` as its only layout.
    PuzzleControler* PuzzleWith(const LvlTemplate& layout, std::function<void()> done) {
        engine->scenes().LoadScene(2);
        Frame();
        auto* p = brindle::FindObjectOfType<PuzzleControler>();
        if (!p) return nullptr;
        p->lvlTemplates = {layout};
        p->Setup(std::move(done), layout.biome, layout.spriteIndex);
        Frame();  // the pieces start
        return p;
    }
    static float HullShare(const brindle::PolygonCollider2D& c) {
        brindle::Bounds b;
        for (Vec2 q : c.points) b.Encapsulate(q);
        const Vec2 s = b.size();
        return std::abs(brindle::PolygonGeometry::SignedArea(c.points)) / (s.x * s.y);
    }
};

TEST_F(PuzzleContentTest, EveryBuildingOfEveryBiomeHasLayoutsAndStyleZeroHasSeveral) {
    const std::vector<LvlTemplate> all = PuzzleContent::Templates(assets->houses);
    int pairs = 0;
    for (const BiomeHousesList& list : assets->houses.biomeLists)
        for (size_t style = 0; style < list.houses.size(); ++style) {
            ++pairs;
            std::set<uint64_t> seeds;
            std::set<int> counts;
            for (const LvlTemplate& t : all)
                if (t.biome == list.biome && t.spriteIndex == static_cast<int32_t>(style)) {
                    seeds.insert(t.seed);
                    counts.insert(t.pieceCount);
                    EXPECT_EQ(t.picture, list.houses[style].sprites.front()) << "the building's own picture";
                }
            const std::string what = brindle::Format("{0} style {1}", list.biome->name(), style);
            EXPECT_GE(seeds.size(), style == 0 ? 2u : 1u) << what;
            EXPECT_EQ(counts.size(), 1u) << what << ": one number of pieces whichever layout is drawn";
        }
    // Four house styles and six landmarks in each of the six biome kinds.
    EXPECT_EQ(pairs, 60);
}

TEST_F(PuzzleContentTest, EveryLayoutMatchesPiecesToSlotsAndIsFinishedByDroppingEachPieceOnItsSlot) {
    const std::vector<LvlTemplate> all = PuzzleContent::Templates(assets->houses);
    ASSERT_FALSE(all.empty());
    for (const LvlTemplate& layout : all) {
        const std::string what =
            brindle::Format("{0} ({1} style {2}, seed {3})", layout.picture, layout.biome->name(),
                            layout.spriteIndex, layout.seed % 1000);
        SCOPED_TRACE(what);
        ASSERT_FALSE(ArtBook::IsPlaceholder(ArtBook::Get(layout.picture)));
        int handedBack = 0;
        PuzzleControler* p = PuzzleWith(layout, [&] { ++handedBack; });
        ASSERT_NE(p, nullptr);
        const size_t n = p->pieces.size();
        ASSERT_GE(n, 4u);
        ASSERT_LE(n, 8u);
        ASSERT_EQ(p->targets.size(), n);

        std::map<int32_t, PlaceablePiece*> pieces;
        std::map<int32_t, TargetPiece*> slots;
        float leastShare = 1;
        for (size_t i = 0; i < n; ++i) {
            PlaceablePiece* piece = p->pieces[i].get();
            TargetPiece* slot = p->targets[i].get();
            ASSERT_TRUE(piece && slot);
            pieces[piece->Index] = piece;
            slots[slot->Index] = slot;
            EXPECT_EQ(piece->node().name(), brindle::Format("Piece/{0}", piece->Index));
            EXPECT_EQ(slot->node().name(), brindle::Format("Slot/{0}", slot->Index));
            EXPECT_FLOAT_EQ(piece->targetScale, slot->transform().localScale().x);
            leastShare = std::min(leastShare, HullShare(*piece->GetComponent<brindle::PolygonCollider2D>()));
            // Where a finger or drag-node aims, at the piece's centre, it is this piece it takes.
            EXPECT_EQ(PiecePointer::PieceAt(piece->transform().position().xy()), piece)
                << "piece " << piece->Index;
            // On the tray, on a phone's screen (5.6 units wide), under the building.
            const brindle::Bounds b = piece->GetComponent<brindle::Collider2D>()->bounds();
            EXPECT_GE(b.min.x, PuzzleBoard::kTrayCentre.x - PuzzleBoard::kTraySize.x / 2) << piece->Index;
            EXPECT_LE(b.max.x, PuzzleBoard::kTrayCentre.x + PuzzleBoard::kTraySize.x / 2) << piece->Index;
            EXPECT_GE(b.min.y, PuzzleBoard::kTrayCentre.y - PuzzleBoard::kTraySize.y / 2) << piece->Index;
            EXPECT_LE(b.max.y, PuzzleBoard::kTrayCentre.y + PuzzleBoard::kTraySize.y / 2) << piece->Index;
        }
        ASSERT_EQ(pieces.size(), n) << "no index twice";
        ASSERT_EQ(slots.size(), n);
        EXPECT_EQ(pieces.begin()->first, 0);
        EXPECT_EQ(pieces.rbegin()->first, static_cast<int32_t>(n - 1));
        for (auto& [index, piece] : pieces)
            EXPECT_TRUE(slots.count(index)) << "piece " << index << " has its slot";
        // Cut along wavy lines, at least one piece is far from filling its box.
        EXPECT_LT(leastShare, 0.9f) << "the pieces are not all rectangles";

        for (auto& [index, piece] : pieces) {
            piece->OnMouseDown();
            piece->transform().SetPosition(slots[index]->transform().position());
            piece->OnMouseUp();
            EXPECT_TRUE(piece->isPlacedCorrectly) << "piece " << index;
        }
        EXPECT_EQ(p->placedPieces, static_cast<int32_t>(n));
        EXPECT_TRUE(p->completing());
        for (int i = 0; i < 9; ++i) Frame(0.5f);
        EXPECT_EQ(handedBack, 1) << "the finished building goes back to the town once";
    }
    for (const auto& e : brindle::Log::Captured())
        EXPECT_EQ(e.text.find("little of the building"), std::string::npos) << e.text;
}

// Every visible pixel of the picture is in exactly one piece, at its place in the building, so
// the finished puzzle is the building's picture.
TEST_F(PuzzleContentTest, ThePiecesPutTogetherAreThePictureAndTheSameCutComesEveryTime) {
    for (const char* name : {"house/forest/0/1", "house/china/3/1", "house/boats/8/1", "artbook/not-there"}) {
        SCOPED_TRACE(name);
        brindle::SpriteRef pic = ArtBook::Get(name);
        const PictureCut cut = PieceCutter::Cut(*pic, 6, 1234);
        ASSERT_EQ(cut.pieces.size(), 6u);
        const brindle::Texture& tex = *pic->texture;
        const float ppu = pic->pixelsPerUnit;
        const Vec2 pivot{pic->pivot.x * pic->rect.w, (1 - pic->pivot.y) * pic->rect.h};
        std::vector<int> covered(static_cast<size_t>(tex.width() * tex.height()), 0);
        for (const CutPiece& c : cut.pieces) {
            const brindle::Sprite& s = *c.picture;
            EXPECT_EQ(c.outline->rect, s.rect);
            EXPECT_EQ(c.outline->pivot, s.pivot);
            // The piece's top-left pixel in the picture's pixels.
            const float px = pivot.x + c.offset.x * ppu - s.pivot.x * s.rect.w;
            const float py = pivot.y - c.offset.y * ppu - (1 - s.pivot.y) * s.rect.h;
            const int ox = static_cast<int>(std::lround(px)), oy = static_cast<int>(std::lround(py));
            ASSERT_NEAR(px, ox, 1e-3f);
            ASSERT_NEAR(py, oy, 1e-3f);
            for (int y = 0; y < static_cast<int>(s.rect.h); ++y)
                for (int x = 0; x < static_cast<int>(s.rect.w); ++x) {
                    const brindle::Color got = s.texture->GetPixel(x, y);
                    if (got.a == 0) continue;
                    const brindle::Color want = tex.GetPixel(ox + x, oy + y);
                    ASSERT_NEAR(got.a, want.a, 1e-6f) << "pixel " << ox + x << "," << oy + y;
                    ++covered[static_cast<size_t>((oy + y) * tex.width() + ox + x)];
                }
        }
        for (int y = 0; y < tex.height(); ++y)
            for (int x = 0; x < tex.width(); ++x) {
                if (tex.GetPixel(x, y).a * 255 < 3.5f) continue;
                ASSERT_EQ(covered[static_cast<size_t>(y * tex.width() + x)], 1) << "pixel " << x << "," << y;
            }

        const PictureCut again = PieceCutter::Cut(*pic, 6, 1234);
        const PictureCut other = PieceCutter::Cut(*pic, 6, 4321);
        ASSERT_EQ(again.pieces.size(), cut.pieces.size());
        bool differs = other.pieces.size() != cut.pieces.size();
        for (size_t i = 0; i < cut.pieces.size(); ++i) {
            EXPECT_EQ(again.pieces[i].picture->texture->pixels(), cut.pieces[i].picture->texture->pixels());
            EXPECT_EQ(again.pieces[i].offset, cut.pieces[i].offset);
            if (!differs)
                differs =
                    other.pieces[i].picture->texture->pixels() != cut.pieces[i].picture->texture->pixels();
        }
        EXPECT_TRUE(differs) << "another seed cuts another way";
    }
}

TEST_F(PuzzleContentTest, APictureWithNothingSolidGivesNoPiecesAndAskedCountsStayBetweenFourAndEight) {
    auto clear = std::make_shared<brindle::Texture>("clear", 40, 40);
    const auto sprite = brindle::Sprite::Whole("clear", clear);
    EXPECT_TRUE(PieceCutter::Cut(*sprite, 6, 1).pieces.empty());

    brindle::SpriteRef pic = ArtBook::Get("house/desert/1/1");
    EXPECT_EQ(PieceCutter::Cut(*pic, 1, 7).pieces.size(), 4u);
    EXPECT_EQ(PieceCutter::Cut(*pic, 20, 7).pieces.size(), 8u);
}

}  // namespace
