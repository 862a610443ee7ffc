// Feeds an arbitrary document to the split of a report into parts, with part
// sizes from one byte up: every split ends, and a document without a table
// comes back whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/report/report_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    if (size == 0) return 0;
    const std::size_t partBytes = 1 + data[0] % 64;
    const std::string_view document(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<std::string> parts = splitReportDocument(document, partBytes);
    if (parts.empty()) __builtin_trap();
    if (document.find("<table") == std::string_view::npos && document.find("<TABLE") == std::string_view::npos &&
        parts.size() == 1 && parts[0] != document)
        __builtin_trap();
    return 0;
}
