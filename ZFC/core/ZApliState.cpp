// What the application object holds, at its defaults: the palette, the eight class-wide
// theme colours and the library's module handle, and the copy behind the text setters.
// Making the object (its paths, pop-ups, lists and log) is ZApliElement's, in app.
#include "ZApliState.h"

#include "ZSjisText.h"

namespace {
// A RECT holds edges, not sizes: this one is 900 wide and 700 high.
constexpr RECT kDefaultWindow{100, 100, 1000, 800};
}  // namespace

// COLORREF puts blue in the high byte and red in the low one, so this is red 0x66, green 0xCD,
// blue 0xAA. The theme colours are static and set from constants: they can be read before an
// object exists, and a change shows to every reader.
COLORREF ZApliState::aplithema1_cr = 0xAACD66;
COLORREF ZApliState::aplithema2_cr = 0xF0FFF0;
COLORREF ZApliState::aplithema3_cr = 0x8B8B00;
COLORREF ZApliState::aplithema4_cr = 0x8B8B00;
COLORREF ZApliState::aplithema5_cr = 0x8B8B00;
COLORREF ZApliState::aplithema6_cr = 0x8B8B00;
COLORREF ZApliState::aplithema7_cr = 0x8B8B00;
COLORREF ZApliState::aplithema8_cr = 0x8B8B00;
// Stays null until other code stores the module handle, so it must be set before anything relies
// on it.
HINSTANCE ZApliState::zfc_dll_hInstance = nullptr;

// Only sets defaults; it creates no window and reads no path. Handles and pointers start null, so
// a user must expect null until they are filled in, and the members with empty braces start
// zeroed. Colours again have red lowest: DelCr 0x0000FF is pure red. Members are initialised in
// the order the class declares them, whatever the order here; no initialiser reads another member,
// so that does no harm.
ZApliState::ZApliState()
    : UpdateThreadHandle(nullptr),
      ExtCr1(0xF9F4F0), ExtCr2(0xFAF8F6), ExtCr3(0xF9F4F0), ExtCr4(0xF9F4F0), ExtCr5(0xDED7D0),
      ExtCr6(0xF48542),
      DlgCr(0x8B8B00), DlgFontCr(0xFFFFFF), DlgOverCr(0xD3D3D3), DlgCloseOverCr(0x5C5CCD),
      DlgItemCr(0xFFFFFF), DlgItemOverCr(0xFFFFFF), SizeBarCr(0x8B8B00), PlogressCr(0xEEEEEE),
      TabOverCr(0xFFFFFF), TabSelectCr(0xEEEEEE), TabDefCr(0x8B8B00), TabFontDefCr(0xFFFFFF),
      TabFontOverCr(0x8B8B00), TabFontSelectCr(0x8B8B00), BTabDefCr(0xBCBCBC),
      BTabOverCr(0x9C9C9C), BTabSelectCr(0xEEEEEE), BTabFontDefCr(0x202020),
      BTabFontOverCr(0x202020), BTabFontSelectCr(0x202020), BTabPenDefCr(0xDEDEDE),
      BTabPenSelectCr(0xAACD66), PanelCr(0xEEEEEE), Panel2Cr(0xF8F8F8), WhiteCr(0xFFFFFF),
      Gray2Cr(0xE0E0E0), Gray5Cr(0xF4F4F4), SetsumeiLbCr(0xD3D3D3), SetsumeiLbPenCr(0xD3D3D3),
      PanelInPanelCr(0xD3D3D3), UpdCr(0x00A5FF), DelCr(0x0000FF), AddCr(0xB48246),
      AddBuckCr(0xFFF8F0), UpdBuckCr(0xCDFAFF), DelBuckCr(0xCBC0FF),
      HInst(nullptr), ApliHWND(nullptr),
      MenuCr(0xEEEEEE), MenuOverCr(0xD3D3D3), MenuSelCr(0xC0C0C0), MenuMojiCr(0x202020),
      IconBtMenuMojiCr(0x202020), SizeFuchiBarCr(0x858585),
      SetteiDbFilePath{}, ApliFolderPath{}, CpUserName{}, CpUserNameEx{}, Version{},
      HozonFolder{}, HensyuFile{}, HozonFile{}, TempFile{}, TempStartTime{}, NowSeirekiStr{},
      NowTsukiStr{}, NowNichiStr{}, TodayStr{}, TempFolder{}, LogFolder{}, LogFile{},
      LogFileTxt{}, ApliTitle{}, ApliDir{},
      ApliWRC(kDefaultWindow), CenterWRC(kDefaultWindow),
      StatusBar(nullptr), YomikomiPopupX(nullptr), YomikomiPopupX2(nullptr),
      CenterYomikomiPopupX(nullptr), CarenderPop(nullptr), ComboPop(nullptr),
      ComboCheckPop(nullptr), TitleVar(nullptr), ShadowPanelPop(nullptr), ColorPop(nullptr),
      MenuPop(nullptr), MenuRoundPop(nullptr),
      ColorPopWidth(170), ColorPopHeight(140), SplashWindow(nullptr), ApliIcon(nullptr),
      MyCreateTmpFileList(nullptr), LogSqlElm(nullptr), MasterFolderPath{}
{
}

// `size` is the capacity of `dst`, so a setter must pass the size of the array itself; sizeof on a
// pointer would give only the pointer's size.
void ZApliState::CopyText(char* dst, size_t size, const char* text)
{
    sjis::Copy(dst, size, text);
}
