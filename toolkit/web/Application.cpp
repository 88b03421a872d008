#include "toolkit/web/WebNative.h"

#include <deque>

namespace toolkit_detail {

namespace {

// The calls posted to the loop, in order; input from the page arrives here
// too, so that every handler runs on the loop's own stack, where it may
// wait for a box.
std::deque<std::function<void()>> Posted;
bool Started = false;
bool FontLoaded = false;
bool QuitAsked = false;

} // namespace

bool ShippedFontLoaded() {
    return FontLoaded;
}

void PostToLoop(std::function<void()> Call) {
    Posted.push_back(std::move(Call));
    miny_wake();
}

void InitializeNative(const String& Title) {
    if (Started)
        return;
    Started = true;
    miny_page_start(Title.c_str());
    // Loaded before anything is measured or painted.
    FontLoaded = miny_load_font(ShippedFontFile, ShippedFamily) != 0;
}

bool NativeReady() {
    return Started;
}

// While the loop waits, the page's thread is the browser's again.
void RunMessageLoop() {
    QuitAsked = false;
    while (!QuitAsked) {
        ProcessNativeMessages();
        if (!QuitAsked && Posted.empty())
            miny_wait();
    }
}

void QuitLater() {
    PostToLoop([] { QuitAsked = true; });
}

void ProcessNativeMessages() {
    PutFormsOnPage();
    // What is posted meanwhile waits for the next round.
    for (std::size_t Waiting = Posted.size(); Waiting > 0 && !Posted.empty(); --Waiting) {
        const std::function<void()> Call = std::move(Posted.front());
        Posted.pop_front();
        Call();
    }
    PaintMarkedForms();
}

void PostCall(void (*Call)()) {
    PostToLoop(Call);
}

void PostFromAnyThread(std::function<void()> Call) {
    PostToLoop(std::move(Call));
}

// The page takes no input while the box is open, and the program goes on
// once it is closed.
void ShowErrorBox(const String& Caption, const String& Text, NativeForm*) {
    miny_error_box(Caption.c_str(), Text.c_str());
}

} // namespace toolkit_detail
