/*
 * Checks the path from a JSON asset to running services. Load reads the file, matches each field
 * to a service template and reports the first problem as text. Register then instantiates the
 * templates in the loaded scene and enters each component found under its interface, and
 * InitializeServices starts them in that order. The tests follow the order through captured log
 * lines and also cover a null context, an empty slot and malformed files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "shell/core/context.h"
#include "shell/core/services_registerer.h"
#include "shell/services/stand_in_services.h"
#include "support/temp_dir.h"

using namespace brindle;
using namespace Code::Core;
using namespace Code::Services;

namespace {

// The position in this list is the registration order, and kClasses is paired with it by index.
// Adding or moving a service means changing both lists, along with the field names used for the
// empty-slot test.
const std::vector<std::string> kInterfaces = {"IDragService",           "ILevelsManagerService",
                                              "ILevelSpawnerService",   "IGameService",
                                              "IOverlayEffectsService", "IScreenshotService",
                                              "IHouseViewService",      "IPrefsService",
                                              "IDebugToolsService",     "IAudioService",
                                              "ICityService",           "IWalletService",
                                              "ICameraSystem",          "IAdsService"};
const std::vector<std::string> kClasses = {
    "DragSystemDefault", "LevelsManager", "LevelSpawner",        "GameService",   "OverlayEffects",
    "ScreenshotTool",    "HouseView",     "PrefsServiceDefault", "DebugTools",    "AudioService",
    "CityService",       "WalletService", "CameraSystem",        "FakeAdsService"};

// Indexes of the log lines holding each text, in order.
std::vector<size_t> LinesWith(const std::vector<std::string>& texts) {
    // A text that is not in the log gets the log's size as its index, one past the last line.
    // Callers can then check everything at once: if the indexes are sorted and the last is below
    // the size, no text was missing.
    auto log = Log::Captured();
    std::vector<size_t> at;
    for (const auto& t : texts) {
        size_t found = log.size();
        // The loop does not stop at a match, so the last line with the text wins.
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].text == t) found = i;
        at.push_back(found);
    }
    return at;
}

class RegistererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        // Instantiated services need a scene to live in. The builder is empty, so root nodes found
        // later come from the tests, and the step lets the load finish.
        engine.scenes().Register(0, "Shell", [](Scene&) {});
        engine.scenes().LoadScene(0);
        engine.Step(1.0f / 60);
    }
    std::string WriteAsset(const std::string& text) {
        std::string file = dir.file("services_registerer.json");
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. A second call in one test overwrites the same file.
        std::ofstream(file) << text;
        return file;
    }
    Engine engine;
    Context context;
    ServiceTemplates templates = StandInServiceTemplates();
    brindle::testing::TempDir dir;
};

TEST_F(RegistererTest, TheShippedAssetRegistersTheFourteenServicesInOrderAndInitialisesThemInOrder) {
    std::string error;
    auto asset = ServicesRegisterer::Load(ServicesRegisterer::DefaultFile(), templates, error);
    ASSERT_TRUE(asset) << error;
    asset->Register(&context);
    EXPECT_EQ(context.ServicesManager().RegisteredNames(), kInterfaces);
    std::vector<std::string> registered{"Registering services"};
    for (const auto& i : kInterfaces)
        registered.push_back("Successfully registered <color=#fff>" + i + "</color> service.");
    // With one heading and fourteen services this looks for fifteen lines, in the order they are
    // listed.
    auto at = LinesWith(registered);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() < Log::Captured().size());

    context.ServicesManager().InitializeServices();
    std::vector<std::string> standIns;
    for (size_t i = 0; i < kClasses.size(); ++i)
        standIns.push_back(kClasses[i] + " (" + kInterfaces[i] +
                           ") is a stand-in: its behaviour comes later");
    at = LinesWith(standIns);
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.back() < Log::Captured().size())
        << "one line each, in registration order";

    // Real scene components, found by interface and initialised.
    auto* audio = dynamic_cast<AudioService*>(context.ServicesManager().Get<IAudioService>());
    // The cast goes from the interface to the concrete class, so a missing service and one of
    // another class both end the test here.
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->initialized());
    EXPECT_EQ(audio->node().name(), "AudioService");
    EXPECT_TRUE(audio->node().activeInHierarchy());
    EXPECT_NE(dynamic_cast<FakeAdsService*>(context.ServicesManager().Get<IAdsService>()), nullptr);
}

TEST_F(RegistererTest, RefusesWithoutAContextATemplateOrAComponentOfTheInterface) {
    // The template is valid, so only the null context can be the reason for the refusal. The next
    // call reverses this.
    ServicesRegisterer::SafeRegisterService<IAudioService>(nullptr, templates.Find("AudioService"));
    EXPECT_TRUE(Log::Contains("Context is null"));
    ServicesRegisterer::SafeRegisterService<IAudioService>(&context, nullptr);
    EXPECT_TRUE(Log::Contains("Prefab is null"));

    auto empty =
        MakePrefab("Empty Service", [](Node* parent) { return Node::Create("Empty Service", parent); });
    ServicesRegisterer::SafeRegisterService<IAudioService>(&context, empty);
    EXPECT_TRUE(Log::Contains("Couldn't find IAudioService on instantiated prefab: Empty Service."));
    // A template of another service is refused the same way.
    ServicesRegisterer::SafeRegisterService<IAudioService>(&context, templates.Find("CityService"));
    EXPECT_TRUE(Log::Contains("Couldn't find IAudioService on instantiated prefab: CityService."));
    // One check covers all four refusals above, since a service entered by any of them would show
    // up here.
    EXPECT_TRUE(context.ServicesManager().RegisteredNames().empty());
    EXPECT_FALSE(Log::Contains("Successfully registered"));
    // The instances stay in the scene.
    Scene* scene = engine.scenes().loadedScenes().front();
    // Each comparison adds 1 for a matching root. The two calls that got as far as making an
    // instance leave one node each, while the null context and null template leave none.
    int kept = 0;
    for (Node* root : scene->GetRootNodes())
        kept += root->name() == "Empty Service" || root->name() == "CityService";
    EXPECT_EQ(kept, 2);
}

TEST_F(RegistererTest, ASlotLeftEmptyHasNoServiceAndTheOthersAreRegistered) {
    std::string text = "{";
    const char* slots[] = {"_dragService",         "_levelsManagerService",
                           "_levelSpawnerService", "_gameService",
                           "_overlayEffects",      "_screenshotTool",
                           "_houseView",           "_prefsService",
                           "_debugToolsService",   "_audioService",
                           "_cityService",         "_walletService",
                           "_cameraSystem",        "_adsService"};
    // Index 9 is _audioService, which gets null in place of a name. The others get the class at
    // the same index, so the text begins {"_dragService":"DragSystemDefault", and goes on in list
    // order.
    for (size_t i = 0; i < 14; ++i)
        text += std::string(i ? "," : "") + "\"" + slots[i] +
                "\":" + (i == 9 ? "null" : "\"" + kClasses[i] + "\"");
    text += "}";
    std::string error;
    auto asset = ServicesRegisterer::Load(WriteAsset(text), templates, error);
    ASSERT_TRUE(asset) << error;
    asset->Register(&context);
    EXPECT_TRUE(Log::Contains("Prefab is null"));
    // Fourteen fields less the empty one. A null value is accepted by Load and refused only at
    // registration, unlike a field that is absent.
    EXPECT_EQ(context.ServicesManager().RegisteredNames().size(), 13u);
    EXPECT_EQ(context.ServicesManager().Get<IAudioService>(), nullptr);
    EXPECT_TRUE(Log::Contains("Couldn't find service of type: IAudioService"));
    EXPECT_NE(context.ServicesManager().Get<ICityService>(), nullptr);
}

// The name becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores. The message leaves out the file path, which the test puts in front.
struct BadAsset {
    const char* name;
    std::string text;
    std::string message;
};

// Takes the fixture's WriteAsset and templates and adds the parameter, so each bad text goes
// through the same load as a good one.
class RegistererLoadTest : public RegistererTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(RegistererLoadTest, RefusesBadDataNamingTheFileAndTheField) {
    std::string file = WriteAsset(GetParam().text);
    std::string error;
    EXPECT_EQ(ServicesRegisterer::Load(file, templates, error), nullptr);
    // The whole text is compared, so changing the wording or the order of checks in Load shows up
    // here. The unknown-field case also lacks _dragService, yet the unknown field is the one
    // reported.
    EXPECT_EQ(error, file + ": " + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistererLoadTest,
    ::testing::Values(
        BadAsset{"NotJson", "{", "is not valid JSON"},
        BadAsset{"NotAnObject", "[]", "the file must hold one JSON object"},
        BadAsset{"MissingField", "{}", "missing field _dragService"},
        BadAsset{"UnknownField", R"({"_dragServise": "DragSystemDefault"})", "unknown field _dragServise"},
        BadAsset{"UnknownTemplate", R"({"_dragService": "DragSystem"})",
                 "field _dragService names no template: 'DragSystem'"},
        BadAsset{"NotAName", R"({"_dragService": 3})", "field _dragService must be a template name or null"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistererTest, AMissingFileIsRefused) {
    std::string error;
    // The file is never written, so the failure comes from reading and not from parsing, and it
    // has its own message.
    EXPECT_EQ(ServicesRegisterer::Load(dir.file("none.json"), templates, error), nullptr);
    EXPECT_EQ(error, dir.file("none.json") + ": cannot be read");
}

}  // namespace
