#include "tests/support/CurrentDir.h"
#include "tests/support/FileFaults.h"
#include "tests/support/JpegEncoder.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Errors.h"
#include "toolkit/JpegImage.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// A picture is found by any form of its path, as the system resolves it:
// relative or absolute, through "." and "..", doubled separators and links
// to it or to its folder. Each picture has a width of its own, which tells
// which file was read.
TEST(PathForms, NameTheFileTheSystemResolvesThemTo) {
    const TTempFolder Folder;
    const fs::path Inside = Folder.Path() / "inside";
    fs::create_directories(Inside / "sub");
    WriteFlatJpeg(Inside / "wide.jpg", 24, 8, 0xFF0000);
    WriteFlatJpeg(Inside / "sub" / "narrow.jpg", 8, 8, 0x0000FF);
    fs::create_directory_symlink("sub", Inside / "to-sub");
    fs::create_symlink("wide.jpg", Inside / "to-wide.jpg");
    fs::create_symlink("../inside/sub/narrow.jpg", Inside / "to-narrow.jpg");
    fs::create_symlink("nowhere.jpg", Inside / "dangling.jpg");
    const TCurrentDirScope In(Inside);

    const struct {
        const char* Path;
        int Width; // 0 where the file is missing
    } Cases[] = {
        {"wide.jpg", 24},         {"sub/narrow.jpg", 8},      {"./wide.jpg", 24},
        {"sub/../wide.jpg", 24},  {"sub//narrow.jpg", 8},     {"../inside/wide.jpg", 24},
        {"to-sub/narrow.jpg", 8}, {"to-wide.jpg", 24},        {"to-narrow.jpg", 8},
        {"dangling.jpg", 0},      {"to-sub/../wide.jpg", 24}, {"sub/wide.jpg", 0},
    };
    for (const auto& Case : Cases)
        for (const fs::path& Path : {fs::path(Case.Path), Inside / Case.Path}) {
            TJPEGImage Image;
            try {
                Image.LoadFromFile(Path.string());
                EXPECT_EQ(Image.Width(), Case.Width) << Path;
            } catch (const EFOpenError& E) {
                EXPECT_EQ(Case.Width, 0) << Path << ": " << E.Message;
                EXPECT_NE(E.Message.find(MissingFileReason()), String::npos) << E.Message;
            }
        }
}
