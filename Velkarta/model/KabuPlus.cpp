#include "KabuPlus.h"

#include <wininet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "KabukaDb.h"
#include "ZCsvFile.h"
#include "ZDateText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"
#include "ZStringListX.h"

namespace {

const char* const kDailyPath = "/csv/japan-all-stock-prices/daily/japan-all-stock-prices_";

// A day's file of every stock is about a megabyte; a body far past that is no such file
// and is not held in memory.
constexpr size_t kBodyMax = 64u * 1024u * 1024u;

DWORD g_timeoutMs = kKabuPlusTimeoutMs;

// Closes a WinINet handle at scope end.
struct NetHandle {
    HINTERNET h = nullptr;
    ~NetHandle()
    {
        if (h) InternetCloseHandle(h);
    }
};

bool ContainsNoCase(const std::string& body, const char* word)
{
    const size_t n = std::strlen(word);
    auto it = std::search(body.begin(), body.end(), word, word + n, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != body.end();
}

bool LooksLikeHtml(const std::string& body)
{
    return (body.size() > 4 && ContainsNoCase(body, "<html")) ||
           (body.size() > 13 && ContainsNoCase(body, "<!DOCTYPE html"));
}

DWORD QueryNumber(HINTERNET request, DWORD what, bool& present)
{
    DWORD value = 0, size = sizeof value;
    present = HttpQueryInfoA(request, what | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr) != FALSE;
    return value;
}

// The body as a whole: false when a read failed, fewer bytes came than announced, more
// than kBodyMax were announced or came, or the run was cancelled meanwhile.
bool ReadBody(HINTERNET request, std::string& body, const std::function<bool()>& cancelled)
{
    bool announced = false;
    const DWORD length = QueryNumber(request, HTTP_QUERY_CONTENT_LENGTH, announced);
    if (announced && length > kBodyMax) return false;
    char piece[4096];
    for (;;) {
        if (cancelled && cancelled()) return false;
        DWORD got = 0;
        if (!InternetReadFile(request, piece, sizeof piece, &got)) return false;
        if (got == 0) break;
        if (body.size() + got > kBodyMax) return false;
        body.append(piece, got);
    }
    return !announced || body.size() == length;
}

// Every wait of the session (connecting, sending, each read) ends after `ms`, so a
// silent server holds neither the download nor the program's exit. Set on each handle:
// not every WinINet passes them on from the session to its requests.
void SetTimeouts(HINTERNET internet, DWORD ms)
{
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                         INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
        InternetSetOptionA(internet, option, &ms, sizeof ms);
}

// The body under a temporary name, which becomes the file's name once it is all there.
bool WriteWhole(const std::string& path, const std::string& body)
{
    const std::string part = path + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(body.data(), 1, body.size(), f) == body.size();
    const bool closed = std::fclose(f) == 0;
    if (written && closed && MoveFileExA(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    DeleteFileA(part.c_str());
    return false;
}

class Session {
public:
    Session(const KabuPlusJob& job, std::function<bool()> cancelled) : job_(job), cancelled_(std::move(cancelled))
    {
        internet_.h = InternetOpenA("Velkarta", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
        if (internet_.h) SetTimeouts(internet_.h, g_timeoutMs);
        if (internet_.h)
            connection_.h = InternetConnectA(internet_.h, job.address.host.c_str(),
                                             static_cast<INTERNET_PORT>(job.address.port), nullptr, nullptr,
                                             INTERNET_SERVICE_HTTP, 0, 0);
        if (connection_.h) SetTimeouts(connection_.h, g_timeoutMs);
        if (job.address.https)
            header_ = "Authorization: Basic " + Base64Encode(job.id + ":" + job.password) + "\r\n";
    }
    ~Session() { SecureZeroMemory(header_.data(), header_.size()); }
    bool IsOpen() const { return connection_.h != nullptr; }

    KabuPlusGet Fetch(const std::string& day, const std::string& path)
    {
        const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                            INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_AUTH | INTERNET_FLAG_NO_COOKIES |
                            INTERNET_FLAG_NO_UI | (job_.address.https ? INTERNET_FLAG_SECURE : 0);
        NetHandle request;
        request.h = HttpOpenRequestA(connection_.h, "GET", KabuPlusRequestPath(job_.address, day).c_str(), nullptr,
                                     nullptr, nullptr, flags, 0);
        if (!request.h) return KabuPlusGet::FAILED;
        SetTimeouts(request.h, g_timeoutMs);
        if (!HttpSendRequestA(request.h, header_.empty() ? nullptr : header_.c_str(),
                              static_cast<DWORD>(header_.size()), nullptr, 0))
            return KabuPlusGet::FAILED;
        bool present = false;
        const DWORD status = QueryNumber(request.h, HTTP_QUERY_STATUS_CODE, present);
        if (status == 401 || status == 403) return KabuPlusGet::AUTH_FAILED;
        if (!present || status != 200) return KabuPlusGet::FAILED;
        std::string body;
        if (!ReadBody(request.h, body, cancelled_)) return KabuPlusGet::FAILED;
        if (LooksLikeHtml(body)) return KabuPlusGet::HTML;
        return WriteWhole(path, body) ? KabuPlusGet::OK : KabuPlusGet::FAILED;
    }

private:
    const KabuPlusJob& job_;
    std::function<bool()> cancelled_;
    NetHandle internet_;
    NetHandle connection_;
    std::string header_;
};

std::string ProgressText(int message, int success, int failure, const std::string& day)
{
    char text[160];
    std::snprintf(text, sizeof text, "%d 件中 成功 %d件　失敗 %d件 %s", message, success, failure, day.c_str());
    return text;
}

}  // namespace

bool ParseKabuPlusAddress(const std::string& url, KabuPlusAddress& out)
{
    KabuPlusAddress a;
    std::string rest;
    if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        a.https = false;
        a.port = 80;
        rest = url.substr(7);
    } else {
        return false;
    }
    const size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    a.prefix = slash == std::string::npos ? "" : rest.substr(slash);
    while (!a.prefix.empty() && a.prefix.back() == '/') a.prefix.pop_back();
    const size_t colon = hostPort.find(':');
    if (colon != std::string::npos) {
        const std::string port = hostPort.substr(colon + 1);
        if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos) return false;
        a.port = std::atoi(port.c_str());
        hostPort.resize(colon);
    }
    if (hostPort.empty() || a.port <= 0 || a.port > 65535) return false;
    a.host = hostPort;
    out = a;
    return true;
}

std::string KabuPlusDay(const char* date)
{
    const int n = date ? ConvertCarenderToInt(date, '-') : 0;
    if (n < 10000101 || n > 99991231) return {};
    return std::to_string(n);
}

std::string KabuPlusRequestPath(const KabuPlusAddress& address, const std::string& day)
{
    return address.prefix + kDailyPath + day + ".csv";
}

std::string KabuPlusFileName(const std::string& day) { return "japan-all-stock-prices_" + day + ".csv"; }

std::vector<std::string> KabuPlusDays(const std::vector<std::string>& marketDays, const std::string& newestStored,
                                      const std::string& earlyLimit, const std::string& startDate)
{
    const std::string stored = KabuPlusDay(newestStored.c_str());
    const std::string early = KabuPlusDay(earlyLimit.c_str());
    const std::string after = std::max(stored, early);
    const std::string until = KabuPlusDay(startDate.c_str());
    std::vector<std::string> days;
    for (const std::string& text : marketDays) {
        const std::string day = KabuPlusDay(text.c_str());
        if (!day.empty() && day > after && day <= until) days.push_back(day);
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<std::string> ReadMarketDays(const char* path)
{
    ZStringListXList table;
    std::vector<std::string> days;
    if (ReadCsvFileInfo(&table, path, "Shift-JIS", CsvListForm()) != 1) return days;
    for (ZListXElement* r = table.GetFirstElement(); r; r = r->GetNextElement())
        if (ZStringXElement* first = static_cast<ZStringListX*>(r)->GetFirstElement()) days.emplace_back(first->GetStr());
    return days;
}

std::string NewestStoredDate(ZSqlElement* db, const char* code)
{
    std::lock_guard<std::recursive_mutex> guard(KabukaDbLock());
    ZSqlStatement st(*db->GetDb(), "SELECT date FROM kabukadb WHERE code = ? ORDER BY date DESC LIMIT 1;");
    if (!st) return {};
    sqlite3_bind_text(st.get(), 1, code, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW) return {};
    const unsigned char* date = sqlite3_column_text(st.get(), 0);
    return date ? reinterpret_cast<const char*>(date) : "";
}

int KabuPlusPauseMs() { return 1000 + std::rand() % 3001; }

void SetKabuPlusTimeoutMs(DWORD ms) { g_timeoutMs = ms; }

void KabuPlusPause(int ms, const std::function<bool()>& cancelled)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (cancelled && cancelled()) return;
        Sleep(static_cast<DWORD>(std::min(50, ms - waited)));
    }
}

KabuPlusRun RunKabuPlusDownload(ZSqlElement* db, const KabuPlusJob& job, const KabuPlusHooks& hooks)
{
    KabuPlusRun run;
    auto status = [&hooks](const std::string& text) {
        if (hooks.status) hooks.status(text);
    };
    status(kKabuPlusStart);
    const std::vector<std::string> days =
        KabuPlusDays(ReadMarketDays(job.marketDayFile.c_str()), NewestStoredDate(db, "0001"), job.earlyLimit,
                     job.startDate);
    Session session(job, hooks.cancelled);
    if (!session.IsOpen()) {
        run.opened = false;
        status(kKabuPlusNoInternet);
        return run;
    }
    if (days.empty()) {
        status(kKabuPlusNothing);
        return run;
    }
    int message = 1;
    for (size_t i = 0; i < days.size(); ++i) {
        const std::string& day = days[i];
        ++run.requested;
        const KabuPlusGet got = session.Fetch(day, job.folder + "\\" + KabuPlusFileName(day));
        if (got == KabuPlusGet::AUTH_FAILED || got == KabuPlusGet::HTML) {
            run.stopped = true;
            status(got == KabuPlusGet::HTML ? kKabuPlusHtml : kKabuPlusAuth);
            return run;
        }
        if (got == KabuPlusGet::OK)
            ++run.success;
        else
            ++run.failure;
        // The service is asked at a polite pace; nothing waits after the last day.
        if (hooks.pause && i + 1 < days.size()) hooks.pause(KabuPlusPauseMs());
        status(ProgressText(message++, run.success, run.failure, day));
        if (hooks.cancelled && hooks.cancelled()) break;
    }
    return run;
}
