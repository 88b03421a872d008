// The main of the suites that drive the toolkit's application.

#include "tests/support/Reports.h"
#include "toolkit/Testing.h"

#include <gtest/gtest.h>

std::vector<TErrorReport> CapturedReports;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Also when the tests are only listed: the build lists them without
    // the test environment.
    Testing::PrepareForTests();
    Application->Initialize();
    Testing::SetPaintWait(TestPaintWaitMs);
    Application->OnShowReport = [](const TErrorReport& Report) {
        CapturedReports.push_back(Report);
    };
    return RUN_ALL_TESTS();
}
