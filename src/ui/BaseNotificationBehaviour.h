#pragma once
// Base of the popups: a scene popup unless overridden, and the window sound
// on every enabling of the popup's object.
#include "engine/core/Component.h"
#include "ui/INotification.h"

class BaseNotificationBehaviour : public engine::Component, public INotification {
public:
    bool isDontDestroy() const override { return false; }

    // Plays the sound configuration's windowSound on the interface channel at
    // volume 1. Subclasses with their own enable behaviour replace this.
    void onEnable() override;
};
