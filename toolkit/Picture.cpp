#include "toolkit/Graphics.h"

#include "toolkit/JpegImage.h"
#include "toolkit/Native.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>

namespace {

// Where the text after the last "." of the file name starts, leaving the
// folders out; npos for a name without one.
std::size_t ExtensionStart(const String& FileName) {
    const std::size_t Dot = FileName.rfind('.');
    const std::size_t Folder = LastFolderEnd(FileName);
    // A dot before the last separator belongs to a folder.
    if (Dot == String::npos || (Folder != String::npos && Folder > Dot))
        return String::npos;
    return Dot + 1;
}

// Whether the text from Start on is Extension (in lower case) in any case,
// compared in place: a load of a cell's picture makes no text for it.
bool IsExtension(const String& FileName, std::size_t Start, const char* Extension) {
    const std::size_t Length = std::char_traits<char>::length(Extension);
    if (Start == String::npos || FileName.size() - Start != Length)
        return false;
    for (std::size_t I = 0; I < Length; ++I)
        if (std::tolower(static_cast<unsigned char>(FileName[Start + I])) != Extension[I])
            return false;
    return true;
}

struct TGraphicReader {
    const char* Extension; // in lower case, without the dot
    std::unique_ptr<TGraphic> (*Create)();
};

std::unique_ptr<TGraphic> CreateJpeg() {
    return std::make_unique<TJPEGImage>();
}

constexpr TGraphicReader Readers[] = {
    {"jpg", CreateJpeg},
    {"jpeg", CreateJpeg},
};

} // namespace

void TPicture::LoadFromFile(const String& FileName) {
    const std::size_t Start = ExtensionStart(FileName);
    const auto Reader =
        std::find_if(std::begin(Readers), std::end(Readers), [&](const TGraphicReader& R) {
            return IsExtension(FileName, Start, R.Extension);
        });
    if (Reader == std::end(Readers))
        throw EInvalidGraphic("Unknown picture file extension (." +
                              (Start == String::npos ? String() : FileName.substr(Start)) + ")");

    // A graphic keeps the picture it held when its load fails, so the one
    // already there can read the file itself.
    if (GraphicPtr && GraphicMaker == Reader->Create) {
        GraphicPtr->LoadFromFile(FileName);
    } else {
        std::unique_ptr<TGraphic> Loaded = Reader->Create();
        Loaded->LoadFromFile(FileName);
        GraphicPtr = std::move(Loaded);
        GraphicMaker = Reader->Create;
    }
    if (OnChange)
        OnChange(this);
}
