/*
 * Numbers objects from 1 and clears the shared handle on destruction, so outstanding Refs read as
 * empty.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : handle_(std::make_shared<Handle>()), id_(nextInstanceId++) { handle_->object = this; }

Object::~Object() { handle_->object = nullptr; }

}  // namespace engine
