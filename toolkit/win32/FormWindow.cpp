#include "toolkit/Button.h"
#include "toolkit/ClientArea.h"
#include "toolkit/Form.h"
#include "toolkit/win32/Win32Native.h"

#include <algorithm>
#include <new>

namespace toolkit_detail {

namespace {

constexpr const wchar_t* FormClassName = L"MinyForm";

class Win32Form;
std::vector<Win32Form*> Forms; // every form window, oldest first

LRESULT CALLBACK FormProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// The program's icon, its icon resource 1 (packaging/windows/miny.rc.in),
// which the taskbar shows for its windows; the system's application icon
// for a program without one.
HICON ProgramIcon() {
    const HICON Own = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    return Own ? Own : LoadIconW(nullptr, IDI_APPLICATION);
}

// The class of the forms' windows, registered at its first use: double
// clicks arrive as such.
const wchar_t* FormClass() {
    static const bool Registered = [] {
        WNDCLASSEXW Class{};
        Class.cbSize = sizeof Class;
        Class.style = CS_DBLCLKS;
        Class.lpfnWndProc = FormProc;
        Class.hInstance = GetModuleHandleW(nullptr);
        Class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // The small icon is the resource's own small image.
        Class.hIcon = ProgramIcon();
        Class.lpszClassName = FormClassName;
        return RegisterClassExW(&Class) != 0;
    }();
    (void)Registered;
    return FormClassName;
}

// Pixels kept for SetDIBitsToDevice.
class Win32Bitmap : public NativeBitmap {
  public:
    void Resize(int NewWidth, int NewHeight) override {
        Data.clear();
        Data.shrink_to_fit();
        Data.resize(static_cast<std::size_t>(NewWidth) * static_cast<std::size_t>(NewHeight));
        Columns = NewWidth;
        Rows = NewHeight;
    }
    std::uint32_t* Pixels() override { return Data.data(); }
    int Width() const override { return Columns; }
    int Height() const override { return Rows; }

    std::vector<std::uint32_t> Data; // 0xFFRRGGBB: the bytes B, G, R, unused of a 32-bit DIB
    int Columns = 0;
    int Rows = 0;
};

class Win32Canvas final : public Canvas {
  public:
    explicit Win32Canvas(HDC Context) : Context(Context) {
        SetBkMode(Context, TRANSPARENT);
        SetTextAlign(Context, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    }

    void Fill(const TBox& Box, TColor Color) override {
        const RECT Area{Box.Left, Box.Top, Box.Right(), Box.Bottom()};
        SetDCBrushColor(Context, RGB(ColorRed(Color), ColorGreen(Color), ColorBlue(Color)));
        FillRect(Context, &Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
    void DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) override {
        const auto& Pixels = static_cast<const Win32Bitmap&>(Bitmap);
        BITMAPINFO Info{};
        Info.bmiHeader.biSize = sizeof Info.bmiHeader;
        Info.bmiHeader.biWidth = Pixels.Columns;
        Info.bmiHeader.biHeight = -Pixels.Rows; // rows from the top
        Info.bmiHeader.biPlanes = 1;
        Info.bmiHeader.biBitCount = 32;
        Info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(Context, Left, Top, static_cast<DWORD>(Pixels.Columns),
                          static_cast<DWORD>(Pixels.Rows), 0, 0, 0, static_cast<UINT>(Pixels.Rows),
                          Pixels.Data.data(), &Info, DIB_RGB_COLORS);
    }
    void DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                    const String& Text) override {
        const std::wstring Wide = Utf16(Text);
        const HGDIOBJ Previous = SelectObject(Context, static_cast<const Win32Font&>(Font).Font);
        SetTextColor(Context, RGB(ColorRed(Color), ColorGreen(Color), ColorBlue(Color)));
        ExtTextOutW(Context, Left, Top, 0, nullptr, Wide.c_str(), static_cast<UINT>(Wide.size()),
                    nullptr);
        SelectObject(Context, Previous);
    }

  private:
    HDC Context;
};

// A memory device context with a bitmap selected that is compatible with
// the screen, kept from paint to paint and made again only to grow; both
// are freed with it.
class OffScreen {
  public:
    OffScreen() = default;
    ~OffScreen() { Free(); }
    OffScreen(const OffScreen&) = delete;
    OffScreen& operator=(const OffScreen&) = delete;

    // The context, its bitmap at least Width × Height; null where the
    // system has no memory for them.
    HDC Reserve(int Width, int Height) {
        if (Context && Width <= Columns && Height <= Rows)
            return Context;
        const int NewColumns = std::max(Width, Columns);
        const int NewRows = std::max(Height, Rows);
        Free();
        const HDC Screen = GetDC(nullptr);
        Context = CreateCompatibleDC(Screen);
        Bitmap = CreateCompatibleBitmap(Screen, NewColumns, NewRows);
        ReleaseDC(nullptr, Screen);
        if (!Context || !Bitmap) {
            Free();
            return nullptr;
        }
        Previous = SelectObject(Context, Bitmap);
        Columns = NewColumns;
        Rows = NewRows;
        return Context;
    }

  private:
    void Free() {
        if (Context && Previous)
            SelectObject(Context, Previous);
        if (Bitmap)
            DeleteObject(Bitmap);
        if (Context)
            DeleteDC(Context);
        Context = nullptr;
        Bitmap = nullptr;
        Previous = nullptr;
        Columns = Rows = 0;
    }

    HDC Context = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ Previous = nullptr;
    int Columns = 0, Rows = 0;
};

constexpr DWORD FramedStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD FramelessStyle = WS_POPUP | WS_CLIPCHILDREN;

class Win32Form : public Win32Window<NativeForm> {
  public:
    Win32Form(TForm* Form, ClientArea& Client, const String& Title)
        : Win32Window(Form), Client(Client) {
        Adopt(CreateWindowExW(0, FormClass(), Utf16(Title).c_str(), FramedStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, 640, 480, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr));
        if (!Window)
            throw std::bad_alloc();
        Forms.push_back(this);
    }
    ~Win32Form() override {
        Forms.erase(std::find(Forms.begin(), Forms.end(), this));
        if (Update)
            DeleteObject(Update);
    }

    void SetBounds(const TBox& Box) override {
        RECT Outer{Box.Left, Box.Top, Box.Right(), Box.Bottom()};
        AdjustWindowRectEx(&Outer, Style(), FALSE, 0);
        MoveWindow(Window, Outer.left, Outer.top, Outer.right - Outer.left,
                   Outer.bottom - Outer.top, TRUE);
    }
    void SetParent(NativeControl*) override {}
    void SetFrameless(bool Frameless) override {
        const int Width = ClientWidth();
        const int Height = ClientHeight();
        const LONG_PTR Visible = GetWindowLongPtrW(Window, GWL_STYLE) & WS_VISIBLE;
        SetWindowLongPtrW(Window, GWL_STYLE,
                          (Frameless ? FramelessStyle : FramedStyle) | static_cast<DWORD>(Visible));
        // The client area keeps its size in the new frame.
        SetWindowPos(Window, nullptr, 0, 0, 0, 0,
                     SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        SetClientSize(Width, Height);
    }
    void SetClientSize(int Width, int Height) override {
        RECT Outer{0, 0, Width, Height};
        AdjustWindowRectEx(&Outer, Style(), FALSE, 0);
        SetWindowPos(Window, nullptr, 0, 0, Outer.right - Outer.left, Outer.bottom - Outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void Invalidate(const TBox& Box) override {
        const RECT Area{Box.Left, Box.Top, Box.Right(), Box.Bottom()};
        InvalidateRect(Window, &Area, FALSE);
    }
    void InvalidateAll() override { InvalidateRect(Window, nullptr, FALSE); }
    bool HasFocusedChild() const override {
        return FocusChild && IsWindow(FocusChild) && IsChild(Window, FocusChild);
    }
    TNativeWindow* Handle() const override { return reinterpret_cast<TNativeWindow*>(Window); }

    // Takes note of the rectangles of the window's update region, which
    // BeginPaint then empties; none where the region cannot be read.
    void ReadUpdateRegion() {
        Dirty.clear();
        if (!Update)
            Update = CreateRectRgn(0, 0, 0, 0);
        if (!Update || GetUpdateRgn(Window, Update, FALSE) <= NULLREGION)
            return;
        const DWORD Size = GetRegionData(Update, 0, nullptr);
        if (Size == 0)
            return;
        if (RegionBytes.size() < Size)
            RegionBytes.resize(Size);
        auto* Region = reinterpret_cast<RGNDATA*>(RegionBytes.data());
        if (GetRegionData(Update, Size, Region) != Size)
            return;
        const auto* Parts = reinterpret_cast<const RECT*>(Region->Buffer);
        for (DWORD I = 0; I < Region->rdh.nCount; ++I)
            Dirty.push_back({Parts[I].left, Parts[I].top, Parts[I].right - Parts[I].left,
                             Parts[I].bottom - Parts[I].top});
    }

    // Paints the rectangles ReadUpdateRegion found, or the bounding box
    // Area where it found none, into Target, whose clipping is the region.
    void PaintUpdate(HDC Target, const RECT& Area) {
        if (Dirty.empty())
            Paint(Target, Area);
        else
            Paint(Target, Area, Dirty.data(), Dirty.size());
    }

    // Paints Area, one box.
    void Paint(HDC Target, const RECT& Area) {
        const TBox Box{Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top};
        Paint(Target, Area, &Box, 1);
    }

    ClientArea& Client;
    HWND FocusChild = nullptr; // the child that has the focus, or had it when the form was active

  private:
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE)); }

    // Paints the boxes, which Area bounds, into the off-screen bitmap, then
    // copies Area to Target at once: nothing flickers. Of Area, Target
    // takes what its clipping lets through, which a paint's context limits
    // to the update region.
    void Paint(HDC Target, const RECT& Area, const TBox* Boxes, std::size_t Count) {
        if (Area.right <= Area.left || Area.bottom <= Area.top || Area.left < 0 || Area.top < 0)
            return;
        const HDC Memory = Buffer.Reserve(Area.right, Area.bottom);
        // Without the memory for the bitmap, straight to the target.
        Win32Canvas Surface(Memory ? Memory : Target);
        Client.Paint(Surface, Boxes, Count);
        if (Memory)
            BitBlt(Target, Area.left, Area.top, Area.right - Area.left, Area.bottom - Area.top,
                   Memory, Area.left, Area.top, SRCCOPY);
    }

    OffScreen Buffer;
    HRGN Update = nullptr;                  // the update region, read before each paint
    std::vector<unsigned char> RegionBytes; // its RGNDATA
    std::vector<TBox> Dirty;                // its rectangles
};

// BeginPaint and, at the end of the scope, EndPaint.
struct PaintScope {
    explicit PaintScope(HWND Window) : Window(Window), Target(BeginPaint(Window, &Paint)) {}
    ~PaintScope() { EndPaint(Window, &Paint); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

    HWND Window;
    PAINTSTRUCT Paint{};
    HDC Target;
};

Win32Form* FormOf(HWND Window) {
    for (Win32Form* Form : Forms)
        if (Form->Window == Window)
            return Form;
    return nullptr;
}

int SignedLow(LPARAM Value) {
    return static_cast<short>(LOWORD(Value));
}
int SignedHigh(LPARAM Value) {
    return static_cast<short>(HIWORD(Value));
}

bool Press(Win32Form* Form, UINT Message, LPARAM Where) {
    TMouseButton Button = mbLeft;
    bool Double = false;
    switch (Message) {
    case WM_LBUTTONDBLCLK:
        Double = true;
        [[fallthrough]];
    case WM_LBUTTONDOWN:
        Button = mbLeft;
        break;
    case WM_RBUTTONDBLCLK:
        Double = true;
        [[fallthrough]];
    case WM_RBUTTONDOWN:
        Button = mbRight;
        break;
    case WM_MBUTTONDBLCLK:
        Double = true;
        [[fallthrough]];
    case WM_MBUTTONDOWN:
        Button = mbMiddle;
        break;
    default:
        return false;
    }
    Form->Client.Press(Button, Double, SignedLow(Where), SignedHigh(Where));
    return true;
}

// A click or focus of a button reaches the window it sits on.
void Command(HWND Window, WPARAM WParam, LPARAM LParam) {
    const auto Child = reinterpret_cast<HWND>(LParam);
    NativeControl* Native = Child ? NativeOf(Child) : nullptr;
    if (!Native)
        return;
    // The focused push button is the default one, with the dark frame, as
    // a dialog makes it.
    if (HIWORD(WParam) == BN_SETFOCUS || HIWORD(WParam) == BN_KILLFOCUS)
        SendMessageW(Child, BM_SETSTYLE,
                     HIWORD(WParam) == BN_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
    if (HIWORD(WParam) == BN_SETFOCUS)
        RememberFocus(GetAncestor(Window, GA_ROOT), Child);
    else if (HIWORD(WParam) == BN_CLICKED)
        static_cast<TButton*>(Native->Control)->Click();
}

LRESULT CALLBACK FormProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_COMMAND) {
        Command(Window, WParam, LParam);
        return 0;
    }
    Win32Form* Form = FormOf(Window);
    if (!Form)
        return DefWindowProcW(Window, Message, WParam, LParam);
    switch (Message) {
    case WM_PAINT: {
        Form->ReadUpdateRegion();
        const PaintScope Scope(Window);
        Form->PaintUpdate(Scope.Target, Scope.Paint.rcPaint);
        return 0;
    }
    case WM_ERASEBKGND:
        // The paint covers the whole area it is asked for.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
        Press(Form, Message, LParam);
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(WParam) == WA_INACTIVE) {
            const HWND Focus = GetFocus();
            if (Focus && IsChild(Window, Focus))
                Form->FocusChild = Focus;
            return 0;
        }
        if (!Form->HasFocusedChild())
            break;
        ::SetFocus(Form->FocusChild);
        return 0;
    case WM_SETFOCUS:
        if (Form->HasFocusedChild())
            ::SetFocus(Form->FocusChild);
        return 0;
    case WM_WINDOWPOSCHANGED:
        // Shown by the system (ShowWindowAsync): the form takes note, and
        // gives its first control the focus.
        if ((reinterpret_cast<const WINDOWPOS*>(LParam)->flags & SWP_SHOWWINDOW) &&
            !Form->Control->Visible())
            Form->Control->Show();
        break;
    case WM_CLOSE:
        // Closing the window ends the program, as the message loop's end
        // does.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Window, Message, WParam, LParam);
}

} // namespace

HWND ParkingWindow() {
    static const HWND Parking = CreateWindowExW(0, FormClass(), L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                                nullptr, GetModuleHandleW(nullptr), nullptr);
    return Parking;
}

HWND RememberedFocus(HWND Form) {
    const Win32Form* Found = FormOf(Form);
    return Found ? Found->FocusChild : nullptr;
}

void RememberFocus(HWND Form, HWND Child) {
    if (Win32Form* Found = FormOf(Form))
        Found->FocusChild = Child;
}

void PaintClient(HWND Form, HDC Target, const RECT& Area) {
    if (Win32Form* Found = FormOf(Form))
        Found->Paint(Target, Area);
}

std::vector<HWND> FormWindows() {
    std::vector<HWND> Result;
    for (const Win32Form* Form : Forms)
        Result.push_back(Form->Window);
    return Result;
}

std::unique_ptr<NativeBitmap> MakeNativeBitmap() {
    return std::make_unique<Win32Bitmap>();
}

std::unique_ptr<NativeForm> MakeNativeForm(TForm* Form, ClientArea& Client, const String& Title) {
    return std::make_unique<Win32Form>(Form, Client, Title);
}

Win32WindowBase::~Win32WindowBase() {
    if (Window && IsWindow(Window)) {
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        DestroyWindow(Window);
    }
}

HWND HwndOf(const NativeControl* Native) {
    const auto* Holder = dynamic_cast<const Win32WindowBase*>(Native);
    return Holder ? Holder->Window : nullptr;
}

HWND HwndOf(const TWinControl* Control) {
    return Control ? HwndOf(Control->Native()) : nullptr;
}

NativeControl* NativeOf(HWND Window) {
    return reinterpret_cast<NativeControl*>(GetWindowLongPtrW(Window, GWLP_USERDATA));
}

} // namespace toolkit_detail
