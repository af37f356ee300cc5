/*
 * Turns selected cells into tab-separated text and pasted text back into rows of cells. Both ways
 * cut each cell through Bounded, so a long text does not end inside a character. ParseTable also
 * stops at its limits and reports through over when the total ran out.
 */
#include "canvas/CanvasKeys.h"

#include "ZSjisText.h"

namespace canvas {

namespace {
// `text` cut to kCellBytes between whole characters.
std::string Bounded(const std::string& text)
{
    if (text.size() <= kCellBytes) return text;
    return text.substr(0, sjis::FitLen(text.data(), text.size(), kCellBytes));
}
}  // namespace

std::string CopyText(const std::vector<CopyCell>& cells)
{
    std::string out;
    if (cells.empty()) return out;
    int rowTop = cells.front().top;
    for (size_t i = 0; i < cells.size(); ++i) {
        out += Bounded(cells[i].text);
        if (i + 1 == cells.size()) {
            out += "\r\n";
        } else if (cells[i + 1].top == rowTop) {
            out += "\t";
        } else {
            // Texts a, b, c with tops 10, 10, 30 give a, tab, b, CR LF, c, CR LF.
            out += "\r\n";
            rowTop = cells[i + 1].top;
        }
    }
    return out;
}

Table ParseTable(const char* text, size_t length, const TableLimits& limits, bool* over)
{
    Table rows;
    std::vector<std::string> row;
    std::string cell;
    size_t kept = 0;
    bool full = false;
    // Bytes of a cell past kCellBytes are dropped; the cut falls between characters.
    auto endCell = [&] {
        if (rows.size() < limits.rows && row.size() < limits.cells) {
            // Set by the first cell beyond the total, so exactly limits.total cells do not count
            // as over.
            if (kept == limits.total) full = true;
            else row.push_back(Bounded(cell)), ++kept;
        }
        cell.clear();
    };
    for (size_t i = 0; i < length && !full && rows.size() < limits.rows; ++i) {
        char ch = text[i];
        if (ch == '\r' && i + 1 < length && text[i + 1] == '\n') {
            endCell();
            rows.push_back(std::move(row));
            row.clear();
            ++i;
        } else if (ch == '\t') {
            endCell();
        } else if (cell.size() <= kCellBytes + 1) {
            // A cell stops growing at 261 bytes, enough for Bounded to see that it is too long and
            // cut it.
            cell += ch;
        }
    }
    if (!full && !cell.empty()) endCell();
    if (!row.empty() && rows.size() < limits.rows) rows.push_back(std::move(row));
    if (over) *over = full;
    return rows;
}

}  // namespace canvas
