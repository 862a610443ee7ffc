#pragma once
// The two request sections of a calculation file: "Form2x_1" holds the
// current method's request, "Form2" the previous method's. Each stored field
// is written under the name of the wizard control that holds it, in a fixed
// order, as its kind says:
//   text, choice  the text as it stands;
//   date          the masked text, "  /  /    " when empty;
//   flag, option  "true" or "false";
//   table         name@c = column count, name = row count (header row
//                 included), name@r = the row text of row r for every row.
//   lines         after the fields, the header lines as "Memo1" and the
//                 footer lines as "Memo2", each as one row text (a file
//                 may lack them).
#include <string_view>

#include "core/files/ini_file.h"
#include "core/files/progress.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"

namespace revalor {

inline constexpr std::string_view kCurrentMethodSection = "Form2x_1";
inline constexpr std::string_view kPreviousMethodSection = "Form2";
// Both wizards' caption, shown in the progress label "Anexo: " + caption.
inline constexpr std::string_view kWizardCaption = "Torvane Revalor";

// Writes every stored field of the request into its section, setting the
// entries in place (entries already in the file that are not rewritten stay).
void gravar_edit(IniFile& file, const CurrentMethodRequest& request, ProgressSink& progress);
void gravar_edit(IniFile& file, const PreviousMethodRequest& request, ProgressSink& progress);

// Reads every stored field of the request from its section. The fields are
// assigned as stored: no enabling or toggle rule of the wizard runs.
//   text, choice, date  the entry's value, or empty when it is missing; a
//                       date without any digit becomes the blank mask;
//   flag, option        set only by exactly "true"; choosing an option
//                       releases the other options of its group;
//   table               a column count and a row count above 0 replace the
//                       grid's; each row whose entry is present and not empty
//                       is replaced by its row text, other rows keep their
//                       cells.
// A table whose counts cannot be held by the section (more rows than the
// section has entries, more columns than its text has bytes) stops the
// reading with a UserError; the fields read before it keep their new values.
// The header and footer lines are read from "Memo1" and "Memo2" when the
// section has them and left as they are otherwise.
void abrir_edit(const IniFile& file, CurrentMethodRequest& request, ProgressSink& progress);
void abrir_edit(const IniFile& file, PreviousMethodRequest& request, ProgressSink& progress);

// Whether a calculation file holds everything its writer always writes: both
// request sections, every table's row count and every row a count above 0
// promises; and, when the file holds any entry of the payments grid (stored
// only when used), its row count and every row that count promises. A file cut short (a kill or a full disk while copying) fails
// with "Arquivo de cálculo incompleto: falta <key>", <key> naming the first
// missing section or entry; nothing has been read then.
void checkRequestSectionsComplete(const IniFile& file);

// Whether the section stores header or footer lines of its own (an entry
// that is there and not empty).
bool hasOwnHeaderFooter(const IniFile& file, std::string_view section);

}  // namespace revalor
