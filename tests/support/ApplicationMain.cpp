// The main of the suites that drive the toolkit's application.

#include "tests/support/Reports.h"

#include <gtest/gtest.h>

#include <cstdlib>

std::vector<TErrorReport> CapturedReports;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // No screen is needed, also when the tests are only listed: the build
    // lists them without the test environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    Application->OnShowReport = [](const TErrorReport& Report) {
        CapturedReports.push_back(Report);
    };
    return RUN_ALL_TESTS();
}
