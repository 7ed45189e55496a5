// The base of every model of the shell: shared data objects (designer assets or objects made
// at start-up) that the model registry finds by class.
#pragma once

namespace Code::Core {

class BaseModel {
public:
    virtual ~BaseModel() = default;
};

}  // namespace Code::Core
