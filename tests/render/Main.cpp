// The renderer's tests keep one GL context for the whole program. Mesa's software renderer stops
// its worker threads during exit, and the leak check that runs at exit can crash while those
// threads go away. So the check runs here, after the tests and before exit, while the driver is
// loaded and its threads are idle; the check at exit is then skipped.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Ends the program with the sanitizer's exit code when it finds a leak.
    __lsan_do_leak_check();
#endif
    return result;
}
