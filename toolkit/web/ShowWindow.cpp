/*
 * Turns a window handle back into its form, maximizes it first if asked, and fails only on null.
 */
#include "toolkit/Form.h"
#include "toolkit/web/WebNative.h"

using namespace toolkit_detail;

bool ShowWindowAsync(TNativeWindow* Window, int Command) {
    auto* Form = static_cast<TForm*>(reinterpret_cast<TWinControl*>(Window));
    if (!Form)
        return false;
    if (Command == SW_SHOWMAXIMIZED)
        MaximizeForm(Form->Native());
    Form->Show();
    return true;
}
