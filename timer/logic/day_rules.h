#pragma once
// Which days a listed time is for. The rules live in the action-flags number above
// the three action bits, as the weekdays it skips and whether it skips days off, so
// an entry without rules is written exactly as before and an older reader still
// finds its actions.
#include "ini/cInifile.h"
#include "logic/tick.h"

#include <cstdint>

namespace mb::timer {

inline constexpr std::int16_t kActionBits = 7;
// Skips weekday w (1 = Sunday ... 7 = Saturday): bit 8 for Sunday up to 512 for Saturday.
constexpr std::int16_t SkipWeekdayBit(int weekday) { return static_cast<std::int16_t>(8 << (weekday - 1)); }
inline constexpr std::int16_t kSkipDaysOff = 1024;  // "休日は除く"
inline constexpr std::int16_t kRuleBits = 0x7F8;

// The rules of a flags value. A negative value (all bits set, as some hand-written
// files have it for "every action") carries none.
constexpr std::int16_t RulesOf(std::int16_t flags) {
    return flags < 0 ? std::int16_t{0} : static_cast<std::int16_t>(flags & kRuleBits);
}

// Days off: what the law names a holiday, or what the user marked in the host's
// [Holyday] (the marks the calendar colours as holidays).
class DaysOff {
public:
    virtual ~DaysOff() = default;
    virtual bool IsDayOff(const LocalTime& day) const = 0;
};

// Over Murabell.ini: key "yyyymm", the day's character "1". With no such file, the
// law's holidays alone.
class HostDaysOff final : public DaysOff {
public:
    explicit HostDaysOff(const cInifile& hostIni) : hostIni_(hostIni) {}
    bool IsDayOff(const LocalTime& day) const override;

private:
    const cInifile& hostIni_;
};

// 1 = Sunday ... 7 = Saturday.
int WeekdayOf(const LocalTime& day);

// Whether an entry with these flags fires on this day.
bool AllowedOn(std::int16_t flags, const LocalTime& day, const DaysOff& daysOff);

}  // namespace mb::timer
