#include "toolkit/ScaleChoice.h"
#include "toolkit/web/PageView.h"
#include "toolkit/web/WebNative.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace toolkit_detail {

namespace {

TPageScale Scale;            // set as the first form is made, and at each change of the viewport
bool WatchingScreen = false; // whether a change of device pixel ratio calls ScreenChanged
bool OnPage = false;         // whether the forms shown are on the page: once the loop has run

void UpdateScale() {
    Scale.Device = emscripten_get_device_pixel_ratio();
    const TPageLayout Layout = ChoosePageLayout(
        Scale.Device, static_cast<int>(std::lround(miny_view_width() * Scale.Device)),
        static_cast<int>(std::lround(miny_view_height() * Scale.Device)), DesignExtent(),
        NarrowPlacement());
    Scale.Ratio = Layout.Ratio;
    Scale.Narrow = Layout.Narrow;
}

// The page's number of a mouse button to the toolkit's; false for the side
// buttons, which raise nothing.
bool ToButton(int Which, TMouseButton& Button) {
    switch (Which) {
    case 0:
        Button = mbLeft;
        return true;
    case 1:
        Button = mbMiddle;
        return true;
    case 2:
        Button = mbRight;
        return true;
    default:
        return false;
    }
}

// 0xFFRRGGBB to the page's byte order R, G, B, A.
std::uint32_t ToPage(std::uint32_t Pixel) {
    return 0xFF000000u | ((Pixel & 0xFFu) << 16) | (Pixel & 0xFF00u) | ((Pixel >> 16) & 0xFFu);
}

class WebBitmap : public NativeBitmap {
  public:
    void Resize(int Width, int Height) override {
        Data.clear();
        Data.shrink_to_fit();
        // A resize that runs out of memory leaves a bitmap of no pixels.
        Columns = Rows = 0;
        Data.resize(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height));
        Columns = Width;
        Rows = Height;
    }
    std::uint32_t* Pixels() override { return Data.data(); }
    int Width() const override { return Columns; }
    int Height() const override { return Rows; }

    std::vector<std::uint32_t> Data; // 0xFFRRGGBB, Columns to a row
    int Columns = 0, Rows = 0;
};

// The frame buffer of a form's canvas, in device pixels in the page's byte
// order; each client-area pixel covers the whole device pixels Grid gives it.
class FrameBuffer {
  public:
    explicit FrameBuffer(double Ratio) : Grid(Ratio) {}

    void Resize(int NewWidth, int NewHeight) {
        Width = NewWidth;
        Height = NewHeight;
        Pixels.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), 0);
    }

    // The device rectangle of a client-area box, within the buffer.
    TBox DeviceBox(const TBox& Box) const {
        const TBox Device = Grid.DeviceBox(Box);
        const int Left = std::clamp(Device.Left, 0, Width);
        const int Top = std::clamp(Device.Top, 0, Height);
        return {Left, Top, std::clamp(Device.Right(), 0, Width) - Left,
                std::clamp(Device.Bottom(), 0, Height) - Top};
    }

    TPixelGrid Grid;
    std::vector<std::uint32_t> Pixels;
    int Width = 0, Height = 0;
};

// Draws the client area as the view shows it on the page.
class WebCanvas final : public Canvas {
  public:
    WebCanvas(FrameBuffer& Frame, const TPageView& View) : Frame(Frame), View(View) {}

    void Fill(const TBox& Box, TColor Color) override {
        // 0x00BBGGRR is R, G, B in the page's byte order already.
        const std::uint32_t Pixel = 0xFF000000u | Color;
        for (const TPageView::TShown& Part : View.Shown(Box)) {
            const TBox Device = Frame.DeviceBox(Part.Page);
            for (int Y = Device.Top; Y < Device.Bottom(); ++Y) {
                std::uint32_t* Row =
                    Frame.Pixels.data() + static_cast<std::size_t>(Y) * Frame.Width;
                std::fill(Row + Device.Left, Row + Device.Right(), Pixel);
            }
        }
    }
    void DrawBitmap(const NativeBitmap& Bitmap, int Left, int Top) override {
        const auto& Source = static_cast<const WebBitmap&>(Bitmap);
        for (const TPageView::TShown& Part : View.Shown({Left, Top, Source.Columns, Source.Rows}))
            DrawPart(Source, Left - Part.Band->Shift,
                     Top - Part.Band->ClientTop + Part.Band->PageTop, Frame.DeviceBox(Part.Page));
    }
    // The text in each band its origin lies across, within the band's rows.
    void DrawString(const NativeFont& Font, TColor Color, int Left, int Top,
                    const String& Text) override {
        const auto& Face = static_cast<const WebFont&>(Font);
        for (const TPageView::TShown& Part : View.Shown({Left, Top, 1, Face.LineHeight})) {
            const TPageBand& Band = *Part.Band;
            const int PageTop = Top - Band.ClientTop + Band.PageTop;
            const int First =
                std::clamp(Frame.Grid.Edge(std::max(Band.PageTop, 0)), 0, Frame.Height);
            // Frame.Height, in device pixels, lies past the page's last row.
            const int Last = std::clamp(Frame.Grid.Edge(std::min(Band.PageBottom, Frame.Height)), 0,
                                        Frame.Height);
            if (First >= Last)
                continue;
            miny_draw_text(DeviceRow(First), Frame.Width, Last - First,
                           Face.Css(Frame.Grid.Ratio()).c_str(), Color,
                           Frame.Grid.Edge(Left - Band.Shift),
                           Frame.Grid.Edge(PageTop + Face.Ascent) - First, Text.c_str());
        }
    }

  private:
    // The bitmap with its top-left corner at page pixel (Left, Top), cut to
    // the device box Clip. Each of its pixels covers the device pixels from
    // its edge to the next one's: it is converted once, and a row of them is
    // copied to the further device rows it covers.
    void DrawPart(const WebBitmap& Source, int Left, int Top, const TBox& Clip) {
        const TPixelGrid& Grid = Frame.Grid;
        ColumnEdges.resize(static_cast<std::size_t>(Source.Columns) + 1);
        for (int X = 0; X <= Source.Columns; ++X)
            ColumnEdges[X] = std::clamp(Grid.Edge(Left + X), Clip.Left, Clip.Right());
        const int Start = ColumnEdges.front(), Stop = ColumnEdges.back();
        for (int Y = 0; Y < Source.Rows; ++Y) {
            const int First = std::clamp(Grid.Edge(Top + Y), Clip.Top, Clip.Bottom());
            const int End = std::clamp(Grid.Edge(Top + Y + 1), Clip.Top, Clip.Bottom());
            if (First == End || Start == Stop)
                continue;
            const std::uint32_t* From =
                Source.Data.data() + static_cast<std::size_t>(Y) * Source.Columns;
            std::uint32_t* Row = DeviceRow(First);
            for (int X = 0; X < Source.Columns; ++X)
                std::fill(Row + ColumnEdges[X], Row + ColumnEdges[X + 1], ToPage(From[X]));
            for (int Copy = First + 1; Copy < End; ++Copy)
                std::copy(Row + Start, Row + Stop, DeviceRow(Copy) + Start);
        }
    }
    std::uint32_t* DeviceRow(int Y) {
        return Frame.Pixels.data() + static_cast<std::size_t>(Y) * Frame.Width;
    }

    FrameBuffer& Frame;
    const TPageView& View;
    std::vector<int> ColumnEdges; // per column of a bitmap drawn and its end, its device column
};

class WebForm;
std::vector<WebForm*> Live;   // the forms there are
std::vector<WebForm*> Marked; // of them, those with boxes to paint, in the order marked

// The page is the form's window: shown maximized it covers the viewport.
class WebForm final : public NativeForm {
  public:
    WebForm(NativeFormClient& Client, const String&)
        : Client(Client), Canvas(miny_form_make()), Selector("#miny-" + std::to_string(Canvas)),
          Self(std::make_shared<WebForm*>(this)), Frame(Scale.Ratio) {
        if (Live.empty())
            UpdateScale();
        if (!std::exchange(WatchingScreen, true))
            miny_watch_screen(&WebForm::ScreenChanged);
        Live.push_back(this);
        emscripten_set_mousedown_callback(Selector.c_str(), this, false, &WebForm::MouseDown);
        miny_watch_touch(Canvas, &WebForm::Touched);
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false,
                                       &WebForm::Resized);
        Layout();
    }
    ~WebForm() override {
        *Self = nullptr;
        emscripten_set_mousedown_callback(Selector.c_str(), nullptr, false, nullptr);
        std::erase(Live, this);
        if (Live.empty())
            emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
        std::erase(Marked, this);
        miny_form_forget(Canvas);
    }

    void SetBounds(const TBox& Box) override {
        Size = {0, 0, Box.Width, Box.Height};
        Layout();
    }
    void SetParent(NativeControl*) override {}
    void SetVisible(bool Visible) override {
        Shown = Visible;
        if (OnPage)
            miny_show(Canvas, Visible);
        if (Visible)
            InvalidateAll();
    }
    void SetTabStop(bool) override {}
    bool Focused() const override { return false; }
    void SetFocus() override {}
    int ClientWidth() const override {
        return Maximized ? View.ClientWidth(static_cast<int>(Frame.Width / Scale.Ratio))
                         : Size.Width;
    }
    int ClientHeight() const override {
        return Maximized ? static_cast<int>(Frame.Height / Scale.Ratio) : Size.Height;
    }
    // The page has no frame.
    void SetFrameless(bool) override {}
    void SetClientSize(int Width, int Height) override { SetBounds({0, 0, Width, Height}); }
    // A box that holds those marked before takes their place: a run of
    // cells marked one by one is one rectangle to put on the canvas.
    void Invalidate(const TBox& Box) override {
        for (const TBox& Earlier : Pending)
            if (Earlier.Contains(Box))
                return;
        std::erase_if(Pending, [&Box](const TBox& Earlier) { return Box.Contains(Earlier); });
        Pending.push_back(Box);
        Mark();
    }
    void InvalidateAll() override { Invalidate({0, 0, ClientWidth(), ClientHeight()}); }
    bool HasFocusedChild() const override { return miny_has_focus_within(Canvas) != 0; }
    // The page is shown already: the form takes the viewport.
    void ShowMaximized() override {
        Maximized = true;
        Layout();
    }
    void Paint() {
        if (Shown)
            PaintPending();
    }
    // Paints the marked boxes, shown or not.
    void PaintPending() {
        const TBox Whole{0, 0, ClientWidth(), ClientHeight()};
        Boxes.clear();
        for (const TBox& Box : Pending) {
            const int Left = std::max(Box.Left, 0), Top = std::max(Box.Top, 0);
            const TBox Clipped{Left, Top, std::min(Box.Right(), Whole.Width) - Left,
                               std::min(Box.Bottom(), Whole.Height) - Top};
            if (!Clipped.Empty())
                Boxes.push_back(Clipped);
        }
        Pending.clear();
        if (Boxes.empty())
            return;
        WebCanvas Surface(Frame, View);
        Client.Paint(Surface, Boxes.data(), Boxes.size());
        for (const TBox& Box : Boxes)
            for (const TPageView::TShown& Part : View.Shown(Box)) {
                const TBox Device = Frame.DeviceBox(Part.Page);
                miny_form_put(Canvas, Frame.Pixels.data(), Frame.Width, Frame.Height, Device.Left,
                              Device.Top, Device.Width, Device.Height);
            }
    }
    int CanvasNumber() const { return Canvas; }
    bool IsMaximized() const { return Maximized; }
    bool IsShown() const { return Shown; }
    // The client area as the frame buffer holds it, 0xFFRRGGBB, each pixel
    // its first device pixel's.
    TPixels Pixels() const {
        TPixels Shot{ClientWidth(), ClientHeight(), {}};
        Shot.Data.reserve(static_cast<std::size_t>(Shot.Width) * Shot.Height);
        for (int Y = 0; Y < Shot.Height; ++Y)
            for (int X = 0; X < Shot.Width; ++X) {
                const std::uint32_t Pixel =
                    Frame.Pixels[static_cast<std::size_t>(Frame.Grid.Edge(Y)) * Frame.Width +
                                 Frame.Grid.Edge(X)];
                Shot.Data.push_back(ToPage(Pixel));
            }
        return Shot;
    }
    // The client area painted whole into a frame buffer of its own at
    // Ratio, in 0xFFRRGGBB, as the form's canvas is painted at that ratio.
    TPixels PixelsAt(double Ratio) {
        FrameBuffer At(Ratio);
        At.Resize(At.Grid.Edge(ClientWidth()), At.Grid.Edge(ClientHeight()));
        const TBox Whole{0, 0, ClientWidth(), ClientHeight()};
        WebCanvas Surface(At, TPageView());
        Client.Paint(Surface, &Whole, 1);
        TPixels Shot{At.Width, At.Height, {}};
        Shot.Data.reserve(At.Pixels.size());
        for (const std::uint32_t Pixel : At.Pixels)
            Shot.Data.push_back(ToPage(Pixel));
        return Shot;
    }
    // A press of the page's button Which (0 left, 1 middle, 2 right) at
    // (X, Y) device pixels of the canvas, taken at once on the client-area
    // pixel the page's view showed there.
    void PressNow(int Which, bool Double, double X, double Y, const TPixelGrid& Grid,
                  const TPageView& Shown) {
        TMouseButton Button;
        int ClientX = 0, ClientY = 0;
        if (ToButton(Which, Button) &&
            Shown.ClientAt(Grid.PixelAt(X), Grid.PixelAt(Y), ClientX, ClientY))
            Client.Press(Button, Double, ClientX, ClientY);
    }
    void PressNow(int Which, bool Double, double X, double Y, const TPixelGrid& Grid) {
        PressNow(Which, Double, X, Y, Grid, View);
    }
    // Where a control of the form stands on the page, in client-area pixels.
    TBox PagePlace(const TBox& Box) const { return View.PagePlace(Box); }
    std::vector<PagePart*> Parts; // the buttons on the form

  private:
    void Mark() {
        if (std::find(Marked.begin(), Marked.end(), this) == Marked.end()) {
            Marked.push_back(this);
            miny_wake();
        }
    }
    // Sizes the canvas in CSS and in device pixels, and places the parts
    // again, at the page's scale.
    void Layout() {
        const double CssWidth =
            Maximized ? miny_view_width() : Size.Width * Scale.Ratio / Scale.Device;
        const double CssHeight =
            Maximized ? miny_view_height() : Size.Height * Scale.Ratio / Scale.Device;
        const int Width = static_cast<int>(std::lround(CssWidth * Scale.Device));
        const int Height = static_cast<int>(std::lround(CssHeight * Scale.Device));
        Frame.Grid = TPixelGrid(Scale.Ratio);
        View = Maximized && Scale.Narrow ? TPageView(NarrowPlacement()) : TPageView();
        if (Width != Frame.Width || Height != Frame.Height)
            Frame.Resize(Width, Height);
        miny_form_size(Canvas, CssWidth, CssHeight, Width, Height, Scale.Unit());
        for (PagePart* Part : Parts)
            Part->Rescale();
        InvalidateAll();
    }

    static EM_BOOL MouseDown(int, const EmscriptenMouseEvent* Event, void* User) {
        auto* Form = static_cast<WebForm*>(User);
        // The pixel under the pointer at the scale of the moment.
        const TPixelGrid Grid(Scale.Ratio);
        const double X = Event->targetX * Scale.Device;
        const double Y = Event->targetY * Scale.Device;
        // The browser counts the clicks by the system's double-click time
        // and reach; the desktop makes every second one a double click.
        const int Clicks = miny_click_count();
        const bool Double = Clicks >= 2 && Clicks % 2 == 0;
        PostToLoop(
            [Self = Form->Self, Which = Event->button, Double, X, Y, Grid, Shown = Form->View] {
                if (*Self)
                    (*Self)->PressNow(Which, Double, X, Y, Grid, Shown);
            });
        // Nor focus change nor selection: the focused button keeps it.
        return EM_TRUE;
    }
    // A tap (0) or a long press (2) at (X, Y) CSS pixels of the canvas,
    // decided by the page: a left or a right press.
    static void Touched(int Number, int Which, double X, double Y) {
        for (WebForm* Form : Live)
            if (Form->Canvas == Number) {
                const TPixelGrid Grid(Scale.Ratio);
                PostToLoop([Self = Form->Self, Which, X = X * Scale.Device, Y = Y * Scale.Device,
                            Grid, Shown = Form->View] {
                    if (*Self)
                        (*Self)->PressNow(Which, false, X, Y, Grid, Shown);
                });
            }
    }
    static EM_BOOL Resized(int, const EmscriptenUiEvent*, void* User) {
        UpdateScale();
        static_cast<WebForm*>(User)->Layout();
        return EM_FALSE;
    }
    static void ScreenChanged() {
        UpdateScale();
        for (WebForm* Form : Live)
            Form->Layout();
    }

    NativeFormClient& Client;
    const int Canvas;               // the page's number of the form's canvas
    const String Selector;          // the canvas for Emscripten's events
    std::shared_ptr<WebForm*> Self; // null once the form is gone, for the calls posted
    FrameBuffer Frame;
    TPageView View; // how the page shows the client area at its layout of the moment
    TBox Size;      // the client area's, while the form is not maximized
    bool Maximized = false;
    bool Shown = false;
    std::vector<TBox> Pending; // marked since the last paint, in client-area pixels
    std::vector<TBox> Boxes;   // the paint's, clipped to the client area
};

WebForm* FormOf(NativeControl* Form) {
    return static_cast<WebForm*>(Form);
}

} // namespace

const TPageScale& PageScale() {
    return Scale;
}

void PutFormsOnPage() {
    if (std::exchange(OnPage, true))
        return;
    for (WebForm* Form : Live)
        if (Form->IsShown())
            miny_show(Form->CanvasNumber(), true);
}

void PaintMarkedForms() {
    // A form may go during another's paint, and a paint may mark its form
    // again for the next round.
    const std::vector<WebForm*> Due = std::exchange(Marked, {});
    for (WebForm* Form : Due)
        if (std::find(Live.begin(), Live.end(), Form) != Live.end())
            Form->Paint();
}

TPixels FormPixels(NativeForm& Form, bool PaintNow) {
    auto& Web = static_cast<WebForm&>(Form);
    if (PaintNow) {
        Web.InvalidateAll();
        Web.PaintPending();
    }
    return Web.Pixels();
}

TPixels FormPixelsAt(NativeForm& Form, double Ratio) {
    return static_cast<WebForm&>(Form).PixelsAt(Ratio);
}

void PressFormAt(NativeForm& Form, double Ratio, int Which, int X, int Y) {
    static_cast<WebForm&>(Form).PressNow(Which, false, X, Y, TPixelGrid(Ratio));
}

bool FormIsMaximized(const NativeForm& Form) {
    return static_cast<const WebForm&>(Form).IsMaximized();
}

int CanvasOf(const NativeControl* Form) {
    return static_cast<const WebForm*>(Form)->CanvasNumber();
}

TBox PagePlace(const NativeControl* Form, const TBox& Box) {
    return static_cast<const WebForm*>(Form)->PagePlace(Box);
}

void AddPart(NativeControl* Form, PagePart* Part) {
    FormOf(Form)->Parts.push_back(Part);
}

void RemovePart(NativeControl* Form, PagePart* Part) {
    std::erase(FormOf(Form)->Parts, Part);
}

std::unique_ptr<NativeBitmap> MakeNativeBitmap() {
    return std::make_unique<WebBitmap>();
}

std::unique_ptr<NativeForm> MakeNativeForm(NativeFormClient& Client, const String& Title) {
    return std::make_unique<WebForm>(Client, Title);
}

} // namespace toolkit_detail
