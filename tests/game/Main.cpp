#include "Reports.h"

#include <gtest/gtest.h>

std::vector<TErrorReport> CapturedReports;

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests, as the build does to register them, runs without
    // the test environment and so without a platform to start Qt on.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    Application->Initialize();
    Application->OnShowReport = [](const TErrorReport& Report) {
        CapturedReports.push_back(Report);
    };
    return RUN_ALL_TESTS();
}
