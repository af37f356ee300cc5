// The maker's servers as both programs reach them: the data server's host, port and
// certificate pin, its data account (the reference files) and update account (the
// update check and the updater), and the host of the product's web site. Each is a
// koumokutb setting of the program's settei.db; a missing row means the built-in value
// below. The two passwords are kept protected (ZProtectedText.h).
#pragma once

#include <sqlite3.h>

#include <string>

#include "ZfcExport.h"

struct ZUpdateCheckData;

// Settings keys.
#define ZSETTING_DATASERVER_HOST "dataserver_host"
#define ZSETTING_DATASERVER_PORT "dataserver_port"
#define ZSETTING_DATA_FTP_USER "data_ftp_user"
#define ZSETTING_DATA_FTP_PASSWORD "data_ftp_password"
#define ZSETTING_UPDATE_FTP_USER "update_ftp_user"
#define ZSETTING_UPDATE_FTP_PASSWORD "update_ftp_password"
#define ZSETTING_DATASERVER_PIN "dataserver_pin_sha256"
#define ZSETTING_WEBSITE_HOST "website_host"

struct ZServerAccounts {
    std::string host;
    std::string port;
    std::string dataUser;
    std::string dataPassword;
    std::string updateUser;
    std::string updatePassword;
    std::string pinSha256;  // empty: the certificate must chain to a trusted root
    std::string websiteHost;
};

// The built-in values, used for every setting without a row.
ZFC_API ZServerAccounts ZBuiltInServerAccounts();
// Reads the settings of an open settings database (null: the built-in values only). A
// password stored in the clear is read and saved back protected; one that cannot be
// unprotected reads empty.
ZFC_API ZServerAccounts ZReadServerAccounts(sqlite3* settei);
// The update account and the pin into the record the update check and the updater read.
ZFC_API void ZApplyUpdateAccount(const ZServerAccounts& accounts, ZUpdateCheckData* data);
// "https://" host path, for the product's web pages ("/docs/" ...).
ZFC_API std::string ZWebsiteAddress(const ZServerAccounts& accounts, const char* path);
