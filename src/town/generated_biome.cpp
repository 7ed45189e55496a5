/*
 * Gives a town section the look and layout of its biome kind and fills its decoration points.
 * Dress does the layout from the section's kind and parity, and GenerateEnvironment runs it first
 * so that decorations land on points already mirrored. Dress is repeatable because it sets
 * positions and flips outright instead of toggling them; the one input it overwrites, the spawn
 * points' x, is saved on the first run. A missing node or renderer is skipped, so a partly wired
 * section still gets the rest.
 */
#include "town/generated_biome.h"

#include <cmath>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/render/art_book.h"
#include "platform/render/sprite_renderer.h"
#include "town/biome.h"
#include "town/biome_environment_collection.h"
#include "town/biome_type.h"
#include "town/house_slot.h"
#include "town/special_house_slot.h"
#include "town/town_scene_world.h"

using brindle::Node;
using brindle::SpriteRenderer;

namespace {

// Every picture of a building stands in front of what lies above it on the screen; the
// scaffolding over it comes right after.
void SortAt(SpriteRenderer* sr, float worldY, int above = 0) {
    if (sr) sr->sortingOrder = town::DepthOrder(worldY) + above;
}

void SortTree(Node* n, float worldY) {
    if (!n) return;
    // The whole tree shares the depth of the one y passed in, so the parts of a decoration are not
    // sorted apart by their own heights.
    for (SpriteRenderer* sr : n->GetComponentsInChildren<SpriteRenderer>(true)) SortAt(sr, worldY);
}

}  // namespace

// A section without a biome counts as odd. Testing for a nonzero remainder also works below zero,
// where -3 % 2 is -1.
bool GeneratedBiome::IsOdd() const {
    const Biome* b = biome.get();
    return !b || b->biomeIndex % 2 != 0;
}

// Kinds are compared by address, so a kind must be the shared object that BiomeType hands out; a
// copy would fall through to the last line.
const GeneratedBiome::DecorationSet& GeneratedBiome::SetOf(const BiomeType* kind, bool odd) const {
    if (kind == &BiomeType::Forest()) return odd ? oddForest : evenForest;
    if (kind == &BiomeType::Winter()) return odd ? oddWinter : evenWinter;
    if (kind == &BiomeType::Desert()) return odd ? oddDesert : evenDesert;
    if (kind == &BiomeType::Boats()) return odd ? oddBoats : evenBoats;
    if (kind == &BiomeType::China()) return odd ? oddChina : evenChina;
    // A section without a known kind still gets decorations.
    return odd ? oddBarbie : evenBarbie;
}

void GeneratedBiome::Start() {
    Dress();
}

void GeneratedBiome::Dress() {
    Biome* b = biome.get();
    const BiomeType* kind = b ? b->biomeType : nullptr;
    const bool odd = IsOdd();
    // Made on the first run if none was assigned, then kept for later runs.
    if (!biomeCollection) biomeCollection = std::make_shared<BiomeEnvironmentCollection>();
    const BiomeEnvironmentSprites& pictures = biomeCollection->For(kind);

    // The roads turn the other way on an even section.
    for (size_t i = 0; i < roads.size(); ++i) {
        if (SpriteRenderer* r = roads[i].get()) {
            r->sprite = i == 0 ? pictures.roadLong : pictures.road;
            r->flipX = !odd;
        }
    }
    if (SpriteRenderer* bg = background.get()) bg->sprite = pictures.background;
    // Each copy beyond the town mirrors the ground across the seam it shares with it.
    for (const auto& side : sideBackgrounds)
        if (SpriteRenderer* bg = side.get()) {
            // The copy's own position tells which seam it shares: off to the side (x not 0) it
            // flips left to right, below (y not 0) it flips top to bottom.
            const brindle::Vec3 at = bg->transform().localPosition();
            bg->sprite = pictures.background;
            bg->flipX = at.x != 0;
            bg->flipY = at.y != 0;
        }
    if (Node* br = bridge.get()) {
        brindle::Vec3 p = br->transform().localPosition();
        p.x = odd ? oddBridgeX : kEvenBridgeX;
        br->transform().SetLocalPosition(p);
        // On the water of a boats section (the ground a section without a kind shows too) the
        // bridge needs no stream of its own under it.
        const bool onWater = !kind || kind == &BiomeType::Boats();
        if (auto* sr = br->GetComponent<SpriteRenderer>())
            sr->sprite = brindle::ArtBook::Get(onWater ? "biome/bridge_plain" : "biome/bridge");
    }

    if (Node* sp = specialPlot.get()) {
        brindle::Vec3 p = sp->transform().localPosition();
        p.x = odd ? oddSpecialPlotX : -oddSpecialPlotX;
        sp->transform().SetLocalPosition(p);
    }

    // Changes x alone, so the plots keep their rows.
    auto column = [](const std::vector<brindle::Ref<Node>>& group, float x) {
        for (const auto& ref : group) {
            if (Node* n = ref.get()) {
                brindle::Vec3 p = n->transform().localPosition();
                p.x = x;
                n->transform().SetLocalPosition(p);
            }
        }
    };
    // On an odd section the odd rows stand at -0.7 and 1.09 and the even rows at -1.09 and 0.7; an
    // even section swaps the pairs. This has to come before the paths, which read their plot's x.
    column(oddHouseSlots1, odd ? kInnerLeftX : kOuterLeftX);
    column(oddHouseSlots2, odd ? kOuterRightX : kInnerRightX);
    column(evenHouseSlots1, odd ? kOuterLeftX : kInnerLeftX);
    column(evenHouseSlots2, odd ? kInnerRightX : kOuterRightX);

    // Each path runs from the middle of the road to the middle of its plot.
    if (b) {
        // Path i belongs to house i, and the shorter list ends the pairing.
        for (size_t i = 0; i < paths.size() && i < b->houses.size(); ++i) {
            Node* path = paths[i].get();
            HouseSlot* plot = b->houses[i].get();
            if (!path || !plot) continue;
            const float plotX = plot->transform().localPosition().x;
            brindle::Vec3 p = path->transform().localPosition();
            // The road's middle is x 0, so the path is centred halfway and stretched to the full
            // distance. For a plot at -1.09 and a picture 0.9 wide, the centre is -0.545 and the
            // scale about 1.21.
            p.x = plotX * 0.5f;
            path->transform().SetLocalPosition(p);
            float width = 0.9f;
            if (auto* sr = path->GetComponent<SpriteRenderer>(); sr && sr->sprite)
                width = sr->sprite->worldSize().x;
            // A picture without width leaves the scale as it was, which avoids a division by zero.
            if (width > 0) {
                brindle::Vec3 s = path->transform().localScale();
                s.x = std::abs(plotX) / width;
                path->transform().SetLocalScale(s);
            }
        }
    }

    // The x values as first found are the odd layout and are saved before the first mirroring.
    // Read afresh on each run, an even section would mirror its own mirrored points and flip back:
    // 1.2 to -1.2 to 1.2.
    if (!spawnXKnown_) {
        for (size_t i = 0; i < spawnPoints.size(); ++i)
            if (Node* s = spawnPoints[i].get()) spawnX_[i] = s->transform().localPosition().x;
        spawnXKnown_ = true;
    }
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        if (Node* s = spawnPoints[i].get()) {
            brindle::Vec3 p = s->transform().localPosition();
            p.x = odd ? spawnX_[i] : -spawnX_[i];
            s->transform().SetLocalPosition(p);
        }
    }

    // The section may stand anywhere up the town: its buildings are ordered by where they are.
    if (b) {
        // Uses the world y and not the local one, since plots of different sections must sort
        // against each other.
        for (const auto& ref : b->houses) {
            HouseSlot* h = ref.get();
            if (!h) continue;
            const float y = h->transform().position().y;
            SortAt(h->houseSpriteRenderer.get(), y);
            if (Node* c = h->buildAnimation.get()) SortAt(c->GetComponent<SpriteRenderer>(), y, 1);
        }
        if (SpecialHouseSlot* s = b->specialHouse.get()) {
            const float y = s->transform().position().y;
            SortAt(s->specialHouseSprite.get(), y);
            for (const auto& a : s->buildAnimations)
                if (Node* n = a.get()) SortAt(n->GetComponent<SpriteRenderer>(), y, 1);
        }
    }
    // Decorations from an earlier GenerateEnvironment follow their spawn point, which may just
    // have changed sides, and are sorted by where they end up.
    for (size_t i = 0; i < decorations_.size(); ++i) {
        if (Node* d = decorations_[i].get()) {
            if (Node* s = spawnPoints[i].get()) d->transform().SetPosition(s->transform().position());
            SortTree(d, d->transform().position().y);
        }
    }
}

void GeneratedBiome::GenerateEnvironment(const std::array<int32_t, 4>& env) {
    Dress();
    const Biome* b = biome.get();
    const BiomeType* kind = b ? b->biomeType : nullptr;
    const bool odd = IsOdd();
    const DecorationSet& own = SetOf(kind, odd);
    const DecorationSet& other = SetOf(kind, !odd);
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        // The old decoration goes before the new choice is checked, so a refused choice or a
        // missing spawn point leaves the place empty and not with a stale picture.
        if (Node* old = decorations_[i].get()) Node::Destroy(old);
        decorations_[i] = {};
        const int32_t choice = env[i];
        // On an odd forest section, points 0 and 2 draw from oddForest and points 1 and 3 from
        // evenForest.
        const DecorationSet& set = i % 2 == 0 ? own : other;
        Node* at = spawnPoints[i].get();
        if (!at) continue;
        // The range is tested before the cast and the lookup: -1 would turn into a huge index, and
        // 3 is one past the last template. An unassigned template is refused as well.
        if (choice < 0 || choice >= static_cast<int32_t>(set.size()) || !set[static_cast<size_t>(choice)]) {
            brindle::Log::Warning(
                brindle::Format("GeneratedBiome: no decoration {0} for spawn point {1}", choice, i));
            continue;
        }
        // Created as a child of this section, at the spawn point's world position.
        Node* d = set[static_cast<size_t>(choice)]->Instantiate(at->transform().position(), &node());
        if (!d) continue;
        SortTree(d, d->transform().position().y);
        decorations_[i] = d;
    }
}
