// The tray's restore command: what was saved of the user's wallpaper decides what it does.
#include "logic/restore_wallpaper.h"

#include <gtest/gtest.h>

namespace mb::timer {
namespace {

// Each case gives the saved tiling and file values and whether that file still exists, along with
// the step PlanRestore must pick. For example, tiling "0" with no file gives RemoveWallpaper, and
// an empty tiling with an existing file still gives PutBack.
TEST(RestoreWallpaper, WhatWasSavedDecides) {
    struct {
        const char* name;
        const char* tiling;
        const char* file;
        bool exists;
        RestoreStep step;
        BoxIcon icon;
    } cases[] = {
        {"nothing saved", "", "", false, RestoreStep::Tell, BoxIcon::Information},
        {"no wallpaper before", "0", "", false, RestoreStep::RemoveWallpaper, {}},
        {"saved file deleted since", "1", "C:\\pics\\sea.bmp", false, RestoreStep::Tell, BoxIcon::Exclamation},
        {"saved file there", "1", "C:\\pics\\sea.bmp", true, RestoreStep::PutBack, {}},
        {"saved without a tiling", "", "C:\\pics\\sea.bmp", true, RestoreStep::PutBack, {}},
    };
    for (const auto& c : cases) {
        const RestorePlan plan = PlanRestore(c.tiling, c.file, c.exists);
        EXPECT_EQ(plan.step, c.step) << c.name;
        // Only the Tell step carries a notice, so its title, icon and text are checked only in
        // those cases.
        if (c.step != RestoreStep::Tell) continue;
        EXPECT_EQ(plan.notice.title, "MBTimer") << c.name;
        EXPECT_EQ(plan.notice.icon, c.icon) << c.name;
        // When a path was saved but the file is gone, the notice text must contain that path; with
        // no saved path there is nothing to look for.
        if (*c.file) {
            EXPECT_NE(plan.notice.text.find(c.file), std::string::npos) << "names the missing file";
        }
    }
}

}  // namespace
}  // namespace mb::timer
