// The text a table cell shows and whether it is drawn in red,
// without a window. The source text is the formula's result or the caption, cut to the
// cell's decimal places when it is a number; the display text is that source in the
// cell's thousands, currency or date form. Texts of any length are handled: a long typed
// number is shown, never written past a fixed buffer.
#pragma once

#include <string>

#include "ZfcExport.h"

namespace tablecell {

// The text shown for a formula's result: unchanged when it holds "error" or is not made
// of digits and '.', otherwise cut to `places` decimal places (-1 leaves it).
ZFC_API std::string SourceFromFormula(const std::string& result, int places);

// The text shown for a caption that is no formula: a caption wholly read as a number
// is printed with 8 decimal places and cut to `places` (-1: the caption as typed);
// anything else is shown as it stands.
ZFC_API std::string SourceFromCaption(const std::string& caption, int places);

struct Display {
    std::string text;
    bool red = false;  // a negative number in the thousands or currency form
};

struct DisplayForm {
    int kanma = 0;     // thousands commas
    int yen = 0;       // currency form
    int dateForm = 0;  // 0 none, 1 Western date, 2 era date
};

// Each form set replaces the text of the one before it; red, once set, stays.
ZFC_API Display DisplayText(const std::string& source, const DisplayForm& form);

}  // namespace tablecell
