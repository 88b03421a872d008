/*
 * Holds the form's design values in one object that is built on the first call and shared by
 * reference afterwards. The form's constructor reads it to place and style the controls and to
 * fill the memo, whose rows FormCreate then turns into mines. The positions are starting values:
 * FormCreate moves the buttons and labels and hides the memo.
 */
#include "ui/Unit1Description.h"

#include "ui/Unit1.h"

namespace {

// The buttons' and labels' own font: a 24-pixel character cell.
const TFont BigFont{"Tahoma", 24};

TForm1Description Describe() {
    TForm1Description Form;
    Form.Caption = "Form1";
    Form.ClientWidth = 620;
    Form.ClientHeight = 279;
    Form.Color = clTeal;
    Form.Font = {"Tahoma", -11};
    Form.OnCreate = &TForm1::FormCreate;
    Form.Button1 = {48, 110, 209, 49, "SPUSTIT ZNOVU", BigFont, 0, &TForm1::Button1Click};
    Form.Label1 = {48, 80, 59, 24, "Label1", BigFont};
    Form.Label2 = {48, 48, 59, 24, "Label2", BigFont};
    Form.Button2 = {48, 174, 209, 49, "KONEC", BigFont, 1, &TForm1::Button2Click};
    // The right edge at 272 + 340 = 612 and the bottom at 8 + 263 = 271 each leave 8 pixels inside
    // the 620 by 279 client area.
    Form.Memo1 = {272, 8, 340, 263, "", {"Tahoma", -11}, 2};
    // Without wrapping, each 27-character row stays on one line, so lines and board rows keep in
    // step.
    Form.Memo1WordWrap = false;
    // The mines: "1" marks one. The inner 25 x 25 block is the version-2 QR
    // code symbol of "Gratuluji, vyhral jsi!" (level M), as printed by
    // tools/make-layout.
    // clang-format off
    Form.Memo1Lines = {
        "000000000000000000000000000",
        "011111110010100000011111110",
        "010000010001010010010000010",
        "010111010101000011010111010",
        "010111010111011100010111010",
        "010111010101101001010111010",
        "010000010111111011010000010",
        "011111110101010101011111110",
        "000000000111110010000000000",
        "010111110011001110011111000",
        "000101101110100101000010000",
        "000111011110001010101000110",
        "011010000110100100010100000",
        "010011110100001111010101010",
        "011001001101011001001000100",
        "010001111001000010010110110",
        "010001100001010110010100100",
        "010101010011011001111101110",
        "000000000101000011000100010",
        "011111110001110001010100110",
        "010000010100100101000100000",
        "010111010110100011111111110",
        "010111010111011000110101110",
        "010111010111001111101010010",
        "010000010010011001111000010",
        "011111110111010100001001110",
        "000000000000000000000000000",
    };
    // clang-format on
    return Form;
}

} // namespace

const TForm1Description& Form1Description() {
    static const TForm1Description Form = Describe();
    return Form;
}
