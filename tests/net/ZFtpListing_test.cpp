// The listing parser: Unix long-listing lines into entries, the year of recent
// entries, names with blanks, lines that are not entries, and names that are refused.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "ZDateText.h"
#include "ZFtpListing.h"
#include "NetTestSupport.h"

namespace {

long long g_now = 0;
long long FixedNow() { return g_now; }

long long LocalTime(int y, int mo, int d, int h = 0, int mi = 0)
{
    tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_isdst = -1;
    return static_cast<long long>(mktime(&t));
}

class ListingTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetNow(2025, 3, 20);
        log = std::make_unique<NetLogCapture>();
        // The server of these examples lists its times on this machine's clock.
        ASSERT_EQ(ZSetFtpListingTimeZone("local"), 1);
    }
    void TearDown() override
    {
        ZSetNowSource(nullptr);
        ZSetFtpListingTimeZone("UTC");
    }
    static void SetNow(int y, int mo, int d)
    {
        g_now = LocalTime(y, mo, d, 12);
        ZSetNowSource(FixedNow);
    }
    std::vector<FtpFileElement*> Parse(const std::string& text, const char* dir = nullptr)
    {
        if (dir) {
            SetFtpFileList(&list, text.c_str(), "2025", dir);
        } else {
            SetFtpFileList(&list, text.c_str(), "2025");
        }
        std::vector<FtpFileElement*> out;
        for (ZListXElement* e = list.GetFirstElement(); e; e = e->GetNextElement())
            out.push_back(static_cast<FtpFileElement*>(e));
        return out;
    }
    FtpFileList list;
    std::unique_ptr<NetLogCapture> log;
};

const char kCodeInfo[] = "-rw-r--r--    1 ftp      ftp        123456 Mar 05 14:07 code_info.csv\r\n";

}  // namespace

TEST_F(ListingTest, PlainFileLine)
{
    auto e = Parse(kCodeInfo);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->GetDirectoryBL(), 0);
    EXPECT_STREQ(e[0]->GetPermition(), "rw-r--r--");
    EXPECT_STREQ(e[0]->GetDircount(), "1");
    EXPECT_STREQ(e[0]->GetOwner(), "ftp");
    EXPECT_STREQ(e[0]->GetOwnerGroup(), "ftp");
    EXPECT_STREQ(e[0]->GetSize(), "123456");
    EXPECT_STREQ(e[0]->GetWriteTime(), "2025/03/05 14:07");
    EXPECT_STREQ(e[0]->GetName(), "code_info.csv");
    EXPECT_STREQ(e[0]->GetPath(), "");
    EXPECT_EQ(e[0]->GetModifiTime(), LocalTime(2025, 3, 5, 14, 7));
}

TEST_F(ListingTest, RecentEntriesOfLaterMonthsBelongToLastYear)
{
    SetNow(2025, 2, 10);
    auto e = Parse(kCodeInfo);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_STREQ(e[0]->GetWriteTime(), "2024/03/05 14:07");
    EXPECT_EQ(e[0]->GetModifiTime(), LocalTime(2024, 3, 5, 14, 7));

    SetNow(2025, 1, 3);  // a listing in January of an entry of December
    list.Release();
    e = Parse("-rw-r--r-- 1 ftp ftp 10 Dec 31 23:59 last.csv\r\n");
    EXPECT_STREQ(e[0]->GetWriteTime(), "2024/12/31 23:59");
}

TEST_F(ListingTest, ListingForms)
{
    struct Case {
        const char* line;
        int dir;
        const char* time;
        const char* name;
    } cases[] = {
        {"drwxr-xr-x    2 ftp      ftp          4096 Jan 12  2023 others", 1, "2023/01/12 00:00", "others"},
        {"-rw-r--r--    1 ftp      ftp            38 Mar  5 14:07 one digit.csv", 0, "2025/03/05 14:07",
         "one digit.csv"},
        {"-rw-r--r-- 1 ftp ftp 38 Apr 9 2024 a  b.txt", 0, "2024/04/09 00:00", "a  b.txt"},
        {"-rw-r--r-- 1 ftp ftp 38 Mar 01 00:00 株価表ソ.csv", 0, "2025/03/01 00:00", "株価表ソ.csv"},
    };
    for (const Case& c : cases) {
        list.Release();
        auto e = Parse(std::string(c.line) + "\r\n");
        ASSERT_EQ(e.size(), 1u) << c.line;
        EXPECT_EQ(e[0]->GetDirectoryBL(), c.dir) << c.line;
        EXPECT_STREQ(e[0]->GetWriteTime(), c.time) << c.line;
        EXPECT_STREQ(e[0]->GetName(), c.name) << c.line;
    }
}

TEST_F(ListingTest, OnlyCompleteEntryLinesCount)
{
    std::string text = "total 12\r\n";                       // not an entry
    text += kCodeInfo;
    text += "-rw-r--r-- 1 ftp ftp 38 Mar 05 14:07\r\n";         // no name
    text += "-rw-r--r-- 1 ftp ftp 38 mar 05 14:07 lower.csv\r\n";  // month not recognised
    text += "drwxr-xr-x 2 ftp ftp 4096 Jan 12 2023 others\r\n";
    text += "-rw-r--r-- 1 ftp ftp 1 Jan 12 2023 no-crlf.csv";  // last line without CR LF
    auto e = Parse(text);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_STREQ(e[0]->GetName(), "code_info.csv");
    EXPECT_STREQ(e[1]->GetName(), "others");
    // Appends: a second listing goes after the first.
    EXPECT_EQ(Parse(kCodeInfo).size(), 3u);
}

TEST_F(ListingTest, NamesThatWouldLeaveTheFolderAreSkippedAndLoggedAsOneLine)
{
    const char* bad[] = {".", "..", "..\\..\\evil.dll", "a/b.csv", "C:evil", "sub\\x"};
    std::string text;
    for (const char* n : bad) text += std::string("-rw-r--r-- 1 ftp ftp 1 Mar 05 14:07 ") + n + "\r\n";
    text += "-rw-r--r-- 1 ftp ftp 1 Mar 05 14:07 表.csv\r\n";  // 表 ends in the byte of '\'
    auto e = Parse(text);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_STREQ(e[0]->GetName(), "表.csv");
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "サーバーのファイル一覧の行を無視しました 6 件: 使用できない名前: . / 使用できない名前: .. / "
                             "使用できない名前: ..\\..\\evil.dll ほか 3 件");
}

// A listing of many thousand names the program cannot use, of each kind of refusal: the
// parse keeps the usable entries and logs what it refused once, the first few and the
// count (a row each took 2 to 7 ms in the programs' log, a minute for such a listing).
TEST_F(ListingTest, ThousandsOfRefusedLinesAreOneLogLine)
{
    const char* const kinds[] = {"-rw-r--r-- 1 ftp ftp 1 Mar 05 14:07 nul.%05d\r\n",
                                 "-rw-r--r-- 1 ftp ftp 1 Mar 05 99:07 late%05d.csv\r\n",
                                 "-rw-r--r-- 1 ftp ftp 1 Mar 05 14:07 sub\\%05d\r\n"};
    std::string text;
    char line[128];
    for (int i = 0; i < 15000; ++i) {
        snprintf(line, sizeof line, kinds[i % 3], i);
        text += line;
        if (i % 1000 == 0) text += kCodeInfo;
    }
    auto e = Parse(text);
    EXPECT_EQ(e.size(), 15u);
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "サーバーのファイル一覧の行を無視しました 15000 件: 使用できない名前: nul.00000 / "
                             "日付を読めない: late00001.csv / 使用できない名前: sub\\00002 ほか 14997 件");
}

// A name Windows keeps for a device opens the device, not a file: such names are refused
// in any case, with or without an extension; names that only begin like them are kept.
TEST_F(ListingTest, DeviceNamesAreRefusedAndTheirLookAlikesKept)
{
    const struct {
        const char* name;
        bool kept;
    } cases[] = {
        {"CON", false},         {"con", false},         {"Con.csv", false},     {"COM1", false},
        {"com9.txt.bak", false}, {"LPT1", false},       {"lpt0.csv", false},    {"PRN", false},
        {"aux.csv", false},     {"NUL", false},         {"nul .csv", false},    {"CONIN$", false},
        {"conout$.txt", false}, {"CLOCK$", false},      {"CONSOLE.csv", true},  {"COM10.csv", true},
        {"LPT.csv", true},      {"con_x.csv", true},    {"xcon", true},         {"COMA", true},
        {"コン.csv", true},
    };
    for (const auto& c : cases) {
        list.Release();
        log->lines.clear();
        const auto e = Parse(std::string("-rw-r--r-- 1 ftp ftp 1 Mar 05 14:07 ") + c.name + "\r\n");
        EXPECT_EQ(e.size(), c.kept ? 1u : 0u) << c.name;
        EXPECT_EQ(log->lines.size(), c.kept ? 0u : 1u) << c.name;
    }
}

TEST_F(ListingTest, PathsJoinTheDirectory)
{
    auto e = Parse("-rw-r--r-- 1 ftp ftp 1 Mar 05 14:07 marketday_jpn.csv\r\n", "/marketday");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_STREQ(e[0]->GetPath(), "/marketday/marketday_jpn.csv");
}

TEST_F(ListingTest, LongFieldsAreCut)
{
    std::string size(40, '9');
    std::string name(300, 'n');
    auto e = Parse("-rw-r--r-- 1 ftp ftp " + size + " Mar 05 14:07 " + name + "\r\n");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(strlen(e[0]->GetSize()), 31u);
    EXPECT_LE(strlen(e[0]->GetName()), 259u);
}

TEST_F(ListingTest, TimesAreReadInTheServersZone)
{
    // These tests run on a Japanese clock (TZ=JST-9), where reading a UTC listing as
    // local time puts every server file nine hours into the past.
    TIME_ZONE_INFORMATION tz;
    GetTimeZoneInformation(&tz);
    ASSERT_EQ(tz.Bias, -540) << "the test needs TZ=JST-9";
    struct Case {
        const char* zone;
        const char* writeTime;  // on the local (Japanese) clock
        long long moment;       // seconds since 1970 UTC
    } cases[] = {
        {"UTC", "2025/03/05 23:07", 1741183620},    // 14:07 UTC, the FTP daemon's default
        {"local", "2025/03/05 14:07", 1741151220},  // 14:07 JST
        {"+09:00", "2025/03/05 14:07", 1741151220},
        {"-05:00", "2025/03/06 04:07", 1741201620},  // 19:07 UTC
        {"+0530", "2025/03/05 17:37", 1741163820},   // 08:37 UTC
    };
    for (const Case& c : cases) {
        list.Release();
        ASSERT_EQ(ZSetFtpListingTimeZone(c.zone), 1) << c.zone;
        auto e = Parse(kCodeInfo);
        ASSERT_EQ(e.size(), 1u) << c.zone;
        EXPECT_STREQ(e[0]->GetWriteTime(), c.writeTime) << c.zone;
        EXPECT_EQ(e[0]->GetModifiTime(), c.moment) << c.zone;
    }
    // A setting that is not understood leaves the zone as it was.
    for (const char* bad : {"JST", "+25:00", "9", "", "+09:0x"}) EXPECT_EQ(ZSetFtpListingTimeZone(bad), 0) << bad;
    list.Release();
    EXPECT_STREQ(Parse(kCodeInfo)[0]->GetWriteTime(), "2025/03/05 17:37");
}

TEST(UnixMonth, OnlyExactAbbreviations)
{
    const char* names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i) {
        char out[3] = "xx";
        GetUnixMonthConvert(names[i], out);
        EXPECT_EQ(atoi(out), i + 1) << names[i];
    }
    for (const char* other : {"mar", "March", "MAR", ""}) {
        char out[3] = "xx";
        GetUnixMonthConvert(other, out);
        EXPECT_STREQ(out, "xx") << other;
    }
}

TEST_F(ListingTest, YearsNoListingCanMeanMakeUnreadableLines)
{
    std::string text;
    for (const char* year : {"67560", "10000", "1600", "0"})
        text += std::string("-rw-r--r-- 1 ftp ftp 1 Jan 12 ") + year + " y" + year + ".csv\r\n";
    text += "-rw-r--r-- 1 ftp ftp 1 Jan 12 2023 kept.csv\r\n";
    auto e = Parse(text);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_STREQ(e[0]->GetName(), "kept.csv");
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0], "サーバーのファイル一覧の行を無視しました 4 件: 日付を読めない: y67560.csv / "
                             "日付を読めない: y10000.csv / 日付を読めない: y1600.csv ほか 1 件");

    // The year the caller passes for recent entries holds to the same calendar.
    list.Release();
    SetFtpFileList(&list, kCodeInfo, "67560");
    EXPECT_EQ(list.GetCount(), 0);
}
