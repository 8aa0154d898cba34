// The calendar's rules over the stored keys.
#include <algorithm>

#include "core/Utils.h"
#include "economy/screens/DailySignNotification.h"
#include "persistence/UserDataManger.h"

// Reduces a local time to the integer that DayKey gives for its day. CanClaimToday compares such
// keys with a plain less-than, so the stored last-claim day must come from this same conversion.
int32_t DailySignNotification::Progress::GetDayKey(const LocalDateTime& time) { return time.DayKey(); }

int32_t DailySignNotification::Progress::TodayKey() { return GetDayKey(LocalDateTime::Now()); }

// Finds the lowest index missing from the list, so a gap is filled before later rewards: claimed
// {0, 1, 3} with rewardCount 7 gives 2. With nothing left it returns the count itself, which
// callers must treat as no reward. A negative rewardCount counts as 0.
int DailySignNotification::Progress::GetNextRewardIndex(const std::optional<std::vector<int32_t>>& claimedDays,
                                                        int rewardCount) {
    if (!claimedDays) return 0;
    const int count = std::max(0, rewardCount);
    for (int i = 0; i < count; ++i)
        if (std::find(claimedDays->begin(), claimedDays->end(), i) == claimedDays->end()) return i;
    return count;
}

bool DailySignNotification::Progress::CanClaimToday(int rewardCount) {
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData) return false;
    // Must run before the last-claim day is read below, because it may write that key; otherwise a
    // reward taken today under the older keys could be claimed again.
    EnsureLegacyMigration();
    const auto claimed = userData->GetKey<std::optional<std::vector<int32_t>>>(UserDataKey::DailySign_SignDay);
    return GetNextRewardIndex(claimed, rewardCount) < rewardCount &&
           userData->GetKey<int32_t>(UserDataKey::DailySign_LastClaimDay) < TodayKey();
}

// Derives a missing last-claim day from the first day and the claimed list. If the first day was
// two days ago, d is 2; finding 2 in the list means today is already claimed, so today's key is
// stored.
void DailySignNotification::Progress::EnsureLegacyMigration() {
    UserDataManger* userData = UserDataManger::Instance.get();
    if (!userData || userData->GetKey<int32_t>(UserDataKey::DailySign_LastClaimDay) > 0) return;
    const LocalDateTime first = Utils::GetCurrentTime(userData->GetKey<int32_t>(UserDataKey::DailySign_FirstDay));
    const LocalDateTime now = LocalDateTime::Now();
    const int32_t d = Utils::DateDiff(first, now);
    if (d < 0 || d > 6) return;
    const auto claimed = userData->GetKey<std::vector<int32_t>>(UserDataKey::DailySign_SignDay);
    if (std::find(claimed.begin(), claimed.end(), d) != claimed.end())
        userData->SetKey<int32_t>(UserDataKey::DailySign_LastClaimDay, GetDayKey(now));
}

std::map<int, DailySignNotification::Progress::Handler>& DailySignNotification::Progress::handlers() {
    static std::map<int, Handler> all;
    return all;
}

int DailySignNotification::Progress::AddStateChanged(Handler handler) {
    static int next = 0;
    // Tokens start at 1 and are not reused, so a stale token cannot remove a later handler.
    handlers()[++next] = std::move(handler);
    return next;
}

void DailySignNotification::Progress::RemoveStateChanged(int token) { handlers().erase(token); }

void DailySignNotification::Progress::NotifyStateChanged() {
    // A copy: a handler may add or remove handlers.
    const auto current = handlers();
    for (const auto& [token, handler] : current)
        if (handler) handler();
}
