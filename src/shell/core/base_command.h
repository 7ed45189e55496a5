// The base of every command of the shell: a request whose caller does not know who handles it.
#pragma once

#include <utility>

namespace Code::Core {

class BaseCommand {
public:
    virtual ~BaseCommand() = default;
};

template <class T>
class SingleParamCommand : public BaseCommand {
public:
    explicit SingleParamCommand(T parameter) : Parameter(std::move(parameter)) {}
    const T Parameter;
};

}  // namespace Code::Core
