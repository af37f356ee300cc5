// Elements for the canvas decisions' tests: a rectangle with borrowed offsets, an enabled
// flag, and a name written into a shared log when it is drawn. The key grid over rows of
// them answers as the area's key rows do.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct Fake {
    int l = 0, t = 0, w = 0, h = 0;
    int* dl = nullptr;
    int* dt = nullptr;
    bool enabled = true;
    std::string name;
    std::vector<std::string>* log = nullptr;

    int GetLeft() const { return l; }
    int GetTop() const { return t; }
    int GetWidth() const { return w; }
    int GetHeight() const { return h; }
    int GetRight() const { return l + w; }
    int GetBottom() const { return t + h; }
    int GetDrawLeft() const { return dl ? *dl : 0; }
    int GetDrawTop() const { return dt ? *dt : 0; }
    int isEnable() const { return enabled; }
    void Draw(HDC) const
    {
        if (log) log->push_back(name);
    }
};

// Owns fakes and hands out their pointers in creation order.
class Fakes {
public:
    Fake* Add(const std::string& name, int l, int t, int w, int h, int* dl = nullptr,
              int* dt = nullptr)
    {
        all_.push_back(std::make_unique<Fake>());
        Fake* f = all_.back().get();
        f->l = l;
        f->t = t;
        f->w = w;
        f->h = h;
        f->dl = dl;
        f->dt = dt;
        f->name = name;
        f->log = &log;
        return f;
    }
    std::vector<std::string> log;

private:
    std::vector<std::unique_ptr<Fake>> all_;
};

// Key rows over fakes, 1-based as the area's.
struct FakeGrid {
    std::vector<std::vector<Fake*>> rows;
    int Rows() const { return static_cast<int>(rows.size()); }
    int Length(int r) const
    {
        return r >= 1 && r <= Rows() ? static_cast<int>(rows[r - 1].size()) : 0;
    }
    Fake* At(int r, int c) const { return c >= 1 && c <= Length(r) ? rows[r - 1][c - 1] : nullptr; }
    bool Locate(const Fake* e, int* r, int* c) const
    {
        for (int i = 1; i <= Rows(); ++i)
            for (int j = 1; j <= Length(i); ++j)
                if (At(i, j) == e) {
                    *r = i;
                    *c = j;
                    return true;
                }
        return false;
    }
};
