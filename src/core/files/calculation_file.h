#pragma once
// Calculation files (".atu") and the autosave "atualz.back": the complete
// state of both wizards' requests in INI form. Section "Inicio" holds
// "Versao" ("Vers 3.01" when the current-method wizard wrote the file last,
// "Vers 3.02" when the previous-method wizard did), then come the request
// sections "Form2x_1" and "Form2", both always written.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/files/progress.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/wizard/dialogs.h"

namespace revalor {

inline constexpr std::string_view kVersionSection = "Inicio";
inline constexpr std::string_view kVersionKey = "Versao";
inline constexpr std::string_view kVersionPrefix = "Vers 3.0";
// The version suffixes that the two wizards' finish commands pass to salp.
inline constexpr std::string_view kCurrentMethodSuffix = "1";
inline constexpr std::string_view kPreviousMethodSuffix = "2";
inline constexpr std::string_view kCurrentMethodVersion = "Vers 3.01";
inline constexpr std::string_view kPreviousMethodVersion = "Vers 3.02";

// "atualz.back" in the data folder.
std::filesystem::path autosavePath(const std::filesystem::path& dataFolder);

// Writes the autosave "atualz.back" in the data folder: "Versao" becomes
// "Vers 3.0" + `six`, then both request sections are written over the
// existing autosave: its entries keep their places, and rows of a table
// beyond the table's new count (a grid that was longer before) go. The new file replaces the old one only once it is complete,
// so a failure leaves the previous autosave as it was.
//
// A failure is shown through `dialogs` as "linha: <n> - TForm2.salp", n being
// the number of steps completed (3 when the file cannot be read or written),
// and salp returns false; it never throws, so the wizard's finish goes on
// closing the wizard. The progress window and the busy cursor are released
// on both paths.
bool salp(const std::filesystem::path& dataFolder, const CurrentMethodRequest& current,
          const PreviousMethodRequest& previous, std::string_view six, ProgressSink& progress,
          UserDialogs& dialogs);

// What opening a calculation file found.
enum class OpenedCalculation {
    Missing,          // no such file: nothing read, nothing to show
    CurrentMethod,    // "Vers 3.01": both requests read; show the current-method wizard
    PreviousMethod,   // "Vers 3.02": both requests read; show the previous-method wizard
    TextLayout,       // no version: an older text-layout file, for its own reader
    UnknownVersion,   // any other version: nothing read, nothing shown
};

struct OpenResult {
    OpenedCalculation kind = OpenedCalculation::Missing;
    std::string version;  // the "Versao" text as read
};

// What the user is told about a file of an unknown version:
// "Versão de arquivo desconhecida: " + the version as read.
std::string unknownVersionMessage(const OpenResult& opened);

// Opens the calculation file at `file` (novox). For "Vers 3.01" and
// "Vers 3.02" both request sections are read into the requests, assigned as
// stored (no wizard rule runs). When the section of the wizard to show has
// no header or footer lines of its own (none stored, or both saved empty),
// the header lines of "cabecalho.dat" and the footer lines of "rodape.dat"
// in the data folder are reloaded into its request (each only when its file
// exists). The caller shows that wizard, or hands a text-layout file to the text-layout reader.
// A file cut short fails before anything is read
// (checkRequestSectionsComplete); a typed number field of the wizard to show
// that is not a number fails with checkTypedNumbers' message. A failure
// while reading throws UserError and leaves both requests as they were; the
// busy cursor is released also then.
OpenResult novox(const std::filesystem::path& file, const std::filesystem::path& dataFolder,
                 CurrentMethodRequest& current, PreviousMethodRequest& previous, ProgressSink& progress);

}  // namespace revalor
