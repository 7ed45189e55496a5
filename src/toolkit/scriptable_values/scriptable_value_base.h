// Abstract bases of the shared value assets, one per value type: a read/write Value and a
// change callback that every user of the asset can listen to.
#pragma once

#include <string>

#include "platform/engine/signal.h"
#include "toolkit/scriptable_object.h"

namespace VAdiva::Modules::ScriptableValues {

template <class T>
class ScriptableValueBase : public ScriptableObject {
public:
    explicit ScriptableValueBase(std::string name) : ScriptableObject(std::move(name)) {
        // Created holding one empty handler, so raising it never needs a test for listeners.
        OnValueChanged.Connect([](T) {});
    }

    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
    virtual std::string ToString() const = 0;

    // Raised with the new value after it is set.
    brindle::Signal<T> OnValueChanged;
};

class ScriptableValueIntBase : public ScriptableValueBase<int> {
public:
    using ScriptableValueBase<int>::ScriptableValueBase;
};

class ScriptableValueFloatBase : public ScriptableValueBase<float> {
public:
    using ScriptableValueBase<float>::ScriptableValueBase;
};

class ScriptableValueStringBase : public ScriptableValueBase<std::string> {
public:
    using ScriptableValueBase<std::string>::ScriptableValueBase;
};

// Texts of values as a player reads them: floats in their shortest exact form ("0.1", "2.5").
std::string ValueToString(int value);
std::string ValueToString(float value);

}  // namespace VAdiva::Modules::ScriptableValues
