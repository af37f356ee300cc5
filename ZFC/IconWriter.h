// Icons a control or element shows in its visual states, and where it draws them. Each
// class of the chain adds one icon to its base; a control inherits the one matching the
// states it draws. The handles belong to whoever made them (icon bank, the library's
// shared icons, the program): the mixins never destroy them.
#pragma once

#include <windows.h>

#include "ZfcExport.h"

class ZFC_API IconWriter {
public:
    IconWriter() = default;
    IconWriter(const IconWriter&) = default;
    IconWriter& operator=(const IconWriter&) = default;
    virtual ~IconWriter();

    HICON GetDefIcon() const { return DefIcon; }
    void SetDefIcon(HICON icon) { DefIcon = icon; }
    int GetDefIconLeft() const { return DefIconLeft; }
    void SetDefIconLeft(int v) { DefIconLeft = v; }
    int GetDefIconTop() const { return DefIconTop; }
    void SetDefIconTop(int v) { DefIconTop = v; }
    int GetDefIconWidth() const { return DefIconWidth; }
    void SetDefIconWidth(int v) { DefIconWidth = v; }
    int GetDefIconHeight() const { return DefIconHeight; }
    void SetDefIconHeight(int v) { DefIconHeight = v; }
    // The one rectangle, in the owner's client coordinates, where every state's icon goes.
    void GetIconRect(RECT* rect) const;

protected:
    HICON DefIcon = nullptr;
    int DefIconLeft = 0;
    int DefIconTop = 0;
    int DefIconWidth = 0;
    int DefIconHeight = 0;
};

class ZFC_API IconOverWriter : public IconWriter {
public:
    HICON GetOverIcon() const { return OverIcon; }
    void SetOverIcon(HICON icon) { OverIcon = icon; }

protected:
    HICON OverIcon = nullptr;
};

class ZFC_API IconSelectWriter : public IconOverWriter {
public:
    HICON GetSelectIcon() const { return SelectIcon; }
    void SetSelectIcon(HICON icon) { SelectIcon = icon; }

protected:
    HICON SelectIcon = nullptr;
};

// Adds an icon named for the selected-and-hover state; no framework drawing reads it.
class ZFC_API IconSelectOverWriter : public IconSelectWriter {
public:
    HICON GetSelectOverIcon() const { return SelectOverIcon; }
    void SetSelectOverIcon(HICON icon) { SelectOverIcon = icon; }

protected:
    HICON SelectOverIcon = nullptr;
};

// Adds the icon drawn while the owner is disabled.
class ZFC_API IconEnableSelectWriter : public IconSelectWriter {
public:
    HICON GetEnableIcon() const { return EnableIcon; }
    void SetEnableIcon(HICON icon) { EnableIcon = icon; }

protected:
    HICON EnableIcon = nullptr;
};
