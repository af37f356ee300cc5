// The grid of formula cells that the formula engine's tests and the formula cell's
// tests share.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZNumberText.h"
#include "ZPanelControlWrapList.h"
#include "ZPanelSuusikiEditElement.h"
#include "ZSikiValue.h"

// A grid of formula cells the way a table connects them: header labels for rows and
// columns, and one reference list per column in the table edit list.
class Grid {
public:
    Grid(int columns, int rows)
    {
        for (int r = 1; r <= rows; ++r) {
            rowLabels_.push_back(std::make_unique<ZPanelControlElement>());
            rowLabels_.back()->SetCaption(std::to_string(r).c_str());
        }
        for (int c = 1; c <= columns; ++c) {
            char letters[8] = "";
            GetColumnAlphabetToCount(c, letters);
            colLabels_.push_back(std::make_unique<ZPanelControlElement>());
            colLabels_.back()->SetCaption(letters);
            ZPanelControlWrapList* column = table_.CreateZPanelControlWrapList();
            for (int r = 1; r <= rows; ++r) {
                auto cell = std::make_unique<ZPanelSuusikiEditElement>();
                cell->SetColumnS(colLabels_.back().get());
                cell->SetRowS(rowLabels_[r - 1].get());
                cell->SetTableEditList(&table_);
                cell->SetId(c * 1000 + r);
                column->AddZPanelControlWrapElement(cell.get());
                cells_[std::string(letters) + std::to_string(r)] = std::move(cell);
            }
        }
    }
    ZPanelSuusikiEditElement* operator[](const std::string& name) { return cells_.at(name).get(); }
    void Set(const std::string& name, const char* caption) { cells_.at(name)->SetCaption(caption); }
    std::string Value(const std::string& name)
    {
        char out[1024];
        GetSikiValue((*this)[name]->PeekCaption(), (*this)[name], out);
        return out;
    }
    ZPanelControlWrapListList& table() { return table_; }

private:
    std::vector<std::unique_ptr<ZPanelControlElement>> rowLabels_, colLabels_;
    ZPanelControlWrapListList table_;
    std::map<std::string, std::unique_ptr<ZPanelSuusikiEditElement>> cells_;
};
