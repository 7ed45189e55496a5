/*
 * Gives each object a process-wide id and a shared life token through which handles learn of its
 * end. The constructor points the token at the object, marking raises its pending flag, and
 * destruction clears its target; the token itself lives on while a handle holds it. Marks and
 * deaths both advance one global counter.
 */
#include "platform/engine/object.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/engine/log.h"

namespace brindle {

namespace {
std::atomic<uint64_t> g_nextId{1};
std::atomic<uint64_t> g_losses{0};
}  // namespace

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

namespace detail {
void DeadRefAccess(const std::type_info& type, bool empty) {
    Log::Error("Ref<" + TypeName(type) + ">: used through -> or * " +
               (empty ? "while empty" : "after its target was destroyed") + "; check get() first");
    std::abort();
}
}  // namespace detail

Object::Object() : id_(g_nextId++), token_(std::make_shared<LifeToken>()) { token_->target = this; }

Object::~Object() {
    token_->target = nullptr;
    g_losses.fetch_add(1, std::memory_order_relaxed);
}

void Object::MarkDestroyPending() {
    // A repeated mark returns early and isn't counted again. An object marked and later destroyed
    // adds two to the count.
    if (token_->destroyPending) return;
    token_->destroyPending = true;
    g_losses.fetch_add(1, std::memory_order_relaxed);
}

uint64_t Object::LossCount() {
    return g_losses.load(std::memory_order_relaxed);
}

}  // namespace brindle
