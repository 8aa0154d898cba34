/*
 * Logs an exception that a handler threw, with component and object names, so that execute can
 * carry on.
 */
#include "engine/ui/events/ExecuteEvents.h"

#include "engine/base/Log.h"

namespace engine {

void ExecuteEvents::reportHandlerError(const Component& c, const std::exception& e) {
    std::string where = c.gameObject() ? c.gameObject()->name() : std::string("?");
    Log::error("Event handler " + c.typeName() + " on " + where + " failed: " + e.what());
}

}  // namespace engine
