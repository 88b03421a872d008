#pragma once

// How an error raised in the program's handlers and paints reaches the
// application's report; never included by the game.

#include "toolkit/Application.h"

#include <new>

namespace toolkit_detail {

// Runs an event handler; an error it raises goes to the application's
// report and no further.
template <class F> void Guarded(F&& Handler) noexcept {
    try {
        Handler();
    } catch (const Exception& E) {
        Application->ShowException(E);
    } catch (const std::bad_alloc&) {
        Application->ShowException(Exception("Out of memory"));
    } catch (const std::exception& E) {
        Application->ShowException(Exception(E.what()));
    }
}

// Reports an error once the current paint and the messages already waiting
// are done, so that no box opens inside a paint; the same text waiting
// twice is reported once.
void ReportLater(const Exception& E);
// While a hold is on, the reports waiting are kept back: a paint that left
// pictures out for their decodes reports its errors and theirs together,
// each text once, when the last of them is drawn.
void HoldReports();
void ReleaseReports();

} // namespace toolkit_detail
