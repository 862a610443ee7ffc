/*
 * Moves the autosaved calculation to a file the user picks, as a copy followed by a removal. The
 * autosave is deleted only after the copy has succeeded, so each earlier way out leaves it in
 * place.
 */
#include "core/files/save_calculation.h"

#include <string>
#include <system_error>

#include "core/files/autosave_origin.h"
#include "core/files/calculation_file.h"
#include "core/io/files.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code ec;
    // A target that does not exist yet gives false or an error code; both count as a different
    // file, and the copy goes ahead.
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Copies the file, replacing the target. Copying a file onto itself fails.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (sameFile(from, to)) return false;
    try {
        // The source is read completely before the target is touched, so an unreadable autosave
        // leaves an existing target as it was.
        writeFileAtomically(to, readFileBytes(from));
    } catch (const UserError&) {
        return false;
    }
    return true;
}

}  // namespace

SaveCalculationOutcome saveCalculation(const std::filesystem::path& dataFolder,
                                       const std::function<std::optional<std::filesystem::path>()>& chooseFile,
                                       UserDialogs& dialogs) {
    const std::filesystem::path autosave = autosavePath(dataFolder);
    // Checked before the dialog, so the user is not asked for a name when there is nothing to
    // copy.
    if (!fileExists(autosave)) return SaveCalculationOutcome::NoAutosave;
    const std::optional<std::filesystem::path> target = chooseFile();
    if (!target) return SaveCalculationOutcome::Cancelled;
    if (!copyFile(autosave, *target)) {
        dialogs.message("Erro ao copiar " + autosave.string() + " para " + target->string());
        return SaveCalculationOutcome::CopyFailed;
    }
    removeAutosave(dataFolder);
    return SaveCalculationOutcome::Saved;
}

}  // namespace revalor
