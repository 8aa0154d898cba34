#pragma once
// What the root component of every popup is: its lifetime kind.
class INotification {
public:
    virtual ~INotification() = default;
    // true: a global popup, kept across scene changes; false: destroyed
    // before the next scene loads.
    virtual bool isDontDestroy() const = 0;
};
