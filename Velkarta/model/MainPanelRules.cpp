/*
 * Works out panel, notice and dialog placement by plain arithmetic, and strips a command line down
 * to a document path. The rectangles returned carry width and height in right and bottom, while
 * those passed in hold edges.
 */
#include "MainPanelRules.h"

#include "ChartLayout.h"

namespace {
constexpr int kStatusHeight = 22;
constexpr int kNoticeMargin = 20;
}  // namespace

MainPanelLayout LayoutMainPanel(const RECT& c)
{
    MainPanelLayout l;
    // A client area of 0, 0, 800, 600 gives 0, 578, 800, 22; right serves as the width because a
    // client area starts at 0.
    l.status = RECT{c.left, c.bottom - kStatusHeight, c.right, kStatusHeight};
    l.home = RECT{c.left, c.top, c.right, c.bottom - kStatusHeight};
    return l;
}

NoticeStep NoticeSlideIn(int width, int accord)
{
    // One pixel short, the halved remainder would be 0 and the width would stand still, hence the
    // 2. With accord 300, 297 goes to 298, then 299, then rests.
    if (width > accord - 2) return NoticeStep{width, true, false};
    return NoticeStep{width + (accord - width) / 2};
}

NoticeStep NoticeSlideOut(int width, int accord)
{
    if (width >= accord + 2) return NoticeStep{width / 2};
    return NoticeStep{width, false, true};
}

RECT NoticeSlidingRect(const RECT& work, int width, int lastHeight)
{
    return RECT{work.right - width, work.bottom - lastHeight - kNoticeMargin, width, lastHeight};
}

RECT NoticeRestingRect(const RECT& work, int lastWidth, int lastHeight)
{
    return RECT{work.right - lastWidth - kNoticeMargin, work.bottom - lastHeight - kNoticeMargin, lastWidth,
                lastHeight};
}

RECT CentredDialogRect(const RECT& m, int width, int height)
{
    return RECT{m.left + (m.right - m.left) / 2 - width / 2, m.top + (m.bottom - m.top) / 2 - height / 2,
                width + 20, height + 50};
}

RECT CentredDialogRect(const RECT& m, int width, int height, const RECT& workArea)
{
    const RECT c = CentredDialogRect(m, width, height);
    // FitInWorkArea works on edges, so the size is turned into edges and back.
    const RECT inside = FitInWorkArea(RECT{c.left, c.top, c.left + c.right, c.top + c.bottom}, workArea);
    return RECT{inside.left, inside.top, inside.right - inside.left, inside.bottom - inside.top};
}

bool CommandLineDocument(const char* commandLine, std::string& path)
{
    path.clear();
    for (const char* p = commandLine ? commandLine : ""; *p; ++p)
        if (*p != '"') path += *p;
    if (path.empty()) return false;
    // One byte of the 260 in MAX_PATH goes to the closing zero.
    if (path.size() > 259) {
        path.clear();
        return false;
    }
    return true;
}
