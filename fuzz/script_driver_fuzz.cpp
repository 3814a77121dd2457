// The script driver's commands on one long-lived game. A restart or quit would build a whole new
// game, several milliseconds an input: those inputs are left to script_driver_teardown.
#include "script_driver_harness.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    purrlens::fuzz::NoLeakCheckPerInput(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace purrlens::fuzz;
    static DriverHarness harness;
    const ClearLogAtEnd clearLog;
    RunCommands(harness, data, size, Restarts::Skipped);
    return 0;
}
