// Reading the interface-language code from a hostile country page: a page of near-matches
// ("google.kHL='", 2,030 letters and a hyphen, over and over), against which a backtracking
// matcher retries from every candidate. The game's linear scan against the earlier way,
// std::regex run on a 2 KiB window at each candidate, on the same pages.
#include <benchmark/benchmark.h>

#include <regex>
#include <string>
#include <string_view>

#include "services/ads/location_definer.hpp"

namespace {

std::string HostilePage(std::size_t bytes) {
    const std::string nearMatch = "google.kHL='" + std::string(2030, 'a') + "-";
    std::string page;
    while (page.size() + nearMatch.size() <= bytes) page += nearMatch;
    return page + "google.kHL='ru'";
}

// The earlier reader: std::regex at every "google" candidate, on a window of the page.
std::string WindowedStdRegex(std::string_view body) {
    static const std::regex expression{"google.kHL='[a-zA-Z]+-?[a-zA-Z]*'", std::regex::ECMAScript};
    constexpr std::size_t window = 2048;
    for (std::size_t at = body.find("google"); at != std::string_view::npos;
         at = body.find("google", at + 1)) {
        const std::string part(body.substr(at, std::min(window, body.size() - at)));
        std::smatch match;
        if (std::regex_search(part, match, expression, std::regex_constants::match_continuous))
            return match.str();
    }
    return {};
}

void BM_LinearReader(benchmark::State& state) {
    const std::string page = HostilePage(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(OrvaneAds::Scripts::Additional::LocationDefiner::ExtractCode(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void BM_WindowedStdRegex(benchmark::State& state) {
    const std::string page = HostilePage(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(WindowedStdRegex(page));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

}  // namespace

BENCHMARK(BM_LinearReader)->Arg(16 << 10)->Arg(64 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);
// The whole 2 MiB page takes this reader well over a minute, so only the smaller pages.
BENCHMARK(BM_WindowedStdRegex)->Arg(16 << 10)->Arg(64 << 10)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
