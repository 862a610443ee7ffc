// Feeds arbitrary bytes to the calculation-file reader: decoding, the INI
// rules, reading both request sections (table counts included), then two
// write/read rounds. After the first round every table cell holds text, so
// the second round must give back exactly what it wrote.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/files/request_sections.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/text/codec.h"
#include "core/text/user_error.h"

namespace {

using namespace revalor;

std::string written(const CurrentMethodRequest& current, const PreviousMethodRequest& previous) {
    NullProgress progress;
    IniFile file;
    gravar_edit(file, current, progress);
    gravar_edit(file, previous, progress);
    return file.text();
}

void readBoth(const IniFile& file, CurrentMethodRequest& current, PreviousMethodRequest& previous) {
    NullProgress progress;
    abrir_edit(file, current, progress);
    abrir_edit(file, previous, progress);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const IniFile file = IniFile::parse(decodeFileText(bytes));

    // The text written for a parsed file parses to the same entries.
    const std::string text = file.text();
    if (IniFile::parse(text).text() != text) __builtin_trap();

    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    try {
        readBoth(file, current, previous);
    } catch (const UserError&) {
        return 0;  // a table the file cannot hold
    }

    CurrentMethodRequest current2;
    PreviousMethodRequest previous2;
    readBoth(IniFile::parse(written(current, previous)), current2, previous2);
    const std::string second = written(current2, previous2);
    CurrentMethodRequest current3;
    PreviousMethodRequest previous3;
    readBoth(IniFile::parse(second), current3, previous3);
    if (written(current3, previous3) != second) __builtin_trap();
    return 0;
}
