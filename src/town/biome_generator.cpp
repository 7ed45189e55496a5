/*
 * Stacks generated sections on top of the town, either restored from the controller's record or
 * newly drawn. Both paths go through NewSection, which copies the template, numbers it and appends
 * it to the controller's list, and then place four decoration choices held in env. That member is
 * shared state: it must hold the current section's choices before they are saved. Start waits for
 * the controller to finish starting up, since the record is read from it.
 */
#include "town/biome_generator.h"

#include <algorithm>

#include "platform/engine/format.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/random.h"
#include "town/biome.h"
#include "town/biome_type.h"
#include "town/game_controler.h"
#include "town/generated_biome.h"
#include "town/town_scene_world.h"

using brindle::Log;
using brindle::Node;

namespace {

// Decoration choices outside a template set would place nothing: drawn afresh instead.
bool ValidEnv(const std::array<int32_t, 4>& env) {
    // For example {0, 1, 2, 0} passes, while {0, 1, 0, 2} fails because the first and third match.
    return std::all_of(env.begin(), env.end(), [](int32_t e) { return e >= 0 && e < 3; }) && env[0] != env[2] &&
           env[1] != env[3];
}

}  // namespace

const BiomeType* BiomeGenerator::GetBiomeType(int32_t num) {
    return BiomeType::FromCode(num);
}

// Fills in only what is still unset, so it can be called repeatedly. Without a controller the city
// may stay null, and NewSection then refuses to build.
void BiomeGenerator::Resolve() {
    if (biomeTypes.empty()) biomeTypes.assign(BiomeType::All().begin(), BiomeType::All().end());
    if (!biome) biome = town::GeneratedSectionTemplate();
    if (!city)
        if (GameControler* gc = controller.get()) city = gc->cityObject;
}

void BiomeGenerator::Start() {
    // The stored sections are rebuilt once the controller has loaded the record.
    GameControler* gc = controller.get();
    if (!gc) return;
    if (gc->startedUp())
        LoadBiomes();
    else
        StartRoutine(LoadWhenTownStarted());
}

brindle::Routine BiomeGenerator::LoadWhenTownStarted() {
    brindle::Ref<GameControler> gc = controller;
    do {
        co_await brindle::NextFrame();
        // The controller can disappear between frames, so it is checked after each wait and before
        // it is used.
        if (!gc.alive()) co_return;
    } while (!gc->startedUp());
    LoadBiomes();
}

const BiomeType* BiomeGenerator::DrawKind(const BiomeType* below) const {
    std::vector<const BiomeType*> others;
    // With no section below, each listed kind is a candidate. A kind listed twice is twice as
    // likely to be drawn.
    for (const BiomeType* k : biomeTypes)
        if (k && k != below) others.push_back(k);
    if (others.empty()) {
        // Every kind allowed is the one below: two alike in a row beats no section at all.
        Log::Warning("BiomeGenerator: no kind differs from the section below; repeating it");
        return below ? below : &BiomeType::Forest();
    }
    return others[static_cast<size_t>(brindle::Random::Range(0, static_cast<int>(others.size())))];
}

Biome* BiomeGenerator::NewSection(const BiomeType* kind) {
    GameControler* gc = controller.get();
    Resolve();
    Node* parent = city.get();
    if (!gc || !biome || !parent) {
        Log::Error("BiomeGenerator: no town, section template or city to build a section in");
        return nullptr;
    }
    Biome* below = nullptr;
    // Searches from the top down past references to sections that no longer exist.
    for (auto it = gc->biomes.rbegin(); it != gc->biomes.rend() && !below; ++it) below = it->get();
    // A section at y 21.4 gets the next one at 32.1; the first of all goes to 0.
    const float y = below ? below->transform().position().y + kSectionHeight : 0.0f;
    Node* n = biome->Instantiate({parent->transform().position().x, y, 0}, parent);
    Biome* section = n ? n->GetComponent<Biome>() : nullptr;
    if (!section) {
        // Removes the useless copy, so a failure leaves nothing behind in the city.
        if (n) Node::Destroy(n);
        Log::Error("BiomeGenerator: the section template has no Biome");
        return nullptr;
    }
    section->biomeType = kind;
    section->biomeIndex = below ? below->biomeIndex + 1 : 1;
    town::NumberSection(*section);
    section->HandController(controller);
    // Appended only once it has its kind, number and controller; the next call measures its height
    // and index from this entry.
    gc->biomes.emplace_back(section);
    lastBiome = section;
    return section;
}

void BiomeGenerator::GenerateEnvDetails(Biome& section) {
    // Spawn points 0 and 2 take different decorations of one set, 1 and 3 of the other.
    std::vector<int32_t> a{0, 1, 2}, b{0, 1, 2};
    auto take = [](std::vector<int32_t>& from, bool remove) {
        const size_t i = static_cast<size_t>(brindle::Random::Range(0, static_cast<int>(from.size())));
        const int32_t v = from[i];
        if (remove) from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
        return v;
    };
    env[0] = take(a, true);
    env[1] = take(b, true);
    // The first draw was removed from its set, so this one must differ: after env[0] = 1 only 0
    // and 2 remain. Nothing draws from the sets again, so no removal is needed here.
    env[2] = take(a, false);
    env[3] = take(b, false);
    if (GeneratedBiome* g = section.GetComponent<GeneratedBiome>()) g->GenerateEnvironment(env);
}

bool BiomeGenerator::GenerateBiom() {
    GameControler* gc = controller.get();
    if (!gc) return false;
    const Biome* below = nullptr;
    for (auto it = gc->biomes.rbegin(); it != gc->biomes.rend() && !below; ++it) below = it->get();
    // Has to come before DrawKind, which would find an empty list of kinds and simply repeat the
    // one below.
    Resolve();
    Biome* section = NewSection(DrawKind(below ? below->biomeType : nullptr));
    if (!section) return false;
    GenerateEnvDetails(*section);
    gc->SetupHouses();
    // Stores env as well, so it has to follow GenerateEnvDetails.
    SaveBiome(section->biomeType);
    return true;
}

void BiomeGenerator::SaveBiome(const BiomeType* biomeType) {
    GameControler* gc = controller.get();
    if (!gc) return;
    // A section of no known kind is stored as the last code, as it is drawn.
    const int32_t code = biomeType ? biomeType->code() : 5;
    gc->SaveBiome(code, env);
}

void BiomeGenerator::LoadBiomes() {
    // Set even when there is nothing to restore, so loaded() means that the attempt was made.
    loaded_ = true;
    GameControler* gc = controller.get();
    if (!gc || gc->BiomesUnlocked() <= 3) return;
    Resolve();
    bool repaired = false;
    for (int32_t k = 4; k <= gc->BiomesUnlocked(); ++k) {
        const auto& kinds = gc->GeneratedBiomes();
        const auto stored = kinds.find(k);
        const BiomeType* kind = stored != kinds.end() ? GetBiomeType(stored->second) : nullptr;
        const auto& envs = gc->BiomesEnv();
        // Kinds are keyed by biome number but decorations are a plain list starting at biome 4, so
        // biome 6 reads entry 2.
        const size_t e = static_cast<size_t>(k - 4);
        const bool envKept = e < envs.size() && ValidEnv(envs[e]);
        // The two halves are judged separately: a valid kind survives unreadable decorations, and
        // valid decorations survive a lost kind.
        if (!kind || !envKept) {
            // The record lost this section's draw (or holds a kind no section can show, whose
            // houses would have no pictures): drawn now, and kept from now on.
            Log::Warning(brindle::Format("BiomeGenerator: biome {0} is missing from the record or unreadable; "
                                         "drawn afresh",
                                         k));
            const Biome* below = gc->biomes.empty() ? nullptr : gc->biomes.back().get();
            if (!kind) kind = DrawKind(below ? below->biomeType : nullptr);
        }
        Biome* section = NewSection(kind);
        if (!section) return;
        if (envKept) {
            // Copied into the member because SaveBiomeAt below takes the choices from there,
            // whichever branch ran.
            env = envs[e];
            if (GeneratedBiome* g = section->GetComponent<GeneratedBiome>()) g->GenerateEnvironment(env);
        } else {
            GenerateEnvDetails(*section);
        }
        if (stored == kinds.end() || stored->second != kind->code() || !envKept) {
            gc->SaveBiomeAt(k, kind->code(), env);
            repaired = true;
        }
    }
    // One save after the loop covers all the repaired sections.
    if (repaired) gc->SaveGame();
    gc->SetupHouses();
}
