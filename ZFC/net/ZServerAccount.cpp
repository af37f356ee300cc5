#include "ZServerAccount.h"

#include <windows.h>

#include <cstring>

#include "ZCodeConv.h"
#include "ZProtectedText.h"
#include "ZSjisText.h"
#include "ZSqlStatement.h"
#include "ZUpdateCheck.h"

namespace {

// The maker's data server is not reachable from here; its name is one that never
// resolves, so that a program without settings fails its server steps at once.
const char kHost[] = "data.velkarta.invalid";
const char kWebsiteHost[] = "www.velkarta.invalid";

// A setting's text: UTF-8 in the database, Shift-JIS here, exactly as typed (host and user
// names); a value with no exact Shift-JIS form counts as missing.
bool ReadText(sqlite3* db, const char* key, std::string& value)
{
    ZSqlStatement st(db, "SELECT value FROM koumokutb WHERE koumoku = ?;");
    if (!st) return false;
    sqlite3_bind_text(st.get(), 1, key, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st.get()) != SQLITE_ROW || sqlite3_column_type(st.get(), 0) == SQLITE_NULL) return false;
    const char* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    std::string sjis(std::strlen(utf8) + 1, '\0');
    if (!ConvUTFtoSJISStrict(utf8, sjis.data(), sjis.size())) return false;
    value = sjis.c_str();
    return true;
}

}  // namespace

ZServerAccounts ZBuiltInServerAccounts()
{
    ZServerAccounts a;
    a.host = kHost;
    a.port = "60000";
    a.dataUser = "vuruzezezedo";
    a.dataPassword = "Hs5eKq9R";
    a.updateUser = "mb.djrumfvq";
    a.updatePassword = "Pw7dTm2L";
    a.websiteHost = kWebsiteHost;
    return a;
}

ZServerAccounts ZReadServerAccounts(sqlite3* settei)
{
    ZServerAccounts a = ZBuiltInServerAccounts();
    if (!settei) return a;
    ReadText(settei, ZSETTING_DATASERVER_HOST, a.host);
    ReadText(settei, ZSETTING_DATASERVER_PORT, a.port);
    ReadText(settei, ZSETTING_DATA_FTP_USER, a.dataUser);
    ReadText(settei, ZSETTING_UPDATE_FTP_USER, a.updateUser);
    ReadText(settei, ZSETTING_DATASERVER_PIN, a.pinSha256);
    ReadText(settei, ZSETTING_WEBSITE_HOST, a.websiteHost);
    std::string password;
    if (ZReadProtectedSetting(settei, ZSETTING_DATA_FTP_PASSWORD, password)) a.dataPassword = password;
    if (ZReadProtectedSetting(settei, ZSETTING_UPDATE_FTP_PASSWORD, password)) a.updatePassword = password;
    SecureZeroMemory(password.data(), password.size());
    return a;
}

void ZApplyUpdateAccount(const ZServerAccounts& a, ZUpdateCheckData* data)
{
    if (!data) return;
    sjis::Copy(data->FtpServerName, sizeof data->FtpServerName, a.host.c_str());
    sjis::Copy(data->FtpPortStr, sizeof data->FtpPortStr, a.port.c_str());
    sjis::Copy(data->FtpUserName, sizeof data->FtpUserName, a.updateUser.c_str());
    sjis::Copy(data->FtpPassword, sizeof data->FtpPassword, a.updatePassword.c_str());
    sjis::Copy(data->FtpServerPinSha256, sizeof data->FtpServerPinSha256, a.pinSha256.c_str());
}

std::string ZWebsiteAddress(const ZServerAccounts& a, const char* path)
{
    return "https://" + a.websiteHost + (path ? path : "");
}
