#include "ZFtpListing.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "FtpListingParse.h"
#include "FtpWire.h"
#include "ZDateText.h"
#include "ZNetLog.h"
#include "ZRefusedLines.h"
#include "ZSjisText.h"

namespace ftplisting {

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const long long kFileTimeOf1970 = 116444736000000000LL;  // 100 ns steps from 1601 to 1970

std::mutex g_zoneLock;
Zone g_zone;

bool AllDigits(const std::string& s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int CurrentMonth()
{
    time_t now = static_cast<time_t>(ZGetNow());
    tm local{};
    localtime_s(&local, &now);
    return local.tm_mon + 1;
}

// Splits off eight blank-separated fields; the rest after the blank that ends the
// eighth is the name. False when the line has fewer than nine fields.
bool SplitLine(const std::string& line, std::vector<std::string>& fields, std::string& name)
{
    fields.clear();
    size_t i = 0;
    while (fields.size() < 8) {
        while (i < line.size() && line[i] == ' ') ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (start == i) return false;
        fields.push_back(line.substr(start, i - start));
    }
    if (i >= line.size()) return false;
    name = line.substr(i + 1);
    return !name.empty();
}

// The moment a listing names, read in the listing's zone.
struct Moment {
    long long seconds = 0;  // since 1970-01-01 00:00 UTC
    SYSTEMTIME local{};     // the same moment on this machine's clock
};

bool ToMoment(int year, int month, int day, int hour, int minute, const Zone& zone, Moment& m)
{
    SYSTEMTIME wall{static_cast<WORD>(year), static_cast<WORD>(month), 0, static_cast<WORD>(day),
                    static_cast<WORD>(hour), static_cast<WORD>(minute), 0, 0};
    FILETIME ft{};
    if (!SystemTimeToFileTime(&wall, &ft)) return false;  // a day that does not exist
    SYSTEMTIME utc = wall;
    if (zone.kind == Zone::Local) {
        if (!TzSpecificLocalTimeToSystemTime(nullptr, &wall, &utc) || !SystemTimeToFileTime(&utc, &ft)) return false;
    }
    ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
    if (zone.kind == Zone::Offset) t.QuadPart -= static_cast<ULONGLONG>(static_cast<long long>(zone.minutes) * 600000000LL);
    ft = FILETIME{t.LowPart, t.HighPart};
    if (!FileTimeToSystemTime(&ft, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &m.local)) return false;
    m.seconds = (static_cast<long long>(t.QuadPart) - kFileTimeOf1970) / 10000000LL;
    return true;
}

// The date and time fields of a line as a moment; false when they cannot be read.
bool ReadMoment(const std::vector<std::string>& f, int yearArg, int currentMonth, const Zone& zone, Moment& m)
{
    char mm[3] = "";
    GetUnixMonthConvert(f[5].c_str(), mm);
    if (!mm[0] || !AllDigits(f[6]) || f[6].size() > 2) return false;
    const int mon = atoi(mm);
    const int day = atoi(f[6].c_str());
    int year = 0, hour = 0, minute = 0;
    if (f[7].find(':') != std::string::npos) {
        if (sscanf(f[7].c_str(), "%d:%d", &hour, &minute) != 2 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
            return false;
        year = mon > currentMonth ? yearArg - 1 : yearArg;
    } else {
        if (!AllDigits(f[7]) || f[7].size() > 4) return false;
        year = atoi(f[7].c_str());
    }
    // A listing writes four-digit years; the clock holds no year before 1601. A year
    // beyond them is no date the listing can mean (and would wrap around in SYSTEMTIME).
    if (year < 1601 || year > 9999) return false;
    return ToMoment(year, mon, day, hour, minute, zone, m);
}

// What one listing refused, logged as one line when the listing is done: a listing of
// thousands of unusable names costs one log row, not one each.
class Refusals {
public:
    Refusals() = default;
    ~Refusals()
    {
        if (!lines_.Empty()) ZNetLog(lines_.Summary("サーバーのファイル一覧の行を無視しました").c_str());
    }
    void Add(const char* why, const std::string& name) { lines_.Add(std::string(why) + ": " + name); }
    Refusals(const Refusals&) = delete;
    Refusals& operator=(const Refusals&) = delete;

private:
    ZRefusedLines lines_;
};

// Fills a new entry from the fields, the Shift-JIS name and the moment.
void AddEntry(FtpFileList* list, const std::vector<std::string>& f, const std::string& name, const Moment& m,
              const char* directory)
{
    FtpFileElement* e = list->CreateFileElm();
    e->SetDirectoryBL(f[0][0] == 'd' ? 1 : 0);
    e->SetPermition(f[0].c_str() + 1);
    e->SetDircount(f[1].c_str());
    e->SetOwner(f[2].c_str());
    e->SetOwnerGroup(f[3].c_str());
    e->SetSize(f[4].c_str());
    char when[64];
    snprintf(when, sizeof when, "%04d/%02d/%02d %02d:%02d", m.local.wYear, m.local.wMonth, m.local.wDay,
             m.local.wHour, m.local.wMinute);
    e->SetWriteTime(when);
    e->SetName(name.c_str());
    if (directory) e->SetPath((std::string(directory) + "/" + name).c_str());
    e->SetModifiTime(m.seconds);
}

// One line: the entry, or a refusal. `serverName` is the name as the server wrote it;
// `name` its Shift-JIS form ("" when it has none).
enum class LineResult { Entry, NotAnEntry, Refused };

LineResult ParseLine(FtpFileList* list, const std::vector<std::string>& f, const std::string& name,
                     const std::string& shownName, int yearArg, int month, const char* directory, const Zone& zone,
                     Refusals& refused)
{
    Moment m;
    if (!ReadMoment(f, yearArg, month, zone, m)) {
        refused.Add("日付を読めない", shownName);
        return LineResult::NotAnEntry;
    }
    if (name.empty()) {
        refused.Add("Shift-JISで表せない名前", shownName);
        return LineResult::Refused;
    }
    if (name.size() > 259) {
        refused.Add("長すぎる名前", shownName);
        return LineResult::Refused;
    }
    if (!ftpwire::IsSafeEntryName(name.c_str())) {
        refused.Add("使用できない名前", name);
        // "." and ".." stand for folders, not for entries of this one.
        return name == "." || name == ".." ? LineResult::NotAnEntry : LineResult::Refused;
    }
    AddEntry(list, f, name, m, directory);
    return LineResult::Entry;
}

}  // namespace

bool ParseZone(const char* text, Zone& zone)
{
    if (!text) return false;
    std::string t = text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (_stricmp(t.c_str(), "UTC") == 0 || _stricmp(t.c_str(), "GMT") == 0) {
        zone = Zone{};
        return true;
    }
    if (_stricmp(t.c_str(), "local") == 0) {
        zone = Zone{Zone::Local, 0};
        return true;
    }
    if (t.size() < 2 || (t[0] != '+' && t[0] != '-')) return false;
    std::string digits;
    for (size_t i = 1; i < t.size(); ++i) {
        if (t[i] == ':' && i == 3) continue;
        if (t[i] < '0' || t[i] > '9') return false;
        digits.push_back(t[i]);
    }
    int hours = 0, minutes = 0;
    if (digits.size() <= 2) {
        hours = atoi(digits.c_str());
    } else if (digits.size() == 4) {
        hours = atoi(digits.substr(0, 2).c_str());
        minutes = atoi(digits.substr(2).c_str());
    } else {
        return false;
    }
    if (hours > 14 || minutes > 59) return false;
    zone = Zone{Zone::Offset, (t[0] == '-' ? -1 : 1) * (hours * 60 + minutes)};
    return true;
}

Zone ProcessZone()
{
    std::lock_guard<std::mutex> hold(g_zoneLock);
    return g_zone;
}

void SetProcessZone(const Zone& zone)
{
    std::lock_guard<std::mutex> hold(g_zoneLock);
    g_zone = zone;
}

int CurrentYear()
{
    time_t now = static_cast<time_t>(ZGetNow());
    tm local{};
    localtime_s(&local, &now);
    return local.tm_year + 1900;
}

bool ParseServerListing(FtpFileList* list, const std::string& utf8, int year, const char* directory,
                        const Zone& zone, Names& names)
{
    if (!list) return true;
    const int month = CurrentMonth();
    std::vector<std::string> fields;
    std::string serverName;
    Refusals refused;
    for (size_t p = 0;;) {
        size_t end = utf8.find("\r\n", p);
        if (end == std::string::npos) break;  // a last line without CR LF is not parsed
        // The session's deadline and its stop hold between lines as well: a listing of
        // a mebibyte is many thousand lines.
        if (ftpwire::SessionEnded()) return false;
        const std::string line = utf8.substr(p, end - p);
        p = end + 2;
        if (!SplitLine(line, fields, serverName)) continue;
        std::string name;
        if (!ftpwire::ServerNameToSjis(serverName, name)) name.clear();
        switch (ParseLine(list, fields, name, ftpwire::Utf8ToSjis(serverName), year, month, directory, zone, refused)) {
        case LineResult::Entry: names.server.push_back(serverName); break;
        case LineResult::Refused:
            ++names.refused;
            if (fields[0][0] == 'd') ++names.refusedFolders;
            break;
        case LineResult::NotAnEntry: break;
        }
    }
    return true;
}

}  // namespace ftplisting

namespace {

void Parse(FtpFileList* list, const char* listing, const char* year, const char* directory)
{
    if (!list || !listing) return;
    const int yearArg = year ? atoi(year) : 0;
    const ftplisting::Zone zone = ftplisting::ProcessZone();
    const int month = ftplisting::CurrentMonth();
    std::vector<std::string> fields;
    std::string name;
    ftplisting::Refusals refused;
    const char* p = listing;
    while (const char* end = strstr(p, "\r\n")) {
        size_t len = sjis::FitLen(p, static_cast<size_t>(end - p), 255);
        if (ftplisting::SplitLine(std::string(p, len), fields, name))
            ftplisting::ParseLine(list, fields, name, name, yearArg, month, directory, zone, refused);
        p = end + 2;
    }
}

}  // namespace

void GetUnixMonthConvert(const char* name, char* month)
{
    if (!name || !month) return;
    for (int i = 0; i < 12; ++i) {
        if (strcmp(name, ftplisting::kMonths[i]) == 0) {
            snprintf(month, 3, "%02d", i + 1);
            return;
        }
    }
}

void SetFtpFileList(FtpFileList* list, const char* listing, const char* year) { Parse(list, listing, year, nullptr); }

void SetFtpFileList(FtpFileList* list, const char* listing, const char* year, const char* directory)
{
    Parse(list, listing, year, directory ? directory : "");
}

int ZSetFtpListingTimeZone(const char* zone)
{
    ftplisting::Zone z;
    if (!ftplisting::ParseZone(zone, z)) return 0;
    ftplisting::SetProcessZone(z);
    return 1;
}
