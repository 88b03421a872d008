#pragma once

// A TrueType font file read on its own, so that the tests can tell what
// sizes its tables give a text.

#include <string>
#include <vector>

class TFontFile {
  public:
    // Raises std::runtime_error when the file cannot be read or lacks a table.
    explicit TFontFile(const std::string& Path);

    int UnitsPerEm() const { return Units; }
    int WinAscent() const { return Ascent; }
    int WinDescent() const { return Descent; }

    // A character's outline box and advance, in font units, y upwards.
    struct TGlyph {
        int Advance, XMin, YMin, XMax, YMax;
    };
    TGlyph Glyph(char32_t Character) const;

  private:
    std::size_t Table(const char* Tag) const;
    int GlyphIndex(char32_t Character) const;
    int U16(std::size_t At) const;
    int S16(std::size_t At) const;
    std::size_t U32(std::size_t At) const;

    std::vector<unsigned char> Bytes;
    int Units = 0, Ascent = 0, Descent = 0;
};

// The Tahoma file the toolkit uses: fontconfig's when fontconfig has the
// face, else the one from Debian's fonts-wine.
std::string TahomaFile();
