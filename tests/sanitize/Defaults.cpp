// The sanitizers' settings for the test programs, built in so that every
// way of running a test (CTest, by hand, under a debugger) uses them.

extern "C" const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=1";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Fontconfig's caches, which Qt's font database keeps until the process
// ends: the tests never tear the application object down.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
