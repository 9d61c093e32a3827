#pragma once
// Resource and control ids of MBTimerH (its tests include this too).
#define IDI_LAUNCHER 1

#define IDC_TEXT1 101
#define IDC_CHKMSG 102
#define IDC_CANCEL 103
// cmdClose is IDOK: Enter presses it.
