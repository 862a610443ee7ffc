#pragma once
// The transcript "temp.back": a line-by-line copy of the current-method
// request, written at every finish of the current-method wizard and read by
// nothing in the system. Although it begins with "Vers 2.0" it is not in that
// text layout: it lacks Cprorata, CPeriodo, the Selic dates and the
// compensatory options.
#include <filesystem>
#include <string>
#include <vector>

#include "core/request/current_request.h"

namespace revalor {

inline constexpr const char* kTranscriptFile = "temp.back";

// The transcript's lines. Cuts STJuros and STJuroscomp to two rows and puts
// the period into their row 1 (STJuros: Dateini1, Datefinal1, juros1;
// STJuroscomp: Dateini1comp, Datefinal1comp), so the autosave written next
// holds them too.
std::vector<std::string> transcriptLines(CurrentMethodRequest& request);

// Writes the transcript over "temp.back" in the data folder, every line
// ended by CR LF. Fails with the file-write message; the old file then stays.
void salvarx(CurrentMethodRequest& request, const std::filesystem::path& dataFolder);

}  // namespace revalor
