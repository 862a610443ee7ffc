#pragma once
// The older calculation files in text layout, "Vers 1.0" and "Vers 2.0": one
// value per line in a fixed order, always read into the previous-method
// request. Count lines give a table's row count with its header row; the
// rows 1 .. count - 1 follow as row texts.
//
// The fields are assigned as they stand: no wizard rule runs while reading
// (a file sets CPeriodo after its periods, and the period toggle would
// overwrite them).
#include <filesystem>
#include <string>
#include <vector>

#include "core/request/previous_request.h"

namespace revalor {

inline constexpr const char* kTextLayoutV1 = "Vers 1.0";
inline constexpr const char* kTextLayoutV2 = "Vers 2.0";

enum class TextLayout { None, V1, V2 };

// The layout named by the first line; None for any other first line.
TextLayout textLayoutOf(const std::vector<std::string>& lines);

// Reads the lines into the request by the layout of the first line and
// returns it; a file of another layout reads nothing (None).
// Fails, leaving the fields read so far with their new values:
// - a count line that is not a whole number: the invalid-integer message;
// - a file that ends before its layout does, or a count that asks for more
//   rows than the file still holds: "Arquivo de cálculo incompleto: falta a
//   linha <n>" (the table keeps its row count then).
// A count below 1 is read as 1 (the header row only, no row follows).
TextLayout copiax(const std::vector<std::string>& lines, PreviousMethodRequest& request);

// Opening a text-layout file: its lines are read by copiax, then Memo1 and
// Memo2 are reloaded from "cabecalho.dat" and "rodape.dat" in the data folder
// (each when the file exists). The caller then shows the previous-method
// wizard. A file of no known layout (the opener found no version either: an
// empty file, random bytes) fails with "O arquivo <file name> não é um
// arquivo de cálculo" before anything is read; a typed number field that
// is not a number fails with checkTypedNumbers' message once the file is
// read. On a failure what was read stays, nothing is reloaded and the
// exception reaches the caller, which shows its message and does not show
// the wizard.
TextLayout Abrir2(const std::filesystem::path& file, const std::filesystem::path& dataFolder,
                  PreviousMethodRequest& request);

}  // namespace revalor
