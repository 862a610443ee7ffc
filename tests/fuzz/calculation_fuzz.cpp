// Feeds an arbitrary calculation file (INI form) to the current method's
// wizard, pressed up to the computation on its last page as "Abrir" and
// "Finalizar" do, over a small data folder. Invariants: no crash, a stop
// always says why, and no amount of the statement or the costs sheet is
// written as anything but a number ("INF", "NAN").
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/current/wizard.h"
#include "core/files/ini_file.h"
#include "core/files/request_sections.h"
#include "core/files/progress.h"
#include "core/text/user_error.h"
#include "core/wizard/run_to_finish.h"
#include "quiet_ui.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path path = [] {
        const fs::path made = fs::temp_directory_path() / ("revalor-fuzz-calculo-" + std::to_string(::getpid()));
        fs::create_directories(made);
        std::ofstream(made / "tabela.tab", std::ios::binary) << "INPC\r\nSelic capitalizada\r\n";
        std::ofstream(made / "INPC.tab", std::ios::binary)
            << "percentual\t\r\n01/2013\t1,00\tR$\t\r\n02/2013\t2,00\tR$\t\r\n03/2013\t0,50\tR$\t\r\n"
               "04/2013\t1,00\tR$\t\r\n";
        std::ofstream(made / "Selic capitalizada.tab", std::ios::binary)
            << "acumulado\t\r\n01/2013\t1,00\tR$\t\r\n02/2013\t1,00\tR$\t\r\n03/2013\t1,00\tR$\t\r\n";
        return made;
    }();
    return path;
}

bool writtenAsNumber(const std::string& cell) {
    std::string lower = cell;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("inf") == std::string::npos && lower.find("nan") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CurrentMethodRequest request;
    NullProgress progress;
    try {
        abrir_edit(IniFile::parse(text), request, progress);
    } catch (const UserError&) {
        return 0;
    }
    // Keeps the work of one input small.
    if (request.SValores.rowCount() > 40 || request.SCustas.rowCount() > 40) return 0;
    SharedState shared;
    shared.dataFolder = folder();
    fuzz::KeptDialogs dialogs;
    try {
        CurrentMethodWizard wizard(request, shared, dialogs);
        wizard.edit();
        const bool computed = pressNextToLastPage(wizard);
        if (!computed && dialogs.messages.empty()) __builtin_trap();
        if (!computed) return 0;
        const CurrentMethodRequest& done = wizard.request();
        for (int r = 0; r < done.Smes.rowCount(); ++r)
            if (!writtenAsNumber(done.Smes.cell(6, r))) __builtin_trap();
        for (int r = 0; r < done.PlanilhaCustas.rowCount(); ++r)
            if (!writtenAsNumber(done.PlanilhaCustas.cell(5, r))) __builtin_trap();
    } catch (const UserError&) {
    }
    return 0;
}
