// Inside the library only: the arithmetic that both formula mechanisms end in (the cell
// formula engine and the elements' recalculation), in one pass over the text. Operands
// are decimal numbers, or values the caller hands in; '*' and '/' bind before '+' and
// '-', operators of one level apply from left to right, brackets nest to any depth (the
// frames live on the heap, not on the call stack), and one sign may stand before an
// operand, a bracket or a value (-(0-5) is 5). Every operation's result is written as
// "%.8f" text and read back, so each step is rounded to eight decimals as the
// evaluator's texts always were; a number that no operator or sign touched keeps the
// text it was written as (7 stays 7).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace arith {

// A value of an expression: a number, or a text (the words of a referenced text cell),
// which only a lone value or a bracket may hold.
struct Value {
    enum Kind { Number, Text } kind = Number;
    double number = 0;
    // Made by an operator or a sign: shown as "%.8f". Otherwise `text` is the number as
    // written.
    bool computed = false;
    std::string text;

    static Value Written(std::string_view digits);  // atof's reading of digits and a point
    static Value Words(std::string text);
    // The text the value shows: the words, the number as written, or "%.8f" (false
    // when that would not fit the value buffers).
    bool Shown(std::string* out) const;
};

// "%.8f" of v; false for a value that is no finite number or whose text would not fit
// the system's 256-byte value buffers.
bool Fixed8(double v, std::string* out);

// Digits with at most one point and at least one digit (1, 1.5, .5, 5.).
bool IsDecimal(std::string_view s);

// The operators, brackets and operands of one expression, fed in text order. Each call
// returns false once the expression can no longer be well formed, and so does every call
// after it.
class Machine {
public:
    // Where an operand is expected: after an opening bracket, an operator or a sign, and
    // at the start.
    bool ExpectsOperand() const { return expectOperand; }
    // The number of open brackets (or calls) and the tag the innermost one was opened
    // with; -1 at the top.
    size_t Depth() const { return frames.size(); }
    int Tag() const { return frames.empty() ? -1 : frames.back().tag; }

    bool Operand(Value v);
    // '+' or '-' where an operand is expected is its sign (one at most); otherwise a
    // binary operator.
    bool Operator(char op);
    bool Open(int tag);
    // The value of the innermost frame's expression so far, which must be complete; the
    // frame stays open and expects an operand again (the next argument of a call).
    // False for a frame that holds nothing.
    bool Take(Value* out);
    // Closes the innermost frame, which Take has emptied; a sign written before the
    // frame then stands before the operand the caller hands in next.
    bool Close();
    // `Take` and `Close` of a bracket, its value the next operand.
    bool CloseBracket();
    // The value of the whole expression, which must be complete.
    bool Finish(Value* out);

private:
    struct Frame {
        int tag;
        char sign;
        size_t values;     // where this frame's values begin
        size_t operators;  // and its operators
    };
    bool Fail();
    bool Apply();  // the operator on top to the two values below it
    bool Reduce(size_t operators, int precedence);

    std::vector<Value> values;
    std::vector<char> operators;
    std::vector<Frame> frames;
    char sign = 0;
    bool expectOperand = true;
    bool failed = false;
};

// An arithmetic text of decimal numbers, the four operators and brackets; false when it
// is not well formed or cannot be computed (division by zero, a result too large).
bool Evaluate(std::string_view text, Value* out);

}  // namespace arith
