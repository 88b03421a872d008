/*
 * Backs each native button with an element of the page, reached by its number through the miny_
 * calls. Box, parent and font are kept here and sent on by Rescale, which runs after each of them
 * changes and again whenever the parent form is laid out. A click travels from Emscripten's
 * callback through the loop to OnClick. Buttons lists the live objects, so that a page number can
 * be turned back into its control.
 */
#include "toolkit/web/WebNative.h"

#include <emscripten/html5.h>

#include <vector>

namespace toolkit_detail {

namespace {

class WebButton;
std::vector<WebButton*> Buttons; // the buttons there are

// A page button over the form's canvas, placed in CSS pixels at the page's
// scale. The browser presses it by a click, Space or Return.
class WebButton final : public NativeButton, public PagePart {
  public:
    // Selector is built from Number, which is declared before it and so is set first; swapping the
    // two members would read an unset number.
    WebButton()
        : Number(miny_button_make()), Selector("#miny-" + std::to_string(Number)),
          Self(std::make_shared<WebButton*>(this)) {
        emscripten_set_click_callback(Selector.c_str(), this, false, &WebButton::Clicked);
        Buttons.push_back(this);
    }
    // The page's button is forgotten last, as SetParent still sends calls with its number. The
    // parent form must still exist here, since RemovePart reaches into its list.
    ~WebButton() override {
        std::erase(Buttons, this);
        *Self = nullptr;
        emscripten_set_click_callback(Selector.c_str(), nullptr, false, nullptr);
        SetParent(nullptr);
        miny_button_forget(Number);
    }

    void SetBounds(const TBox& NewBox) override {
        Box = NewBox;
        Rescale();
    }
    // The old form's list lets go before Parent changes, so the button is listed once even when
    // the same parent is set twice. A parent must be a WebForm, as the helpers cast to it
    // unchecked.
    void SetParent(NativeControl* NewParent) override {
        if (Parent)
            RemovePart(Parent, this);
        Parent = NewParent;
        if (Parent)
            AddPart(Parent, this);
        miny_button_parent(Number, Parent ? CanvasOf(Parent) : 0);
        Rescale();
    }
    void SetVisible(bool Visible) override { miny_show(Number, Visible); }
    void SetTabStop(bool TabStop) override { miny_button_tab_stop(Number, TabStop); }
    bool Focused() const override { return miny_focused(Number) != 0; }
    void SetFocus() override { miny_focus(Number); }
    int ClientWidth() const override { return Box.Width; }
    int ClientHeight() const override { return Box.Height; }

    String Caption() const override { return Text; }
    void SetCaption(const String& Caption) override {
        Text = Caption;
        miny_button_caption(Number, Text.c_str());
    }
    void SetFont(const TFont& NewFont) override {
        Font = NewFont;
        HasFont = true;
        Rescale();
    }

    // The form's view may move the box first, then the unit scales it: at a unit of 1.5, Left 10
    // becomes 15 CSS pixels. The font is sent again too, because its CSS size carries the same
    // unit.
    void Rescale() override {
        const double Unit = PageScale().Unit();
        const TBox Place = Parent ? PagePlace(Parent, Box) : Box;
        miny_button_place(Number, Place.Left * Unit, Place.Top * Unit, Place.Width * Unit,
                          Place.Height * Unit);
        if (HasFont)
            miny_button_font(Number, static_cast<const WebFont&>(FontFor(Font)).Css(Unit).c_str(),
                             Font.Color);
    }

    const int Number; // the page's number of the button

  private:
    // Runs inside the browser's event, so it only posts. The posted call holds its own share of
    // Self and tests it when it runs, by which time the button may be gone.
    static EM_BOOL Clicked(int, const EmscriptenMouseEvent*, void* User) {
        PostToLoop([Self = static_cast<WebButton*>(User)->Self] {
            if (*Self && (*Self)->OnClick)
                (*Self)->OnClick();
        });
        return EM_TRUE;
    }

    const String Selector;            // the button for Emscripten's events
    std::shared_ptr<WebButton*> Self; // null once the button is gone, for the clicks posted
    NativeControl* Parent = nullptr;
    TBox Box; // in client-area pixels
    String Text;
    TFont Font;
    bool HasFont = false; // until a font is set, the page's own
};

} // namespace

std::unique_ptr<NativeButton> MakeNativeButton() {
    return std::make_unique<WebButton>();
}

int ButtonNumber(const NativeControl& Control) {
    const auto* Button = dynamic_cast<const WebButton*>(&Control);
    return Button ? Button->Number : 0;
}

NativeControl* ButtonByNumber(int Number) {
    for (WebButton* Button : Buttons)
        if (Button->Number == Number)
            return Button;
    return nullptr;
}

// Keeps the order given and passes over controls that are not buttons.
void ChainTabOrder(const std::vector<NativeControl*>& Ordered) {
    std::vector<int> Numbers;
    for (NativeControl* Control : Ordered)
        if (const auto* Button = dynamic_cast<const WebButton*>(Control))
            Numbers.push_back(Button->Number);
    miny_tab_chain(Numbers.data(), static_cast<int>(Numbers.size()));
}

} // namespace toolkit_detail
