/*
 * Turns each frame's pointer state into clicks, drags and wheel scrolls. Process handles a new
 * press or the movement of the current one, then the release, then the wheel, and calls Pump last
 * to raise what those steps queued. Press state is set when the pointer goes down and cleared by
 * EndPress, except pressOverUi_, which lasts until the next Process. RaycastTop finds the graphic
 * under the pointer, and the helpers climb from its node to the nearest canvas to find a button or
 * drag handlers. A button's pressed look is set directly, not through the queue.
 */
#include "platform/ui/event_system.h"

#include <cmath>

#include "platform/engine/node.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/graphic.h"

namespace brindle {

namespace {

// The window over which the release velocity of a drag is measured.
constexpr double kVelocityWindow = 0.1;

Button* ButtonAbove(const Node* n) {
    for (; n; n = n->parent()) {
        // The nearest enabled button takes the press, even when it cannot click: a disabled
        // button must not pass its press on to a button it sits on.
        for (auto* b : n->GetComponents<Button>())
            if (b->isActiveAndEnabled()) return b;
        // The canvas node itself has been searched by now; stopping here keeps a nested canvas
        // from pressing a button outside it.
        if (n->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The order matters to callers: nearest node first, then component order within a node.
std::vector<Component*> DragHandlersAbove(const Node* n) {
    std::vector<Component*> out;
    for (; n; n = n->parent()) {
        for (auto& c : n->components())
            if (c->isActiveAndEnabled() && !c->IsDestroyPending() && dynamic_cast<DragHandler*>(c.get()))
                out.push_back(c.get());
        if (n->GetComponent<Canvas>()) break;
    }
    return out;
}

// For a carousel inside a vertical list, a delta of (3, -12) is refused by the carousel because 3
// < 12, and the list is asked next.
Component* ChooseDragHandler(const Node* n, Vec2 delta) {
    auto all = DragHandlersAbove(n);
    for (Component* c : all)
        if (dynamic_cast<DragHandler*>(c)->AcceptsDrag(delta)) return c;
    return all.empty() ? nullptr : all.front();
}

}  // namespace

EventSystem* EventSystem::current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<EventSystem>() : nullptr;
}

Graphic* EventSystem::RaycastTop(Vec2 screen) {
    auto canvases = Canvas::ActiveCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Graphic* top = nullptr;
        // The walk follows drawing order, so a later hit overwrites `top` and the graphic drawn
        // last wins. The first canvas with a hit ends the search.
        WalkCanvas(**it, [&](const Node& n, const UiWalkState& s) {
            if (!s.blocksRaycasts || (s.clipped && !s.clip.Contains(screen))) return;
            Vec2 local;
            bool mapped = false;
            for (auto* g : n.GetComponents<Graphic>()) {
                if (!g->enabled() || !g->raycastTarget) continue;
                // The inverse is worked out at most once a node, and only when it has a graphic
                // that takes raycasts.
                if (!mapped) {
                    const Mat3& m = s.frame.toScreen;
                    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return;  // scaled to nothing
                    local = m.Inverse().Apply(screen);
                    mapped = true;
                }
                if (s.frame.local.w > 0 && s.frame.local.h > 0 && g->HitTest(local, s.frame.local)) top = g;
            }
        });
        if (top) return top;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() {
    Vec2 position;
    if (EventSystem* es = current(); es && es->haveState_) {
        // A press that began over the UI keeps this true even after the pointer has moved off it.
        if (es->pressOverUi_) return true;
        position = es->last_.position;
    } else if (Engine* e = Engine::TryCurrent(); e && e->GetSystem<InputSystem>()) {
        position = e->GetSystem<InputSystem>()->pointerPosition;
    } else {
        return false;
    }
    return RaycastTop(position) != nullptr;
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    Engine* e = Engine::TryCurrent();
    InputSystem* in = e ? e->GetSystem<InputSystem>() : nullptr;
    if (!in) return;
    Process(PointerState{in->pointerDown, in->pointerHeld, in->pointerUp, in->pointerPosition, in->scrollDelta});
}

// Fills in the two positions only; callers add delta, velocity or scrollDelta as the event needs.
PointerEventData EventSystem::Data(Vec2 position) const {
    PointerEventData d;
    d.position = position;
    d.pressPosition = pressPosition_;
    return d;
}

Vec2 EventSystem::Velocity() const {
    if (samples_.size() < 2) return {};
    const Sample& a = samples_.front();
    const Sample& b = samples_.back();
    double dt = b.time - a.time;
    if (dt < 1e-4) return {};
    // The average between the oldest and newest sample: 60 pixels in 0.1 s gives 600 a second.
    return (b.position - a.position) / static_cast<float>(dt);
}

void EventSystem::Queue(Queued::Kind kind, Component* target, const PointerEventData& data) {
    queue_.push_back(Queued{kind, Ref<Component>(target), data});
}

void EventSystem::Process(const PointerState& s) {
    // The "press belongs to the UI" answer lasts through the frame the press ends in.
    if (!pressActive_) pressOverUi_ = false;
    last_ = s;
    haveState_ = true;
    double now = Time::unscaledTimeAsDouble();

    if (s.down) {
        // Passing false lets a drag get its EndDrag but never raises a click.
        if (pressActive_) EndPress(lastPosition_, false);  // a release that never arrived
        Graphic* hit = RaycastTop(s.position);
        pressActive_ = true;
        pressOverUi_ = hit != nullptr;
        dragging_ = false;
        pressPosition_ = lastPosition_ = s.position;
        // A press over no UI stays active with no node and no button, so it can become neither a
        // drag nor a click.
        pressNode_ = hit ? &hit->node() : nullptr;
        Button* b = hit ? ButtonAbove(&hit->node()) : nullptr;
        pressButton_ = b;
        if (b) b->SetPressedState(true);
        samples_.clear();
        samples_.push_back({now, s.position});
    } else if (pressActive_ && (s.held || s.up)) {
        Vec2 pos = s.position;
        // A sample is added even when the pointer rests, so holding still before release brings
        // the velocity down. The oldest goes only once the second is past the window: at 0.17,
        // samples from 0, 0.05 and 0.12 lose just the first.
        samples_.push_back({now, pos});
        while (samples_.size() > 2 && now - samples_[1].time > kVelocityWindow) samples_.erase(samples_.begin());
        // Measured from where the press began, not from the last frame: a move of (8, 7) is about
        // 10.6 pixels and passes the default threshold of 10.
        if (!dragging_ && pressNode_.alive() && Vec2::Distance(pos, pressPosition_) > dragThreshold) {
            // Without a handler the press keeps its button, and can still click if released over
            // it.
            if (Component* handler = ChooseDragHandler(pressNode_.get(), pos - pressPosition_)) {
                dragging_ = true;
                dragTarget_ = handler;
                // A press that turned into a drag is no longer a click.
                if (Button* b = pressButton_.get()) b->SetPressedState(false);
                pressButton_.reset();
                PointerEventData d = Data(pos);
                d.delta = pos - pressPosition_;
                Queue(Queued::BeginDrag, handler, d);
                // Makes the test below find no movement, so the distance already in BeginDrag is
                // not sent again as a Drag.
                lastPosition_ = pos;
            }
        }
        if (dragging_ && !(pos == lastPosition_)) {
            PointerEventData d = Data(pos);
            d.delta = pos - lastPosition_;
            d.velocity = Velocity();
            Queue(Queued::Drag, dragTarget_.get(), d);
        } else if (Button* b = pressButton_.get(); b && !s.up) {
            // Pressed look only while the pointer stays on the button.
            Graphic* over = RaycastTop(pos);
            b->SetPressedState(over && ButtonAbove(&over->node()) == b);
        }
        lastPosition_ = pos;
    }
    // Comes after the movement step so that a last Drag is queued before its EndDrag. A press and
    // release in the same frame also gets here and can still click.
    if (s.up && pressActive_) EndPress(s.position, true);

    if (!(s.scroll == Vec2{})) {
        if (Graphic* hit = RaycastTop(s.position)) {
            auto handlers = DragHandlersAbove(&hit->node());
            // The wheel goes to the nearest handler without asking AcceptsDrag, and needs no
            // press.
            if (!handlers.empty()) {
                PointerEventData d = Data(s.position);
                d.scrollDelta = s.scroll;
                Queue(Queued::Scroll, handlers.front(), d);
            }
        }
    }
    Pump();
}

void EventSystem::EndPress(Vec2 position, bool released) {
    if (dragging_) {
        PointerEventData d = Data(position);
        d.velocity = Velocity();
        Queue(Queued::EndDrag, dragTarget_.get(), d);
    } else if (Button* b = pressButton_.get(); b && released) {
        Graphic* over = RaycastTop(position);
        // Compares buttons, not graphics: pressing a button's label and releasing on its
        // background still clicks.
        if (over && ButtonAbove(&over->node()) == b) Queue(Queued::Click, b, Data(position));
    }
    if (Button* b = pressButton_.get()) b->SetPressedState(false);
    pressActive_ = false;
    dragging_ = false;
    pressButton_.reset();
    pressNode_.reset();
    dragTarget_.reset();
    samples_.clear();
}

void EventSystem::Pump() {
    // Handlers may destroy or deactivate anything, including later targets: each event
    // checks its target again when its turn comes.
    std::vector<Queued> batch;
    // Swapping leaves queue_ empty, so anything queued by a handler waits for the next Pump and
    // does not disturb this loop.
    batch.swap(queue_);
    for (auto& e : batch) {
        Component* c = e.target.get();
        // This can also drop an EndDrag, so a drag handler must clear its own drag state when
        // disabled, as Carousel does.
        if (!c || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
        if (e.kind == Queued::Click) {
            if (auto* b = dynamic_cast<Button*>(c)) b->Press();
            continue;
        }
        auto* h = dynamic_cast<DragHandler*>(c);
        if (!h) continue;
        switch (e.kind) {
            case Queued::BeginDrag: h->OnBeginDrag(e.data); break;
            case Queued::Drag: h->OnDrag(e.data); break;
            case Queued::EndDrag: h->OnEndDrag(e.data); break;
            case Queued::Scroll: h->OnScroll(e.data); break;
            case Queued::Click: break;
        }
    }
}

}  // namespace brindle
