#pragma once

#include "toolkit/Control.h"

// One line of text on its parent's background.
class TLabel : public TGraphicControl {
  public:
    explicit TLabel(TComponent* Owner);

    const String& Caption() const { return CaptionText; }
    void SetCaption(const String& Value);

    const TFont& Font() const { return LabelFont; }
    void SetFont(const TFont& Value);

    // On: the label takes the size of its text, whatever bounds it is given;
    // turned off, it keeps the size it had.
    void SetAutoSize(bool Value);

    int Width() const override;
    int Height() const override;
    // Accents over capitals reach above the character cell.
    TMargins InkMargins() const override;

  protected:
    void Paint(toolkit_detail::Canvas& Canvas, std::chrono::steady_clock::time_point) override;

  private:
    // Measures the text once after a change of caption or font, so that a
    // run of caption changes costs one measurement at the next paint.
    void FitToText() const;
    // The size last measured, or the bounds' without AutoSize.
    int ShownWidth() const { return AutoSizeOn ? TextWidth : Bounds.Width; }
    int ShownHeight() const { return AutoSizeOn ? TextHeight : Bounds.Height; }

    String CaptionText;
    TFont LabelFont;
    bool AutoSizeOn = true;
    mutable bool SizeStale = true; // the caption or font changed since the last fit
    // A change of caption marked the strip the label may take for repaint,
    // and nothing measured the label since: the paint that draws the strip
    // measures every label it might draw.
    mutable bool StripMarked = false;
    mutable int TextWidth = 0; // the text's size at the last fit
    mutable int TextHeight = 0;
};
