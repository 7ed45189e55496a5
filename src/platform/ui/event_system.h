// Routes the pointer to the UI: finds the topmost graphic under it, turns press and release
// over one button into a click, and a press that moves into a drag for scroll views and
// carousels. Every UI event is queued while the pointer is dispatched and raised at one fixed
// point (the end of the Input phase), so no callback runs while lists are being walked.
#pragma once

#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace brindle {

class Button;
class Component;
class Graphic;
class Node;

struct PointerEventData {
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // screen pixels since the previous drag event
    Vec2 velocity;       // screen pixels a second over the last moments of the drag
    Vec2 scrollDelta;    // wheel steps, y up positive
};

// Implemented by components that take drags and wheel scrolls (ScrollView, Carousel).
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // Whether this handler takes a drag that begins moving by `delta`; a horizontal carousel
    // inside a vertical list lets the list take vertical drags. When no handler on the path
    // accepts, the nearest one gets the drag.
    virtual bool AcceptsDrag(Vec2 delta) const { return true; }
    virtual void OnBeginDrag(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) {}
    virtual void OnEndDrag(const PointerEventData& e) {}
    virtual void OnScroll(const PointerEventData& e) {}
};

// One frame of the primary pointer, as the InputSystem reports it.
struct PointerState {
    bool down = false, held = false, up = false;
    Vec2 position;
    Vec2 scroll;
};

class EventSystem : public EngineSystem {
public:
    // How far (screen pixels) a press must move before it becomes a drag and stops being a click.
    float dragThreshold = 10;

    // Reads the InputSystem (added before this system) in the Input phase and processes it.
    void OnPhase(FramePhase phase) override;
    // Dispatches one frame of pointer state and raises the events it causes.
    void Process(const PointerState& state);

    static EventSystem* current();
    // True when the pointer is over a raycast target, or the press in progress (or released
    // this frame) began over one: such a press belongs to the UI, not to the world below.
    static bool IsPointerOverUI();
    // The topmost graphic that takes hits at this screen point: overlay canvases from the
    // highest sortingOrder down, then world-space canvases (through their event cameras) from
    // the last drawn down; within a canvas the last drawn first. Null when the point is over no UI.
    static Graphic* RaycastTop(Vec2 screen);

    bool dragging() const { return dragging_; }

private:
    struct Queued {
        enum Kind { Click, BeginDrag, Drag, EndDrag, Scroll } kind;
        Ref<Component> target;
        PointerEventData data;
    };
    struct Sample {
        double time;
        Vec2 position;
    };
    void Queue(Queued::Kind kind, Component* target, const PointerEventData& data);
    void Pump();
    void EndPress(Vec2 position, bool released);
    PointerEventData Data(Vec2 position) const;
    Vec2 Velocity() const;

    std::vector<Queued> queue_;
    PointerState last_;
    bool haveState_ = false;
    bool pressActive_ = false, pressOverUi_ = false, dragging_ = false;
    Vec2 pressPosition_, lastPosition_;
    Ref<Node> pressNode_;
    Ref<Button> pressButton_;
    Ref<Component> dragTarget_;
    std::vector<Sample> samples_;
};

}  // namespace brindle
