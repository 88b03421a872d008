#pragma once

// Files the picture and text tests make at run time: JPEG pictures encoded
// with libjpeg, and the temporary folders that hold them.

#include <cstdint>
#include <filesystem>
#include <vector>

enum class TJpegColors { Rgb, Grayscale, Cmyk, Ycck };

struct TJpegOptions {
    // Rgb, Grayscale: pixels are 0xRRGGBB. Cmyk, Ycck: pixels are the stored
    // bytes 0xCCMMYYKK, inverted as Adobe stores them, and the file carries
    // the Adobe marker.
    TJpegColors Colors = TJpegColors::Rgb;
    bool Progressive = false;
    bool Arithmetic = false;
    bool HalfChroma = false; // chroma at half resolution both ways, else full
};

// A Width × Height picture at quality 100, Pixels row by row from the top.
std::vector<unsigned char> EncodeJpeg(int Width, int Height,
                                      const std::vector<std::uint32_t>& Pixels,
                                      const TJpegOptions& Options = {});

// Every pixel of the picture as libjpeg's RGB output gives it, 0xFFRRGGBB.
std::vector<std::uint32_t> DecodeWholeJpeg(const std::vector<unsigned char>& Bytes);

void WriteBytes(const std::filesystem::path& File, const std::vector<unsigned char>& Bytes);

// A new folder under the system's temporary folder, removed with its
// contents at the end of the scope.
class TTempFolder {
  public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    const std::filesystem::path& Path() const { return Root; }

  private:
    std::filesystem::path Root;
};

// Makes Folder the current directory until the end of the scope.
class TCurrentDirScope {
  public:
    explicit TCurrentDirScope(const std::filesystem::path& Folder);
    ~TCurrentDirScope();
    TCurrentDirScope(const TCurrentDirScope&) = delete;
    TCurrentDirScope& operator=(const TCurrentDirScope&) = delete;

  private:
    std::filesystem::path Previous;
};
