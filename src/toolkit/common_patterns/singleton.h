// Base of a plain (non-scene) class with one process-wide instance, made on first use.
#pragma once

namespace VAdiva::Modules::CommonPatterns {

// T derives from Singleton<T>; a T whose constructor is private befriends Singleton<T>.
template <class T>
class Singleton {
public:
    // Created once, on the first call, with T's parameterless constructor.
    static T& Instance() {
        static T instance;
        return instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;
};

}  // namespace VAdiva::Modules::CommonPatterns
