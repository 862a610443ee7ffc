// Feeds arbitrary bytes as one file of a data folder — "font.ini", the
// catalogue "tabela.tab", the header or footer, the recent-files list or the
// autosave, chosen by the first byte — and runs the start-up load and the
// readers of those files: each reads what it can or stops with a message.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/files/recent_files.h"
#include "core/startup/startup_load.h"
#include "core/files/progress.h"
#include "core/text/user_error.h"
#include "core/wizard/header_footer.h"
#include "quiet_ui.h"

namespace fs = std::filesystem;

namespace {

const fs::path& folder() {
    static const fs::path path = [] {
        const fs::path made = fs::temp_directory_path() / ("revalor-fuzz-dados-" + std::to_string(::getpid()));
        fs::create_directories(made);
        std::ofstream(made / "INPC.tab", std::ios::binary) << "percentual\t\r\n01/2013\t1,00\tR$\t\r\n";
        return made;
    }();
    return path;
}

constexpr const char* kFiles[] = {"font.ini", "tabela.tab", "cabecalho.dat", "rodape.dat", "recentes.dat",
                                  "atualz.back"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace revalor;
    if (size == 0) return 0;
    const fs::path file = folder() / kFiles[data[0] % std::size(kFiles)];
    for (const char* name : kFiles) fs::remove(folder() / name);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1),
                                                 static_cast<std::streamsize>(size - 1));
    SharedState shared;
    shared.dataFolder = folder();
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    fuzz::KeptDialogs dialogs;
    NullProgress progress;
    try {
        Abrirback(shared, current, previous, dialogs, progress);
    } catch (const UserError&) {
    }
    try {
        std::vector<std::string> header, footer;
        loadHeaderFooter(folder(), header, footer);
        loadRecentFiles(folder());
    } catch (const UserError&) {
    }
    return 0;
}
