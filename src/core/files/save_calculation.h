#pragma once
// "Salvar Cálculo": the last finished calculation, kept in the autosave
// "atualz.back", is copied to a ".atu" file of the user's choice and the
// autosave is then removed. "Abrir Arquivo de Cálculo" reads such a file with
// novox (calculation_file.h).
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "core/wizard/dialogs.h"

namespace revalor {

// The open and save dialogs of calculation files.
inline constexpr std::string_view kCalculationFileFilter = "Torvane (*.atu)|*.atu";
inline constexpr std::string_view kCalculationFileExtension = "atu";

enum class SaveCalculationOutcome {
    NoAutosave,  // no "atualz.back": nothing asked, nothing shown
    Cancelled,   // the save dialog was cancelled; the autosave stays
    Saved,       // copied; the autosave and its note are removed (a failure to remove them is ignored)
    CopyFailed,  // the message was shown; the autosave stays
};

// `chooseFile` is the save dialog (filter and default extension above,
// asking before an existing file is replaced); it returns the chosen path,
// or nothing when cancelled. A copy failure shows "Erro ao copiar " + the
// autosave path + " para " + the chosen file. Choosing the autosave itself
// as the target counts as a copy failure, so the autosave is never lost.
SaveCalculationOutcome saveCalculation(const std::filesystem::path& dataFolder,
                                       const std::function<std::optional<std::filesystem::path>()>& chooseFile,
                                       UserDialogs& dialogs);

}  // namespace revalor
