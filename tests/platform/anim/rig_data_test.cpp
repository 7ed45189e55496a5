// Loading rigs: what a good file gives, and every kind of bad file refused with a message that
// names the file and the bone (or part) at fault.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "anim_fixture.h"
#include "platform/anim/rig_library.h"
#include "platform/engine/engine.h"
#include "support/temp_dir.h"

using namespace brindle;
using namespace brindle::testing;

namespace {

// Parses one good rig text and then copies of it, each damaged by a single text swap, and checks
// that the parser returns no rig and a message naming the file and the place at fault. The swap
// itself fails the test when its target is not found, so a changed fixture cannot leave a case
// testing undamaged text. The library tests write rigs to a temporary folder, point the running
// engine's library at it, and check sharing, remembered refusals and which names are accepted.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(RigData, ReadsBonesSlotsSkinsAndAnimations) {
    auto rig = TestRig();
    ASSERT_TRUE(rig);
    EXPECT_EQ(rig->name, "test");
    ASSERT_EQ(rig->bones.size(), 3u);
    // Parents and slot bones are stored as indices into the bone list: 0 is the root, 1 the arm
    // and 2 the hand.
    EXPECT_EQ(rig->bones[2].parent, 1);
    EXPECT_EQ(rig->bones[1].position, (Vec2{1, 0}));
    ASSERT_EQ(rig->slots.size(), 3u);
    EXPECT_EQ(rig->slots[2].bone, 2);
    // The default skin comes first, ahead of the named ones; code that lists the wearable skins
    // counts on this.
    EXPECT_EQ(rig->skins[0].name, "default");
    EXPECT_TRUE(rig->FindSkin("small") && rig->FindSkin("big"));
    // Durations come from the last key or event, or the stated duration when longer.
    EXPECT_FLOAT_EQ(rig->FindAnimation("swing")->duration, 1.0f);
    EXPECT_FLOAT_EQ(rig->FindAnimation("once")->duration, 0.5f);
    EXPECT_FLOAT_EQ(rig->FindAnimation("hold")->duration, 1.0f);
    // at() throws on an empty list, so a lost event fails the test instead of reading past the
    // end.
    EXPECT_EQ(rig->FindAnimation("swing")->events.at(0).intValue, 7);
    EXPECT_EQ(rig->FindAnimation("nope"), nullptr);
}

// One way to spoil the good rig: the first occurrence of from becomes to. The text in what only
// names the test.
struct Refusal {
    const char* what;
    std::string from, to;
    std::string expected;  // a part of the message besides the file's name
};

class RigRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(RigRefusal, NamesTheFileAndTheBone) {
    const Refusal& r = GetParam();
    std::string error;
    // The text is handed over directly; the path is passed so that the message can name it.
    auto rig = RigData::Parse(Replace(kTestRig, r.from, r.to), "rigs/test.json", error);
    EXPECT_FALSE(rig);
    EXPECT_NE(error.find("rigs/test.json"), std::string::npos) << error;
    EXPECT_NE(error.find(r.expected), std::string::npos) << error;
}

// Each case breaks one rule. A parent must be listed before its child, so "arm" under "hand" is
// refused although "hand" exists further down. Keys are counted from 0 in the messages, so "key 1"
// is the second key of its timeline.
INSTANTIATE_TEST_SUITE_P(
    Cases, RigRefusal,
    ::testing::Values(Refusal{"missing parent", R"("parent": "arm", "x": 2)", R"("parent": "elbow", "x": 2)",
                              "bone 'hand': parent 'elbow' is not a bone"},
                      Refusal{"parent listed after", R"({"name": "arm", "parent": "root")",
                              R"({"name": "arm", "parent": "hand")", "bone 'arm': parent 'hand'"},
                      Refusal{"duplicate bone", R"({"name": "hand", "parent": "arm")",
                              R"({"name": "arm", "parent": "arm")", "bone 'arm': the rig already has a bone"},
                      Refusal{"slot on a missing bone", R"("bone": "hand", "attachment")",
                              R"("bone": "wrist", "attachment")", "bone 'wrist' is not a bone"},
                      Refusal{"animation keys a missing bone", R"("hand": {"translate")",
                              R"("finger": {"translate")", "bone 'finger' is not a bone"},
                      Refusal{"missing picture", R"("picture": "ui/circle")",
                              R"("picture": "rig/test/nothing")",
                              "bone 'hand' (slot 'handSlot'), skin 'small', attachment 'dot': picture "
                              "'rig/test/nothing' is not in "
                              "the ArtBook"},
                      Refusal{"skin without the setup picture", R"("big": {"handSlot": {"dot")",
                              R"("big": {"handSlot": {"other")",
                              "bone 'hand' (slot 'handSlot'): skin 'big' has no attachment 'dot'"},
                      Refusal{"unknown curve", R"("curve": "InQuad")", R"("curve": "Wobbly")",
                              "bone 'hand', animation 'swing'"},
                      Refusal{"negative time", R"({"time": 1, "angle": 90})", R"({"time": -1, "angle": 90})",
                              "bone 'arm', animation 'swing', rotate, key 1: time"},
                      Refusal{"keys out of order", R"({"time": 0, "angle": 0}, {"time": 0.5, "angle": 30})",
                              R"({"time": 0.5, "angle": 0}, {"time": 0.25, "angle": 30})",
                              "bone 'arm', animation 'once', rotate, key 1: keys are not in time order"},
                      Refusal{"a number that is text", R"("name": "arm", "parent": "root", "x": 1)",
                              R"("name": "arm", "parent": "root", "x": "one")",
                              "bone 'arm': 'x' is string, not a number"},
                      Refusal{"an unknown timeline", R"("hand": {"translate")", R"("hand": {"shear")",
                              "'shear' is not a bone timeline"},
                      Refusal{"attachment key no skin offers", R"("name": null)", R"("name": "star")",
                              "bone 'hand' (slot 'handSlot'), animation 'blink', attachment, key 1: no skin "
                              "offers attachment 'star'"},
                      Refusal{"not JSON", R"("defaultMix": 0,)", R"("defaultMix": 0,,)", "not valid JSON"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        // Test names allow no spaces, so "not JSON" becomes not_JSON. The cast is needed because
        // isalnum is undefined for a negative char.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(RigData, RefusesARigWithoutBones) {
    std::string error;
    EXPECT_FALSE(RigData::Parse(R"({"bones": []})", "rigs/empty.json", error));
    // The whole message is compared here, which fixes its form: path, colon, reason.
    EXPECT_EQ(error, "rigs/empty.json: the rig has no bones");
}

TEST(RigData, MissingFileIsNamed) {
    std::string error;
    // A file that cannot be read is reported like a bad one, by an empty result and a message with
    // the full path.
    EXPECT_FALSE(RigData::LoadFile("/nonexistent/rigs/gone.json", error));
    EXPECT_NE(error.find("/nonexistent/rigs/gone.json"), std::string::npos) << error;
}

// The engine must exist before RigLibrary::Get is used, since the library goes with the running
// engine. Members are built before SetUp runs, so the log is cleared of anything the engine's
// start wrote.
class RigLibraryTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next Find.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir.file(name)) << text; }
    Engine engine;
    TempDir dir;
};

TEST_F(RigLibraryTest, LoadsOnceAndShares) {
    Write("arm.json", kTestRig);
    RigLibrary* library = RigLibrary::Get();
    ASSERT_TRUE(library);
    library->SetFolder(dir.path());
    auto first = library->Find("arm");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "arm");
    // Shared: a changed file is not read again.
    Write("arm.json", "not json");
    // The same pointer comes back although the file no longer parses, so it cannot have been
    // loaded anew.
    EXPECT_EQ(library->Find("arm"), first);
}

TEST_F(RigLibraryTest, RefusedRigIsLoggedOnceWithItsReason) {
    Write("bad.json", Replace(kTestRig, R"("parent": "arm", "x": 2)", R"("parent": "elbow", "x": 2)"));
    RigLibrary* library = RigLibrary::Get();
    library->SetFolder(dir.path());
    EXPECT_FALSE(library->Find("bad"));
    // The second request is answered from the remembered refusal. The reason is therefore logged
    // once, however often a rig is asked for, and ErrorOf still gives it in full.
    EXPECT_FALSE(library->Find("bad"));
    EXPECT_EQ(Log::Count("bone 'hand': parent 'elbow'"), 1);
    EXPECT_NE(library->ErrorOf("bad").find(dir.file("bad.json")), std::string::npos);
}

TEST_F(RigLibraryTest, NamesThatAreNotPlainNeverReachTheDisk) {
    Write("arm.json", kTestRig);
    RigLibrary* library = RigLibrary::Get();
    // The good rig lies one level above the folder set here, so "../arm" would point at it if
    // names were simply joined to the folder. The error must blame the name, not a missing file,
    // which shows that the name was turned down first.
    library->SetFolder(dir.path() + "/sub");
    for (const char* name : {"../arm", "sub/../../arm", "/etc/passwd", "", "arm.json"}) {
        EXPECT_FALSE(library->Find(name)) << name;
        EXPECT_NE(library->ErrorOf(name).find("not a plain name"), std::string::npos) << name;
    }
}

TEST_F(RigLibraryTest, ANewEngineStartsWithAnEmptyLibrary) {
    RigLibrary::Get()->SetFolder(dir.path());
    {
        // The inner engine brings its own library, with the default folder, for as long as it
        // lives. When it is destroyed, Get returns the outer engine's library with its folder
        // unchanged.
        Engine other;
        EXPECT_EQ(RigLibrary::Get()->folder(), RigLibrary::DefaultFolder());
    }
    EXPECT_EQ(RigLibrary::Get()->folder(), dir.path());
}

}  // namespace
