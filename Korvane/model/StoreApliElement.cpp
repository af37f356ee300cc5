/*
 * Sets up the store program's shared state and takes it down again. The constructor puts the
 * built-in accounts and timer defaults in place, and ApplySettings and ApplyAccounts later write
 * over them with what was read. The destructor ends the pipe server, closes the database and wipes
 * the passwords.
 */
#include "StoreApliElement.h"

#include "Colorable.h"
#include "PipeServer.h"
#include "StoreCodeList.h"
#include "ZFileListX.h"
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
    ApplyAccounts(ZBuiltInServerAccounts());
    *GetApliWRC() = kStoreFirstPlace;
    for (int i = 0; i < kTimerKeyCount; ++i) sjis::Copy(TimerSettings[i], sizeof TimerSettings[i], kTimerDefaults[i]);
    sjis::Copy(VersionText, sizeof VersionText, "Copyright (C) Velkarta Project. All rights reserved.\r\n");
}

StoreApliElement::~StoreApliElement()
{
    // Members are destroyed only after this body has run, so the connection is closed here while
    // kabukaSqlElm_ still exists, and the pipe server is ended before that.
    Pipe.reset();
    if (*kabukaSqlElm_->GetDb()) SQL_Close(kabukaSqlElm_.get());
    // A plain memset on memory about to be freed may be optimised away; SecureZeroMemory is not.
    SecureZeroMemory(Accounts.dataPassword.data(), Accounts.dataPassword.size());
    SecureZeroMemory(Accounts.updatePassword.data(), Accounts.updatePassword.size());
}

void StoreApliElement::ApplySettings(const StoreSettings& s)
{
    CodeAutoFlag = s.codeAuto;
    sjis::Copy(CodeListCsvPath, sizeof CodeListCsvPath, s.codeListCsvPath.c_str());
    for (int i = 0; i < kTimerKeyCount; ++i) sjis::Copy(TimerSettings[i], sizeof TimerSettings[i], s.timer[i].c_str());
    FetchTimeoutSec = s.fetchTimeoutSec;
    TodayTimeoutSec = s.todayTimeoutSec;
}

void StoreApliElement::ApplyAccounts(const ZServerAccounts& a)
{
    Accounts = a;
    ZApplyUpdateAccount(a, this);
}
