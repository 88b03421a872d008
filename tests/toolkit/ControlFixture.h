#pragma once

// What the tests of the toolkit's controls share: a teal form of 400 x 300
// with images of a cell's size placed on it, in a folder of their own.

#include "tests/support/Reports.h"
#include "tests/support/TempFolder.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

inline constexpr std::uint32_t Teal = 0x008080;
inline constexpr std::uint32_t Red = 0xE01010;

inline std::uint32_t At(const TPixels& Shot, int X, int Y) {
    return Shot.Data[static_cast<std::size_t>(Y) * Shot.Width + X] & 0xFFFFFF;
}

// Makes the header of the frame marked Frame (0xC0 baseline, 0xC2
// progressive) claim 65500 x 65500.
inline void ClaimHugeSize(std::vector<unsigned char>& Bytes, unsigned char Frame) {
    for (std::size_t I = 0; I + 8 < Bytes.size(); ++I)
        if (Bytes[I] == 0xFF && Bytes[I + 1] == Frame) {
            Bytes[I + 5] = Bytes[I + 7] = 0xFF;
            Bytes[I + 6] = Bytes[I + 8] = 0xDC;
            return;
        }
}

class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CapturedReports.clear();
        Form = new TForm(Application);
        Form->SetColor(clTeal);
        Form->SetClientSize(400, 300);
    }
    void TearDown() override { delete Form; }

    TImage* AddImage(int Left, int Top, int Width = 12, int Height = 12) {
        auto* Image = new TImage(Form);
        Image->SetAutoSize(false);
        Image->SetProportional(true);
        Image->SetBounds(Left, Top, Width, Height);
        Image->SetParent(Form);
        return Image;
    }

    TTempFolder Folder;
    TForm* Form = nullptr;
};

// The tests that show their form on the desktop.
class ShownControlTest : public ControlTest {};
