// Something picked with a probability proportional to its integer weight.
#pragma once

namespace VAdiva::Modules::Utils {

class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual int Weight() const = 0;
};

}  // namespace VAdiva::Modules::Utils
