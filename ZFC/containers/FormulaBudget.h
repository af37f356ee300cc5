// Inside the library only: the budget of one formula evaluation. A cell's value may take
// ranges over many cells, each of them a formula over ranges of its own, so its cost can
// grow with the product of what the sheet holds and what the formulas name, and it is paid
// on the window's thread while the cell is drawn. Every place a range visits, every cell
// a reference names and every step a table takes to find and read what a range holds
// spends from the budget of the outermost evaluation on the thread; the cells it refers to,
// computed inside it, spend from the same one. Once kSteps are spent every step after
// fails, and so does the evaluation: its cell shows "error".
#pragma once

namespace formulabudget {

constexpr long long kSteps = 1'000'000;

// An evaluation, open while it lives. The outermost one on the thread starts a fresh
// budget and, when it ends, forgets the values of the formula cells it met; the ones
// opened inside it share both.
class Evaluation {
public:
    Evaluation();
    ~Evaluation();
    Evaluation(const Evaluation&) = delete;
    Evaluation& operator=(const Evaluation&) = delete;
};

// Spends `steps` of the open evaluation's budget: false when that passes the budget, and
// for every step after, until the outermost evaluation ends. Nothing is spent, and true
// answered, where no evaluation is open.
bool Spend(long long steps = 1);
// The open evaluation has spent its budget.
bool Spent();

}  // namespace formulabudget
