// The base of every event of the shell: plain objects made by the firer, filled through their
// constructor and not changed afterwards.
#pragma once

namespace Code::Core {

class BaseEvent {
public:
    virtual ~BaseEvent() = default;
};

// A value that changed, from PreviousValue to NextValue.
template <class T>
class PropertyChangedEvent : public BaseEvent {
public:
    PropertyChangedEvent(T previousValue, T nextValue)
        : PreviousValue(std::move(previousValue)), NextValue(std::move(nextValue)) {}
    const T PreviousValue;
    const T NextValue;
};

}  // namespace Code::Core
