// The picture elements: pictures read from PNG files written for the test, drawn at their
// own or a set size, kept or read anew when the file changes; the framed picture's frame,
// drops, clicks and opening; the pasted bitmap kept as the element's own copy; the
// pictures' menu and the lists the canvas factories put them in.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <cstring>
#include <string>
#include <vector>

#include "CanvasWindow.h"
#include "Input.h"
#include "ModalRecorder.h"
#include "Pixels.h"
#include "Png.h"
#include "TestCanvas.h"
#include "TestFiles.h"
#include "ZPanelGazouPngElement.h"
#include "ZStringList.h"

using namespace canvastest;

namespace {
constexpr COLORREF kRed = RGB(220, 20, 30);
constexpr COLORREF kBlue = RGB(20, 40, 210);

// A one-colour PNG of width x height at `path`.
bool WritePicture(const std::string& path, int width, int height, COLORREF c)
{
    // COLORREF keeps red in its lowest byte, so the channels are put back as 0x00RRGGBB: RGB(220,
    // 20, 30) becomes 0x00DC141E. The cast comes before the multiplication, so the pixel count is
    // worked out in size_t and not in int.
    std::vector<uint32_t> px(static_cast<size_t>(width) * height,
                             (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    const std::wstring wide = WideOf(path);
    return SavePng(wide, px.data(), width, height);
}

// Element coordinates start at 1 on an unscrolled canvas: an element placed at left 11 is drawn
// from client x 10. The expected rectangles in these tests are therefore one less than the placed
// corner.
template <class Kind>
void Place(Kind& e, TestCanvas& canvas, int left, int top, int width, int height)
{
    e.SetLeft(left);
    e.SetTop(top);
    e.SetWidth(width);
    e.SetHeight(height);
    e.SetDrawLeft(canvas.LeftOffset());
    e.SetDrawTop(canvas.TopOffset());
}

// Answers the modal calls of one test and notes what was asked. The handler captures this, so the
// object must stay where it was built, and the destructor clears the recorder before the vectors
// go, or a later call would write into dead memory.
struct Seams {
    Seams()
    {
        ModalRecorder::Clear();
        ModalRecorder::Handler([this](ZModalCall* call) -> INT_PTR {
            if (call->kind == ZMODAL_SHELLOPEN) opened.push_back(static_cast<const char*>(call->data));
            if (call->kind == ZMODAL_POPUPMENU) {
                auto* m = static_cast<ZPopupMenuCall*>(call->data);
                for (int i = 0; i < GetMenuItemCount(m->menu); ++i)
                    items.push_back(static_cast<int>(GetMenuItemID(m->menu, i)));
                // The handler's result stands for the menu command the user chose. It is read when
                // the menu opens, so a test sets answer before it sends the right click. The
                // initial 0 means nothing was chosen.
                return answer;
            }
            return IDOK;
        });
    }
    ~Seams() { ModalRecorder::Clear(); }
    std::vector<std::string> opened;
    std::vector<int> items;
    INT_PTR answer = 0;
};

// A page that reads a dropped file while it handles the framed picture's notice, as an
// owner does.
class DropPanel : public Panel {
public:
    using Panel::Panel;
    LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == ZIMAGE_FILE_DROPPED) {
            // The notice carries the element itself in lParam, and the drop handle is fetched from
            // it while the notice is still being handled. Index 0 reads the first dropped file.
            // The base class gets the message afterwards, so the panel's own count still includes
            // it.
            auto* e = reinterpret_cast<ZPanelImageElement*>(lParam);
            char path[MAX_PATH] = {};
            DragQueryFileA(e->GetHDrop(), 0, path, sizeof path);
            dropped = path;
        }
        return Panel::OnCommand(hwnd, wParam, lParam);
    }
    std::string dropped;
};

// Builds the memory block that WM_DROPFILES carries. GHND zeroes it, so fWide stays 0 and the path
// is read as ANSI, and fNC stays 0 and the point counts as client coordinates. The 2 extra bytes
// are the path's terminator and the empty string that ends the list. The block is not freed here,
// because it goes with the message to the receiver.
HDROP MakeDrop(POINT at, const std::string& path)
{
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + path.size() + 2);
    auto* d = static_cast<DROPFILES*>(GlobalLock(memory));
    d->pFiles = sizeof(DROPFILES);
    d->pt = at;
    std::memcpy(reinterpret_cast<char*>(d) + sizeof(DROPFILES), path.c_str(), path.size() + 1);
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}
}  // namespace

TEST(ZPanelGazouPngElement, APictureIsDrawnAtItsOwnSizeUnlessBothSizesAreSet)
{
    // Declared first and so destroyed last: the picture is gone before the GDI+ session ends. The
    // other tests that load pictures keep the same order.
    GdiPlusSession gdiplus;
    TempDir dir("gazou");
    const std::string file = dir.File("red.png");
    ASSERT_TRUE(WritePicture(file, 30, 20, kRed));
    TestCanvas canvas(120, 80);
    ZPanelGazouPngElement picture;
    // The element is larger than the 30 x 20 picture. It covers client 10..50 by 10..40, so the
    // point (45, 25) lies inside the element but past the picture, and red there would mean that
    // the picture had been stretched to the element.
    Place(picture, canvas, 11, 11, 40, 30);
    picture.SetPath(file.c_str());
    EXPECT_STREQ(picture.GetPath(), file.c_str());
    EXPECT_EQ(picture.GetGazouWidth(), 30);
    EXPECT_EQ(picture.GetGazouHeight(), 20);

    // With both sizes set to 60 x 50, the picture runs from (10, 10) to (70, 60), past the
    // element's own edge at (50, 40). The red area checked stops at (68, 58), which leaves two
    // pixels for the blended edge.
    struct {
        int w, h;
        RECT red;    // client rectangle all red
        POINT past;  // a client point just past the picture, not red
    } cases[] = {
        {0, 0, {10, 10, 40, 30}, {45, 25}},
        {100, 0, {10, 10, 40, 30}, {45, 25}},  // one size alone changes nothing
        {60, 50, {10, 10, 68, 58}, {75, 55}},  // not clipped to the element; edges blend
    };
    for (const auto& c : cases) {
        picture.SetDrawimgWidth(c.w);
        picture.SetDrawimgHeight(c.h);
        // Without this, red left by the case before could make a picture that was not drawn pass.
        canvas.Clear();
        picture.Draw(canvas.dc());
        EXPECT_TRUE(AreaColour(canvas.dc(), c.red, kRed, 8)) << c.w << "x" << c.h;
        EXPECT_NE(canvas.At(c.past.x, c.past.y), kRed) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(canvas.Save("ZPanelGazouPngElement"));
}

TEST(ZPanelGazouPngElement, TheKeptPictureStaysWhileThePerPaintKindFollowsTheFile)
{
    GdiPlusSession gdiplus;
    TempDir dir("gazou2");
    const std::string file = dir.File("p.png");
    ASSERT_TRUE(WritePicture(file, 20, 20, kRed));
    TestCanvas canvas(60, 30);
    ZPanelGazouPngElement kept;
    ZPanelGazouPngElement2 fresh;
    Place(kept, canvas, 1, 1, 20, 20);
    Place(fresh, canvas, 31, 1, 20, 20);
    kept.SetPath(file.c_str());
    fresh.SetPath(file.c_str());
    EXPECT_EQ(fresh.GetGazouWidth(), 0) << "the per-paint kind holds no picture";
    // The order is the point of the test: both paths are set while the file is red, and it turns
    // blue before either element has drawn. The first kind read it in SetPath and still shows red,
    // while the second reads it in Draw and shows blue. Both files are 20 x 20, so only the colour
    // can tell them apart.
    ASSERT_TRUE(WritePicture(file, 20, 20, kBlue)) << "the file is not held open";
    kept.Draw(canvas.dc());
    fresh.Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{2, 2, 18, 18}, kRed, 8));
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{32, 2, 48, 18}, kBlue, 8));
    EXPECT_STREQ(fresh.GetMyClassName(), "ZPanelGazouPngElement2");
}

TEST(ZPanelGazouPngElement, AMissingFileOrAPathTooLongLoadsNothing)
{
    GdiPlusSession gdiplus;
    TempDir dir("gazou3");
    const std::string file = dir.File("red.png");
    ASSERT_TRUE(WritePicture(file, 10, 10, kRed));
    ZPanelGazouPngElement picture;
    picture.SetPath(file.c_str());
    // The picture must really be loaded first. Otherwise the zero sizes after the missing file
    // would not show that a failed load drops the earlier picture.
    ASSERT_EQ(picture.GetGazouWidth(), 10);
    picture.SetPath(dir.File("gone.png").c_str());
    EXPECT_EQ(picture.GetGazouWidth(), 0);
    EXPECT_EQ(picture.GetGazouHeight(), 0);

    // A good path is set again, so that the refused one has both a stored path and a loaded
    // picture to clear.
    picture.SetPath(file.c_str());
    // The run of x alone is ZPICTURE_PATH_SIZE long, so the whole path is too long for the buffer
    // however short the temporary directory's name is.
    const std::string tooLong = dir.Path() + "\\" + std::string(ZPICTURE_PATH_SIZE, 'x') + ".png";
    picture.SetPath(tooLong.c_str());
    EXPECT_STREQ(picture.GetPath(), "") << "refused whole, never cut";
    EXPECT_EQ(picture.GetGazouWidth(), 0);
    ZPanelImageElement framed;
    framed.SetPath(tooLong.c_str());
    EXPECT_STREQ(framed.GetPath(), "");
}

TEST(ZPanelImageElement, TheSelectedFrameIsTwoPixelsLargerAndThePictureSitsInside)
{
    GdiPlusSession gdiplus;
    TempDir dir("framed");
    const std::string file = dir.File("red.png");
    ASSERT_TRUE(WritePicture(file, 12, 12, kRed));
    TestCanvas canvas(120, 90);
    ZPanelImageElement framed;
    Place(framed, canvas, 21, 21, 60, 50);
    // The two indents differ, so a mix-up of left and top would show. The element's client corner
    // is (20, 20), so the 12 x 12 picture starts at (24, 26) and ends at (36, 38).
    framed.GetFontable()->SetLeftIndent(4);
    framed.GetFontable()->SetTopIndent(6);
    framed.GetPenC()->SetSelectionCr(RGB(0, 120, 0));
    framed.SetPath(file.c_str());
    framed.Draw(canvas.dc());
    // Normal: the 3-pixel frame covers x 19..21; the picture starts at the text area.
    EXPECT_EQ(canvas.At(17, 40), RGB(255, 255, 255));
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{24, 26, 36, 38}, kRed, 8));
    canvas.Clear();
    // Selection moves the outline out from x 20 to x 18, where the 3-pixel pen covers 17..19. The
    // pixel at 17 was white in the normal state, so it tells the two states apart. On the right,
    // 20 + 60 grown by 2 gives 82.
    framed.isSelection(1);
    framed.Draw(canvas.dc());
    EXPECT_EQ(canvas.At(17, 40), RGB(0, 120, 0)) << "grown by 2 on every side";
    EXPECT_EQ(canvas.At(82, 40), RGB(0, 120, 0));
    framed.isSelection(0);
    framed.isHidden(1);
    // The canvas is wiped before the hidden element draws, so an all-white canvas proves that
    // neither frame nor picture was painted.
    canvas.Clear();
    framed.Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), canvas.bounds(), RGB(255, 255, 255))) << "hidden";
    framed.isHidden(0);
    framed.SetCaption("写真");
    framed.Draw(canvas.dc());
    EXPECT_TRUE(canvas.Save("ZPanelImageElement"));
}

TEST(ZPanelBitmapElement, ABitmapIsStretchedInsideTheMarginAndNotBelowIt)
{
    TestCanvas canvas(120, 100);
    gdi::MemoryDC source(canvas.dc());
    // The bitmap is made from the canvas's DC and not from the new memory DC. A fresh memory DC
    // holds a monochrome bitmap, and one made compatible with it would lose the blue.
    HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 4, 4);
    {
        // The scope ends before the element draws. GDI lets a bitmap be selected into one DC at a
        // time, so it has to leave this DC before it can be selected elsewhere.
        gdi::SelectScope s(source, bitmap);
        RECT all{0, 0, 4, 4};
        HBRUSH b = CreateSolidBrush(kBlue);
        FillRect(source, &all, b);
        DeleteObject(b);
    }
    ZPanelBitmapElement element;
    element.SetBitMap(bitmap);
    Place(element, canvas, 1, 1, 100, 80);
    element.Draw(canvas.dc());
    // The margin is 20 pixels on each side: an element of 100 x 80 at client (0, 0) leaves 20..80
    // by 20..60, and the 4 x 4 bitmap is stretched to fill these 60 x 40 pixels.
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{20, 20, 80, 60}, kBlue));
    EXPECT_NE(canvas.At(19, 40), kBlue);
    EXPECT_NE(canvas.At(80, 40), kBlue);
    EXPECT_TRUE(canvas.Save("ZPanelBitmapElement"));

    canvas.Clear();
    // At this width 40 - 2 x 20 leaves 0 pixels for the bitmap.
    element.SetWidth(40);
    element.Draw(canvas.dc());
    EXPECT_NE(canvas.At(20, 30), kBlue) << "40 wide leaves nothing inside the margin";
    element.SelectedClear();
    EXPECT_EQ(element.GetBitmap(), nullptr);
    BITMAP info{};
    // GetObject returns 0 for a deleted bitmap, so any other result shows that SelectedClear let
    // go of the handle without deleting it. The test made the bitmap and deletes it itself.
    EXPECT_NE(GetObject(bitmap, sizeof info, &info), 0) << "a given bitmap stays its owner's";
    DeleteObject(bitmap);
}

TEST(ZPanelImageElement, DrawingOnAThreadOfItsOwn)
{
    GdiPlusSession gdiplus;
    TempDir dir("thread");
    const std::string file = dir.File("red.png");
    ASSERT_TRUE(WritePicture(file, 10, 10, kRed));
    TestCanvas canvas(40, 40);
    ZPanelImageElement framed;
    Place(framed, canvas, 11, 11, 20, 20);
    framed.SetPath(file.c_str());
    // The thread function receives just the element, so the DC to draw on has to be stored in it
    // first. This thread leaves the canvas alone until the wait has ended.
    framed.SetMemHDC(canvas.dc());
    HANDLE thread = CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(&DrawZPanelImageElement),
                                 &framed, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
    // Starts at a value other than the expected one, so a failed GetExitCodeThread cannot pass for
    // success.
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{10, 10, 20, 20}, kRed, 8));
}

class PictureCanvas : public testing::Test {
protected:
    // The elements are created first and shown after the panel, because the area window they are
    // shown in is fetched once the panel is up. The fixture never deletes the four elements it
    // gets from the panel's factories.
    void SetUp() override
    {
        first = panel->CreateZPanelGazouPngElement(Text(""), 11, 11, 40, 40);
        second = panel->CreateZPanelGazouPngElement2(Text(""), 61, 11, 40, 40);
        framed = panel->CreateZPanelImageElement(Text("写真"), 111, 11, 80, 60);
        bitmap = panel->CreateZPanelBitmapElement(Text(""), 11, 81, 100, 80);
        panel.Show(host, 50);
        hwnd = AreaWindow(*panel);
        first->Show(hwnd, 1);
        second->Show(hwnd, 2);
        framed->Show(hwnd, 3);
        bitmap->Show(hwnd, 4);
        listener.Show(host, 60);
        PumpMessages();
    }
    // Moves to the element's middle, hovers there and keeps the point in at, so that the clicks
    // that follow land on the same element. The picture at 11 with width 40 gives 11 - 1 + 20 =
    // 30. The sum holds for an unscrolled panel.
    void PointAt(ZPanelControlElement* e)
    {
        at = POINT{e->GetLeft() - 1 + e->GetWidth() / 2, e->GetTop() - 1 + e->GetHeight() / 2};
        input::MovePointer(hwnd, at.x, at.y);
        input::Hover(hwnd, at.x, at.y);
    }
    TestHost host{400, 300};
    Shown<DropPanel> panel{300, 200};
    Shown<Panel> listener{10, 10};
    ZPanelGazouPngElement* first = nullptr;
    ZPanelGazouPngElement2* second = nullptr;
    ZPanelImageElement* framed = nullptr;
    ZPanelBitmapElement* bitmap = nullptr;
    HWND hwnd = nullptr;
    POINT at{};
};

TEST_F(PictureCanvas, FactoriesPutEachKindInItsLists)
{
    ZCanpusPanelXArea* a = panel->GetCanpusPanelArea();
    // The two picture kinds share the image list, while the framed picture and the bitmap go into
    // the general element list, which is counted further down.
    EXPECT_EQ(panel->GetGazouPanelElmList()->GetCount(), 2);
    EXPECT_EQ(first->GetId(), 1u);
    EXPECT_EQ(second->GetId(), 2u) << "the image list's count, the new picture included";
    EXPECT_NE(a->GetGazouMouseCheckList()->GetControlWrapElement(first), nullptr);
    EXPECT_NE(a->GetGazouMouseCheckList()->GetControlWrapElement(second), nullptr);
    EXPECT_NE(a->GetMouseCheckList()->GetControlWrapElement(framed), nullptr);
    EXPECT_NE(a->GetDropFileList()->GetControlWrapElement(framed), nullptr);
    EXPECT_NE(a->GetMouseCheckList()->GetControlWrapElement(bitmap), nullptr);
    EXPECT_EQ(panel->GetPanelElmList()->GetCount(), 2);
    const char* okEndings[] = {".jpg", ".JPG", ".JPEG", ".png", ".PNG"};
    // The count is asserted before the loop reads any entry. The list is numbered from 1, hence i
    // + 1 against the array's i.
    ASSERT_EQ(framed->GetOkList()->GetElmCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(framed->GetOkList()->GetIndexStringElm(i + 1)->GetStr(), okEndings[i]);
}

TEST_F(PictureCanvas, APictureIsPressedWhileHeldAndItsMenuBringsItToTheFront)
{
    Seams seams;
    PointAt(first);
    first->OnLButtonDown(hwnd, 0, 0);
    EXPECT_EQ(first->isOnLbtDown(), 1);
    first->OnLButtonUp(hwnd, 0, 0);
    EXPECT_EQ(first->isOnLbtDown(), 0);

    seams.answer = ZCANPUS_PICTURE_TO_FRONT;
    input::RightClick(hwnd, at.x, at.y);
    EXPECT_EQ(seams.items, (std::vector<int>{ZCANPUS_PICTURE_DELETE, ZCANPUS_PICTURE_TO_FRONT}));
    // The second picture was created later and so stood last in the list. The first can be there
    // only because the menu command moved it.
    EXPECT_EQ(panel->GetGazouPanelElmList()->GetLastElement(), first) << "drawn last";

    seams.answer = ZCANPUS_PICTURE_DELETE;
    input::RightClick(hwnd, at.x, at.y);
    ASSERT_EQ(panel->Count(ZCANPUS_PICTURE_DELETE), 1);
}

TEST_F(PictureCanvas, AFileDroppedOnTheFramedPictureGoesToItsOwnerOnly)
{
    framed->SetPath("C:\\old.png");
    const std::string path = "C:\\photos\\new.JPG";
    // Client (116, 16), inside the framed picture, which covers 110..190 by 10..70. SendMessageA
    // returns once the drop has been handled, so the counts can be checked straight away.
    POINT p{framed->GetLeft() + 5, framed->GetTop() + 5};
    SendMessageA(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(p, path)), 0);
    EXPECT_EQ(panel->Count(ZIMAGE_FILE_DROPPED), 1);
    EXPECT_EQ(panel->dropped, path) << "the owner reads the drop during the notice";
    EXPECT_STREQ(framed->GetPath(), "C:\\old.png") << "nothing changes until the owner acts";

    PointAt(framed);
    input::RightClick(hwnd, at.x, at.y);
    EXPECT_EQ(panel->Count(ZIMAGE_RIGHT_CLICKED), 1);
}

TEST_F(PictureCanvas, ADoubleClickOpensTheFramedPictureOnlyWhenItExists)
{
    Seams seams;
    TempDir dir("framedopen");
    const std::string file = dir.File("a.png");
    // The file holds no real picture. Opening depends on the file being there and not on whether
    // it can be decoded, so this test needs no GDI+ session.
    ASSERT_TRUE(WriteWholeFile(file, "x"));
    PointAt(framed);
    framed->SetPath(dir.File("gone.png").c_str());
    input::DoubleClick(hwnd, at.x, at.y);
    EXPECT_TRUE(seams.opened.empty());
    framed->SetPath(file.c_str());
    input::DoubleClick(hwnd, at.x, at.y);
    ASSERT_EQ(seams.opened.size(), 1u);
    EXPECT_EQ(seams.opened[0], file);
    framed->SelectedClear();
    EXPECT_STREQ(framed->GetPath(), "");
    EXPECT_STREQ(framed->PeekCaption(), "写真");
}

TEST_F(PictureCanvas, APastedBitmapOutlivesTheClipboard)
{
    ZCanpusPanelXArea* a = panel->GetCanpusPanelArea();
    // The test adds the bitmap element to the focus list itself, ahead of the click that gives it
    // the focus and the Ctrl+V that follows.
    a->GetFocusElmList()->AddZPanelControlWrapElement(bitmap);
    bitmap->SetListener(listener.get());
    PointAt(bitmap);
    input::Click(hwnd, at.x, at.y);
    EXPECT_EQ(bitmap->isFocus(), 1);
    EXPECT_EQ(listener->Count(ZELEMENT_EDIT_BEGINS), 1) << "taking the focus tells the listener";

    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 8, 8);
    {
        gdi::MemoryDC dc(screen);
        gdi::SelectScope s(dc, picture);
        RECT all{0, 0, 8, 8};
        HBRUSH b = CreateSolidBrush(kBlue);
        FillRect(dc, &all, b);
        DeleteObject(b);
    }
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(OpenClipboard(hwnd));
    EmptyClipboard();
    // From here on the test must not delete the bitmap, since the system owns it. It had to be out
    // of the memory DC before this call, which the block above sees to.
    SetClipboardData(CF_BITMAP, picture);  // the clipboard's from now on
    CloseClipboard();

    input::Key(hwnd, 'V', input::Ctrl);
    EXPECT_EQ(panel->Count(ZCANPUS_VALUES_CHANGED), 1);
    ASSERT_NE(bitmap->GetBitmap(), nullptr);
    EXPECT_NE(bitmap->GetBitmap(), picture) << "its own copy";
    // Emptying the clipboard destroys the source bitmap. If the element had kept that handle
    // instead of a copy, the drawing below would have no blue to show.
    ASSERT_TRUE(OpenClipboard(hwnd));
    EmptyClipboard();  // the clipboard deletes its bitmap
    CloseClipboard();

    TestCanvas canvas(120, 100);
    // Takes the element off the panel's coordinates and onto the test canvas, at the size used in
    // the stretch test, so the same 20-pixel margin gives the same blue area.
    Place(*bitmap, canvas, 1, 1, 100, 80);
    bitmap->Draw(canvas.dc());
    EXPECT_TRUE(AreaColour(canvas.dc(), RECT{20, 20, 80, 60}, kBlue));
}
