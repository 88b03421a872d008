/*
 * Reads metrics and glyph boxes straight from the bytes of a TrueType file, so that tests have
 * figures that do not come from the code that draws. The constructor loads the file and takes the
 * font-wide values; Glyph maps a character to its index and then follows the metrics and location
 * tables to the outline. All reads of numbers go through U16, which checks the bounds, so a
 * cut-off file raises an error. TahomaFile finds a font to read, in one way on Windows and another
 * elsewhere.
 */
#include "tests/toolkit/FontFile.h"

#include "tests/support/FileBytes.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

TFontFile::TFontFile(const std::string& Path) : Bytes(ReadBytes(Path)) {
    if (Bytes.size() < 12)
        throw std::runtime_error(Path + " is no font file");
    Units = U16(Table("head") + 18);
    const std::size_t Os2 = Table("OS/2");
    Ascent = U16(Os2 + 74);
    Descent = U16(Os2 + 76);
}

int TFontFile::U16(std::size_t At) const {
    if (At + 2 > Bytes.size())
        throw std::runtime_error("font file read beyond its end");
    // The high byte comes first in font files: 0x01 0x02 gives 258.
    return (Bytes[At] << 8) | Bytes[At + 1];
}

int TFontFile::S16(std::size_t At) const {
    const int Value = U16(At);
    // Values from 0x8000 up are negative in two's complement: 0xFFFE is 65534 - 65536 = -2.
    return Value >= 0x8000 ? Value - 0x10000 : Value;
}

std::size_t TFontFile::U32(std::size_t At) const {
    return (static_cast<std::size_t>(U16(At)) << 16) | static_cast<std::size_t>(U16(At + 2));
}

// Returns the table's offset from the start of the file. Records of 16 bytes follow the 12-byte
// header, so the third one starts at 44, with the tag first and the offset 8 bytes in.
std::size_t TFontFile::Table(const char* Tag) const {
    const int Count = U16(4);
    for (int I = 0; I < Count; ++I) {
        const std::size_t Record = 12 + 16 * static_cast<std::size_t>(I);
        // The value is dropped; the read throws if the record is cut off, before the iterators
        // below could pass the end of Bytes.
        U32(Record + 12); // within the file
        if (std::string(Bytes.begin() + Record, Bytes.begin() + Record + 4) == Tag)
            return U32(Record + 8);
    }
    throw std::runtime_error(std::string("the font has no table ") + Tag);
}

// Through the Windows Unicode subtable of format 4, which covers the
// characters the tests draw.
int TFontFile::GlyphIndex(char32_t Character) const {
    const std::size_t Map = Table("cmap");
    for (int I = 0, Count = U16(Map + 2); I < Count; ++I) {
        const std::size_t Record = Map + 4 + 8 * static_cast<std::size_t>(I);
        const std::size_t Sub = Map + U32(Record + 4);
        if (U16(Record) != 3 || U16(Record + 2) != 1 || U16(Sub) != 4)
            continue;
        const std::size_t Segments = static_cast<std::size_t>(U16(Sub + 6)) / 2;
        // Four arrays of 16-bit words lie in a row, with one padding word after the first. With 3
        // segments they start at Sub + 14, 22, 28 and 34.
        const std::size_t Ends = Sub + 14, Starts = Ends + 2 * Segments + 2,
                          Deltas = Starts + 2 * Segments, Ranges = Deltas + 2 * Segments;
        for (std::size_t S = 0; S < Segments; ++S) {
            // Segments are sorted by their last character, so the first that reaches the character
            // is the only one that can hold it. If it starts later, the character falls in a gap
            // and gets index 0.
            if (Character > static_cast<char32_t>(U16(Ends + 2 * S)))
                continue;
            const int Start = U16(Starts + 2 * S);
            if (Character < static_cast<char32_t>(Start))
                return 0;
            const int Delta = S16(Deltas + 2 * S);
            const int Range = U16(Ranges + 2 * S);
            // Without a range offset the index is the character plus Delta, modulo 65536: 65 with
            // a Delta of -29 gives 36.
            if (Range == 0)
                return (static_cast<int>(Character) + Delta) & 0xFFFF;
            // Range counts bytes from the position of its own word, not from the start of the
            // table. A 0 found there means no glyph and must not have Delta added.
            const int Found = U16(Ranges + 2 * S + Range + 2 * (Character - Start));
            return Found == 0 ? 0 : (Found + Delta) & 0xFFFF;
        }
        return 0;
    }
    throw std::runtime_error("the font has no Windows Unicode character map");
}

TFontFile::TGlyph TFontFile::Glyph(char32_t Character) const {
    const int Index = GlyphIndex(Character);
    if (Index == 0)
        throw std::runtime_error("the font has no glyph for a character the test draws");
    const int Metrics = U16(Table("hhea") + 34);
    const std::size_t Horizontal = Table("hmtx");
    // Glyphs past the last full metrics record share its advance width: with 3 records, glyph 10
    // reads record 2. The box stays 0 until an outline is found.
    TGlyph Result{U16(Horizontal + 4 * static_cast<std::size_t>(std::min(Index, Metrics - 1))), 0,
                  0, 0, 0};
    const bool LongOffsets = S16(Table("head") + 50) != 0;
    const std::size_t Locations = Table("loca");
    // The short form stores half the offset, so a stored 100 means 200.
    const std::size_t Offset = LongOffsets
                                   ? U32(Locations + 4 * static_cast<std::size_t>(Index))
                                   : 2 * static_cast<std::size_t>(U16(Locations + 2 * Index));
    // The table has one entry more than there are glyphs, so Index + 1 is valid for the last glyph
    // too.
    const std::size_t Next = LongOffsets
                                 ? U32(Locations + 4 * static_cast<std::size_t>(Index + 1))
                                 : 2 * static_cast<std::size_t>(U16(Locations + 2 * (Index + 1)));
    if (Next == Offset)
        return Result; // a glyph without outline, as the space's
    const std::size_t Outline = Table("glyf") + Offset;
    // The box follows the 2-byte contour count that opens the outline.
    Result.XMin = S16(Outline + 2);
    Result.YMin = S16(Outline + 4);
    Result.XMax = S16(Outline + 6);
    Result.YMax = S16(Outline + 8);
    return Result;
}

#ifdef _WIN32

std::string TahomaFile() {
    char Folder[260];
    const unsigned Length = GetWindowsDirectoryA(Folder, sizeof Folder);
    const std::string System = std::string(Folder, Length) + "\\Fonts\\tahoma.ttf";
    // Wine serves its own fonts from its data folder, seen through drive Z:.
    return std::filesystem::exists(System) ? System : "Z:\\usr\\share\\wine\\fonts\\tahoma.ttf";
}

#else

namespace {

std::string Output(const char* Command) {
    // The pointer closes the pipe on every way out, and does not call pclose when popen gave null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> Pipe(popen(Command, "r"), pclose);
    if (!Pipe)
        return "";
    std::string Text;
    char Buffer[256];
    while (std::fgets(Buffer, sizeof Buffer, Pipe.get()))
        Text += Buffer;
    return Text;
}

} // namespace

std::string TahomaFile() {
    // fc-match names the nearest font when the one asked for is absent, so the family is printed
    // first and compared before the path is used.
    const std::string Found = Output("fc-match -f '%{family}\\n%{file}' Tahoma");
    const auto Break = Found.find('\n');
    if (Break != std::string::npos && Found.substr(0, Break) == "Tahoma")
        return Found.substr(Break + 1);
    return "/usr/share/wine/fonts/tahoma.ttf";
}

#endif
