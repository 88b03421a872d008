#include "toolkit/win32/Canvas.h"

#include <new>

namespace toolkit_detail {

namespace {

constexpr const wchar_t* FormClassName = L"MinyForm";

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

constexpr DWORD FramedStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD FramelessStyle = WS_POPUP | WS_CLIPCHILDREN;

class Win32Form : public Win32Window<NativeForm> {
  public:
    Win32Form(NativeFormClient& Client, const String& Title) : Client(Client) {
        Adopt(CreateWindowExW(0, FormClass(), Utf16(Title).c_str(), FramedStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, 640, 480, nullptr, nullptr, GetModuleHandleW(nullptr),
                              nullptr));
        if (!Window)
            throw std::bad_alloc();
    }
    ~Win32Form() override {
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
    void ShowMaximized() override;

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

    NativeFormClient& Client;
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
    return dynamic_cast<Win32Form*>(NativeOf(Window));
}

// The system's own show, with one provision: the window gets the monitor's
// work area as its normal place too. A window manager that does not keep a
// frameless window maximized (openbox under Wine) has it restored, and the
// window still covers the same area.
void Win32Form::ShowMaximized() {
    MONITORINFO Monitor{};
    Monitor.cbSize = sizeof Monitor;
    WINDOWPLACEMENT Placement{};
    Placement.length = sizeof Placement;
    if (GetMonitorInfoW(MonitorFromWindow(Window, MONITOR_DEFAULTTOPRIMARY), &Monitor) &&
        GetWindowPlacement(Window, &Placement)) {
        // Relative to the work area, as the placement reads it.
        Placement.rcNormalPosition = {0, 0, Monitor.rcWork.right - Monitor.rcWork.left,
                                      Monitor.rcWork.bottom - Monitor.rcWork.top};
        Placement.showCmd = IsWindowVisible(Window) ? Placement.showCmd : SW_HIDE;
        SetWindowPlacement(Window, &Placement);
    }
    ::ShowWindowAsync(Window, SW_SHOWMAXIMIZED);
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

LRESULT CALLBACK FormProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_COMMAND) {
        RouteCommand(Window, WParam, LParam);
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
        // Shown by the system (ShowMaximized): the form takes note, and
        // gives its first control the focus.
        if ((reinterpret_cast<const WINDOWPOS*>(LParam)->flags & SWP_SHOWWINDOW) && Form->OnShown)
            Form->OnShown();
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
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND Window, LPARAM Found) {
            if (FormOf(Window))
                reinterpret_cast<std::vector<HWND>*>(Found)->push_back(Window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&Result));
    return Result;
}

std::unique_ptr<NativeForm> MakeNativeForm(NativeFormClient& Client, const String& Title) {
    return std::make_unique<Win32Form>(Client, Title);
}

} // namespace toolkit_detail
