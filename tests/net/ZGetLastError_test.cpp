// The Windows error texts: the telling lines word for word, the exact set of codes
// the table holds, and the form of every line.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "ZFtpSocket.h"
#include "ZGetLastError.h"

namespace {

// Checks the error texts over a sweep of codes against two lists of ranges. One list says which
// codes must give a line, the other which of those lines end right after the colon. Line() fetches
// a text through a padded, pre-filled buffer and In() looks a code up in a list, so the sweep can
// derive what it expects for a code and compare the form of the line with it. Fixed samples pin
// the exact wording, and the Winsock lookup is compared by the start of its line.
struct Range {
    int first, last;
};

// The codes the table holds, and those whose line has no description.
const Range kPresent[] = {
    {0, 34}, {36, 36}, {38, 39}, {50, 72}, {80, 80}, {82, 89}, {100, 114}, {117, 162}, {164, 164}, {167, 167},
    {170, 170}, {173, 174}, {180, 180}, {182, 183}, {186, 203}, {205, 210}, {212, 212}, {214, 218},
    {230, 234}, {240, 240}, {254, 255}, {258, 259}, {266, 267}, {275, 278}, {282, 282}, {288, 288},
    {298, 303}, {317, 318}, {487, 487}, {534, 536}, {994, 999}, {1001, 1022}, {1051, 1084}, {1100, 1132},
    {1140, 1142}, {1150, 1173}, {1175, 1181}, {1200, 1265}, {1271, 1271}, {1273, 1286}, {1300, 1338},
    {1340, 1461}, {1500, 1503}, {1601, 1645}, {1700, 1728}, {1730, 1730}, {1732, 1737}, {1739, 1775},
    {1777, 1832}, {1898, 1936}, {2000, 2005}, {2010, 2022}, {2108, 2109}, {2202, 2202}, {2250, 2250},
    {2401, 2402}, {2404, 2404}, {3000, 3014}, {4000, 4006}, {4100, 4100}, {4200, 4214}, {4300, 4340},
    {4350, 4352}, {4390, 4394}, {4500, 4500}, {5001, 5054}, {5056, 5089}, {5890, 5905}, {6000, 6016},
    {6118, 6118}, {6200, 6200}, {7001, 7017}, {7022, 7025}, {7035, 7035}, {7037, 7038}, {7040, 7042},
    {7044, 7045}, {7049, 7059}, {8001, 8017}, {8200, 8222}, {8224, 8262}, {8301, 8318}, {8320, 8616},
    {9000, 9010}, {9016, 9018}, {9500, 9505}, {9550, 9565}, {9600, 9621}, {9650, 9655}, {9700, 9719},
    {9750, 9753}, {9800, 9801}, {9850, 9852}, {9900, 9905}, {10000, 10000}, {10004, 10004}, {10009, 10009},
    {10013, 10014}, {10022, 10022}, {10024, 10024}, {10035, 10071}, {10091, 10093}, {10101, 10112},
    {11001, 11031}, {13000, 13025}, {13800, 13820}, {13822, 13822}, {13824, 13879}, {13881, 13883},
    {13897, 13897}, {14000, 14080},
};
// The sweep looks here only after a code has matched kPresent, so a range entered here alone has
// no effect. A code listed here must have nothing after its colon, and a present code missing here
// must have some text.
const Range kWithoutText[] = {
    {34, 34}, {106, 106}, {129, 129}, {182, 182}, {188, 195}, {198, 198}, {201, 201}, {202, 202}, {216, 218},
    {317, 317}, {1286, 1286}, {8504, 8504}, {8541, 8541}, {8561, 8561}, {8562, 8562}, {9000, 9000},
    {9500, 9500}, {9550, 9550}, {9600, 9600}, {9650, 9650}, {9700, 9700}, {9750, 9750}, {9800, 9800},
    {9850, 9850}, {9900, 9900}, {10000, 10000}, {14052, 14052},
};

bool In(const Range* begin, const Range* end, int code)
{
    // Both ends of a range count, so {34, 34} matches just 34. The whole list is scanned until a
    // hit, so the ranges need not be sorted.
    for (const Range* r = begin; r != end; ++r)
        if (code >= r->first && code <= r->last) return true;
    return false;
}

std::string Line(int code)
{
    // The 16 bytes beyond the official size catch a text that runs slightly over, so the length
    // check below can report it instead of the stack being damaged.
    char buf[ZGETLASTERROR_BUFFER + 16];
    // With the fill no zero byte is left over from earlier stack contents, so strlen measures what
    // the call itself wrote.
    memset(buf, 'z', sizeof buf);
    ZGetLastError(code, buf);
    EXPECT_LT(strlen(buf), static_cast<size_t>(ZGETLASTERROR_BUFFER)) << code;
    return buf;
}

}  // namespace

TEST(ZGetLastError, TellingLines)
{
    struct Case {
        int code;
        const char* line;
    } cases[] = {
        {0, "NO_ERROR(0):この操作を正しく終了しました。"},
        {2, "ERROR_FILE_NOT_FOUND(2):指定されたファイルが見つかりません。"},
        {3, "ERROR_PATH_NOT_FOUND(3):指定されたパスが見つかりません。"},
        {5, "ERROR_ACCESS_DENIED(5):アクセスが拒否されました。"},
        {32, "ERROR_SHARING_VIOLATION(32):プロセスはファイルにアクセスできません。別のプロセスが使用中です。"},
        {80, "ERROR_FILE_EXISTS(80):ファイルがあります。"},
        {183, "ERROR_ALREADY_EXISTS(183):既に存在するファイルを作成することはできません。"},
        {258, "WAIT_TIMEOUT(258):待ち操作がタイムアウトになりました。"},
        {1223, "ERROR_CANCELLED(1223):この操作はユーザーによって取り消されました。"},
        {34, "ERROR_WRONG_DISK(34):"},
        {35, "不明なエラー"},
        {-1, "不明なエラー"},
        {14081, "不明なエラー"},
        {1 << 30, "不明なエラー"},
    };
    for (const Case& c : cases) EXPECT_EQ(Line(c.code), c.line) << c.code;
}

TEST(ZGetLastError, HoldsExactlyItsCodesInOneForm)
{
    // regex_match needs the whole line to fit. Group 2 is the number and group 3 the description,
    // which may be empty: "ERROR_WRONG_DISK(34):" gives "34" and "".
    const std::regex form("([A-Z][A-Za-z0-9_]*)\\(([0-9]+)\\):(.*)");
    int present = 0;
    // The sweep runs past both ends of the table, so -5 to -1 and 14081 to 14100 must give the
    // unknown text.
    for (int code = -5; code <= 14100; ++code) {
        std::string line = Line(code);
        const bool expected = In(std::begin(kPresent), std::end(kPresent), code);
        if (!expected) {
            EXPECT_EQ(line, "不明なエラー") << code;
            continue;
        }
        ++present;
        std::smatch m;
        // This has to stop the test on a mismatch, because std::stoi below would throw on an empty
        // group.
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        EXPECT_EQ(std::stoi(m[2].str()), code) << line;
        const bool empty = In(std::begin(kWithoutText), std::end(kWithoutText), code);
        EXPECT_EQ(m[3].str().empty(), empty) << line;
    }
    // The total must be changed together with kPresent, so a code added to or dropped from both
    // the table and the ranges still shows up here.
    EXPECT_EQ(present, 1836);
}

TEST(ZGetLastError, WinsockNames)
{
    EXPECT_EQ(std::string(ZWSAGetLastError(10060)).rfind("WSAETIMEDOUT(10060):", 0), 0u);
    EXPECT_EQ(std::string(ZWSAGetLastError(10035)).rfind("WSAEWOULDBLOCK(10035):", 0), 0u);
    EXPECT_EQ(std::string(ZWSAGetLastError(11001)).rfind("WSAHOST_NOT_FOUND(11001):", 0), 0u);
    EXPECT_STREQ(ZWSAGetLastError(10005), "不明なエラー");
}
