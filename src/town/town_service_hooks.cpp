/*
 * Wraps a GameControler in callbacks that can be held without keeping it alive. Each one carries
 * its own copy of the reference and asks it for the controller at call time.
 */
#include "town/town_service_hooks.h"

#include "platform/engine/object.h"
#include "town/game_controler.h"

services::TownHooks TownServiceHooks(GameControler& town) {
    brindle::Ref<GameControler> self(&town);
    services::TownHooks hooks;
    hooks.soundEffectsOn = [self] {
        GameControler* gc = self.get();
        return !gc || gc->SFX();
    };
    hooks.tracking = [self] {
        GameControler* gc = self.get();
        return gc && gc->Tracking();
    };
    hooks.setTracking = [self](bool on) {
        GameControler* gc = self.get();
        // The change is made by a toggle, so an equal value must be skipped, or asking for on
        // twice would end in off.
        if (gc && gc->Tracking() != on) gc->ToggleTracking();
    };
    hooks.conversionValue = [self] {
        GameControler* gc = self.get();
        return gc ? gc->ConversionValue() : 0;
    };
    hooks.setConversionValue = [self](int32_t value) {
        if (GameControler* gc = self.get()) gc->SetConversionValue(value);
    };
    hooks.save = [self] {
        if (GameControler* gc = self.get()) gc->SaveGame();
    };
    return hooks;
}
