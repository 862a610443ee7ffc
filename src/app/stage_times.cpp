#include "app/stage_times.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace revalor::app {

namespace {

bool asked() {
    static const bool on = [] {
        const char* value = std::getenv("REVALOR_TEMPOS");
        return value != nullptr && *value != '\0' && std::string(value) != "0";
    }();
    return on;
}

// Milliseconds since boot at which this process started: field 22 of
// /proc/self/stat, in clock ticks. -1 when it cannot be read.
long long processStartMs() {
    std::ifstream stat("/proc/self/stat");
    std::string text;
    std::getline(stat, text);
    // The command name (field 2) may hold spaces; the fields after it follow
    // its closing parenthesis.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    // Fields 3 to 21 are skipped; the start time comes next.
    std::string skipped;
    for (int field = 3; field < 22; ++field) fields >> skipped;
    unsigned long long ticks = 0;
    if (!(fields >> ticks)) return -1;
    return static_cast<long long>(ticks * 1000 / static_cast<unsigned long long>(sysconf(_SC_CLK_TCK)));
}

long long nowSinceBootMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

void markStage(const char* stage) {
    if (!asked()) return;
    static const long long started = processStartMs();
    const long long now = nowSinceBootMs();
    std::fprintf(stderr, "Tempos: %lld ms — %s\n", started < 0 ? -1 : now - started, stage);
}

}  // namespace revalor::app
