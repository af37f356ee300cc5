// Inside the library only: the budget of one formula evaluation. A cell's value may take
// ranges over many cells, each of them a formula over ranges of its own, so its cost can
// grow with the product of what the sheet holds and what the formulas name, and it is paid
// on the window's thread while the cell is drawn. Every place a range visits, every cell
// a reference names and every step a table takes to find and read what a range holds
// spends from the budget of the outermost evaluation on the thread; the cells it refers to,
// computed inside it, spend from the same one. Once its steps (kSteps, or less under a
// Cap) are spent every step after fails, and so does the evaluation: its cell shows
// "error".
//
// A draw of many formula cells has one budget of kSteps for all of them (Draw): a sheet
// that keeps its values (sheet/SheetFormulas.h) gives its cells parts of it as Caps and
// takes what each spent from what the draw has left.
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

// While it lives, an outermost evaluation opened on the thread has `steps` (at most
// kSteps) in place of kSteps.
class Cap {
public:
    explicit Cap(long long steps);
    ~Cap();
    Cap(const Cap&) = delete;
    Cap& operator=(const Cap&) = delete;

private:
    long long before;
};

// Spends `steps` of the open evaluation's budget: false when that passes the budget, and
// for every step after, until the outermost evaluation ends. Nothing is spent, and true
// answered, where no evaluation is open.
bool Spend(long long steps = 1);
// The open evaluation has spent its budget.
bool Spent();
// The steps the open evaluation has spent, at most its budget and one step more.
long long Used();

// One draw of a window's formula cells, open while it lives; draws opened inside it are
// part of it.
class Draw {
public:
    Draw();
    ~Draw();
    Draw(const Draw&) = delete;
    Draw& operator=(const Draw&) = delete;
};
// The open draw's number, another for each draw on the thread; 0 when no draw is open.
unsigned long DrawNumber();
// What the open draw's budget has left, and spending from it.
long long DrawLeft();
void TakeFromDraw(long long steps);

}  // namespace formulabudget
