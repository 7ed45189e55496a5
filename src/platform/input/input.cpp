#include "platform/input/input.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log.h"

namespace brindle {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool Contains(const std::vector<std::string>& list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

void Remove(std::vector<std::string>& list, std::string_view key) {
    std::erase_if(list, [&](const std::string& k) { return k == key; });
}

// Keys that type a character: while text entry is on they arrive as text instead.
bool TypesCharacter(std::string_view key) {
    return key.size() == 1 ? std::isalnum(static_cast<unsigned char>(key[0])) != 0 : key == "space";
}

// Key names arrive from scripts as typed; compare them the way the sources write them.
bool Matches(const std::vector<std::string>& list, std::string_view key) {
    for (char c : key)
        if (std::isupper(static_cast<unsigned char>(c))) return Contains(list, Lower(key));
    return Contains(list, key);
}

}  // namespace

void ObservedInputSource::Poll(std::vector<InputEvent>& out) {
    batch_.clear();
    if (inner_) inner_->Poll(batch_);
    if (observer_) observer_(batch_);
    out.insert(out.end(), batch_.begin(), batch_.end());
}

InputSystem::InputSystem() = default;

void InputSystem::AddSource(std::shared_ptr<InputSource> source) {
    if (!source) {
        Log::Warning("InputSystem.AddSource: ignoring a null input source");
        return;
    }
    sources_.push_back(std::move(source));
}

void InputSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    scratch_.clear();
    // Sources are drained even while input is disabled, so nothing stale arrives on re-enabling.
    for (auto& s : sources_) s->Poll(scratch_);
    Apply(scratch_);
}

void InputSystem::Apply(const std::vector<InputEvent>& events) {
    pointerDown = false;
    pointerUp = false;
    pointerDelta = {};
    scrollDelta = {};
    keysDown.clear();
    keysUp.clear();
    textInput.clear();

    if (!enabled) {
        // A disabled system reports nothing at all; a press that was held is dropped silently,
        // so re-enabling never shows a stuck button.
        pointerHeld = false;
        releasePending_ = false;
        keysHeld.clear();
        keyUpsPending_.clear();
        return;
    }

    // Releases held back from the previous frame, so that a press and release that arrived
    // together are seen as a down in one frame and an up in the next.
    if (releasePending_) {
        releasePending_ = false;
        pointerHeld = false;
        pointerUp = true;
    }
    for (auto& k : keyUpsPending_) {
        Remove(keysHeld, k);
        keysUp.push_back(std::move(k));
    }
    keyUpsPending_.clear();

    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                // The jump to where a touch lands is not movement.
                pointerPosition = e.position;
                if (releasePending_) {
                    releasePending_ = false;  // down, up, down within one frame: still pressed
                } else if (!pointerHeld) {
                    pointerHeld = true;
                    pointerDown = true;
                }
                break;
            case InputEvent::Type::PointerMove:
                pointerDelta += e.position - pointerPosition;
                pointerPosition = e.position;
                break;
            case InputEvent::Type::PointerUp:
                if (pointerHeld) pointerDelta += e.position - pointerPosition;
                pointerPosition = e.position;
                if (!pointerHeld || releasePending_) break;  // a stray release
                if (pointerDown) {
                    releasePending_ = true;
                } else {
                    pointerHeld = false;
                    pointerUp = true;
                }
                break;
            case InputEvent::Type::Scroll:
                scrollDelta += e.scroll;
                break;
            case InputEvent::Type::KeyDown: {
                std::string key = Lower(e.key);
                if (key.empty() || (textInputActive_ && TypesCharacter(key))) break;
                if (Contains(keyUpsPending_, key)) {
                    Remove(keyUpsPending_, key);
                } else if (!Contains(keysHeld, key)) {
                    keysHeld.push_back(key);
                    keysDown.push_back(std::move(key));
                }
                break;
            }
            case InputEvent::Type::KeyUp: {
                std::string key = Lower(e.key);
                if (!Contains(keysHeld, key) || Contains(keyUpsPending_, key)) break;
                if (Contains(keysDown, key)) {
                    keyUpsPending_.push_back(std::move(key));
                } else {
                    Remove(keysHeld, key);
                    keysUp.push_back(std::move(key));
                }
                break;
            }
            case InputEvent::Type::Text:
                if (textInputActive_) textInput += e.text;
                break;
        }
    }
}

void InputSystem::SetTextInputActive(bool active) {
    if (active == textInputActive_) return;
    textInputActive_ = active;
    if (textInputSwitch) textInputSwitch(active);
}

int InputSystem::touchCount() const { return pointerHeld || pointerUp ? 1 : 0; }

Touch InputSystem::GetTouch(int index) const {
    Touch t;
    if (index != 0 || touchCount() == 0) {
        Log::Warning("Input.GetTouch: no touch at index " + std::to_string(index));
        t.phase = TouchPhase::Canceled;
        return t;
    }
    t.fingerId = 0;
    t.position = pointerPosition;
    t.deltaPosition = pointerDelta;
    // A new press in the frame the previous one ended is reported as the new touch.
    if (pointerDown) t.phase = TouchPhase::Began;
    else if (pointerUp) t.phase = TouchPhase::Ended;
    else if (pointerDelta != Vec2{}) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

bool InputSystem::IsKeyDown(std::string_view key) const { return Matches(keysDown, key); }
bool InputSystem::IsKeyHeld(std::string_view key) const { return Matches(keysHeld, key); }
bool InputSystem::IsKeyUp(std::string_view key) const { return Matches(keysUp, key); }

InputSystem* Input::system() {
    Engine* e = Engine::TryCurrent();
    return e ? e->GetSystem<InputSystem>() : nullptr;
}

bool Input::GetMouseButtonDown(int button) {
    InputSystem* s = system();
    return s && button == 0 && s->pointerDown;
}

bool Input::GetMouseButton(int button) {
    InputSystem* s = system();
    return s && button == 0 && s->pointerHeld;
}

bool Input::GetMouseButtonUp(int button) {
    InputSystem* s = system();
    return s && button == 0 && s->pointerUp;
}

Vec2 Input::mousePosition() {
    InputSystem* s = system();
    return s ? s->pointerPosition : Vec2{};
}

Vec2 Input::mouseScrollDelta() {
    InputSystem* s = system();
    return s ? s->scrollDelta : Vec2{};
}

int Input::touchCount() {
    InputSystem* s = system();
    return s ? s->touchCount() : 0;
}

Touch Input::GetTouch(int index) {
    if (InputSystem* s = system()) return s->GetTouch(index);
    Log::Warning("Input.GetTouch: no input system, so no touch at index " + std::to_string(index));
    Touch t;
    t.phase = TouchPhase::Canceled;
    return t;
}

bool Input::GetKey(std::string_view key) {
    InputSystem* s = system();
    return s && s->IsKeyHeld(key);
}

bool Input::GetKeyDown(std::string_view key) {
    InputSystem* s = system();
    return s && s->IsKeyDown(key);
}

bool Input::GetKeyUp(std::string_view key) {
    InputSystem* s = system();
    return s && s->IsKeyUp(key);
}

bool Input::anyKeyDown() {
    InputSystem* s = system();
    // As in the engines this vocabulary comes from, a pointer press counts as a key.
    return s && (!s->keysDown.empty() || s->pointerDown);
}

std::string Input::inputString() {
    InputSystem* s = system();
    return s ? s->textInput : std::string();
}

void Input::SetTextInput(bool active) {
    if (InputSystem* s = system()) s->SetTextInputActive(active);
}

}  // namespace brindle
