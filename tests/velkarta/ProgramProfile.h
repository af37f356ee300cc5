// Velkarta.exe's profile in the tests' own Wine profile, for the tests that start the
// program: the fixture codes with their prices, code list and market days, and the
// windows of the started program.
#pragma once

#include <windows.h>

#include <string>

class ProgramRun;

// "%04d-%02d-%02d" of today moved by `days` days (local time).
std::string DaysFromToday(int days);
// The weekday before today: the fixture's last traded day.
std::string LastTradedDay();
// The month ("yyyy-mm") in which code 9999 has no bars.
std::string ProfileGapMonth();
// The day of code 9999's split of 2, which the profile's split file lists: prices before
// it are stored twice as high.
std::string ProfileSplitDay();
// An emptied profile with codes 9999 "テスト銘柄" (three years, a split, a month without
// bars) and 1111, their code list, market days up to 90 days ahead and, when asked, the dark theme.
void MakeProfile(bool dark);
// The dark theme chosen in the profile's settings.
void ChooseDarkTheme();
// The visible child window of this class under `parent`, searched through every level.
HWND VisibleChild(HWND parent, const char* cls);
// The started program's main window, and its first chart's plot once it shows (null
// when it does not in time).
HWND StartedChart(ProgramRun& run, HWND* main);
