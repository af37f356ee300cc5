// The walk helpers the file scans share: joining within the path limit, and the texts
// and numbers of a file time.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/FolderWalk.h"

TEST(FolderWalk, JoinStaysWithinThePathLimit)
{
    char out[MAX_PATH];
    const std::string folder(200, 'f');
    // 200 + 1 for the backslash + 58 = 259 characters, which with the ending zero fill the 260
    // bytes of MAX_PATH exactly.
    EXPECT_TRUE(folderwalk::Join(out, folder.c_str(), std::string(58, 'n').c_str()));
    EXPECT_EQ(std::string(out).size(), 259u);
    EXPECT_EQ(out[200], '\\');
    // One character more needs 261 bytes. The join is refused whole, and the buffer is emptied so
    // that the path from the call above cannot be taken for the result.
    EXPECT_FALSE(folderwalk::Join(out, folder.c_str(), std::string(59, 'n').c_str()));
    EXPECT_STREQ(out, "");
}

TEST(FolderWalk, TimesOfAnEntry)
{
    // 2024-05-01 09:05:30 UTC.
    SYSTEMTIME utc{2024, 5, 3, 1, 9, 5, 30, 0};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &ft));
    SYSTEMTIME local{};
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local));
    FILETIME localAsUtc;
    ASSERT_TRUE(SystemTimeToFileTime(&local, &localAsUtc));
    // A FILETIME counts 100 ns steps from 1601; subtracting the steps up to 1970 and dividing by
    // 10,000,000 gives seconds. The local clock time is converted as if it were UTC, so the value
    // differs from a true Unix time by the zone's offset.
    const long long localSeconds =
        ((static_cast<long long>(localAsUtc.dwHighDateTime) << 32 | localAsUtc.dwLowDateTime) -
         116444736000000000LL) /
        10000000LL;
    EXPECT_EQ(folderwalk::ModifyTime(ft), localSeconds);
    // The fixed number holds only where local time equals UTC, so other zones skip it.
    if (local.wHour == 9) {
        EXPECT_EQ(localSeconds, 1714554330) << "UTC here: seconds since 1970";
    }
    char text[32];
    folderwalk::KousinbiText(ft, text, sizeof text);
    char expected[32];
    snprintf(expected, sizeof expected, "%02d/%02d/%02d %02d:%02d", local.wYear, local.wMonth,
             local.wDay, local.wHour, local.wMinute);
    EXPECT_STREQ(text, expected);
}
