#include "platform/engine/shared_library.h"

#include <dlfcn.h>

namespace brindle {

SharedLibrary SharedLibrary::Open(const char* soname, std::string& error) {
    SharedLibrary library;
    library.name_ = soname;
    // Local: its symbols stay out of the scope every later look-up of the process searches.
    library.handle_ = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!library.handle_) {
        const char* why = ::dlerror();
        error = why ? why : "'" + library.name_ + "' cannot be opened";
    }
    return library;
}

void* SharedLibrary::Find(const char* symbol) const {
    return handle_ ? ::dlsym(handle_, symbol) : nullptr;
}

}  // namespace brindle
