/*
 * Turns a tool bar choice into new text or a new format value. The functions keep no state:
 * FunctionOf reads the list text, InsertFunction puts its result into the formula, and the format
 * functions map an old value to the next one.
 */
#include "sheet/ToolSteps.h"

#include <algorithm>

namespace tools {

const char* const kFunctionItems[5] = {"合計 SUM()", "最大値 MAX()", "最小値 MIN()", "数値の個数 COUNT()",
                                       "平均 AVERAGE()"};

FunctionText FunctionOf(const std::string& item)
{
    // The offset counts the name and its opening bracket, so AVERAGE() has 7 letters and an offset
    // of 8.
    static const struct {
        const char* word;
        const char* text;
        int offset;
    } table[] = {{"合計", "SUM()", 4},
                 {"最大値", "MAX()", 4},
                 {"最小値", "MIN()", 4},
                 {"数値の個数", "COUNT()", 6},
                 {"平均", "AVERAGE()", 8}};
    for (const auto& t : table)
        if (item.find(t.word) != std::string::npos) return FunctionText{t.text, t.offset};
    return FunctionText{};
}

Inserted InsertFunction(const std::string& formula, const FunctionText& f)
{
    std::string before = formula;
    if (before.empty() || before[0] != '=') before.insert(before.begin(), '=');
    // A refused formula goes back without the added "=". Otherwise "=A1+" with SUM() puts the
    // caret at 4 + 4 = 8, just after the bracket.
    if (before.size() + f.text.size() > 1023) return Inserted{formula, static_cast<int>(formula.size())};
    return Inserted{before + f.text, static_cast<int>(before.size()) + f.offset};
}

int WithHorizontal(int vertical, int horizontal) { return vertical | horizontal | 0x8020; }
int WithVertical(int horizontal, int vertical) { return horizontal | vertical | 0x8020; }
int ToggledWeight(int weight) { return weight == 400 ? 700 : 400; }
int StepDecimals(int places, int step) { return std::clamp(places + step, -1, 8); }
int NextDateFormat(int format) { return format == 2 ? 0 : format + 1; }

}  // namespace tools
