#include "StoreApliElement.h"

#include "Colorable.h"
#include "PipeServer.h"
#include "StoreCodeList.h"
#include "ZControlList.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"

namespace {

std::unique_ptr<Colorable> RunButtonColours(COLORREF normal, COLORREF active, COLORREF disabled)
{
    auto c = std::make_unique<Colorable>();
    c->SetDefCr(normal);
    c->SetOverCr(active);
    c->SetSelectCr(active);
    c->SetOnLbtDownCr(active);
    c->SetDisableCr(disabled);
    return c;
}

}  // namespace

StoreApliElement::StoreApliElement()
    : codeList_(std::make_unique<CodeList>()),
      kabukaSqlElm_(std::make_unique<ZSqlElement>()),
      updateControlList_(std::make_unique<ZControlList>()),
      execButtonBkCr_(RunButtonColours(0xCC7A00, 0xA36200, 0xEEEEEE)),
      execButtonPenCr_(RunButtonColours(0xCC7A00, 0xA36200, 0xEEEEEE)),
      execButtonFontCr_(RunButtonColours(0xFFFFFF, 0xFFFFFF, 0xBCBCBC))
{
    ApplyAccounts(BuiltInServerAccounts());
    for (int i = 0; i < kTimerKeyCount; ++i) sjis::Copy(TimerSettings[i], sizeof TimerSettings[i], kTimerDefaults[i]);
    sjis::Copy(VersionText, sizeof VersionText, "Copyright (C) Velkarta Project. All rights reserved.\r\n");
}

StoreApliElement::~StoreApliElement()
{
    Pipe.reset();
    if (*kabukaSqlElm_->GetDb()) SQL_Close(kabukaSqlElm_.get());
    SecureZeroMemory(Accounts.dataPassword.data(), Accounts.dataPassword.size());
    SecureZeroMemory(Accounts.updatePassword.data(), Accounts.updatePassword.size());
}

void StoreApliElement::ApplySettings(const StoreSettings& s)
{
    CodeAutoFlag = s.codeAuto;
    sjis::Copy(CodeListCsvPath, sizeof CodeListCsvPath, s.codeListCsvPath.c_str());
    for (int i = 0; i < kTimerKeyCount; ++i) sjis::Copy(TimerSettings[i], sizeof TimerSettings[i], s.timer[i].c_str());
    FetchTimeoutSec = s.fetchTimeoutSec;
}

void StoreApliElement::ApplyAccounts(const StoreServerAccounts& a)
{
    Accounts = a;
    sjis::Copy(FtpServerName, sizeof FtpServerName, a.host.c_str());
    sjis::Copy(FtpPortStr, sizeof FtpPortStr, a.port.c_str());
    sjis::Copy(FtpUserName, sizeof FtpUserName, a.updateUser.c_str());
    sjis::Copy(FtpPassword, sizeof FtpPassword, a.updatePassword.c_str());
    sjis::Copy(FtpServerPinSha256, sizeof FtpServerPinSha256, a.pinSha256.c_str());
}
