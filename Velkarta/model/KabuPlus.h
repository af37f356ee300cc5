// The daily all-stock CSV download from the KABU+ service: the trading days the price
// database still lacks, each fetched over HTTPS with the user's account into the intake
// folder (<root>\tmp\createcsv) as japan-all-stock-prices_YYYYMMDD.csv.
//
// Only a "200" answer is written, and only a whole body: it goes to a temporary name
// and takes the file's name when complete, so a cut transfer, a body past 64 MB, a server
// silent past the session's time-out or a failed write leaves no file and counts as a
// failure. A day's request that has not ended within kKabuPlusDayMs (a server that
// sends slowly without end) fails too and ends the run with its message; a cancel ends
// a request at once, wherever it is. Redirects are not followed (the account's header
// never reaches another host), the certificate is checked, and the header is sent only
// over https. "401" and "403" stop the run with the account message; an HTML page in
// place of a file (in any letter case) stops it with the error message. The account's
// id, password and header reach no log, status text or message.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class ZSqlElement;

// The service's address as published: https, host and the path before "/csv/...".
constexpr const char* kKabuPlusDefaultAddress = "https://csvex.com/kabu.plus";
// The settings key that may hold another address.
constexpr const char* kKabuPlusAddressKey = "kabuplus_address";

struct KabuPlusAddress {
    bool https = true;
    std::string host;
    int port = 443;
    std::string prefix;  // "/kabu.plus", or empty
};
// "https://host[:port]/prefix" or "http://..."; false for anything else.
bool ParseKabuPlusAddress(const std::string& url, KabuPlusAddress& out);

// The eight-digit form of a date text ("2024-01-05" or "20240105"); "" when it is no date.
std::string KabuPlusDay(const char* date);
// The request path and the local file name of a day (eight digits).
std::string KabuPlusRequestPath(const KabuPlusAddress& address, const std::string& day);
std::string KabuPlusFileName(const std::string& day);

// The trading days to fetch, oldest first, as eight digits: the days of `marketDays`
// later than both `newestStored` (may be empty) and `earlyLimit`, and not later than
// `startDate`. Texts that are no date take no part.
std::vector<std::string> KabuPlusDays(const std::vector<std::string>& marketDays, const std::string& newestStored,
                                      const std::string& earlyLimit, const std::string& startDate);
// The market days of a market-day file as the charts read them (Shared/ReferenceFiles.h),
// as 2024-01-05; a row that is no date or cannot be read gives none.
std::vector<std::string> ReadMarketDays(const char* path);
// The newest date stored for the code (bound), "" when there is none.
std::string NewestStoredDate(ZSqlElement* db, const char* code);

// What one day's request came to.
enum class KabuPlusGet { OK, FAILED, AUTH_FAILED, HTML, TOO_SLOW };

struct KabuPlusJob {
    KabuPlusAddress address;
    std::string id;
    std::string password;
    std::string folder;        // the intake folder
    std::string marketDayFile; // <root>\marketday\marketday_jpn.csv
    std::string earlyLimit;    // a year before the start date, the day after
    std::string startDate;     // the program's start date
};

struct KabuPlusHooks {
    std::function<void(const std::string&)> status;  // the status bar's text
    std::function<bool()> cancelled;                 // read between files and during a request
    // The pause after each file (1 to 4 s); it may end early once cancelled.
    std::function<void(int ms)> pause;
};

struct KabuPlusRun {
    bool opened = true;  // false: no internet session
    int requested = 0;
    int success = 0;
    int failure = 0;
    bool stopped = false;  // an HTML page, a refused account or a day past its deadline ended the run
};

// The whole download: the range from the database's "0001" rows, the requests in order
// with their progress texts. The status texts are the ones of the download page.
KabuPlusRun RunKabuPlusDownload(ZSqlElement* db, const KabuPlusJob& job, const KabuPlusHooks& hooks);

// How long the session waits for the service at each step (connect, send, each read)
// before the day counts as failed; tests set less.
constexpr DWORD kKabuPlusTimeoutMs = 30000;
void SetKabuPlusTimeoutMs(DWORD ms);
// The longest one day's request may take, from the connect to the body's last byte (a
// day's file is about a megabyte); tests set less.
constexpr DWORD kKabuPlusDayMs = 120000;
void SetKabuPlusDayMs(DWORD ms);
// The pause of the real run: 1000 + (a random number modulo 3001) ms, in steps of 50 ms
// that stop once `cancelled` says so.
void KabuPlusPause(int ms, const std::function<bool()>& cancelled);
int KabuPlusPauseMs();

// Texts of the run.
constexpr const char* kKabuPlusStart = "ダウンロード開始";
constexpr const char* kKabuPlusNoInternet = "ダウンロード失敗　インターネットを開けませんでした。";
constexpr const char* kKabuPlusNothing = "ダウンロードするデータがありません。";
constexpr const char* kKabuPlusHtml = "エラーが発生しました。ダウンロードを中止します。";
constexpr const char* kKabuPlusAuth = "認証に失敗しました。KABU+のID、パスワードを確認してください。";
constexpr const char* kKabuPlusTooSlow = "KABU+からの受信が時間内に終わらないため、ダウンロードを中止します。";
