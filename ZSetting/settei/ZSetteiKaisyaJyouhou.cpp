/*
 * Builds a settings page for the user's own company: name, postal code, address, telephone, fax,
 * web address, and captions for a logo and a seal. The constructor creates the controls with zero
 * size, OnCreate gives them windows inside the canvas area, and OnSize gives them their real
 * positions. The layout runs from top to bottom, each section bar being placed under the last
 * field of the section before it. Update reads the captions of the edit fields and hands them to
 * the settings store as key and value pairs.
 */
#include "ZSetteiKaisyaJyouhou.h"

#include <initializer_list>
#include <string>

#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZSharedIcons.h"
#include "ZThemeInit.h"
#include "settei/PageSteps.h"
#include "ZSetteiStore.h"
#include "settei/SetteiWindow.h"

using settei::Text;

namespace {
constexpr UINT kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr int kH = 25;
}  // namespace

ZSetteiKaisyaJyouhou::ZSetteiKaisyaJyouhou(char* caption, int left, int top, int width, int height,
                                           ZApliElement* apli)
    : ZSetteiPanelElement(caption, left, top, width, height, apli)
{
    // The five titles become frame.sections[0] to [4]; OnSize refers to them by these indexes, so
    // their order here must match the order of the blocks there.
    frame.Build(this, GetKaisya64Icon(), "自社会社情報",
                {"自社会社名", "住所", "TEL・FAX", "ホームページアドレス", "画像"});
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    const COLORREF ground = area->GetBackGroundC()->GetDefCr();
    // Sets up one edit field and appends it to the area's focus list. The list therefore follows
    // the order of the edit() calls below, so a field moved in the constructor also moves in that
    // list.
    auto edit = [&](ZPanelEditElement* e, const char* initial) {
        InitEditElm(apli, e);
        e->GetFontable()->SetFormat(kLineFormat);
        e->SetInitCaption(initial);
        area->GetFocusElmList()->AddZPanelControlWrapElement(e);
        return e;
    };
    // Makes a fixed caption whose fill and border both take the area's ground colour, so no frame
    // shows around the text. Captions made here are not put in the focus list.
    auto mark = [&](const char* text) {
        ZPanelLabelElement* l = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
        InitLabelElmPanel(apli, l);
        l->GetFontable()->SetFormat(kLineFormat);
        l->GetBackGroundC()->SetDefCr(ground);
        l->GetPenC()->SetDefCr(ground);
        l->SetInitCaption(text);
        return l;
    };
    syamei = edit(CreateZPanelEditElement(Text(""), 0, 0, 0, 0), "");
    yuubinMark = mark("〒");
    yuubin1 = edit(CreateZPanelHankakuNumberEditElement(Text(""), 0, 0, 0, 0), "");
    yuubinDash = mark("―");
    yuubin2 = edit(CreateZPanelHankakuNumberEditElement(Text(""), 0, 0, 0, 0), "");
    address = edit(CreateZPanelEditElement(Text(""), 0, 0, 0, 0), "");
    telMark = mark("TEL");
    tel = edit(CreateZPanelHankakuEditElement(Text(""), 0, 0, 0, 0), "");
    faxMark = mark("FAX");
    fax = edit(CreateZPanelHankakuEditElement(Text(""), 0, 0, 0, 0), "");
    web = edit(CreateZPanelHankakuEditElement(Text(""), 0, 0, 0, 0), "http://");
    logoMark = mark("ロゴ:");
    sealMark = mark("社印:");
}

ZSetteiKaisyaJyouhou::~ZSetteiKaisyaJyouhou() = default;

void ZSetteiKaisyaJyouhou::Show(HWND parent, int id)
{
    settei::ShowSetteiWindow(this, "ZSetteiKaisyaJyouhou", parent, id);
}

LRESULT ZSetteiKaisyaJyouhou::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    // Spelling out the element type lets labels and edits share one list as base pointers. A
    // control created in the constructor but left out here gets no window.
    const std::initializer_list<ZPanelControlElement*> elements{
        syamei, yuubinMark, yuubin1, yuubinDash, yuubin2, address, telMark,
        tel,    faxMark,    fax,     web,        logoMark, sealMark};
    for (ZPanelControlElement* e : elements)
        e->Show(area, 1);
    return 0;
}

LRESULT ZSetteiKaisyaJyouhou::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // SizeCanvas has to run first, as it lets the base class handle the new size and then returns
    // the client rectangle. Layout places the icon, the title and section 0 only; the other bars
    // follow below.
    frame.Layout(SizeCanvas(hwnd, wParam, lParam));
    const auto& s = frame.sections;
    syamei->Move(s[0]->GetLeft() + 10, s[0]->GetBottom() + 10, 400, kH, 0);
    // A bar can be placed only once the field above it has its position. If section 0 ends at 100,
    // the name field takes 110 to 135 and section 1 starts at 145.
    frame.PlaceSection(1, syamei->GetBottom() + 10);
    yuubinMark->Move(s[1]->GetLeft() + 10, s[1]->GetBottom() + 10, 30, kH, 0);
    yuubin1->Move(yuubinMark->GetRight() + 5, yuubinMark->GetTop(), 100, kH, 0);
    yuubinDash->Move(yuubin1->GetRight() + 5, yuubin1->GetTop(), 20, kH, 0);
    yuubin2->Move(yuubinDash->GetRight(), yuubin1->GetTop(), 100, kH, 0);
    address->Move(syamei->GetLeft(), yuubin2->GetBottom() + 10, 600, kH, 0);
    frame.PlaceSection(2, address->GetBottom() + 10);
    telMark->Move(s[2]->GetLeft() + 10, s[2]->GetBottom() + 10, 30, kH, 0);
    tel->Move(telMark->GetRight() + 5, telMark->GetTop(), 200, kH, 0);
    faxMark->Move(tel->GetRight() + 15, tel->GetTop(), 30, kH, 0);
    fax->Move(faxMark->GetRight() + 5, tel->GetTop(), 200, kH, 0);
    frame.PlaceSection(3, fax->GetBottom() + 10);
    web->Move(s[3]->GetLeft() + 10, s[3]->GetBottom() + 10, 500, kH, 0);
    frame.PlaceSection(4, web->GetBottom() + 10);
    logoMark->Move(s[4]->GetLeft() + 10, s[4]->GetBottom() + 10, 50, kH, 0);
    sealMark->Move(logoMark->GetRight() + 300, logoMark->GetTop(), 50, kH, 0);
    Repaint();
    return 0;
}

LRESULT ZSetteiKaisyaJyouhou::OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    return PassToParent(hwnd, wParam, lParam);
}

void ZSetteiKaisyaJyouhou::DrawSetsumeiLb(ZPanelLabelElement* label) { label->SetCaption(""); }

void ZSetteiKaisyaJyouhou::Update()
{
    using settei::CaptionOf;
    ZApliElement* apli = ApliElementOf(GetApliState());
    // The keys are the names under which the values are stored, so renaming one cuts the link to
    // values saved before. The postal code is kept as two separate parts, without its dash.
    const settei::KeyValues rows{
        {"kaisyajyohou_syamei_ed", CaptionOf(syamei)},
        {"kaisyajyohou_yuubinbangou_1_ed", CaptionOf(yuubin1)},
        {"kaisyajyohou_yuubinbangou_2_ed", CaptionOf(yuubin2)},
        {"kaisyajyohou_address_ed", CaptionOf(address)},
        {"kaisyajyohou_tel_ed", CaptionOf(tel)},
        {"kaisyajyohou_fax_ed", CaptionOf(fax)},
        {"kaisyajyohou_web_ed", CaptionOf(web)},
    };
    // A failed save leaves here without the success message.
    if (!settei::SaveKoumoku(GetZSqlElement(), apli, rows)) return;
    settei::ShowStatus(apli, "保存しました。");
}
