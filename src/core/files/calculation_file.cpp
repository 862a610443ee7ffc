#include "core/files/calculation_file.h"

#include <exception>
#include <utility>

#include "core/files/ini_file.h"
#include "core/files/request_sections.h"
#include "core/io/files.h"
#include "core/wizard/header_footer.h"
#include "core/wizard/typed_numbers.h"

namespace revalor {
namespace {

// The busy cursor for the duration of one operation, released also when the
// operation fails.
class BusyCursor {
public:
    explicit BusyCursor(ProgressSink& progress) : progress_(progress) { progress_.setBusy(true); }
    ~BusyCursor() { progress_.setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    ProgressSink& progress_;
};

// The lines of a text file of the data folder when it exists; `lines` is
// left alone otherwise.
void reloadIfPresent(const std::filesystem::path& path, std::vector<std::string>& lines) {
    if (fileExists(path)) lines = readTextLines(path);
}

void reloadHeaderFooter(const std::filesystem::path& dataFolder, CalculationRequestCommon& request) {
    reloadIfPresent(dataFolder / kHeaderFile, request.Memo1);
    reloadIfPresent(dataFolder / kFooterFile, request.Memo2);
}

}  // namespace

std::filesystem::path autosavePath(const std::filesystem::path& dataFolder) {
    return dataFolder / "atualz.back";
}

bool salp(const std::filesystem::path& dataFolder, const CurrentMethodRequest& current,
          const PreviousMethodRequest& previous, std::string_view six, ProgressSink& progress,
          UserDialogs& dialogs) {
    // Steps completed; a failure reports it. The entries are gathered in
    // memory and the file is written once at the end, but a failure to read
    // the old autosave or to write the new one is reported as the failure of
    // the first entry written (3), which is where an unreadable or
    // unwritable data folder shows.
    int counter = 0;
    const auto path = autosavePath(dataFolder);
    bool busy = false;
    try {
        progress.setCaption("Gravando...");
        progress.setBusy(true);
        busy = true;
        counter = 1;
        progress.processEvents();
        counter = 2;
        progress.show();
        progress.processEvents();
        counter = 3;
        IniFile file = fileExists(path) ? IniFile::load(path) : IniFile();
        file.writeString(kVersionSection, kVersionKey, std::string(kVersionPrefix) + std::string(six));
        counter = 4;
        gravar_edit(file, current, progress);
        counter = 5;
        gravar_edit(file, previous, progress);
        counter = 6;
        try {
            file.save(path);
        } catch (...) {
            counter = 3;
            throw;
        }
        progress.setBusy(false);
        busy = false;
        progress.close();
        counter = 7;
        return true;
    } catch (const std::exception&) {
        if (busy) progress.setBusy(false);
        progress.close();
        dialogs.message("linha: " + std::to_string(counter) + " - TForm2.salp");
        return false;
    }
}

std::string unknownVersionMessage(const OpenResult& opened) {
    return "Versão de arquivo desconhecida: " + opened.version;
}

OpenResult novox(const std::filesystem::path& file, const std::filesystem::path& dataFolder,
                 CurrentMethodRequest& current, PreviousMethodRequest& previous, ProgressSink& progress) {
    OpenResult result;
    if (!fileExists(file)) return result;
    BusyCursor busy(progress);
    const IniFile ini = IniFile::load(file);
    result.version = ini.readString(kVersionSection, kVersionKey);
    if (result.version.empty()) {
        result.kind = OpenedCalculation::TextLayout;
        return result;
    }
    if (result.version != kCurrentMethodVersion && result.version != kPreviousMethodVersion) {
        result.kind = OpenedCalculation::UnknownVersion;
        return result;
    }
    checkRequestSectionsComplete(ini);
    // Read into copies, so that a file refused halfway leaves both requests
    // as they were.
    CurrentMethodRequest readCurrent = current;
    PreviousMethodRequest readPrevious = previous;
    abrir_edit(ini, readCurrent, progress);
    abrir_edit(ini, readPrevious, progress);
    // A file that stores its own header or footer keeps them; one without
    // them, or saved with both empty, takes the saved defaults of the data
    // folder. The typed numbers of the wizard to show must be numbers.
    if (result.version == kCurrentMethodVersion) {
        checkTypedNumbers(readCurrent);
        if (!hasOwnHeaderFooter(ini, kCurrentMethodSection)) reloadHeaderFooter(dataFolder, readCurrent);
        result.kind = OpenedCalculation::CurrentMethod;
    } else {
        checkTypedNumbers(readPrevious);
        if (!hasOwnHeaderFooter(ini, kPreviousMethodSection)) reloadHeaderFooter(dataFolder, readPrevious);
        result.kind = OpenedCalculation::PreviousMethod;
    }
    current = std::move(readCurrent);
    previous = std::move(readPrevious);
    return result;
}

}  // namespace revalor
