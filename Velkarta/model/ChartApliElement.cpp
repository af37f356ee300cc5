/*
 * Sets up and tears down the object that owns the settings, the code lists, the line definitions,
 * the database elements and the loading popups. The constructor opens no database: it creates
 * closed elements and fills in what can be known without them, such as today's date, the built-in
 * accounts, the line styles and the menu icons. The destructor closes whichever databases were
 * opened meanwhile, deletes the owned objects and wipes the passwords.
 */
#include "ChartApliElement.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "BunsekiList.h"
#include "CodeList.h"
#include "IconBank.h"
#include "Shared/DataServerSync.h"
#include "ZDateText.h"
#include "ZSjisText.h"
#include "ZSqlElement.h"
#include "ZYomikomiPopup.h"

namespace {

const char kNotice[] =
    "Copyright (C) Velkarta. All rights reserved.\r\n\r\n"
    "本ソフトウエアが表示する分析手法の名称および商標に関する権利は、それぞれの権利者に帰属します。\r\n\r\n"
    "本ソフトウエアが表示する株価データは、データ提供元から提供を受けたものであり、その権利はデータ提供元に帰属します。\r\n\r\n"
    "本ソフトウエアが表示する情報の正確性、完全性および有用性について保証するものではありません。"
    "本ソフトウエアの利用により生じたいかなる損害についても、一切の責任を負いかねます。"
    "投資に関する最終的な判断はご自身の責任において行ってください。\r\n\r\n"
    "本ソフトウエアが表示する情報は、利用者ご本人の個人的な利用に限り使用できます。"
    "第三者への提供、転載および再配布を禁じます。";

// The program icons of the menus, by resource id, in ChartMenuIcon order.
const int kMenuIconIds[MENUICON_COUNT] = {110, 111, 112, 114, 115, 144, 146};

// A COLORREF holds blue, green, red from the high byte down; with all three equal the order makes
// no difference.
constexpr COLORREF kLoadingBack = 0xD3D3D3;

ZSqlElement* NewClosed() { return new ZSqlElement; }

void CloseAndDelete(ZSqlElement* element)
{
    if (!element) return;
    // An element whose database was never opened has no handle to close and is only deleted.
    if (*element->GetDb()) SQL_Close(element);
    delete element;
}

std::string DateText(const struct tm& t)
{
    char text[32];
    // tm_year counts from 1900 and tm_mon from 0: the values 125, 0 and 5 give "2025-01-05".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    return text;
}

}  // namespace

ChartApliElement::ChartApliElement(HINSTANCE program)
    : SetteiSqlElm(NewClosed()), CodeListPtr(new CodeList), MasterCodeList(new CodeList),
      BunsekiListPtr(new BunsekiList), ChartDocSqlElm(NewClosed()), ChartDocMemSqlElm(NewClosed()),
      GraphDataSqlElm(NewClosed()), GraphDataMemSqlElm(NewClosed()), KabukaSqlElm(NewClosed())
{
    // The clock is read once for the year, today's date and the KABU+ start date, so the three
    // cannot fall on different sides of midnight.
    const __time64_t now = static_cast<__time64_t>(ZGetNow());
    struct tm local {};
    _localtime64_s(&local, &now);
    std::snprintf(YearStr, sizeof YearStr, "%04d", local.tm_year + 1900);
    sjis::Copy(TodayDate, sizeof TodayDate, DateText(local).c_str());
    sjis::Copy(KabuPlusFromDateText, sizeof KabuPlusFromDateText,
               KabuPlusFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).c_str());

    // The update account: the built-in values until the settings are read.
    Accounts = ZBuiltInServerAccounts();
    ZApplyUpdateAccount(Accounts, this);
    sjis::Copy(GraphDataFileName, sizeof GraphDataFileName, "graphdata.vkd");

    sjis::Copy(SenStyleX, sizeof SenStyleX, kSenSolid);
    sjis::Copy(SenStyleY, sizeof SenStyleY, kSenSolid);

    char empty[] = "";
    // The reference to the pointer is what stores each new popup in the array.
    for (ZYomikomiPopupX2*& popup : YomikomiPopups) {
        popup = new ZYomikomiPopupX2(empty, 0, 0, 0, 0);
        popup->SetCrKey(kLoadingBack);
        popup->SetLabelCrKey(0);
    }
    GetZYomikomiPopupX2()->SetCrKey(kLoadingBack);
    GetZYomikomiPopupX2()->SetLabelCrKey(0);

    // Without an instance handle, the icons are looked up in the running executable.
    LoadMenuIcons(program ? program : GetModuleHandleA(nullptr));
    sjis::Copy(NoticeText, sizeof NoticeText, kNotice);
}

ChartApliElement::~ChartApliElement()
{
    for (ZYomikomiPopupX2*& popup : YomikomiPopups) {
        // The window goes before the object that serves it. Windows lets only the thread that
        // created a window destroy it, so this destructor belongs on that thread.
        if (IsWindow(popup->GetHWND())) DestroyWindow(popup->GetHWND());
        delete popup;
        popup = nullptr;
    }
    CloseAndDelete(ChartDocMemSqlElm);
    CloseAndDelete(ChartDocSqlElm);
    CloseAndDelete(GraphDataMemSqlElm);
    CloseAndDelete(GraphDataSqlElm);
    CloseAndDelete(KabukaSqlElm);
    delete BunsekiListPtr;
    delete CodeListPtr;
    delete MasterCodeList;
    CloseAndDelete(SetteiSqlElm);
    // A plain memset just before the memory is released may be dropped by the compiler;
    // SecureZeroMemory is not.
    SecureZeroMemory(KabuPlusPw, sizeof KabuPlusPw);
    SecureZeroMemory(Accounts.dataPassword.data(), Accounts.dataPassword.size());
    SecureZeroMemory(Accounts.updatePassword.data(), Accounts.updatePassword.size());
}

void ChartApliElement::CopyPath(char* dst, size_t size, const char* text)
{
    sjis::Copy(dst, size, text ? text : "");
}

void ChartApliElement::LoadMenuIcons(HINSTANCE program)
{
    // kMenuIconIds must stay in ChartMenuIcon order, since the same index picks the id and the
    // slot. The icons come from the shared IconBank, and the destructor does not destroy them.
    for (int i = 0; i < MENUICON_COUNT; ++i)
        MenuIcons[i] = IconBank::Instance().Load_Icon(program, MAKEINTRESOURCEA(kMenuIconIds[i]), 16, 16);
}
