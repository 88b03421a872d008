#include "toolkit/Graphics.h"

#include "toolkit/JpegImage.h"
#include "toolkit/Native.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// The text after the last "." of the file name, leaving the folders out.
String ExtensionOf(const String& FileName) {
    const std::size_t Dot = FileName.rfind('.');
    const std::size_t Folder = LastFolderEnd(FileName);
    // A dot before the last separator belongs to a folder.
    if (Dot == String::npos || (Folder != String::npos && Folder > Dot))
        return {};
    return FileName.substr(Dot + 1);
}

String LowerCase(String Text) {
    std::transform(Text.begin(), Text.end(), Text.begin(),
                   [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
    return Text;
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
    const String Extension = ExtensionOf(FileName);
    const String Key = LowerCase(Extension);
    const auto Reader =
        std::find_if(std::begin(Readers), std::end(Readers),
                     [&Key](const TGraphicReader& R) { return Key == R.Extension; });
    if (Reader == std::end(Readers))
        throw EInvalidGraphic("Unknown picture file extension (." + Extension + ")");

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
