#pragma once
// An animation part of an effect copy; UIEffectItem calls these on every
// showing and closing.
class IUIEffect {
public:
    virtual ~IUIEffect() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};
