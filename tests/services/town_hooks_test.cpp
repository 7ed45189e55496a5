// The services reach the town only through the hooks it registers: without a town each does
// without, with one it reads and changes the town's record, and the hooks go with the town.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/sdk/recording_sdks.h"
#include "services/attribution_analytics.h"
#include "services/audio_manager.h"
#include "services/gdpr.h"
#include "services/town_hooks.h"
#include "services_test_support.h"
#include "town/save_system.h"

using namespace services_test;

namespace {

// A town of test doubles: the record the hooks read and change.
struct FakeTown {
    // The setter hooks and the save hook each add one to saves, while a test that writes a field
    // directly adds nothing. The counter therefore shows how often a service asked for a save.
    bool sfx = true, tracking = false;
    int32_t conversion = 0;
    int saves = 0;
    // The lambdas hold this, so the object must stay where it is and outlive any registration that
    // holds its hooks. The tests declare the town before the registration, which makes the
    // registration go first.
    services::TownHooks Hooks() {
        services::TownHooks h;
        h.soundEffectsOn = [this] { return sfx; };
        h.tracking = [this] { return tracking; };
        // Changing a value counts as saving it, so a service that goes through a setter needs no
        // separate save call to raise the count.
        h.setTracking = [this](bool on) {
            tracking = on;
            ++saves;
        };
        h.conversionValue = [this] { return conversion; };
        h.setConversionValue = [this](int32_t v) {
            conversion = v;
            ++saves;
        };
        h.save = [this] { ++saves; };
        return h;
    }
};

class TownHooksTest : public ComponentTest {
protected:
    // The base set-up has to run first, because it creates the engine that the audio system is
    // added to.
    void SetUp() override {
        ComponentTest::SetUp();
        audio = &engine->EmplaceSystem<brindle::AudioSystem>();
    }
    // Counts over the whole log of played sounds, so the result adds up across a test: 0 after a
    // muted click, then 1 after the next one.
    int ClicksPlayed() {
        int n = 0;
        for (auto& r : audio->playedLog()) n += r.clip == "clickAudioSource" ? 1 : 0;
        return n;
    }
    brindle::AudioSystem* audio = nullptr;
};

TEST_F(TownHooksTest, WithoutATownEachServiceDoesWithout) {
    EXPECT_FALSE(services::Town().soundEffectsOn);
    EXPECT_FALSE(services::Town().save);
    auto* sounds = Make<AudioManager>("Audio");
    Frame();
    sounds->PlayClick();
    EXPECT_EQ(ClicksPlayed(), 1) << "effects play when no town says otherwise";

    auto* attribution = Make<AttributionAnalytics>("Attribution");
    // With no hook to store it, the sum stays in the component: 5 + 2 = 7, below the cap of 63.
    attribution->conversionValue = 5;
    attribution->IncreaseConversionValue(2);
    EXPECT_EQ(attribution->GetConversionValue(), 7) << "the value is its own";

    auto* gdpr = Make<GDPR>("Consent");
    gdpr->OnDialogClosed();
    EXPECT_TRUE(rec->mediation->HasUserConsent()) << "the consent still reaches the mediation SDK";
}

TEST_F(TownHooksTest, ARegisteredTownIsReadAndChangedThroughItsHooks) {
    FakeTown town;
    services::TownHooksRegistration registration(town.Hooks());
    auto* sounds = Make<AudioManager>("Audio");
    auto* attribution = Make<AttributionAnalytics>("Attribution");
    auto* gdpr = Make<GDPR>("Consent");
    Frame();

    town.sfx = false;
    sounds->PlayClick();
    EXPECT_EQ(ClicksPlayed(), 0) << "the town's sound-effects setting is off";
    town.sfx = true;
    sounds->PlayClick();
    EXPECT_EQ(ClicksPlayed(), 1);

    // 61 + 5 would be 66, so the cap of 63 decides the stored value. The single save comes from
    // the setter hook.
    town.conversion = 61;
    attribution->IncreaseConversionValue(5);
    EXPECT_EQ(town.conversion, 63) << "the town's stored value, capped";
    EXPECT_EQ(town.saves, 1);

    gdpr->OnDialogClosed();
    EXPECT_TRUE(town.tracking) << "accepting turns tracking on";
    EXPECT_EQ(town.saves, 2);
    // Tracking is already true here, so a service that merely flipped the setting would switch it
    // off. The count still moves from 2 to 3.
    gdpr->OnDialogClosed();
    EXPECT_TRUE(town.tracking) << "accepting again never turns it off";
    EXPECT_EQ(town.saves, 3) << "it is saved once more instead";
}

TEST_F(TownHooksTest, TheHooksGoWithTheirRegistrationAndNeverWithAnOlderOne) {
    FakeTown first, second;
    // Held by pointer so that it can be destroyed while the newer registration is still alive, an
    // order that plain scoping would not give.
    auto older = std::make_unique<services::TownHooksRegistration>(first.Hooks());
    {
        services::TownHooksRegistration newer(second.Hooks());
        older.reset();
        ASSERT_TRUE(services::Town().save) << "a replaced registration clears nothing";
        services::Town().save();
        EXPECT_EQ(second.saves, 1);
        EXPECT_EQ(first.saves, 0);
    }
    EXPECT_FALSE(services::Town().save);

    services::TownHooksRegistration moved;
    {
        services::TownHooksRegistration made(first.Hooks());
        // The block then destroys the moved-from object, which must no longer clear the hooks.
        moved = std::move(made);
    }
    EXPECT_TRUE(services::Town().save) << "a moved registration keeps the hooks";
    moved.Clear();
    EXPECT_FALSE(services::Town().save);
}

// The real town registers its hooks while it runs and clears them when its scene goes.
class TownRegistersItsHooksTest : public TownServicesTest {};

TEST_F(TownRegistersItsHooksTest, FromItsStartToItsEnd) {
    GameData d = Finished(brindle::DateTime::Now());
    d.sfx = false;
    d.conversionValue = 12;
    // The save is written before the town loads, so the values read through the hooks below come
    // from the record.
    WriteSave(d);
    LoadTown();
    const services::TownHooks& town = services::Town();
    ASSERT_TRUE(town.soundEffectsOn);
    EXPECT_FALSE(town.soundEffectsOn());
    EXPECT_EQ(town.conversionValue(), 12);
    town.setConversionValue(20);
    EXPECT_EQ(gc->saveSystem->Load().conversionValue, 20) << "setting it saves the record";

    engine->scenes().LoadScene(0);
    // The scene change needs frames to take effect, so the old town and its hooks are looked for
    // only after stepping.
    Frames(2);
    EXPECT_EQ(GameControler::Find(), nullptr);
    EXPECT_FALSE(services::Town().soundEffectsOn);
    EXPECT_FALSE(services::Town().save);
}

}  // namespace
