// The script driver's commands, then the game torn down and started again on the same data, as a
// restart does: whatever the commands left running (an advert, a request, a service's thread) must
// stop cleanly. A whole game an input makes this target slow; script_driver fuzzes the rest.
#include "script_driver_harness.hpp"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    purrlens::fuzz::NoLeakCheckPerInput(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace purrlens::fuzz;
    static DriverHarness harness;
    const ClearLogAtEnd clearLog;
    RunCommands(harness, data, size, Restarts::Run);
    harness.driver->Restart();
    return 0;
}
