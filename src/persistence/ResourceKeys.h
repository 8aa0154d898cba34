#pragma once
// Stored keys of the two resources. For a resource with decimal value n:
// its name ("Strength", "IQ") holds the base amount, n + "RecoverTimeStamp"
// the start of the running recovery period (0: none) and n + "AdditionKey"
// the surplus held above the cap.
#include <string>

#include "core/ItemType.h"

// The enumeration member's name; a value outside it gives its decimal number.
std::string ResourceBaseKey(ItemType itemType);
std::string ResourceRecoverTimeStampKey(ItemType itemType);
std::string ResourceAdditionKey(ItemType itemType);
