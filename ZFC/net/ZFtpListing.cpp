#include "ZFtpListing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "FtpWire.h"
#include "ZDateText.h"
#include "ZNetLog.h"
#include "ZSjisText.h"

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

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

void ParseLine(FtpFileList* list, const std::string& line, int yearArg, int month, const char* directory)
{
    std::vector<std::string> f;
    std::string name;
    if (!SplitLine(line, f, name)) return;
    char mm[3] = "";
    GetUnixMonthConvert(f[5].c_str(), mm);
    if (!mm[0] || !AllDigits(f[6]) || f[6].size() > 2) return;
    const int mon = atoi(mm);
    const int day = atoi(f[6].c_str());
    int year = 0, hour = 0, minute = 0;
    if (f[7].find(':') != std::string::npos) {
        if (sscanf(f[7].c_str(), "%d:%d", &hour, &minute) != 2) return;
        year = mon > month ? yearArg - 1 : yearArg;
    } else {
        if (!AllDigits(f[7])) return;
        year = atoi(f[7].c_str());
    }
    if (!ftpwire::IsSafeEntryName(name.c_str())) {
        ZNetLog(("サーバーのファイル名を使用できないため無視しました_" + name).c_str());
        return;
    }
    FtpFileElement* e = list->CreateFileElm();
    e->SetDirectoryBL(f[0][0] == 'd' ? 1 : 0);
    e->SetPermition(f[0].c_str() + 1);
    e->SetDircount(f[1].c_str());
    e->SetOwner(f[2].c_str());
    e->SetOwnerGroup(f[3].c_str());
    e->SetSize(f[4].c_str());
    char when[64];
    snprintf(when, sizeof when, "%04d/%02d/%02d %02d:%02d", year, mon, day, hour, minute);
    e->SetWriteTime(when);
    e->SetName(name.c_str());
    if (directory) e->SetPath((std::string(directory) + "/" + name).c_str());
    tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = mon - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_isdst = -1;
    e->SetModifiTime(static_cast<long long>(mktime(&t)));
}

void Parse(FtpFileList* list, const char* listing, const char* year, const char* directory)
{
    if (!list || !listing) return;
    const int yearArg = year ? atoi(year) : 0;
    const int month = CurrentMonth();
    const char* p = listing;
    while (const char* end = strstr(p, "\r\n")) {
        size_t len = sjis::FitLen(p, static_cast<size_t>(end - p), 255);
        ParseLine(list, std::string(p, len), yearArg, month, directory);
        p = end + 2;
    }
}

}  // namespace

void GetUnixMonthConvert(const char* name, char* month)
{
    if (!name || !month) return;
    for (int i = 0; i < 12; ++i) {
        if (strcmp(name, kMonths[i]) == 0) {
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
