/*
 * Turns paper measures into pixels and cuts runs of headers into page-sized rectangles, keeping no
 * state between calls. One half takes whole-pixel sides and subtracts the margins. The other walks
 * the columns once and, at each band it closes, walks all the rows again, so frames come out band
 * by band, top to bottom.
 */
#include "sheet/PaperFrames.h"

#include <string_view>

#include "imaging/PaperGeometry.h"

namespace paperframes {
namespace {
constexpr float kInch = 25.4f;

int Pixels(int mm, int dpi) { return static_cast<int>(static_cast<double>(mm) * dpi / kInch); }
// Keeps the fraction, so a size is cut only after both margins are off: 793 - 37.8 - 37.8 gives
// 717.
double Margin(int tenths, int dpi) { return dpi * (tenths / 10.0) / kInch; }
}  // namespace

bool Usable(const char* size, const char* muki, int dpiX, int dpiY, int left, int top, int right, int bottom,
            SIZE* out)
{
    paper::PaperMm mm{};
    // On this return `out` is left unwritten.
    if (!paper::PaperSizeMm(size, &mm)) return false;
    const int longSide = Pixels(mm.longSide, dpiY);
    const int shortSide = Pixels(mm.shortSide, dpiX);
    // A null `muki` counts as portrait.
    const bool landscape = muki && std::string_view(muki) == "横";
    if (landscape) {
        out->cx = static_cast<LONG>(longSide - Margin(left, dpiY) - Margin(right, dpiY));
        out->cy = static_cast<LONG>(shortSide - Margin(top, dpiX) - Margin(bottom, dpiX));
    } else {
        out->cx = static_cast<LONG>(shortSide - Margin(left, dpiX) - Margin(right, dpiX));
        out->cy = static_cast<LONG>(longSide - Margin(top, dpiY) - Margin(bottom, dpiY));
    }
    return true;
}

std::vector<Frame> Frames(const std::vector<Span>& columns, const std::vector<Span>& rows, int width, int height)
{
    std::vector<Frame> out;
    int x0 = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Span& q = columns[i];
        const bool last = i + 1 == columns.size();
        if (x0 == 0) x0 = q.start;
        if (!(width < q.start + q.size - x0 || last) || i == 0) continue;
        const Span& p = columns[i - 1];
        // With width 250 and four columns of 100 from 50, the third would reach 300, so the band
        // is 200 and the next starts at 250.
        const int band = last ? q.start + q.size - x0 : p.start + p.size - x0;
        int y0 = 0;
        for (size_t j = 0; j < rows.size(); ++j) {
            const Span& s = rows[j];
            if (y0 == 0) y0 = s.start;
            if (height < s.start + s.size - y0 && j > 0) {
                const Span& t = rows[j - 1];
                out.push_back(Frame{x0, y0, band, t.start + t.size - y0});
                y0 = t.start + t.size;
            }
        }
        // The loop closes a frame only on overflow, so the rows since the last cut still need
        // theirs.
        if (!rows.empty()) out.push_back(Frame{x0, y0, band, rows.back().start + rows.back().size - y0});
        x0 = p.start + p.size;
    }
    return out;
}

}  // namespace paperframes
