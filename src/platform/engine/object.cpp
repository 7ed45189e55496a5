#include "platform/engine/object.h"

#include <atomic>

namespace brindle {

namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), token_(std::make_shared<LifeToken>()) { token_->target = this; }

Object::~Object() { token_->target = nullptr; }

}  // namespace brindle
