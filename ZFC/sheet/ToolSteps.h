// Inside the library only: the window-free rules of the table tool bars (ZFCLogic): the
// function list of the formula bar and where a chosen function goes, and the format
// steps of the spreadsheet tool bar's buttons.
#pragma once

#include <string>

namespace tools {

// The function list of the formula bar, in order.
extern const char* const kFunctionItems[5];

// The function a list text names ("SUM()" ...) and the caret offset after its bracket;
// an empty text and 0 for a text that names none.
struct FunctionText {
    std::string text;
    int offset = 0;
};
FunctionText FunctionOf(const std::string& item);

// The formula after the function is appended to `formula` ("=" put first when missing),
// and the caret between the function's brackets. A formula that would pass 1,023 bytes
// stays as it is, the caret at its end.
struct Inserted {
    std::string text;
    int caret = 0;
};
Inserted InsertFunction(const std::string& formula, const FunctionText& f);

// The text format flags after an alignment button: the horizontal (0 left, 1 centre, 2
// right) or the vertical position (0 top, 4 centre, 8 bottom) replaced, the other kept,
// on one line with an end ellipsis.
int WithHorizontal(int vertical, int horizontal);
int WithVertical(int horizontal, int vertical);
// Bold toggles between 400 and 700 (any weight but 400 becomes 400).
int ToggledWeight(int weight);
// Decimal places one more or one fewer, within -1 .. 8.
int StepDecimals(int places, int step);
// The date format after the date button: 0, 1, 2, 0 ...
int NextDateFormat(int format);

}  // namespace tools
