// A table of string rows as one line of text, for comparing in tests:
// fields joined by '|', rows by ';' ("a|b;c").
#pragma once

#include <string>

#include "ZStringListX.h"

inline std::string TableText(ZStringListXList& t)
{
    std::string s;
    for (ZListXElement* r = t.GetFirstElement(); r; r = r->GetNextElement()) {
        if (r != t.GetFirstElement()) s += ';';
        auto* row = static_cast<ZStringListX*>(r);
        for (int i = 1; i <= row->GetCount(); ++i) {
            if (i > 1) s += '|';
            s += row->GetIndexElement(i)->GetStr();
        }
    }
    return s;
}
