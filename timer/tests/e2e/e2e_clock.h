#pragma once
// "Now" for MBTimer's end-to-end tests: entries are written for the current minute
// once enough of it is left, so no test depends on where in a minute it started.
#include <windows.h>

#include <cstdio>
#include <string>

namespace mb::driver {

struct LocalTime {
    int hour, minute, second;
};

inline LocalTime Now() {
    SYSTEMTIME t;
    GetLocalTime(&t);
    return {t.wHour, t.wMinute, t.wSecond};
}

inline std::string HhNn(int hour, int minute) {
    char s[8];
    std::snprintf(s, sizeof s, "%02d:%02d", (hour + minute / 60) % 24, minute % 60);
    return s;
}

// The current minute once at least `seconds` of it are left.
inline LocalTime MinuteWithRoom(int seconds) {
    LocalTime t = Now();
    if (60 - t.second < seconds) {
        Sleep(static_cast<DWORD>((61 - t.second) * 1000));
        t = Now();
    }
    return t;
}

// Waits for the minute after `t` to begin; at once when it already has, so a slow
// first half of a test cannot make it skip a whole minute.
inline void WaitForMinuteAfter(const LocalTime& t) {
    while (Now().minute == t.minute) Sleep(100);
}

}  // namespace mb::driver
