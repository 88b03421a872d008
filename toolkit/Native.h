#pragma once

// What the toolkit asks of its native back end: windows, a push button,
// fonts, bitmaps and their canvas, the message loop, the error box, files
// and the current directory, the program's path, the lower case of letters,
// whether threads may run and the return of freed memory. The build picks
// one of three back ends by the target, and each defines all of these and
// nothing else (its test hooks are NativeTesting.h's):
//   toolkit/qt/     Linux, over Qt 6 Widgets: a widget per form and
//                   button, drawn at the screen's device-pixel ratio;
//   toolkit/win32/  Windows, over the Win32 API: GDI paints, BUTTON
//                   windows, MessageBoxW, texts in UTF-16 at the system;
//   toolkit/web/    the browser, through Emscripten: a canvas per form,
//                   page buttons, a modal box of the page, one thread.
// Each back end's own header opens with what it supports and where it
// departs. The shared classes use nothing native beyond these. Never
// included by the game.

#include "toolkit/Box.h"
#include "toolkit/Mouse.h"
#include "toolkit/Paths.h"
#include "toolkit/PixelGrid.h"
#include "toolkit/Values.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace toolkit_detail {

// ---- Files, folders and the program ----

// A system call that failed, with the system's words for why; raised by
// the calls below, which leave naming the file or folder to the caller.
struct TSystemFailure {
    String Reason;
};

// A file open for reading, closed with it. Opening, reading and sizing
// raise TSystemFailure.
class TNativeFile {
  public:
    explicit TNativeFile(const String& FileName);
    ~TNativeFile();
    TNativeFile(const TNativeFile&) = delete;
    TNativeFile& operator=(const TNativeFile&) = delete;

    // Reads Size bytes into Buffer, in as many reads as the system takes;
    // fewer only once it reports the end of the file.
    std::size_t Read(unsigned char* Buffer, std::size_t Size);
    // The file's size now, as the system reports it: a file system may
    // report less than the file holds, or 0.
    std::uint64_t Size();

  private:
    std::intptr_t Handle; // the system's handle of the open file
};

// Whether the path starts at a root of the file system instead of the
// current directory.
bool IsAbsolutePath(const String& Path);
// The process's current directory; raises TSystemFailure.
String CurrentDirectory();
// The running program's file, by the name it was started by (a link by
// its own name, not its target's).
String ExecutablePath();

// ---- Texts ----

// The text with every letter in lower case, as the system lowers letters:
// those of every script, not only A to Z.
String LowerCase(const String& Text);

// ---- Threads and memory ----

// Whether the program may run threads beside the message loop's: a page's
// program has that one thread alone.
bool ThreadsAvailable();

// Gives back to the system the memory freed lately in large blocks (a
// progressive picture's coefficients after its decode, a large picture's
// bytes or read buffer once let go), where the allocator would otherwise
// keep it for the process; callable from any thread.
void ReturnFreedMemory();

// ---- Fonts ----

// How far glyphs reach beyond their character cell, in pixels on each side.
struct TInkMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where one glyph's ink lies, in pixels from its origin on the baseline:
// Left and Right to the right of the origin, Above and Below the baseline
// on their side of it; Advance is how far the pen moves on.
struct TGlyphInk {
    int Left = 0, Right = 0, Above = 0, Below = 0, Advance = 0;
};

// A font made for a TFont, with the metrics the labels are sized by.
class NativeFont {
  public:
    virtual ~NativeFont() = default;
    virtual int TextWidth(const String& Text) const = 0;
    // False where the font cannot tell of the character's glyph.
    virtual bool GlyphInk(char32_t Character, TGlyphInk& Ink) const = 0;

    int LineHeight = 0; // the character cell's height
    int Ascent = 0;     // from the cell's top to the baseline
    TInkMargins Ink;    // set by FontFor
};
std::unique_ptr<NativeFont> MakeNativeFont(const TFont& Font);
// The font made for Font, with its Ink measured, made at its first use and
// kept.
const NativeFont& FontFor(const TFont& Font);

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
    NativeControl() = default;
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
};

// Makes Tab go through the windows of one parent in this order.
void ChainTabOrder(const std::vector<NativeControl*>& Ordered);

class NativeButton : public NativeControl {
  public:
    virtual String Caption() const = 0;
    virtual void SetCaption(const String& Caption) = 0;
    virtual void SetFont(const TFont& Font) = 0;

    // Runs on a click, and on Space, Return or Enter while the button has
    // the focus.
    std::function<void()> OnClick;
};
std::unique_ptr<NativeButton> MakeNativeButton();

// What a form's window hands on: its paints and the presses on its client
// area.
class NativeFormClient {
  public:
    // Paints the parts of the client area in Dirty, Count of them.
    virtual void Paint(Canvas& Surface, const TBox* Dirty, std::size_t Count) = 0;
    // A button went down over client-area pixel (X, Y), found through the
    // window's TPixelGrid on a scaled screen; Double for the second press
    // of a double click.
    virtual void Press(TMouseButton Button, bool Double, int X, int Y) = 0;

  protected:
    ~NativeFormClient() = default;
};

// A top-level window whose client area Client paints.
class NativeForm : public NativeControl {
  public:
    virtual void SetFrameless(bool Frameless) = 0;
    virtual void SetClientSize(int Width, int Height) = 0;
    // Marks the area for the next paint.
    virtual void Invalidate(const TBox& Box) = 0;
    virtual void InvalidateAll() = 0;
    // One of the window's children has, or had when the window was last
    // active, the keyboard focus.
    virtual bool HasFocusedChild() const = 0;
    // Shows the window maximized: it covers the screen's available area
    // also where no window manager maximizes it.
    virtual void ShowMaximized() = 0;

    // Runs when the system shows the window of its own accord.
    std::function<void()> OnShown;
};
std::unique_ptr<NativeForm> MakeNativeForm(NativeFormClient& Client, const String& Title);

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
