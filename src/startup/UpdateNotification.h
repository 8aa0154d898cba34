#pragma once
// The update prompt of the start scene (download size and progress of
// content updates). The boot removes it with Close().
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class UpdateNotification : public engine::Component {
public:
    static engine::Ref<UpdateNotification> Instance;

    void awake() override;
    void onDestroy() override;

    // Destroys the live prompt's object, if any, and clears Instance.
    static void Close();
};
