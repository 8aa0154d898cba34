/*
 * Numbers keys "f:1", "f:2" and so on, keeping separately made listeners unequal.
 */
#include "core/EventListener.h"

std::string EventListener::freshKey() {
    static unsigned long long next = 0;
    return "f:" + std::to_string(++next);
}
