#pragma once

// What the toolkit asks of its native back end (toolkit/qt/ or
// toolkit/win32/, picked by the build): windows, a push button, fonts,
// bitmaps and their canvas, the message loop, the error box, the program's
// path, the lower case of letters and the return of freed memory; the files
// and the current directory are FileRead.h's, which the program reads them
// by too. The shared classes use nothing native beyond these; never
// included by the game.

#include "toolkit/Control.h"
#include "toolkit/FileRead.h"

#include <cstdint>
#include <memory>
#include <vector>

class TButton;
class TForm;
struct TNativeWindow;

namespace toolkit_detail {

class ClientArea;

// A rectangle in a window's client area.
struct TBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool Intersects(const TBox& Other) const {
        return !Empty() && !Other.Empty() && Left < Other.Right() && Other.Left < Right() &&
               Top < Other.Bottom() && Other.Top < Bottom();
    }
    bool Contains(const TBox& Other) const {
        return Other.Left >= Left && Other.Top >= Top && Other.Right() <= Right() &&
               Other.Bottom() <= Bottom();
    }
};

// ---- Files, folders and the program ----

// The characters that end a folder in a path.
extern const char* const PathSeparators;
// The running program's file, by the name it was started by (a link by
// its own name, not its target's).
String ExecutablePath();

// ---- Texts ----

// The text with every letter in lower case, as the system lowers letters:
// those of every script, not only A to Z.
String LowerCase(const String& Text);

// ---- Memory ----

// Gives back to the system the memory that the calling thread freed after
// a decode that kept much of it (a progressive picture's coefficients),
// where the allocator would otherwise keep it for that thread.
void ReturnFreedMemory();

// ---- Fonts ----

// A font made for a TFont, with the metrics the labels are sized by.
class NativeFont {
  public:
    virtual ~NativeFont() = default;
    virtual int TextWidth(const String& Text) const = 0;

    int LineHeight = 0;            // the character cell's height
    int Ascent = 0;                // from the cell's top to the baseline
    TGraphicControl::TMargins Ink; // how far glyphs reach beyond the character cell
};
std::unique_ptr<NativeFont> MakeNativeFont(const TFont& Font);
// The font made for Font, made at its first use and kept.
const NativeFont& FontFor(const TFont& Font);

// The characters whose reach a font's Ink covers: the accents over Czech
// capitals above the ascent, tails below the descent, bearings to the sides.
extern const char* const InkProbe;

// ---- Painting ----

// Pixels a canvas draws: 0xFFRRGGBB, row by row from the top, the rows
// following on without a gap.
class NativeBitmap {
  public:
    virtual ~NativeBitmap() = default;
    // Frees the pixels there are, then makes Width × Height of them, so
    // that both never take memory at once; raises std::bad_alloc.
    virtual void Resize(int Width, int Height) = 0;
    virtual std::uint32_t* Pixels() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};
std::unique_ptr<NativeBitmap> MakeNativeBitmap();

// The drawing surface of one paint, in client-area coordinates.
class Canvas {
  public:
    virtual void Fill(const TBox& Box, TColor Color) = 0;
    virtual void DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) = 0;
    // The text's character cell starts at (Left, Top); not clipped to it.
    virtual void DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                            const String& Text) = 0;

    TBox Area; // the rectangle of the control being painted

  protected:
    ~Canvas() = default;
};

// ---- Windows ----

// The native window of a windowed control.
class NativeControl {
  public:
    explicit NativeControl(TWinControl* Control) : Control(Control) {}
    virtual ~NativeControl() = default;
    NativeControl(const NativeControl&) = delete;
    NativeControl& operator=(const NativeControl&) = delete;

    // Relative to the parent's client area, or to the screen for a window
    // without one.
    virtual void SetBounds(const TBox& Box) = 0;
    // Null: no parent; a child window goes out of sight.
    virtual void SetParent(NativeControl* Parent) = 0;
    virtual void SetVisible(bool Visible) = 0;
    // Whether Tab and the keyboard focus reach the window.
    virtual void SetTabStop(bool TabStop) = 0;
    virtual bool Focused() const = 0;
    virtual void SetFocus() = 0;
    virtual int ClientWidth() const = 0;
    virtual int ClientHeight() const = 0;

    TWinControl* const Control; // the control whose window this is
};

// Makes Tab go through the windows of one parent in this order.
void ChainTabOrder(const std::vector<NativeControl*>& Ordered);

class NativeButton : public NativeControl {
  public:
    using NativeControl::NativeControl;
    virtual String Caption() const = 0;
    virtual void SetCaption(const String& Caption) = 0;
    virtual void SetFont(const TFont& Font) = 0;
};
// Its click, and Space, Return or Enter while it has the focus, run the
// button's Click.
std::unique_ptr<NativeButton> MakeNativeButton(TButton* Button);

// A top-level window whose client area the toolkit paints: each paint goes
// to Client's Paint, each button press to its Press.
class NativeForm : public NativeControl {
  public:
    using NativeControl::NativeControl;
    virtual void SetFrameless(bool Frameless) = 0;
    virtual void SetClientSize(int Width, int Height) = 0;
    // Marks the area for the next paint.
    virtual void Invalidate(const TBox& Box) = 0;
    virtual void InvalidateAll() = 0;
    // One of the window's children has, or had when the window was last
    // active, the keyboard focus.
    virtual bool HasFocusedChild() const = 0;
    // What the window functions (ShowWindowAsync) take.
    virtual TNativeWindow* Handle() const = 0;
};
std::unique_ptr<NativeForm> MakeNativeForm(TForm* Form, ClientArea& Client, const String& Title);

// ---- The application ----

// Sets the native side up; the program's name is Title.
void InitializeNative(const String& Title);
bool NativeReady();
// Runs the message loop until QuitLater's request is read.
void RunMessageLoop();
// Asks the loop to end once the messages already waiting are handled.
void QuitLater();
// Handles the messages waiting now.
void ProcessNativeMessages();
// Runs Call from the message loop, after the messages already waiting.
void PostCall(void (*Call)());
// The same from any thread: Call runs on the message loop's thread.
void PostFromAnyThread(std::function<void()> Call);
// The modal box with an error icon and one OK button; the program's windows
// take no input while it shows. Owner is the window it belongs to, or null.
void ShowErrorBox(const String& Caption, const String& Text, NativeForm* Owner);

} // namespace toolkit_detail
