#include "toolkit/FileRead.h"

#include "tests/support/CurrentDir.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(GetCurrentDir, ReturnsALongUnicodePathAsUtf8) {
    const TTempFolder Folder;
    const auto Utf8 = [](const fs::path& Path) {
        const std::u8string Text = Path.u8string();
        return String(Text.begin(), Text.end());
    };
    // Longer in UTF-8 than a first guess at the buffer size, and still
    // within the 260 characters Windows allows the current directory.
    fs::path Deep = Folder.Path() / fs::path(u8"Políčka");
    for (int I = 0; Utf8(Deep).size() <= 300; ++I)
        Deep /= fs::path(u8"žluťoučký-kůň-" + std::u8string(1, static_cast<char8_t>(u8'a' + I)));
    ASSERT_LT(Deep.u16string().size(), 260u);
    fs::create_directories(Deep);
    const TCurrentDirScope Inside(Deep);
    EXPECT_EQ(GetCurrentDir(), Utf8(Deep));
}
