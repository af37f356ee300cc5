/*
 * Edits a table of fiscal periods as a grid of kRows numbered rows with seven fields each.
 * InitPanel loads the stored rows into the fields, where the record with id n belongs to grid row
 * n, and Update checks the fields and replaces the whole stored table. Both open the database file
 * for one scope through a small guard and keep a loading pop-up running meanwhile. The seven
 * fields are handled by index in both directions, so their order has to stay the same in loading,
 * in checking and in the column list.
 */
#include "ZSetteiKaisyaNendoJyouhou.h"

#include <cstdio>
#include <string>

#include "SQLList.h"
#include "ZApliElement.h"
#include "ZCanpusPanelXArea.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelEditElement.h"
#include "ZPanelIconButtonElement.h"
#include "ZPanelLabelElement.h"
#include "ZScrollControl2.h"
#include "ZSharedIcons.h"
#include "ZSharedObjects.h"
#include "ZSplashWindow.h"
#include "ZSqlElement.h"
#include "ZThemeInit.h"
#include "ZYomikomiPopup.h"
#include "settei/NendoFile.h"
#include "settei/PageSteps.h"
#include "ZSetteiStore.h"
#include "settei/SetteiWindow.h"

using settei::CaptionOf;
using settei::Text;

namespace {
constexpr UINT kLineFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
constexpr UINT kCentreFormat = kLineFormat | DT_CENTER;
constexpr int kH = 25;
// The last two widths are those of the three controls beneath them: year 75, dash 25 and month 75,
// each overlapping its neighbour by one pixel, give 75 + 24 + 74 = 173. Change these widths
// together with those in OnSize.
constexpr int kHeaderWidths[] = {25, 200, 40, 40, 173, 173};
constexpr const char* kHeaderTexts[] = {"", "期名", "期数", "年号", "期首始め(年-月)", "期首終り(年-月)"};
constexpr const char* kSaved = "登録しました";
constexpr const char* kNotSaved = "登録できませんでした";

// The loading pop-up with its animation thread while the file is read or written.
class Busy {
public:
    // Without an application element there is no pop-up, and both constructor and destructor then
    // do nothing.
    explicit Busy(ZApliElement* apli) : popup(apli ? apli->GetZYomikomiPopupX2() : nullptr)
    {
        if (!popup) return;
        // The flag is raised before the thread starts, so the thread cannot find it still lowered
        // from an earlier use.
        popup->Isthread(1);
        thread = CreateThread(
            nullptr, 0, [](void* p) -> DWORD { return DrawZYomikomiThread2(static_cast<ZYomikomiPopupX2*>(p)); },
            popup, 0, nullptr);
    }
    ~Busy()
    {
        if (!popup) return;
        popup->Isthread(0);
        // This gives up the handle but does not wait for the thread; lowering the flag is the
        // signal sent to it.
        if (thread) CloseHandle(thread);
    }
    // A copy would lower the flag early and close the same thread handle twice.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    ZYomikomiPopupX2* popup;
    HANDLE thread = nullptr;
};

// The file opened on the element for one scope; closed at its end.
class NendoDb {
public:
    // The element is borrowed, not owned, and must outlive this guard. The result of the open call
    // is kept in the element, where IsOpen reads it.
    NendoDb(ZSqlElement* e, ZApliElement* apli) : element(e)
    {
        char path[260];
        SetKaisyanendoJyouhouFilePath(path, apli);
        element->SetSqlRet(SQL_Open(path, element->GetDb()));
    }
    ~NendoDb()
    {
        // The test is on the handle alone, so a handle left by an open call that reported an error
        // is closed as well.
        if (*element->GetDb()) SQL_Close(element);
    }
    bool IsOpen() const { return *element->GetDb() != nullptr && element->GetSqlRet() == 0; }

private:
    ZSqlElement* element;
};

// Puts a control to the right of another with the same top and height. It starts one pixel before
// the neighbour's right edge, so that the two borders fall on one line.
void PlaceRight(ZPanelControlElement* e, const ZPanelControlElement* left, int width)
{
    e->Move(left->GetRight() - 1, left->GetTop(), width, left->GetHeight(), 0);
}

// Which fields of a row hold text: the required ones and all of them.
struct Filled {
    // The start values suit the way they are updated: "any" turns true at the first text found,
    // "required" turns false at the first gap in a required field.
    bool any = false;
    bool required = true;
};
}  // namespace

ZSetteiKaisyaNendoJyouhou::ZSetteiKaisyaNendoJyouhou(char* caption, int left, int top, int width, int height,
                                                     ZApliElement* apli)
    : ZSetteiPanelElement(caption, left, top, width, height, apli)
{
    CreateZTableCPXArea();
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    // The colour must be set before frame.Build and before "ground" is read below, since both copy
    // the area's current colour.
    if (apli) {
        area->GetBackGroundC()->SetDefCr(apli->GetWhiteCr());
        area->GetPenC()->SetDefCr(apli->GetWhiteCr());
    }
    frame.Build(this, GetKaisya64Icon(), "会社年度情報", {"年度情報"});
    // The icon, title, section bar and column headers are registered as fixed rows; OnSize sets
    // the lower edge of this fixed part with SetFixTop.
    area->AddFixRowControl(frame.icon);
    area->AddFixRowControl(frame.title);
    area->AddFixRowControl(frame.sections[0]);

    // Used for the column headers and also for the row numbers, so both look alike. Without an
    // application element the label keeps the colours it got from its set-up.
    auto headerLike = [&](const char* text) {
        ZPanelLabelElement* l = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
        InitLabelElmPanel(apli, l);
        if (apli) {
            l->GetBackGroundC()->SetDefCr(apli->GetPanelCr());
            l->GetPenC()->SetDefCr(apli->GetPanelInPanelCr());
        }
        l->GetFontable()->SetFormat(kCentreFormat);
        l->SetInitCaption(text);
        return l;
    };
    for (const char* text : kHeaderTexts) {
        headers.push_back(headerLike(text));
        area->AddFixRowControl(headers.back());
    }

    const COLORREF ground = area->GetBackGroundC()->GetDefCr();
    auto dash = [&]() {
        ZPanelLabelElement* l = CreateZPanelLabelElement(Text(""), 0, 0, 0, 0);
        InitLabelElmPanel(apli, l);
        l->GetFontable()->SetFormat(kCentreFormat);
        l->GetFontable()->SetFontSize(9);
        l->GetFontable()->SetFontWeight(700);
        l->GetBackGroundC()->SetDefCr(ground);
        l->GetPenC()->SetDefCr(GetGray4Cr());
        l->SetInitCaption("-");
        return l;
    };
    rows.reserve(kRows);
    for (int n = 1; n <= kRows; ++n) {
        // Each row gets its own key list, while the area's focus list takes the fields of all
        // rows. Both follow the order of the edit() calls below: left to right, then down.
        ZPanelControlWrapList* keys = area->GetKeyDownListList()->CreateZPanelControlWrapList();
        auto edit = [&](ZPanelEditElement* e) {
            InitEditElm(apli, e);
            e->GetFontable()->SetFormat(kLineFormat);
            keys->AddZPanelControlWrapElement(e);
            area->GetFocusElmList()->AddZPanelControlWrapElement(e);
            return e;
        };
        char number[16];
        snprintf(number, sizeof number, "%d", n);
        KaisyaNendoRowEdits r{};
        // Row numbers and dashes do not pass through edit(), so they are in neither list.
        r.number = headerLike(number);
        r.kimei = edit(CreateZPanelEditElement(Text(""), 0, 0, 0, 0));
        r.kisuu = edit(CreateZPanelHankakuNumberEditElement(Text(""), 0, 0, 0, 0));
        r.nengo = edit(CreateZPanelEditElement(Text(""), 0, 0, 0, 0));
        r.startYear = edit(CreateZPanelHankakuNumberEditElement(Text(""), 0, 0, 0, 0));
        r.startDash = dash();
        r.startMonth = edit(CreateZPanelHankakuNumberEditElement(Text(""), 0, 0, 0, 0));
        r.endYear = edit(CreateZPanelHankakuNumberEditElement(Text(""), 0, 0, 0, 0));
        r.endDash = dash();
        r.endMonth = edit(CreateZPanelHankakuNumberEditElement(Text(""), 0, 0, 0, 0));
        rows.push_back(r);
    }
    GetVerticalScroll()->SetSridMovePower(25);
}

ZSetteiKaisyaNendoJyouhou::~ZSetteiKaisyaNendoJyouhou() = default;

void ZSetteiKaisyaNendoJyouhou::Show(HWND parent, int id)
{
    settei::ShowSetteiWindow(this, "ZSetteiKaisyaNendoJyouhou", parent, id);
}

LRESULT ZSetteiKaisyaNendoJyouhou::OnCreate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    HWND area = CreateCanvas(hwnd, wParam, lParam);
    frame.Show(area);
    for (ZPanelLabelElement* h : headers) h->Show(area, 1);
    // The casts give the braced list a single element type; a range-for cannot deduce one from a
    // mix of label and edit pointers.
    for (const KaisyaNendoRowEdits& r : rows)
        for (ZPanelControlElement* e : {static_cast<ZPanelControlElement*>(r.number), static_cast<ZPanelControlElement*>(r.kimei),
                                        static_cast<ZPanelControlElement*>(r.kisuu), static_cast<ZPanelControlElement*>(r.nengo),
                                        static_cast<ZPanelControlElement*>(r.startYear), static_cast<ZPanelControlElement*>(r.startDash),
                                        static_cast<ZPanelControlElement*>(r.startMonth), static_cast<ZPanelControlElement*>(r.endYear),
                                        static_cast<ZPanelControlElement*>(r.endDash), static_cast<ZPanelControlElement*>(r.endMonth)})
            e->Show(area, 1);
    return 0;
}

LRESULT ZSetteiKaisyaNendoJyouhou::OnSize(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    // The fixed title width of 300 replaces the one that Layout would otherwise work out from the
    // client width.
    frame.Layout(SizeCanvas(hwnd, wParam, lParam), 300);
    ZPanelLabelElement* section = frame.sections[0];
    headers[0]->Move(section->GetLeft() + 10, section->GetBottom() + 10, kHeaderWidths[0], kH, 0);
    for (size_t i = 1; i < headers.size(); ++i) PlaceRight(headers[i], headers[i - 1], kHeaderWidths[i]);
    ZCanpusPanelXArea* area = GetCanpusPanelArea();
    area->SetFixTop(headers[0]->GetBottom());

    // The first row starts one pixel below the headers, and each later row starts on the last
    // pixel line of the row above. With a height of 25 the step is 24, so row 3 begins 49 pixels
    // below the header's bottom edge.
    int top = headers[0]->GetBottom() + 1;
    for (KaisyaNendoRowEdits& r : rows) {
        r.number->Move(headers[0]->GetLeft(), top, headers[0]->GetWidth(), kH, 0);
        r.kimei->Move(headers[1]->GetLeft(), top, headers[1]->GetWidth(), kH, 0);
        r.kisuu->Move(headers[2]->GetLeft(), top, headers[2]->GetWidth(), kH, 0);
        r.nengo->Move(headers[3]->GetLeft(), top, headers[3]->GetWidth(), kH, 0);
        r.startYear->Move(headers[4]->GetLeft(), top, 75, kH, 0);
        PlaceRight(r.startDash, r.startYear, 25);
        PlaceRight(r.startMonth, r.startDash, 75);
        r.endYear->Move(headers[5]->GetLeft(), top, 75, kH, 0);
        PlaceRight(r.endDash, r.endYear, 25);
        PlaceRight(r.endMonth, r.endDash, 75);
        top = r.number->GetBottom() - 1;
    }
    // Needs at least one row; the constructor creates kRows of them.
    const KaisyaNendoRowEdits& last = rows.back();
    SetViewWidth(headers[5]->GetRight() + area->GetDrawSukimaLeft() + 500);
    SetViewHeight(area->GetDrawSukimaTop() + last.number->GetBottom() - 1);
    AdjustControl();
    // The scroll limits come from the top of the last row and the left edge of the last header,
    // not from the view size set above. They depend on positions just assigned, so this must
    // follow the row loop.
    GetVerticalScroll()->SetMaxRimit(last.number->GetTop() - 1 - area->GetDrawSukimaTop());
    GetVerticalScroll()->SriderPositionUpdate();
    GetHorizonScroll()->SetMaxRimit(headers[5]->GetLeft() - area->GetDrawSukimaLeft());
    GetHorizonScroll()->SriderPositionUpdate();
    Repaint();
    return 0;
}

// Repeats the two steps of the base class, then reloads the fields and sets the drawing origin and
// both sliders back to 1. The closing OnSize places the controls again for that origin, and is
// skipped while the page has no window.
void ZSetteiKaisyaNendoJyouhou::InitPanel()
{
    TellListener(ZSETTEI_PAGE_INITED);
    EnableControlCheck();
    YomikomiSqlElement();
    SetDrawLeft(1);
    SetDrawTop(1);
    GetVerticalScroll()->SetSriderPosition(1);
    GetHorizonScroll()->SetSriderPosition(1);
    if (GetHWND()) OnSize(GetHWND(), 0, 0);
}

void ZSetteiKaisyaNendoJyouhou::DrawSetsumeiLb(ZPanelLabelElement* label) { label->SetCaption(""); }

void ZSetteiKaisyaNendoJyouhou::YomikomiSqlElement()
{
    ZApliElement* apli = ApliElementOf(GetApliState());
    Busy busy(apli);
    // A local element holds the result of this query, apart from the page's own element that
    // Update uses. It is declared before the guard, so the file is closed before the element is
    // destroyed.
    ZSqlElement element;
    NendoDb db(&element, apli);
    // If the file cannot be opened, the fields keep what they show.
    if (!db.IsOpen()) return;
    SELECTSQL_kaisyanendojyouhou(nullptr, &element);
    for (ZListXElement* e = element.GetSqlList()->GetFirstElement(); e; e = e->GetNextElement()) {
        auto* row = static_cast<SQLListRow*>(e);
        SQLListElement* id = row->GetKeyElement("id");
        // Ids map to rows by number, so id 3 fills rows[2]. Records without an id, or with one
        // outside 1 to kRows, are skipped, since they would index past the vector.
        if (!id || id->GetValue() < 1 || id->GetValue() > kRows) continue;
        const KaisyaNendoRowEdits& r = rows[static_cast<size_t>(id->GetValue() - 1)];
        // This order must match nendo::kColumns and the values gathered in Update; a difference
        // would put texts into the wrong columns.
        ZPanelEditElement* fields[] = {r.kimei, r.kisuu, r.nengo, r.startYear, r.startMonth, r.endYear, r.endMonth};
        // A column missing from the record leaves its field as it is. Grid rows without a record
        // are not cleared either.
        for (size_t i = 0; i < 7; ++i)
            if (SQLListElement* v = row->GetKeyElement(nendo::kColumns[i])) fields[i]->SetInitCaption(v->GetText());
    }
}

// Checks all rows before anything is written. One incomplete row ends the save with a message
// naming it, and the stored table stays as it was.
void ZSetteiKaisyaNendoJyouhou::Update()
{
    ZApliElement* apli = ApliElementOf(GetApliState());
    std::vector<nendo::Row> stored;
    for (int n = 1; n <= kRows; ++n) {
        const KaisyaNendoRowEdits& r = rows[static_cast<size_t>(n - 1)];
        // The row carries its grid number, so gaps survive: if only rows 1 and 3 are filled, the
        // list holds numbers 1 and 3, not 1 and 2.
        nendo::Row row{n, {CaptionOf(r.kimei), CaptionOf(r.kisuu), CaptionOf(r.nengo), CaptionOf(r.startYear),
                           CaptionOf(r.startMonth), CaptionOf(r.endYear), CaptionOf(r.endMonth)}};
        Filled f;
        for (size_t i = 0; i < 7; ++i) {
            bool empty = row.values[i].empty();
            f.any = f.any || !empty;
            if (i != 1 && i != 2 && empty) f.required = false;  // number and era may be empty
        }
        // A wholly empty row is no error; it is left out of the list. A row with only a period
        // name does count: "any" is true, "required" is false, and the save stops there.
        if (!f.any) continue;
        if (!f.required) {
            char text[200];
            snprintf(text, sizeof text, "%d行目の期名または期首の年月が未入力です。%s", n, kNotSaved);
            return settei::ShowStatus(apli, text);
        }
        stored.push_back(row);
    }
    // With every row empty the user has cleared the periods: the table is stored empty.
    Busy busy(apli);
    bool saved = false;
    {
        // The inner scope closes the file before the result is shown. ReplaceTable runs only if
        // the file is open, and 0 from it means success.
        NendoDb db(GetZSqlElement(), apli);
        saved = db.IsOpen() && nendo::ReplaceTable(GetZSqlElement(), stored) == 0;
    }
    settei::ShowStatus(apli, saved ? kSaved : kNotSaved);
}
