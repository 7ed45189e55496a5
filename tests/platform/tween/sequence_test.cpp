/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them back
 * under frames of chosen length. The tests build a sequence, step the engine through the fixture's
 * frame helpers, then compare node positions and the names and times gathered in an event log.
 * Several tests share one prepared timeline and its expected order of events, so a change to that
 * timeline must be carried into both the order and the times. The rest cover loops, nesting,
 * easing, early ending and refused building calls, the last of these through the captured engine
 * log.
 */
#include <string>
#include <vector>

#include "tween_fixture.h"

using namespace brindle;
using namespace brindle::testing;

namespace {

using Names = std::vector<std::string>;

// The callbacks hold a pointer to the log, so it is emptied in place by assignment and callbacks
// made earlier still write to the same object. Both nodes can be replaced within a test, and Build
// picks up whichever nodes are current when it is called.
class SequenceTest : public TweenTest {
protected:
    Node* a = nullptr;
    Node* b = nullptr;
    EventLog log;
    // The base SetUp runs first and clears the captured engine log, so messages from an earlier
    // test cannot satisfy a check here.
    void SetUp() override {
        TweenTest::SetUp();
        a = Node::Create("a");
        b = Node::Create("b");
    }

    // 0-1: a moves to x 1 while b grows to scale 2; 1-1.5: nothing; at 1.5 "mid";
    // 1.5-2.5: a moves on to x 3; "early" at 0.25; "end" at 2.5; then OnComplete.
    Sequence Build() {
        // The length is 1 + 0.5 + 1 = 2.5 s: Join shares the first move's slot and InsertCallback
        // lands inside the existing timeline. The OnStart lambda builds its log entry and calls it
        // at once, so x is read when the second move starts and not while the sequence is being
        // built.
        return Sequence::Create()
            .Append(Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear).OnComplete(log.Add("a1 done")))
            .Join(Tween::Scale(b, 2, 1).SetEase(Ease::Linear).OnComplete(log.Add("b done")))
            .AppendInterval(0.5f)
            .AppendCallback(log.Add("mid"))
            .Append(
                Tween::LocalMoveX(a, 3, 1)
                    .SetEase(Ease::Linear)
                    .OnStart([this] { log.Add("a2 start at x=" + std::to_string(static_cast<int>(X(a))))(); })
                    .OnComplete(log.Add("a2 done")))
            .InsertCallback(0.25f, log.Add("early"))
            .AppendCallback(log.Add("end"))
            .OnComplete(log.Add("complete"));
    }
};

// Items at the same second keep the order in which they were added: "a1 done" before "b done" at 1
// s, "mid" before the second move at 1.5 s. "early" was added late but sorts by its time.
const Names kOrder = {"early", "a1 done", "b done", "mid", "a2 start at x=1", "a2 done", "end", "complete"};

}  // namespace

// The runs add up to 2.75 s, a little past the end at 2.5 s, so completion happens inside the last
// one.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksRunInOrderAtTheirTimes) {
    Sequence s = Build();
    EXPECT_EQ(s.Duration(), 2.5f);
    Run(0.5f);
    EXPECT_NEAR(X(a), 0.5f, 1e-5f);
    EXPECT_NEAR(b->transform().localScale().x, 1.5f, 1e-5f) << "the joined tween runs alongside";
    Run(0.75f);  // 1.25 s: in the interval
    EXPECT_EQ(X(a), 1.0f);
    Run(0.5f);  // 1.75 s
    // A quarter second into the second move, from 1 toward 3: 1 + 2 * 0.25 = 1.5.
    EXPECT_NEAR(X(a), 1.5f, 1e-5f);
    Run(1);
    EXPECT_EQ(log.names, kOrder);
    // One entry for each name in kOrder. The frame length is a binary fraction, so these seconds
    // fall on whole frames and can be compared exactly.
    const std::vector<float> times = {0.25f, 1, 1, 1.5f, 1.5f, 2.5f, 2.5f, 2.5f};
    EXPECT_EQ(log.times, times) << "each at its own second, to the frame";
    EXPECT_EQ(X(a), 3.0f);
    EXPECT_FALSE(s.IsActive());
}

// One step of 10 s jumps over the whole 2.5 s timeline. The entry "a2 start at x=1" shows that the
// first move still reached its end before the second read its start value.
TEST_F(SequenceTest, OneHugeFrameRunsEverythingOnceAndInTheSameOrder) {
    Sequence s = Build();
    Frame(10);
    EXPECT_EQ(log.names, kOrder);
    EXPECT_EQ(X(a), 3.0f);
    EXPECT_EQ(b->transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_FALSE(s.IsActive());
    // A further frame must add no entries, since the sequence has ended.
    Frame(10);
    EXPECT_EQ(log.names.size(), kOrder.size());
}

TEST_F(SequenceTest, NestedTweensAreDrivenByTheSequenceNotOnTheirOwn) {
    Tween inner = Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear);
    Sequence s = Sequence::Create().AppendInterval(1).Append(inner);
    // The nested tween counts as active alongside the sequence that holds it.
    EXPECT_EQ(Tween::CountActive(), 2);
    Run(0.5f);
    EXPECT_EQ(X(a), 0.0f) << "waits for its slot on the timeline";
    s.Pause();
    Run(1);
    EXPECT_EQ(X(a), 0.0f);
    EXPECT_FALSE(inner.IsPlaying()) << "inside a paused sequence";
    EXPECT_TRUE(inner.IsActive());
    s.Play();
    Run(1);
    // The paused second does not count: 0.5 s before it and 1 s after it give 1.5 s on the
    // timeline, half way through a move that begins at 1 s.
    EXPECT_NEAR(X(a), 0.5f, 1e-5f);
    Run(1);
    EXPECT_EQ(X(a), 1.0f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_EQ(Tween::CountActive(), 0);
}

// PrependInterval shifts what is already placed by 0.5 s: the move of a goes from 1 to 1.5 s and
// the move of b from 0 to 0.5 s. The end is therefore 1.5 + 1 = 2.5 s.
TEST_F(SequenceTest, InsertAndPrependIntervalPlaceItemsOnTheTimeline) {
    Sequence s = Sequence::Create()
                     .Insert(1, Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear).OnStart(log.Add("a")))
                     .Insert(0, Tween::LocalMoveX(b, 1, 0.5f).SetEase(Ease::Linear).OnStart(log.Add("b")))
                     .PrependInterval(0.5f)
                     .Join(Tween::LocalMoveY(b, 1, 0.25f).OnStart(log.Add("join")));
    EXPECT_EQ(s.Duration(), 2.5f);
    Run(2.5f);
    EXPECT_EQ(log.names, (Names{"join", "b", "a"}));
    // An item at 0 s can start only in the first frame, which ends at kDt, so that is the time
    // logged for it.
    EXPECT_EQ(log.times, (std::vector<float>{kDt, 0.5f, 1.5f}))
        << "join goes with the prepended interval at 0";
}

TEST_F(SequenceTest, NestedTweenDelayIsPartOfItsSlot) {
    Sequence s = Sequence::Create()
                     .Append(Tween::LocalMoveX(a, 1, 1).SetDelay(0.5f).SetEase(Ease::Linear))
                     .AppendCallback(log.Add("after"));
    // The delay of 0.5 s and the move of 1 s fill one slot, and the callback after it waits for
    // both.
    EXPECT_EQ(s.Duration(), 1.5f);
    Run(1);
    EXPECT_NEAR(X(a), 0.5f, 1e-5f);
    Run(0.5f);
    EXPECT_EQ(log.times, (std::vector<float>{1.5f}));
}

// One pass lasts 1 s, so three make 3 s. The step callback also counts the last pass, while
// "complete" comes once, after that pass has run its own callbacks.
TEST_F(SequenceTest, RestartLoopsReplayFromTheStartAndCallBackEveryPass) {
    int steps = 0;
    Sequence s = Sequence::Create()
                     .Append(Tween::LocalMoveX(a, 2, 1).SetEase(Ease::Linear).OnComplete(log.Add("move")))
                     .AppendCallback(log.Add("cb"))
                     .SetLoops(3)
                     .OnStepComplete([&] { ++steps; })
                     .OnComplete(log.Add("complete"));
    EXPECT_EQ(s.Duration(), 3.0f);
    Run(1.5f);
    EXPECT_NEAR(X(a), 1.0f, 1e-5f) << "the second pass starts again from the start value";
    Run(1.5f);
    EXPECT_EQ(X(a), 2.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(log.names, (Names{"move", "cb", "move", "cb", "move", "cb", "complete"}));
    EXPECT_EQ(log.times, (std::vector<float>{1, 1, 2, 2, 3, 3, 3}));
}

// One pass is 2 s, x first and then y. At 2.5 s the second pass has run backward for half a
// second, so y is back at 0.5 while x still waits at 1.
TEST_F(SequenceTest, YoyoLoopsPlayBackAndEndWhereTheLastPassLeaves) {
    for (int loops : {2, 3}) {
        SCOPED_TRACE(loops);
        Node* n = Node::Create("n");
        EventLog ev;
        Sequence::Create()
            .Append(Tween::LocalMoveX(n, 1, 1).SetEase(Ease::Linear))
            .Append(Tween::LocalMoveY(n, 1, 1).SetEase(Ease::Linear))
            .InsertCallback(0.5f, ev.Add("cb"))
            .SetLoops(loops, LoopType::Yoyo)
            .OnComplete(ev.Add("complete"));
        Run(2.5f);  // back half way through y
        EXPECT_EQ(n->transform().localPosition().x, 1.0f);
        EXPECT_NEAR(n->transform().localPosition().y, 0.5f, 1e-5f);
        // Runs the remaining time: 1.5 s for two loops, 3.5 s for three. An even count ends at the
        // origin, an odd one at the far end.
        Run(2.0f * loops - 2.5f);
        const Vec3 expected = loops % 2 == 0 ? Vec3{0, 0, 0} : Vec3{1, 1, 0};
        EXPECT_EQ(n->transform().localPosition(), expected);
        EXPECT_EQ(ev.Count("cb"), loops) << "once per pass, both ways";
        EXPECT_EQ(ev.Count("complete"), 1);
        Node::Destroy(n);
        Frame();
    }
}

TEST_F(SequenceTest, KillWithCompleteRunsTheRestOnceAndWithoutRunsNothing) {
    Sequence s = Build();
    Run(0.5f);
    s.Kill(true);
    // "early" had already run before the kill, so a match with kOrder also shows that it was not
    // run a second time.
    EXPECT_EQ(log.names, kOrder);
    EXPECT_EQ(X(a), 3.0f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tween::CountActive(), 0) << "nested tweens end with their sequence";

    // The second half needs an empty log and nodes standing at x 0, because Build aims at whatever
    // a and b now point to.
    log = {};
    Node::Destroy(a);
    Node::Destroy(b);
    Frame();
    a = Node::Create("a2");
    b = Node::Create("b2");
    int kills = 0;
    Sequence t = Build().OnKill([&] { ++kills; });
    Run(0.5f);
    t.Kill();
    EXPECT_EQ(log.names, (Names{"early"}));
    EXPECT_NEAR(X(a), 0.5f, 1e-5f);
    EXPECT_EQ(kills, 1);
    // Three seconds is more than the 2 s that were left, so a sequence still alive would have
    // shown itself in the log or in x.
    Run(3);
    EXPECT_EQ(log.names, (Names{"early"}));
    EXPECT_NEAR(X(a), 0.5f, 1e-5f);
}

// The ease bends the sequence's own clock, so callbacks shift along with the moves. "half" sits at
// 1 s on the timeline but is reached at 2 * sqrt(0.5), about 1.41 s of real time.
TEST_F(SequenceTest, EaseAppliesToTheWholeTimeline) {
    Sequence::Create()
        .Append(Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear))
        .Append(Tween::LocalMoveX(a, 2, 1).SetEase(Ease::Linear))
        .InsertCallback(1, log.Add("half"))
        .SetEase(Ease::InQuad);
    Run(1);  // InQuad: half the time is a quarter of the timeline
    EXPECT_NEAR(X(a), 0.5f, 1e-5f);
    EXPECT_TRUE(log.names.empty());
    Run(0.5f);  // 1.5 s of 2: position 0.5625 * 2 = 1.125 s
    EXPECT_EQ(log.names, (Names{"half"}));
    EXPECT_NEAR(X(a), 1.125f, 1e-4f);
    Run(0.5f);
    EXPECT_EQ(X(a), 2.0f);
}

// Join starts the inner sequence at 0 beside the move of b, so the outer length is the longer of 2
// and 1.5 s. Within one frame, the events of both levels must merge by time, and at 2 s the inner
// one completes before the outer callback.
TEST_F(SequenceTest, SequencesNestAndKeepTheirCallbacksInTimeOrder) {
    Sequence inner = Sequence::Create()
                         .Append(Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear))
                         .AppendCallback(log.Add("inner 1"))
                         .Append(Tween::LocalMoveX(a, 2, 1).SetEase(Ease::Linear))
                         .OnComplete(log.Add("inner done"));
    Sequence outer = Sequence::Create()
                         .Append(Tween::LocalMoveY(b, 1, 1.5f).OnComplete(log.Add("b 1.5")))
                         .Join(inner)
                         .InsertCallback(0.5f, log.Add("outer 0.5"))
                         .AppendCallback(log.Add("outer end"));
    EXPECT_EQ(outer.Duration(), 2.0f);
    Frame(5);
    EXPECT_EQ(log.names, (Names{"outer 0.5", "inner 1", "b 1.5", "inner done", "outer end"}));
    EXPECT_EQ(X(a), 2.0f);
    EXPECT_FALSE(inner.IsActive());
}

// One outer pass is 1 s, so 1.25 s is a quarter second into the second pass: half of the inner
// move. The inner sequence had already finished once and must replay, callback included.
TEST_F(SequenceTest, NestedSequenceRestartsWithItsParent) {
    int innerCalls = 0;
    Sequence inner =
        Sequence::Create().Append(Tween::LocalMoveX(a, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] {
            ++innerCalls;
        });
    Sequence::Create().Append(inner).AppendInterval(0.5f).SetLoops(2);
    Run(1.25f);
    EXPECT_NEAR(X(a), 0.5f, 1e-5f) << "rewound and replaying";
    Run(1);
    EXPECT_EQ(X(a), 1.0f);
    EXPECT_EQ(innerCalls, 2);
}

// The second move reads its start value after the jump to 5. Finding x between 0 and 5 after one
// frame shows that both items ran in that frame.
TEST_F(SequenceTest, ZeroLengthItemsFireOnEveryPass) {
    int sets = 0;
    Sequence::Create()
        .Append(Tween::LocalMoveX(a, 5, 0).OnComplete([&] { ++sets; }))
        .Append(Tween::LocalMoveX(a, 0, 0.5f))
        .SetLoops(3);
    Frame();
    EXPECT_EQ(sets, 1);
    EXPECT_LT(X(a), 5.0f);
    EXPECT_GT(X(a), 0.0f);
    Run(2);
    EXPECT_EQ(sets, 3);
    EXPECT_EQ(X(a), 0.0f);
}

// With no length, endless passes would never use up a frame, so the loop request is reported and
// the sequence completes once.
TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstFrame) {
    int completes = 0;
    Sequence s = Sequence::Create().OnComplete([&] { ++completes; }).SetLoops(-1);
    EXPECT_EQ(completes, 0);
    Frame();
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(Log::Contains("An empty sequence cannot loop forever"));
}

// At 2.5 s the third pass is half done. Complete runs what is left of that pass, hence the third
// "cb", and then the completion callback.
TEST_F(SequenceTest, EndlessSequenceCompleteFinishesTheCurrentPass) {
    Sequence s = Sequence::Create()
                     .Append(Tween::LocalMoveX(a, 1, 1).SetEase(Ease::Linear))
                     .AppendCallback(log.Add("cb"))
                     .SetLoops(-1)
                     .OnComplete(log.Add("complete"));
    Run(2.5f);
    EXPECT_EQ(log.Count("cb"), 2);
    s.Complete();
    EXPECT_EQ(X(a), 1.0f);
    EXPECT_EQ(log.names, (Names{"cb", "cb", "cb", "complete"}));
}

TEST_F(SequenceTest, BuildingMistakesAreReportedAndChangeNothing) {
    Tween running = Tween::LocalMoveX(a, 1, 1);
    // This frame starts the tween, which is what makes the Append below it refused.
    Frame();
    Sequence s = Sequence::Create().Append(running);
    EXPECT_TRUE(Log::Contains("Sequence.Append: the tween has already started on its own"));
    EXPECT_EQ(s.Duration(), 0.0f);

    Tween fresh = Tween::LocalMoveY(a, 1, 1);
    // The first sequence takes the tween, so the second stays at length 0.
    Sequence first = Sequence::Create().Append(fresh);
    Sequence second = Sequence::Create().Append(fresh);
    EXPECT_TRUE(Log::Contains("Sequence.Append: the tween is already inside a sequence"));
    EXPECT_EQ(second.Duration(), 0.0f);
    first.Append(first);
    EXPECT_TRUE(Log::Contains("Sequence.Append: a sequence cannot contain itself"));
    // Once nested, first is closed to changes: neither outer nor an interval may be added, and
    // outer keeps the length of 1 s it got from first.
    Sequence outer = Sequence::Create().Append(first);
    first.Append(outer);
    EXPECT_TRUE(Log::Contains("Sequence.Append: the sequence is nested in another one"));
    first.AppendInterval(1);
    EXPECT_TRUE(Log::Contains("Sequence.AppendInterval: the sequence is nested in another one"));
    EXPECT_EQ(outer.Duration(), 1.0f);

    Sequence endless = Sequence::Create().Append(Tween::LocalMoveX(b, 1, 1).SetLoops(-1));
    EXPECT_TRUE(Log::Contains("cannot loop forever; it plays once"));
    EXPECT_EQ(endless.Duration(), 1.0f);

    // After this frame the sequence has started, so its length stays at 1 s despite the Append
    // that follows.
    Frame();
    endless.Append(Tween::LocalMoveX(b, 2, 1));
    EXPECT_TRUE(Log::Contains("Sequence.Append: the sequence has already started"));
    EXPECT_EQ(endless.Duration(), 1.0f);

    // A default-made handle has no sequence behind it. The chained calls still return, and the
    // first of them is reported.
    Sequence never;
    never.AppendInterval(1).Append(Tween::LocalMoveX(b, 3, 1));
    EXPECT_TRUE(Log::Contains(
        "Sequence.AppendInterval: this sequence was never made; start one with Sequence::Create"));
    EXPECT_FALSE(never.IsActive());

    // Both forms of empty callback are refused. Had the second been placed at 3 s, the length
    // would no longer be 0.
    Sequence empty = Sequence::Create().AppendCallback(nullptr).InsertCallback(3, {});
    EXPECT_EQ(Log::Count("the callback is empty; nothing was added"), 2);
    EXPECT_EQ(empty.Duration(), 0.0f);
}
