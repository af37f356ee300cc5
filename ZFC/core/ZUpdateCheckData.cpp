/*
 * Starts the FTP update settings as empty strings with no file list, apart from a default port and
 * listing time zone.
 */
#include "ZUpdateCheckData.h"

#include <cstring>

ZUpdateCheckData::ZUpdateCheckData() : UpdateCheckFileList(nullptr)
{
    FtpServerName[0] = FtpUserName[0] = FtpPassword[0] = FtpServerPinSha256[0] = '\0';
    UpdaterFolderPath[0] = NeedUpdateFileStr[0] = '\0';
    strcpy(FtpPortStr, "60000");
    strcpy(FtpListingTimeZone, "UTC");
}

ZUpdateCheckData::~ZUpdateCheckData() = default;
