#pragma once
// Time functions on Unix seconds and local calendar dates (the time zone is
// the one of engine::WallClock), and greying out UI graphics.
#include <cstdint>
#include <functional>
#include <memory>

struct UIMaterialAsset;
namespace engine {
class GameObject;
class Graphic;
}  // namespace engine

// A moment together with its local calendar reading (the zone's offset at
// that moment, fixed when the value is made).
struct LocalDateTime {
    int64_t utcMs = 0;
    int32_t utcOffsetSeconds = 0;
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;

    // The local reading of a UTC instant in the wall clock's zone.
    static LocalDateTime FromUtcMs(int64_t utcMs);
    // The wall clock's current moment.
    static LocalDateTime Now();

    // Days from 1970-01-01 to the local date (times of day ignored).
    int64_t LocalDayNumber() const;
    // The local date as yyyymmdd.
    int32_t DayKey() const { return year * 10000 + month * 100 + day; }

    bool operator==(const LocalDateTime&) const = default;
};

class Utils {
public:
    static constexpr const char* UIGreyMatAddress = "Assets/AutoBundles/Material/UIGrey/UIGreyMaterial.mat";

    // The grey UI material; empty until Init has loaded it.
    static std::shared_ptr<UIMaterialAsset> UIGreyMat;

    // Loads the grey material through the global asset catalogue, blocking
    // until done. A failed load is logged and leaves UIGreyMat empty.
    static void Init();

    // Sets the grey material on every graphic of `go` and its descendants
    // (inactive ones included); Single: on the graphics of `go` only; with a
    // filter: on those graphics for which it returns true. Without a loaded
    // grey material the graphics get the default material and a warning is
    // logged. A null `go` does nothing.
    static void SetUIGrey(engine::GameObject* go);
    static void SetUIGreySingle(engine::GameObject* go);
    static void SetUIGrey(engine::GameObject* go, const std::function<bool(engine::Graphic*)>& filterFunc);
    // Restores the default material on the same sets of graphics.
    static void SetUINormal(engine::GameObject* go);
    static void SetUINormalSingle(engine::GameObject* go);

    // Seconds from 1970-01-01 00:00 UTC to now, rounded to the nearest whole
    // second with halves to even; saturates at the int32 limits (2038).
    static int32_t GetCurrentTimeStamp();
    // 1970-01-01 00:00 UTC plus timeStamp seconds, in local time.
    static LocalDateTime GetCurrentTime(int32_t timeStamp);
    // Calendar days from the local date of dateStart to that of dateEnd;
    // negative when dateEnd is earlier.
    static int32_t DateDiff(const LocalDateTime& dateStart, const LocalDateTime& dateEnd);
};
