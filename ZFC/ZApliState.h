// What the application object holds, as every floor of the framework reads it: the
// palette every panel and control reads, the eight class-wide theme colours, the module
// and main-window handles, the folder and file paths and date texts of the run, the
// update account and update-check result (the record the update-check thread reads and
// writes), the temporary-file list, the log connection and the pop-ups all panels share.
// Panels, controls and elements take it as a ZApliState*; the object itself, which makes
// the pop-ups, lists and log, is ZApliElement (ZApliElement.h).
#pragma once

#include <windows.h>

#include "ZUpdateCheckData.h"
#include "ZfcExport.h"

class ShadowPanel;
class ZCarenderPopup;
class ZColorPopup;
class ZComboCheckPopup;
class ZComboPopup;
class ZFileListX;
class ZMenuPopup;
class ZMenuRoundRectPopup;
class ZSplashWindow;
class ZSqlElement;
class ZStatusBar;
class ZTitleBar;
class ZYomikomiPopupX;
class ZYomikomiPopupX2;

// Get and Set of one COLORREF field.
#define ZAPLI_COLOUR(name)                            \
    COLORREF Get##name() const { return name; }       \
    void Set##name(COLORREF c) { name = c; }
// Get (the buffer itself, writable) and Set (copies, cut to the buffer) of a text.
#define ZAPLI_TEXT(name)                              \
    char* Get##name() { return name; }                \
    void Set##name(const char* text) { CopyText(name, sizeof name, text); }

class ZFC_API ZApliState : public ZUpdateCheckData {
public:
    // The main window, once ZApliElement::SetApliHWND stored it.
    HWND GetApliHWND() const { return ApliHWND; }

    ZAPLI_COLOUR(DlgCr)
    ZAPLI_COLOUR(DlgFontCr)
    ZAPLI_COLOUR(DlgOverCr)
    ZAPLI_COLOUR(DlgCloseOverCr)
    ZAPLI_COLOUR(DlgItemCr)
    ZAPLI_COLOUR(DlgItemOverCr)
    ZAPLI_COLOUR(SizeBarCr)
    ZAPLI_COLOUR(PlogressCr)
    ZAPLI_COLOUR(TabOverCr)
    ZAPLI_COLOUR(TabSelectCr)
    ZAPLI_COLOUR(TabDefCr)
    ZAPLI_COLOUR(TabFontDefCr)
    ZAPLI_COLOUR(TabFontOverCr)
    ZAPLI_COLOUR(TabFontSelectCr)
    ZAPLI_COLOUR(BTabDefCr)
    ZAPLI_COLOUR(BTabOverCr)
    ZAPLI_COLOUR(BTabSelectCr)
    ZAPLI_COLOUR(BTabFontDefCr)
    ZAPLI_COLOUR(BTabFontOverCr)
    ZAPLI_COLOUR(BTabFontSelectCr)
    ZAPLI_COLOUR(BTabPenDefCr)
    ZAPLI_COLOUR(BTabPenSelectCr)
    ZAPLI_COLOUR(PanelCr)
    COLORREF GetPanel2Cr() const { return Panel2Cr; }
    ZAPLI_COLOUR(WhiteCr)
    COLORREF GetGray2Cr() const { return Gray2Cr; }
    COLORREF GetGray5Cr() const { return Gray5Cr; }
    ZAPLI_COLOUR(SetsumeiLbCr)
    ZAPLI_COLOUR(SetsumeiLbPenCr)
    ZAPLI_COLOUR(PanelInPanelCr)
    ZAPLI_COLOUR(UpdCr)
    ZAPLI_COLOUR(DelCr)
    ZAPLI_COLOUR(AddCr)
    ZAPLI_COLOUR(AddBuckCr)
    ZAPLI_COLOUR(UpdBuckCr)
    ZAPLI_COLOUR(DelBuckCr)

    HINSTANCE GetHInst() const { return HInst; }
    void SetHInst(HINSTANCE inst) { HInst = inst; }

    ZAPLI_COLOUR(MenuCr)
    COLORREF GetMenuOverCr() const { return MenuOverCr; }
    COLORREF GetMenuSelCr() const { return MenuSelCr; }
    COLORREF GetMenuMojiCr() const { return MenuMojiCr; }
    ZAPLI_COLOUR(IconBtMenuMojiCr)
    ZAPLI_COLOUR(SizeFuchiBarCr)

    ZAPLI_TEXT(SetteiDbFilePath)
    ZAPLI_TEXT(ApliFolderPath)
    char* GetCpUserName() { return CpUserName; }
    char* GetCpUserNameEx() { return CpUserNameEx; }
    ZAPLI_TEXT(Version)
    ZAPLI_TEXT(HozonFolder)
    ZAPLI_TEXT(HensyuFile)
    ZAPLI_TEXT(HozonFile)
    ZAPLI_TEXT(TempFile)
    ZAPLI_TEXT(TempStartTime)
    char* GetNowSeirekiStr() { return NowSeirekiStr; }
    char* GetNowTsukiStr() { return NowTsukiStr; }
    char* GetNowNichiStr() { return NowNichiStr; }
    char* GetTodayStr() { return TodayStr; }
    ZAPLI_TEXT(TempFolder)
    ZAPLI_TEXT(LogFolder)
    ZAPLI_TEXT(LogFile)
    ZAPLI_TEXT(LogFileTxt)
    ZAPLI_TEXT(ApliTitle)
    // The program's folder, "" when the ANSI calls cannot name the program whole.
    char* GetApliDir() { return ApliDir; }

    // The addresses, which the program refreshes (GetWindowRect) and saves.
    RECT* GetApliWRC() { return &ApliWRC; }
    RECT* GetCenterWRC() { return &CenterWRC; }

    ZStatusBar* GetZStatusBar() const { return StatusBar; }
    void SetZStatusBar(ZStatusBar* bar) { StatusBar = bar; }
    ZYomikomiPopupX* GetZYomikomiPopupX() const { return YomikomiPopupX; }
    void SetZYomikomiPopupX(ZYomikomiPopupX* popup) { YomikomiPopupX = popup; }
    ZTitleBar* GetTitleVar() const { return TitleVar; }
    void SetTitleVar(ZTitleBar* bar) { TitleVar = bar; }

    // The shared pop-ups, owned by this object, borrowed by every panel: a panel
    // re-targets one and shows it, and never deletes it.
    ZYomikomiPopupX2* GetZYomikomiPopupX2() const { return YomikomiPopupX2; }
    ZYomikomiPopupX2* GetCenterYomikomiPopupX() const { return CenterYomikomiPopupX; }
    ZCarenderPopup* GetCarenderPop() const { return CarenderPop; }
    ZComboPopup* GetComboPop() const { return ComboPop; }
    ZComboCheckPopup* GetComboCheckPop() const { return ComboCheckPop; }
    ShadowPanel* GetShadowPanel() const { return ShadowPanelPop; }
    ZColorPopup* GetColorPop() const { return ColorPop; }
    ZMenuPopup* GetMenuPop() const { return MenuPop; }
    ZMenuRoundRectPopup* GetMenuRoundPop() const { return MenuRoundPop; }
    int GetColorPopWidth() const { return ColorPopWidth; }
    int GetColorPopHeight() const { return ColorPopHeight; }

    ZSplashWindow* GetSplashWindow() const { return SplashWindow; }
    void SetSplashWindow(ZSplashWindow* splash) { SplashWindow = splash; }
    HICON GetApliIcon() const { return ApliIcon; }
    void SetApliIcon(HICON icon) { ApliIcon = icon; }
    // The files this process made that CleanMyCreateTmpFile removes at exit.
    ZFileListX* GetMyCreateTmpFileList() const { return MyCreateTmpFileList; }
    ZSqlElement* GetLogSqlElm() const { return LogSqlElm; }
    ZAPLI_TEXT(MasterFolderPath)

    // The theme colours shared by every application object of the process.
    static COLORREF GetApliThema1Cr() { return aplithema1_cr; }
    static COLORREF GetApliThema2Cr() { return aplithema2_cr; }
    static COLORREF GetApliThema3Cr() { return aplithema3_cr; }
    static COLORREF GetApliThema4Cr() { return aplithema4_cr; }
    static COLORREF GetApliThema5Cr() { return aplithema5_cr; }
    static COLORREF GetApliThema6Cr() { return aplithema6_cr; }
    static COLORREF GetApliThema7Cr() { return aplithema7_cr; }
    static COLORREF GetApliThema8Cr() { return aplithema8_cr; }
    static void SetApliThema1Cr(COLORREF c) { aplithema1_cr = c; }
    static void SetApliThema2Cr(COLORREF c) { aplithema2_cr = c; }
    static void SetApliThema3Cr(COLORREF c) { aplithema3_cr = c; }
    static void SetApliThema4Cr(COLORREF c) { aplithema4_cr = c; }
    static void SetApliThema5Cr(COLORREF c) { aplithema5_cr = c; }
    static void SetApliThema6Cr(COLORREF c) { aplithema6_cr = c; }
    static void SetApliThema7Cr(COLORREF c) { aplithema7_cr = c; }
    static void SetApliThema8Cr(COLORREF c) { aplithema8_cr = c; }

    static COLORREF aplithema1_cr;
    static COLORREF aplithema2_cr;
    static COLORREF aplithema3_cr;
    static COLORREF aplithema4_cr;
    static COLORREF aplithema5_cr;
    static COLORREF aplithema6_cr;
    static COLORREF aplithema7_cr;
    static COLORREF aplithema8_cr;
    // The framework library's module handle.
    static HINSTANCE zfc_dll_hInstance;

    // The update account, the program files to check (UpdateCheckFileList, owned here)
    // and the result are the ZUpdateCheckData part; this is the thread the program
    // starts with it.
    HANDLE UpdateThreadHandle;

    COLORREF ExtCr1;
    COLORREF ExtCr2;
    COLORREF ExtCr3;
    COLORREF ExtCr4;
    COLORREF ExtCr5;
    COLORREF ExtCr6;

    ZApliState(const ZApliState&) = delete;
    ZApliState& operator=(const ZApliState&) = delete;

private:
    // Only ZApliElement is made on it, so a ZApliState is always a ZApliElement's
    // (ApliElementOf, ZApliElement.h). The palette's defaults, empty paths and texts, no
    // pop-ups, lists or log yet.
    friend class ZApliElement;
    ZApliState();

    static void CopyText(char* dst, size_t size, const char* text);

protected:
    COLORREF DlgCr, DlgFontCr, DlgOverCr, DlgCloseOverCr, DlgItemCr, DlgItemOverCr;
    COLORREF SizeBarCr, PlogressCr;
    COLORREF TabOverCr, TabSelectCr, TabDefCr, TabFontDefCr, TabFontOverCr, TabFontSelectCr;
    COLORREF BTabDefCr, BTabOverCr, BTabSelectCr, BTabFontDefCr, BTabFontOverCr;
    COLORREF BTabFontSelectCr, BTabPenDefCr, BTabPenSelectCr;
    COLORREF PanelCr, Panel2Cr, WhiteCr, Gray2Cr, Gray5Cr;
    COLORREF SetsumeiLbCr, SetsumeiLbPenCr, PanelInPanelCr;
    COLORREF UpdCr, DelCr, AddCr, AddBuckCr, UpdBuckCr, DelBuckCr;

    HINSTANCE HInst;
    HWND ApliHWND;

    COLORREF MenuCr, MenuOverCr, MenuSelCr, MenuMojiCr, IconBtMenuMojiCr, SizeFuchiBarCr;

    char SetteiDbFilePath[260];
    char ApliFolderPath[260];
    char CpUserName[260];
    char CpUserNameEx[260];
    char Version[260];
    char HozonFolder[260];
    char HensyuFile[260];
    char HozonFile[260];
    char TempFile[260];
    char TempStartTime[260];
    char NowSeirekiStr[8];
    char NowTsukiStr[8];
    char NowNichiStr[8];
    char TodayStr[32];
    char TempFolder[260];
    char LogFolder[260];
    char LogFile[260];
    char LogFileTxt[260];
    char ApliTitle[260];
    char ApliDir[260];

    RECT ApliWRC;
    RECT CenterWRC;

    ZStatusBar* StatusBar;
    ZYomikomiPopupX* YomikomiPopupX;
    ZYomikomiPopupX2* YomikomiPopupX2;
    ZYomikomiPopupX2* CenterYomikomiPopupX;
    ZCarenderPopup* CarenderPop;
    ZComboPopup* ComboPop;
    ZComboCheckPopup* ComboCheckPop;
    ZTitleBar* TitleVar;
    ShadowPanel* ShadowPanelPop;
    ZColorPopup* ColorPop;
    ZMenuPopup* MenuPop;
    ZMenuRoundRectPopup* MenuRoundPop;

    int ColorPopWidth;
    int ColorPopHeight;
    ZSplashWindow* SplashWindow;
    HICON ApliIcon;
    ZFileListX* MyCreateTmpFileList;
    ZSqlElement* LogSqlElm;
    char MasterFolderPath[260];
};

#undef ZAPLI_COLOUR
#undef ZAPLI_TEXT
