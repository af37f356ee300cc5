"""Tones and accent colours of the icon pictures."""

# The five tones of the themed icon set; the single-size icons use Dark for their normal
# state, Blue for hover ("On", "Over") and Gray for disabled ("Dis", "En", "UnEn", "Uen").
TONES = {
    "dark": (0x44, 0x47, 0x46, 255),
    "gray": (0xB3, 0xB4, 0xB5, 255),
    "blue": (0x00, 0x63, 0x9B, 255),
    "light": (0xD4, 0xD4, 0xD4, 255),
    "white": (0xFF, 0xFF, 0xFF, 255),
}

# Colours that carry meaning in the single-size icons (folders, warnings, spreadsheets...).
ACCENTS = {
    "folder": (0xF4, 0xC4, 0x5A, 255),
    "folder-dark": (0xC8, 0x8A, 0x12, 255),
    "red": (0xD9, 0x30, 0x25, 255),
    "green": (0x1E, 0x8E, 0x3E, 255),
    "excel": (0x1D, 0x6F, 0x42, 255),
    "gold": (0xF2, 0xB1, 0x00, 255),
    "gold-dark": (0xB7, 0x7F, 0x00, 255),
    "note": (0xFB, 0xDA, 0x5E, 255),
    "sky": (0x3D, 0x8B, 0xD6, 255),
    "screen": (0xCF, 0xE6, 0xF7, 255),
    "paper": (0xFF, 0xFF, 0xFF, 255),
    "shade": (0xE6, 0xE8, 0xEA, 255),
}
GRAYED = (0xDD, 0xDE, 0xDF, 255)
PAPER = (0xFF, 0xFF, 0xFF, 255)


class Style:
    """How one icon is painted: its ink, whether strokes are bold, whether the picture is
    filled, and whether colour accents and white paper fills are used (`mono` icons are
    drawn in their tone only, for use on coloured backgrounds)."""

    def __init__(self, tone, bold=False, fill=False, mono=False):
        self.tone = tone
        self.ink = TONES[tone]
        self.bold = bold
        self.fill = fill
        self.mono = mono

    def accent(self, name):
        if self.mono or self.tone in ("light", "white"):
            return self.ink
        if self.tone == "gray":
            return PAPER if name == "paper" else GRAYED
        return ACCENTS[name]

    @property
    def paper(self):
        """Fill of pages, screens and boxes; None where the picture stays see-through."""
        if self.mono or self.tone in ("light", "white"):
            return None
        return PAPER
