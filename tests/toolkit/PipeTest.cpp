#include "tests/support/TempFolder.h"
#include "toolkit/Errors.h"
#include "toolkit/JpegImage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

// Named pipes are a POSIX matter; Windows has none in its folders.
TEST(NamedPipe, WithAPicturesNameLoadsAsAnEmptyPictureInsteadOfWaiting) {
    const TTempFolder Folder;
    const std::filesystem::path Pipe = Folder.Path() / "pipe.jpg";
    ASSERT_EQ(mkfifo(Pipe.c_str(), 0600), 0);
    TJPEGImage Image;
    Image.LoadFromFile(Pipe.string());
    EXPECT_EQ(Image.DataSize(), 0u);
    EXPECT_THROW(Image.Render(12, 12), EJPEG);
}
