#!/usr/bin/env bash
# Takes the README's pictures again: runs the end-to-end tests that show each window
# under Wine (ja_JP.UTF-8, 96 and 144 dpi) and copies what they saved into
# docs/screenshots/. The demo's desktop pictures come from scripts/run.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-i686.cmake" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

# test that saves it, and the tag it gives the picture -> the README's file
pictures=(
  "Timer.AlarmAndMessageAtTheirMinuteThenStoppedByTheNext message mbtimer-message"
  "MessageWindow.LayoutScaledAt144Dpi message-96dpi mbtimer-message-96dpi"
  "MessageWindow.LayoutScaledAt144Dpi message-144dpi mbtimer-message-144dpi"
  "MessageWindow.SnoozeShowsTheSameMessageAgainAfterItsMinutes snooze-button mbtimer-snooze"
  "MessageWindow.MessageSleptThroughIsListedOnWaking missed mbtimer-missed"
  "Notes.TimedNotesFireOnceAlsoWhenAddedWhileRunning note-fired mbtimer-note-fired"
  "Notes.TodaysNotesAtTheirTimeAndAtAStartPastIt today-notes mbtimer-today-notes"
  "LongValues.LongMessageLoadsWithoutABoxAndShowsWhole long-message mbtimer-long-message"
  "Property.EditsActAtOnceAndTheSaveWritesTheCheckedRows row mbtimer-property"
  "Property.DaysAnEntryIsForAreSavedAndReadBack day-boxes mbtimer-day-boxes"
  "Launcher.NoteShowsItsTextsAndOkStartsTimerHidden note launcher-note"
  "Launcher.NoteKeepsItsLayoutScaledAt144Dpi note-96dpi launcher-note-96dpi"
  "Launcher.NoteKeepsItsLayoutScaledAt144Dpi note-144dpi launcher-note-144dpi"
  "Calendar.MonthColours may-2026 calendar-month"
  "Editor.ChosenDayIsEditedAndSavedIntoItsMonthFile day mbschedt-main"
  "Editor.HeaderDialogLoadsChecksTheTimeAndSavesInOrder header mbschedt-header"
  "Editor.ListModeShowsOnlyTheListFromTodayThroughNextMonth list mbschedt-list"
  "Editor.WindowsKeepTheirLayoutScaledAt144Dpi day-96dpi mbschedt-day-96dpi"
  "Editor.WindowsKeepTheirLayoutScaledAt144Dpi day-144dpi mbschedt-day-144dpi"
  "Editor.WindowsKeepTheirLayoutScaledAt144Dpi header-96dpi mbschedt-header-96dpi"
  "Editor.WindowsKeepTheirLayoutScaledAt144Dpi header-144dpi mbschedt-header-144dpi"
  "Editor.WindowsKeepTheirLayoutScaledAt144Dpi list-96dpi mbschedt-list-96dpi"
  "Editor.WindowsKeepTheirLayoutScaledAt144Dpi list-144dpi mbschedt-list-144dpi"
  "EditorMarks.NotesAndTodayMarkedAt96And144Dpi marks-96dpi mbschedt-marks-96dpi"
  "EditorMarks.NotesAndTodayMarkedAt96And144Dpi marks-144dpi mbschedt-marks-144dpi"
  "EditorKeys.TheCalendarsKeysMoveTheChosenDay calendar-focus mbschedt-keys-focus"
)
tests=$(printf '%s\n' "${pictures[@]}" | cut -d' ' -f1 | sort -u | sed 's/\./\\./' | paste -sd'|')
"$root/scripts/with-wine.sh" "$root/build/wine-state" -- ctest --test-dir "$build" -R "^($tests)\$" --timeout 300
for p in "${pictures[@]}"; do
  read -r test tag name <<<"$p"
  cp "$build/screenshots/$test-$tag.png" "$root/docs/screenshots/$name.png"
  echo "docs/screenshots/$name.png"
done
