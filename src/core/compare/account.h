#pragma once
// One account of a debt for a comparison: a calculation of either method
// computed exactly as `revalor calcular` computes it (the wizard of its
// method driven to the last page, the checks of "Finalizar", the report's
// readied statements), optionally to another target date, with the figures
// read from its statement.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/compare/figures.h"
#include "core/files/progress.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/session/shared_state.h"
#include "core/wizard/dialogs.h"

namespace revalor {

enum class AccountMethod { Current, Previous };

// Both requests of a calculation as a file holds them, and the method that
// computes it.
struct AccountInput {
    AccountMethod method = AccountMethod::Current;
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    std::string source;  // the file name the report shows; empty for a calculation on screen

    const CalculationRequestCommon& request() const;
    CalculationRequestCommon& request();
};

// Reads a calculation file (".atu" of either method or an older text-layout
// file) after the start-up load of `shared`'s data folder, as `revalor
// calcular` reads it: the start-up load fills the requests' defaults, the
// file fills them as stored. Fails with UserError: "Arquivo não encontrado",
// an unknown version, or the reader's own message.
// `catalogue`, when given, receives the catalogue the start-up load read.
AccountInput readAccountFile(const std::filesystem::path& file, SharedState& shared, UserDialogs& dialogs,
                             ProgressSink& progress, std::vector<std::string>* catalogue = nullptr);

// A computed account. The requests live at a fixed place, as the export's
// sources refer to their grids.
struct ComputedAccount {
    std::string name;            // "Cálculo A", or the user's name ("Exequente")
    std::string letter;          // "A" or "B"
    std::unique_ptr<AccountInput> input;
    std::string fileTarget;      // "Atualizar até" as the calculation had it
    std::vector<std::string> notices;  // what a computation that went through said (table coverage)
    bool imputation = false;     // payments or the art. 523 fine: a statement of balances
    AccountFigures figures;

    const CalculationRequestCommon& request() const { return input->request(); }
    bool retargeted() const;
};

// Sets the target date ("Atualizar até") of the account to `date`; an
// interest period that ended on the old target ends on the new one, as the
// user who changes "Atualizar até" in the wizard changes it too. A period
// that ended earlier keeps its end.
void retarget(AccountInput& input, const std::string& date);

// Computes the account with a copy of `shared` (the program's own state is
// left as it is), to `target` when given. The wizard's messages of a
// computation that fails, or "O cálculo não pôde ser concluído.", are
// thrown as UserError "<name>: <message>"; the messages of one that goes
// through are kept in `notices`.
ComputedAccount computeAccount(AccountInput input, const std::string& name, const std::string& letter,
                               const std::optional<std::string>& target, const SharedState& shared,
                               ProgressSink& progress);

}  // namespace revalor
