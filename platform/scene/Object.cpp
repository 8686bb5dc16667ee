/*
 * Numbers objects from 1 and gives each its own life token.
 */
#include "platform/scene/Object.hpp"

namespace platform {

namespace {
uint64_t nextInstanceId = 0;
}

Object::Object() : id_(++nextInstanceId), life_(std::make_shared<const char>(0)) {}

Object::~Object() = default;

}  // namespace platform
