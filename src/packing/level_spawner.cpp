/*
 * Keeps at most one level spawned under this component's node and moves it in and out of view.
 * Spawning replaces the old level, starts the slide, then sorts the items: loose furniture is
 * hidden for the bar, the rest goes to the first grid that takes it. Hiding only animates;
 * despawning destroys.
 */
#include "packing/level_spawner.h"

#include "packing/item.h"
#include "packing/items_grid.h"
#include "packing/packing_hooks.h"
#include "packing/tutorial_controller.h"
#include "platform/engine/node.h"
#include "platform/tween/tween.h"

namespace Packing {

using namespace brindle;

void LevelSpawner::SpawnLevel(const GameLevelRef& level) {
    ++_spawnedLevels;
    if (GameLevel* old = _spawnedLevel.get()) Node::Destroy(&old->node());
    _spawnedLevel.reset();
    // With a null level the call only clears the scene, though it still counts in _spawnedLevels.
    if (!level) return;
    GameLevel* spawned = level->Instantiate(&node());
    _spawnedLevel = spawned;
    Node& root = spawned->node();
    root.transform().SetLocalPosition({0, kHiddenY, 0});
    Tween::LocalMoveY(&root, kShownY, kSlideInDuration);

    const std::vector<ItemsGrid*> grids = spawned->Grids();
    int popIns = 0;
    for (Item* item : spawned->Items()) {
        if (item->ItemBehaviour() == Item::ItemBehaviours::Default) {
            item->SetState(Item::States::OnBar);
            item->node().SetActive(false);
            continue;
        }
        for (ItemsGrid* grid : grids) {
            Ref<Item> ref(item);
            // popIns grows only when an item lands, so the pops follow without gaps: the third
            // waits 0.3 + 0.1 * 2 = 0.5 seconds.
            const float delay = kPopDelay + kPopStep * static_cast<float>(popIns);
            auto popIn = [ref, delay] {
                Item* it = ref.get();
                if (!it) return;
                it->transform().SetLocalScale(0.0f);
                Tween::Scale(&it->node(), 1.0f, kPopDuration).SetDelay(delay).OnStart([] {
                    PackingHooks::PlaySound(PackingSound::ItemPop);
                });
            };
            if (grid->TryToPutItemOnGrid(*item, popIn, false)) {
                item->SetState(Item::States::OnGrid);
                ++popIns;
                break;
            }
        }
        // The material is shared, so one SetFloat in SetOnGridItemsColorT recolours all these
        // items together.
        if (item->ItemBehaviour() == Item::ItemBehaviours::OnGrid) item->SetSharedMaterial(_onGridMaterial);
    }
}

void LevelSpawner::DeSpawnLevel() {
    if (GameLevel* level = _spawnedLevel.get()) Node::Destroy(&level->node());
    _spawnedLevel.reset();
}

// The level stays spawned, and GetSpawnedLevel still returns it, until DeSpawnLevel or the next
// SpawnLevel.
void LevelSpawner::HideLevel() {
    GameLevel* level = _spawnedLevel.get();
    if (!level) return;
    Tween::LocalMoveY(&level->node(), kHiddenY, kSlideOutDuration);
    if (TutorialController* t = level->Tutorial()) t->SetEnabled(false);
}

void LevelSpawner::SetOnGridItemsColorT(float t) {
    _onGridMaterial->SetFloat(SpriteMaterial::kColorChange, t);
}

}  // namespace Packing
