#include "KabuPlus.h"

#include <wininet.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "KabukaDb.h"
#include "Shared/ReferenceFiles.h"
#include "ZCsvFile.h"
#include "ZDateText.h"
#include "ZSqlElement.h"
#include "ZSqlStatement.h"

namespace {

const char* const kDailyPath = "/csv/japan-all-stock-prices/daily/japan-all-stock-prices_";

// A day's file of every stock is about a megabyte; a body far past that is no such file
// and is not held in memory.
constexpr size_t kBodyMax = 64u * 1024u * 1024u;

DWORD g_timeoutMs = kKabuPlusTimeoutMs;
DWORD g_dayMs = kKabuPlusDayMs;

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

// Every wait of a session (connecting, sending, each read) ends after `ms`, so a silent
// server holds no request for longer. Set on each handle: not every WinINet passes them
// on from the session to its requests.
void SetTimeouts(HINTERNET internet, DWORD ms)
{
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT,
                         INTERNET_OPTION_DATA_SEND_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
        InternetSetOptionA(internet, option, &ms, sizeof ms);
}

HINTERNET OpenInternet() { return InternetOpenA("Velkarta", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0); }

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

// One day's request, made on a thread of its own with a WinINet session of its own. A
// blocking WinINet call ends only with data or its time-out, so a server that sends a
// byte just within each time-out would hold the call for hours; the run waits for the
// thread only up to the day's deadline (or a cancel) and then leaves it. Left behind,
// the thread touches nothing but this object, which it shares, and ends at its next
// piece.
class DayRequest {
public:
    DayRequest(const KabuPlusAddress& address, std::string path, std::string header)
        : address_(address), path_(std::move(path)), header_(std::move(header)), timeoutMs_(g_timeoutMs),
          done_(CreateEventA(nullptr, TRUE, FALSE, nullptr))
    {
    }
    ~DayRequest()
    {
        SecureZeroMemory(header_.data(), header_.size());
        if (done_) CloseHandle(done_);
    }
    DayRequest(const DayRequest&) = delete;
    DayRequest& operator=(const DayRequest&) = delete;

    // Starts the thread; false when none could be made.
    static bool Start(const std::shared_ptr<DayRequest>& r)
    {
        if (!r->done_) return false;
        try {
            std::thread([r] {
                r->Run();
                SetEvent(r->done_);
            }).detach();
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }
    // Waits for the answer in short steps until `until` (GetTickCount64) or a cancel;
    // false when the thread was left.
    bool Wait(ULONGLONG until, const std::function<bool()>& cancelled)
    {
        while (WaitForSingleObject(done_, 50) != WAIT_OBJECT_0) {
            if ((cancelled && cancelled()) || GetTickCount64() >= until) {
                left_ = true;
                return false;
            }
        }
        return true;
    }
    // Valid once Wait returned true.
    KabuPlusGet Got() const { return got_; }
    const std::string& Body() const { return body_; }

private:
    void Run()
    {
        NetHandle internet, connection, request;
        internet.h = OpenInternet();
        if (!internet.h) return;
        SetTimeouts(internet.h, timeoutMs_);
        connection.h = InternetConnectA(internet.h, address_.host.c_str(), static_cast<INTERNET_PORT>(address_.port),
                                        nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
        if (!connection.h) return;
        SetTimeouts(connection.h, timeoutMs_);
        const DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE |
                            INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_AUTH | INTERNET_FLAG_NO_COOKIES |
                            INTERNET_FLAG_NO_UI | (address_.https ? INTERNET_FLAG_SECURE : 0);
        request.h = HttpOpenRequestA(connection.h, "GET", path_.c_str(), nullptr, nullptr, nullptr, flags, 0);
        if (!request.h) return;
        SetTimeouts(request.h, timeoutMs_);
        if (!HttpSendRequestA(request.h, header_.empty() ? nullptr : header_.c_str(),
                              static_cast<DWORD>(header_.size()), nullptr, 0))
            return;
        bool present = false;
        const DWORD status = QueryNumber(request.h, HTTP_QUERY_STATUS_CODE, present);
        if (status == 401 || status == 403) {
            got_ = KabuPlusGet::AUTH_FAILED;
            return;
        }
        if (present && status == 200 && ReadBody(request.h)) got_ = KabuPlusGet::OK;
    }

    // The body as a whole: false when a read failed, fewer bytes came than announced,
    // more than kBodyMax were announced or came, or the run has left this request. Each
    // piece is what has arrived, so the thread looks up between any two of them.
    bool ReadBody(HINTERNET request)
    {
        bool announced = false;
        const DWORD length = QueryNumber(request, HTTP_QUERY_CONTENT_LENGTH, announced);
        if (announced && length > kBodyMax) return false;
        char piece[4096];
        for (;;) {
            if (left_) return false;
            DWORD ready = 0;
            if (!InternetQueryDataAvailable(request, &ready, 0, 0)) return false;
            if (ready == 0) break;
            DWORD got = 0;
            if (!InternetReadFile(request, piece, std::min<DWORD>(ready, sizeof piece), &got)) return false;
            if (got == 0) break;
            if (body_.size() + got > kBodyMax) return false;
            body_.append(piece, got);
        }
        return !announced || body_.size() == length;
    }

    const KabuPlusAddress address_;
    const std::string path_;
    std::string header_;
    const DWORD timeoutMs_;
    HANDLE done_;
    std::atomic<bool> left_{false};
    KabuPlusGet got_ = KabuPlusGet::FAILED;
    std::string body_;
};

class Session {
public:
    Session(const KabuPlusJob& job, std::function<bool()> cancelled) : job_(job), cancelled_(std::move(cancelled))
    {
        // Each day's request opens a session of its own; this one only tells whether
        // the internet can be opened at all.
        probe_.h = OpenInternet();
        if (job.address.https)
            header_ = "Authorization: Basic " + Base64Encode(job.id + ":" + job.password) + "\r\n";
    }
    ~Session() { SecureZeroMemory(header_.data(), header_.size()); }
    bool IsOpen() const { return probe_.h != nullptr; }

    KabuPlusGet Fetch(const std::string& day, const std::string& path)
    {
        const ULONGLONG until = GetTickCount64() + g_dayMs;
        auto request = std::make_shared<DayRequest>(job_.address, KabuPlusRequestPath(job_.address, day), header_);
        if (!DayRequest::Start(request)) return KabuPlusGet::FAILED;
        if (!request->Wait(until, cancelled_))
            return cancelled_ && cancelled_() ? KabuPlusGet::FAILED : KabuPlusGet::TOO_SLOW;
        if (request->Got() != KabuPlusGet::OK) return request->Got();
        if (LooksLikeHtml(request->Body())) return KabuPlusGet::HTML;
        return WriteWhole(path, request->Body()) ? KabuPlusGet::OK : KabuPlusGet::FAILED;
    }

private:
    const KabuPlusJob& job_;
    std::function<bool()> cancelled_;
    NetHandle probe_;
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
    std::vector<std::string> days;
    for (int day : ReadMarketDayFile(path, MarketDayHorizon(ZGetNow())).days) days.push_back(DayText(day));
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

void SetKabuPlusDayMs(DWORD ms) { g_dayMs = ms; }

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
        if (got == KabuPlusGet::TOO_SLOW) {
            // The next day would most likely come as slowly: the run ends here.
            ++run.failure;
            run.stopped = true;
            status(kKabuPlusTooSlow);
            return run;
        }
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
