/*
 * Gives each object, copies included, an increasing id and a token that outlives it while handles
 * hold references.
 */
#include "engine/core/Object.h"

namespace engine {

void detail::LifeToken::release() {
    if (--refs == 0) delete this;
}

namespace {
uint64_t nextObjectId = 1;
}

Object::Object() : token_(new detail::LifeToken), id_(nextObjectId++) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    token_->alive = false;
    token_->release();
}

}  // namespace engine
