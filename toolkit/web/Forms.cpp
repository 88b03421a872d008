#include "toolkit/web/FormWindow.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

namespace toolkit_detail {

namespace {

std::vector<WebForm*> Live;   // the forms there are
std::vector<WebForm*> Marked; // of them, those with boxes to paint, in the order marked
bool WatchingScreen = false;  // whether a change of device pixel ratio calls LayOutAgain
bool OnPage = false;          // whether the forms shown are on the page: once the loop has run

// The page's scale anew, and every form laid out at it.
void LayOutAgain() {
    UpdatePageScale();
    for (WebForm* Form : Live)
        Form->Layout();
}

EM_BOOL Resized(int, const EmscriptenUiEvent*, void*) {
    LayOutAgain();
    return EM_FALSE;
}

} // namespace

void AddForm(WebForm& Form) {
    if (Live.empty()) {
        UpdatePageScale();
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, &Resized);
    }
    if (!std::exchange(WatchingScreen, true))
        miny_watch_screen(&LayOutAgain);
    Live.push_back(&Form);
}

void RemoveForm(WebForm& Form) {
    std::erase(Live, &Form);
    if (Live.empty())
        emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, false, nullptr);
    std::erase(Marked, &Form);
}

void MarkForPaint(WebForm& Form) {
    if (std::find(Marked.begin(), Marked.end(), &Form) == Marked.end()) {
        Marked.push_back(&Form);
        miny_wake();
    }
}

WebForm* FormByCanvas(int Number) {
    for (WebForm* Form : Live)
        if (Form->CanvasNumber() == Number)
            return Form;
    return nullptr;
}

bool FormsOnPage() {
    return OnPage;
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

} // namespace toolkit_detail
