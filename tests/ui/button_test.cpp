/*
 * Presses buttons through the platform's Button and checks what UIButton and its view report,
 * when, and with which sound and haptic tap. With the Scale type a press starts a squash and
 * release, and the click and the view's report follow at its end; with None they come at once. Two
 * lists collect the signals: pressed holds the ids the view reports, order the sequence of sound
 * command and click. Clips are read from the screen layer's audio player and taps from the
 * recording SDK's call log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_player.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/time.h"
#include "platform/sdk/recording_sdks.h"
#include "platform/sdk/sdk_call_log.h"
#include "platform/sdk/sdk_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "ui/ui_button.h"
#include "ui_fixture.h"

using namespace brindle;
using namespace ZOR;
using namespace zortest;

namespace {

using State = UIElement::State;

class ButtonTest : public UiFrameworkTest {
protected:
    void SetUp() override {
        // The base SetUp has to come first, as it provides the screens used here. The button is
        // wired to the view before ShowAndSettle, so the tests start with screen A at rest and the
        // button ready for a press.
        UiFrameworkTest::SetUp();
        engine.EmplaceSystem<AudioSystem>(nullptr);
        engine.AddSystem(SdkSystem::Recording());
        button = UIBuilder::AddElement<UIButton>(&a->node(), "PlayButton",
                                                 UiPlace::Centered({0, -400}, {300, 120}));
        button->node().AddComponent<Image>();
        button->node().AddComponent<Button>();
        button->OnClickAnimation = UIButton::OnClickAnimationType::Scale;
        view = a->GetComponent<ViewA>();
        view->RegisterButton(button, "play");
        view->OnButtonPressed.Connect(*view, [this](const std::string& id) { pressed.push_back(id); });
        ZOR::UIHooks::Current().buttonClickSound = [this] { order.push_back("sound command"); };
        button->OnClick.Connect(*button, [this] { order.push_back("click"); });
        ShowAndSettle<ViewA>(0, a);
    }
    Button* Engine() { return button->button(); }
    int Impacts() { return SdkSystem::Current().recording()->calls->Count("haptics", "Impact"); }

    UIButton* button = nullptr;
    ViewA* view = nullptr;
    std::vector<std::string> pressed;
    std::vector<std::string> order;
};

TEST_F(ButtonTest, TheDriverFindsTheButtonByViewAndIdAndTheViewHearsItOnceAfterTheAnimation) {
    EXPECT_EQ(Engine()->id, "a.play");
    ASSERT_EQ(Button::FindById("a.play"), Engine());
    const float pressedAt = Time::time();
    ASSERT_TRUE(Engine()->Press());
    EXPECT_TRUE(pressed.empty()) << "not before the squash and release";
    EXPECT_TRUE(button->clickAnimating());
    Frames(8);  // 0.125 s: squashed
    EXPECT_LT(button->node().transform().localScale().x, 1.0f);
    EXPECT_TRUE(pressed.empty());
    ASSERT_TRUE(RunUntil([&] { return !pressed.empty(); }, 60));
    // Squash and release take 0.3 s; the tolerance of two frames allows for an end that can only
    // fall on a frame.
    EXPECT_NEAR(Time::time() - pressedAt, 0.3f, 2 * kDt);
    EXPECT_EQ(pressed, (std::vector<std::string>{"play"}));
    EXPECT_EQ(order, (std::vector<std::string>{"sound command", "click"}));
    EXPECT_FLOAT_EQ(button->node().transform().localScale().x, 1.0f);
    // Almost a second more, to catch a report that comes twice.
    Frames(60);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(ButtonTest, ASecondQuickPressIsHeardTooAndTheButtonComesBackToItsScale) {
    ASSERT_TRUE(Engine()->Press());
    // Six frames are about 0.09 s, well inside the 0.3 s animation, so the second press interrupts
    // the first. The first click is then reported at once and is not lost.
    Frames(6);
    ASSERT_TRUE(Engine()->Press());
    EXPECT_EQ(pressed, (std::vector<std::string>{"play"}))
        << "the first press is reported as the second starts";
    ASSERT_TRUE(RunUntil([&] { return pressed.size() == 2; }, 60));
    EXPECT_FLOAT_EQ(button->node().transform().localScale().x, 1.0f) << "never a squashed scale remembered";
    Frames(60);
    EXPECT_EQ(pressed.size(), 2u);
    EXPECT_EQ(Impacts(), 0) << "the taptic engine is off by default";
}

TEST_F(ButtonTest, WithoutAnimationTheClickIsHeardAtOnce) {
    button->OnClickAnimation = UIButton::OnClickAnimationType::None;
    ASSERT_TRUE(Engine()->Press());
    EXPECT_EQ(pressed, (std::vector<std::string>{"play"}));
    EXPECT_EQ(order, (std::vector<std::string>{"click"})) << "no sound command without the animation";
}

TEST_F(ButtonTest, SoundsTheButtonsClipOrTheDefaultAndTapsLightly) {
    auto fallback = AudioClip::Create("default click", std::vector<float>(441, 0.1f));
    auto own = AudioClip::Create("own click", std::vector<float>(441, 0.1f));
    screens->_settings._audioSettings._defaultButtonAudioClip = fallback;
    screens->_settings._useTapticEngine = true;
    AudioPlayer* player = screens->_audioSource.get();
    ASSERT_TRUE(Engine()->Press());
    EXPECT_EQ(player->clip, fallback);
    EXPECT_FALSE(player->loop);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(Impacts(), 1);
    EXPECT_EQ(SdkSystem::Current().recording()->calls->Named("haptics", "Impact").front().args.front(),
              "Light");

    button->OnClickAudioClip = own;
    // Waits out the animation so the next press starts fresh and does not also finish the one
    // before.
    ASSERT_TRUE(RunUntil([&] { return !button->clickAnimating(); }));
    Engine()->Press();
    EXPECT_EQ(player->clip, own);

    player->Stop();
    // Cleared first, so a clip found after the press could only have come from it.
    player->clip = nullptr;
    button->DontPlayAnySound = true;
    ASSERT_TRUE(RunUntil([&] { return !button->clickAnimating(); }));
    Engine()->Press();
    EXPECT_EQ(player->clip, nullptr);
    // Three presses gave three taps, the silent one included.
    EXPECT_EQ(Impacts(), 3) << "the tap does not depend on the sound";
}

TEST_F(ButtonTest, AButtonWithoutAMasterCanvasSaysSoAndStillClicks) {
    button->MasterCanvas = nullptr;
    ASSERT_TRUE(Engine()->Press());
    EXPECT_TRUE(Log::Contains("Master Canvas is not assigned on UI Element: PlayButton"));
    ASSERT_TRUE(RunUntil([&] { return !pressed.empty(); }, 60));
}

TEST_F(ButtonTest, AButtonDestroyedMidAnimationReportsNothing) {
    ASSERT_TRUE(Engine()->Press());
    // Four frames are 0.0625 s, before the animation ends. The order list stays empty as well, so
    // the sound command is not sent at the press itself.
    Frames(4);
    Node::Destroy(&button->node());
    Frames(60);
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(Tween::CountActive(), 0);
}

TEST_F(ButtonTest, AViewDestroyedBeforeTheClickHearsNothing) {
    ASSERT_TRUE(Engine()->Press());
    // The view sits on the screen's own node, which is also the button's parent, so this takes the
    // button away with it in mid animation.
    Node::Destroy(&view->node());
    Frames(60);
    EXPECT_TRUE(pressed.empty());
}

// A press whose screen starts hiding before the animation ends is still heard, and the button
// stays on its way out instead of turning idle again.
TEST_F(ButtonTest, APressDuringTheScreensHideIsHeardAndTheButtonEndsHidden) {
    button->EnableAnimationsOut = true;
    button->AnimationsOut.BaseAnimationScale.Enabled = true;
    // Far shorter than the 0.3 s click animation, so the button's way out is over before the click
    // animation would have ended.
    button->AnimationsOut.BaseAnimationScale.Duration = 0.0625f;
    ASSERT_TRUE(Engine()->Press());
    ui->Show<ViewB>(0, UIController::ShowMode::HideAllInThatLayer);
    ASSERT_TRUE(RunUntil([&] { return b->CheckAllElementsReachedDesiredState(State::Idle) && Visible(b); }));
    EXPECT_EQ(pressed, (std::vector<std::string>{"play"}));
    EXPECT_EQ(button->ElementState, State::Hidden);
    EXPECT_FALSE(Visible(a));
}

TEST_F(ButtonTest, AnEngineButtonRegisteredOnAViewReportsItsClickAtOnce) {
    Button* plain = UiFactory::CreateButton("", &a->node(), UiPlace::Centered({0, 400}, {100, 100}), nullptr);
    // RegisterButton gives the button the id "a.plain", while the view reports the bare name
    // "plain".
    view->RegisterButton(plain, "plain");
    EXPECT_EQ(plain->id, "a.plain");
    ASSERT_TRUE(plain->Press());
    EXPECT_EQ(pressed, (std::vector<std::string>{"plain"}));
    view->InvokeOnButtonPressed("direct");
    EXPECT_EQ(pressed.back(), "direct");
}

}  // namespace
