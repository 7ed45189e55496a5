/*
 * Starts a routine that loads scene 1 and, frame by frame until the load is done, passes its
 * progress to the bar if there is one: a reported 0.45 fills half of it.
 */
#include "town/game_loader.h"

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/scene_manager.h"
#include "town/dynamic_filled_image.h"

void GameLoader::Start() {
    if (auto* bar = loadBar.get()) bar->SetFillNow(0);
    StartRoutine(Load());
}

brindle::Routine GameLoader::Load() {
    auto op = brindle::Engine::Current().scenes().LoadSceneAsync(1, brindle::LoadSceneMode::Single);
    while (!op->isDone()) {
        // The load reports at most 0.9 until the scene activates.
        if (auto* bar = loadBar.get()) bar->SetFill(brindle::mathf::Clamp01(op->progress() / 0.9f));
        co_await brindle::NextFrame();
    }
}
