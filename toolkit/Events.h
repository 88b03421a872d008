#pragma once

// How the toolkit runs the program's handlers; never included by the game.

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

// The controls that a paint left out until their decode ends.
int PicturesAwaited();

} // namespace toolkit_detail
