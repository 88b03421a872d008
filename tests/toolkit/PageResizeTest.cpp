#include "toolkit/Application.h"
#include "toolkit/Testing.h"

#include <emscripten.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Sizes the stand-in page's viewport and raises the window's resize event,
// as a browser does when its window is resized. Emscripten's handler reads
// the event's sizes from the browser's globals, which node lacks: they stand
// in for the event's moment alone.
// clang-format off
EM_JS(void, ResizeViewport, (int Width, int Height), {
    const window = MinyHost.window;
    window.innerWidth = Width;
    window.innerHeight = Height;
    const globals = {document: {body: {clientWidth: Width, clientHeight: Height}},
                     innerWidth: Width, innerHeight: Height, outerWidth: Width,
                     outerHeight: Height, pageXOffset: 0, pageYOffset: 0};
    Object.assign(globalThis, globals);
    try {
        window.dispatchEvent(new Event('resize'));
    } finally {
        for (const name in globals)
            delete globalThis[name];
    }
});
// clang-format on

std::unique_ptr<TForm> MaximizedForm() {
    auto Form = std::make_unique<TForm>(Application);
    Form->SetBorderStyle(bsNone);
    ShowWindowAsync(Form->Handle(), SW_SHOWMAXIMIZED);
    Application->ProcessMessages();
    return Form;
}

std::vector<int> Size(const Testing::TArea& Area) {
    return {Area.Width, Area.Height};
}

class PageResize : public ::testing::Test {
  protected:
    // The stand-in viewport's own size again.
    void TearDown() override {
        ResizeViewport(1280, 1024);
        Application->ProcessMessages();
    }
};

// Each form takes the resized viewport, the first made as well as the last,
// and once the last is gone a resize reaches the others alone.
TEST_F(PageResize, EveryMaximizedFormTakesTheViewportAndAFormGoneIsLeftOut) {
    const std::unique_ptr<TForm> First = MaximizedForm();
    std::unique_ptr<TForm> Second = MaximizedForm();
    const std::vector<int> Before = Size(Testing::AvailableScreenArea());

    ResizeViewport(1400, 900);
    Application->ProcessMessages();
    const std::vector<int> Resized = Size(Testing::AvailableScreenArea());
    ASSERT_NE(Resized, Before);
    EXPECT_EQ(Size(Testing::WindowArea(First.get())), Resized);
    EXPECT_EQ(Size(Testing::WindowArea(Second.get())), Resized);

    Second.reset();
    ResizeViewport(1300, 1000);
    Application->ProcessMessages();
    const std::vector<int> Again = Size(Testing::AvailableScreenArea());
    ASSERT_NE(Again, Resized);
    EXPECT_EQ(Size(Testing::WindowArea(First.get())), Again);
}

} // namespace
