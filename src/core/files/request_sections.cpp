#include "core/files/request_sections.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "core/files/regime_fields.h"
#include "core/files/row_text.h"
#include "core/text/numbers.h"
#include "core/text/user_error.h"

namespace revalor {
namespace {

enum class Kind { Text, Choice, Date, Flag, Option, Table };

// One stored field: its control name, its kind and the request member that
// holds it. Options carry the number of their group (0 for other kinds).
template <class Request>
struct Field {
    std::string_view name;
    Kind kind;
    std::string Request::*text = nullptr;
    bool Request::*flag = nullptr;
    TextGrid Request::*table = nullptr;
    int group = 0;
};

template <class Request>
struct Fields {
    using F = Field<Request>;
    static F text(std::string_view n, std::string Request::*m) { return {n, Kind::Text, m}; }
    static F choice(std::string_view n, std::string Request::*m) { return {n, Kind::Choice, m}; }
    static F date(std::string_view n, std::string Request::*m) { return {n, Kind::Date, m}; }
    static F flag(std::string_view n, bool Request::*m) { return {n, Kind::Flag, nullptr, m}; }
    static F option(std::string_view n, bool Request::*m, int group) {
        return {n, Kind::Option, nullptr, m, nullptr, group};
    }
    static F table(std::string_view n, TextGrid Request::*m) { return {n, Kind::Table, nullptr, nullptr, m}; }
};

using CurrentRequest = CurrentMethodRequest;
using PreviousRequest = PreviousMethodRequest;

// The current method's 43 fields in the order they are written.
const std::vector<Field<CurrentRequest>>& currentMethodFields() {
    using F = Fields<CurrentRequest>;
    using R = CurrentRequest;
    static const std::vector<Field<R>> fields = {
        F::choice("Cindices", &R::Cindices),
        F::flag("Cmesames", &R::Cmesames),
        F::flag("Chonrarios", &R::Chonrarios),
        F::flag("Cmultas", &R::Cmultas),
        F::flag("CAplicajur", &R::CAplicajur),
        F::flag("CCustas", &R::CCustas),
        F::flag("CIndiceN", &R::CIndiceN),
        F::flag("CAplicajurcomp", &R::CAplicajurcomp),
        F::flag("Ccalprorata", &R::Ccalprorata),
        F::date("Datafinal", &R::Datafinal),
        F::flag("Cmulta475", &R::Cmulta475),
        F::flag("CJurosVencimento", &R::CJurosVencimento),
        F::date("Dateini1", &R::Dateini1),
        F::date("Datefinal1", &R::Datefinal1),
        F::text("juros1", &R::juros1),
        F::text("juros2", &R::juros2),
        F::choice("Cjurmor", &R::Cjurmor),
        F::text("Ejurmor", &R::Ejurmor),
        F::option("Cdataunicajur", &R::Cdataunicajur, 1),
        F::option("Cdataunicajurn", &R::Cdataunicajurn, 1),
        F::flag("CJurosVencimentocomp", &R::CJurosVencimentocomp),
        F::date("Dateini1comp", &R::Dateini1comp),
        F::date("Datefinal1comp", &R::Datefinal1comp),
        F::choice("Cjurcomp", &R::Cjurcomp),
        F::text("Ejurcomp", &R::Ejurcomp),
        F::option("Cdataunicajurcomp", &R::Cdataunicajurcomp, 2),
        F::option("Cdataunicajurcompn", &R::Cdataunicajurcompn, 2),
        F::table("SValores", &R::SValores),
        F::option("Rhonopredefinido", &R::Rhonopredefinido, 3),
        F::option("Rhonoporcentagen", &R::Rhonoporcentagen, 3),
        F::text("Ehonorarios", &R::Ehonorarios),
        F::flag("C475JSH", &R::C475JSH),
        F::flag("Cmultassobrejuros", &R::Cmultassobrejuros),
        F::text("Emulta", &R::Emulta),
        F::table("SCustas", &R::SCustas),
        F::flag("CGrades", &R::CGrades),
        F::table("Smes", &R::Smes),
        F::table("PlanilhaCustas", &R::PlanilhaCustas),
        F::table("planilha", &R::planilha),
        F::table("SFinalJuros", &R::SFinalJuros),
        F::table("SFinalJuroscomp", &R::SFinalJuroscomp),
        F::table("STJuroscomp", &R::STJuroscomp),
        F::table("STJuros", &R::STJuros),
    };
    return fields;
}

// The previous method's 59 fields in the order they are written.
const std::vector<Field<PreviousRequest>>& previousMethodFields() {
    using F = Fields<PreviousRequest>;
    using R = PreviousRequest;
    static const std::vector<Field<R>> fields = {
        F::choice("Cindices", &R::Cindices),
        F::flag("Cmesames", &R::Cmesames),
        F::flag("Chonrarios", &R::Chonrarios),
        F::flag("Cmultas", &R::Cmultas),
        F::flag("CAplicajur", &R::CAplicajur),
        F::flag("CCustas", &R::CCustas),
        F::flag("CIndiceN", &R::CIndiceN),
        F::flag("CAplicajurcomp", &R::CAplicajurcomp),
        F::flag("Ccalprorata", &R::Ccalprorata),
        F::date("Datafinal", &R::Datafinal),
        F::flag("Cmulta475", &R::Cmulta475),
        F::flag("Cprorata", &R::Cprorata),
        F::flag("CJurosVencimento", &R::CJurosVencimento),
        F::flag("CPeriodo", &R::CPeriodo),
        F::date("Dateini1", &R::Dateini1),
        F::date("Datefinal1", &R::Datefinal1),
        F::date("Dateini2", &R::Dateini2),
        F::date("Datefinal2", &R::Datefinal2),
        F::text("juros1", &R::juros1),
        F::text("juros2", &R::juros2),
        F::date("Mselicini", &R::Mselicini),
        F::date("Mselicfim", &R::Mselicfim),
        F::flag("CAplcajursatual", &R::CAplcajursatual),
        F::option("juroscompostos", &R::juroscompostos, 1),
        F::option("jurossimples", &R::jurossimples, 1),
        F::option("RadioButton1", &R::RadioButton1, 2),
        F::option("RadioButton2", &R::RadioButton2, 2),
        F::option("RadioButton3", &R::RadioButton3, 2),
        F::text("Edit1", &R::Edit1),
        F::text("Edit2", &R::Edit2),
        F::flag("Cdataunicajur", &R::Cdataunicajur),
        F::flag("Cproratacomp", &R::Cproratacomp),
        F::flag("CJurosVencimentocomp", &R::CJurosVencimentocomp),
        F::flag("CPeriodocomp", &R::CPeriodocomp),
        F::option("jurossimplescomp", &R::jurossimplescomp, 3),
        F::option("Juroscompostoscomp", &R::Juroscompostoscomp, 3),
        F::flag("CAplcajursatualcomp", &R::CAplcajursatualcomp),
        F::date("Dateini1comp", &R::Dateini1comp),
        F::date("Dateini2comp", &R::Dateini2comp),
        F::date("Datefinal1comp", &R::Datefinal1comp),
        F::date("Datefinal2comp", &R::Datefinal2comp),
        F::text("Juros1comp", &R::Juros1comp),
        F::text("Juros2comp", &R::Juros2comp),
        F::table("SValores", &R::SValores),
        F::option("Rhonopredefinido", &R::Rhonopredefinido, 4),
        F::option("Rhonoporcentagen", &R::Rhonoporcentagen, 4),
        F::text("Ehonorarios", &R::Ehonorarios),
        F::flag("C475JSH", &R::C475JSH),
        F::flag("Cmultassobrejuros", &R::Cmultassobrejuros),
        F::text("Emulta", &R::Emulta),
        F::table("SCustas", &R::SCustas),
        F::flag("CGrades", &R::CGrades),
        F::table("Smes", &R::Smes),
        F::table("PlanilhaCustas", &R::PlanilhaCustas),
        F::table("planilha", &R::planilha),
        F::table("SFinalJuros", &R::SFinalJuros),
        F::table("SFinalJuroscomp", &R::SFinalJuroscomp),
        F::table("STJuroscomp", &R::STJuroscomp),
        F::table("STJuros", &R::STJuros),
    };
    return fields;
}

std::string entryKey(std::string_view name, std::string_view suffix) {
    std::string key(name);
    key += suffix;
    return key;
}

std::string rowKey(std::string_view name, int row) {
    std::string key(name);
    key += '@';
    key += std::to_string(row);
    return key;
}

// The header and footer lines, one entry each in row-text form. They come
// after the fields and take no progress step.
constexpr std::string_view kHeaderKey = "Memo1";
constexpr std::string_view kFooterKey = "Memo2";

// ---------------------------------------------------------------------------
// Writing

// Whether `key` is an entry of the table `name` (the name in any case, as
// the file's keys are found): its row count "<name>" or "<name>@...".
bool isTableEntry(std::string_view key, std::string_view name) {
    if (key.size() < name.size() || (key.size() > name.size() && key[name.size()] != '@')) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(key[i])) != std::tolower(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Whether `key` is "<name>@<row>" (the name in any case) with a row number
// of `rows` or more.
bool isRowBeyond(std::string_view key, std::string_view name, int rows) {
    if (key.size() <= name.size() + 1 || !isTableEntry(key, name)) return false;
    const std::string_view digits = key.substr(name.size() + 1);
    if (!allDigits(digits)) return false;
    int row = 0;
    const std::from_chars_result read = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    return read.ec == std::errc::result_out_of_range || row >= rows;
}

// The table's column count, row count and rows. The file is rewritten in
// place over the one saved before: rows it held beyond the new count (a grid
// that was longer then) are removed, so that no saved file holds rows its
// count does not cover.
void writeTable(IniFile& file, std::string_view section, std::string_view name, const TextGrid& grid) {
    file.writeString(section, entryKey(name, "@c"), std::to_string(grid.colCount()));
    file.writeString(section, name, std::to_string(grid.rowCount()));
    for (int r = 0; r < grid.rowCount(); ++r) file.writeString(section, rowKey(name, r), rowText(grid, r));
    file.removeEntries(section, [&](std::string_view key) { return isRowBeyond(key, name, grid.rowCount()); });
}

template <class Request>
void writeSection(IniFile& file, std::string_view section, const Request& request,
                  const std::vector<Field<Request>>& fields, ProgressSink& progress) {
    progress.setLabel("Anexo: " + std::string(kWizardCaption));
    progress.setRange(static_cast<int>(fields.size()));
    for (const Field<Request>& f : fields) {
        progress.step();
        switch (f.kind) {
            case Kind::Text:
            case Kind::Choice:
            case Kind::Date:
                file.writeString(section, f.name, request.*f.text);
                break;
            case Kind::Flag:
            case Kind::Option:
                file.writeString(section, f.name, request.*f.flag ? "true" : "false");
                break;
            case Kind::Table:
                writeTable(file, section, f.name, request.*f.table);
                break;
        }
    }
    file.writeString(section, kHeaderKey, rowText(request.Memo1));
    file.writeString(section, kFooterKey, rowText(request.Memo2));
}

// ---------------------------------------------------------------------------
// Reading

// A count as the file holds it: a whole decimal number that fits an int.
std::optional<int> readCount(const std::string* value) {
    if (value == nullptr || value->empty()) return std::nullopt;
    const char* first = value->data();
    const char* last = first + value->size();
    if (*first == '+') ++first;
    int n = 0;
    const auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last) return std::nullopt;
    return n;
}

// What a section can hold: a table cannot have more rows than the section
// has entries, nor more columns than its text has bytes (a stored row of n
// columns holds n - 1 commas).
struct SectionSize {
    long long entries = 0;
    long long bytes = 0;
};

SectionSize sizeOf(const IniFile& file, std::string_view section) {
    SectionSize size;
    for (const IniFile::Entry& e : file.entries(section)) {
        ++size.entries;
        size.bytes += static_cast<long long>(e.key.size() + e.value.size() + 1);
    }
    return size;
}

// The row count of a table as the file holds it; nothing when the file has
// none. A count that is not a whole number of at least one would silently
// keep only some of the rows (eight rows read as four with
// "SValores=abc"): the file is refused, naming the key. Rows numbered
// beyond a whole count are not read, and do not stop the reading: the
// autosave used to be rewritten in place keeping the rows of a longer grid
// it held before (a shorter statement, another calculation opened), and
// "Salvar Cálculo" copies the autosave, so calculation files saved then
// hold such rows and must open as they did.
std::optional<int> checkedRowCount(const IniFile& file, std::string_view section, std::string_view name) {
    const std::string* text = file.find(section, name);
    if (text == nullptr) return std::nullopt;
    const std::optional<int> rows = readCount(text);
    if (!rows || *rows < 1) throw UserError("Arquivo de cálculo danificado: " + std::string(name));
    return rows;
}

[[noreturn]] void failDamagedTable(std::string_view name) {
    throw UserError("Arquivo de cálculo danificado: a tabela " + std::string(name) +
                    " tem mais linhas ou colunas do que o arquivo contém.");
}

void readTable(const IniFile& file, std::string_view section, const SectionSize& size, std::string_view name,
               TextGrid& grid) {
    const std::optional<int> columns = readCount(file.find(section, entryKey(name, "@c")));
    const std::optional<int> rows = checkedRowCount(file, section, name);
    const bool setColumns = columns && *columns > 0;
    if ((setColumns && *columns - 1LL > size.bytes) || (rows && *rows > size.entries)) failDamagedTable(name);
    if (setColumns) grid.setColCount(*columns);
    if (rows) grid.setRowCount(*rows);
    for (int r = 0; r < grid.rowCount(); ++r) {
        const std::string* text = file.find(section, rowKey(name, r));
        if (text != nullptr && !text->empty()) setRowText(grid, r, *text);
    }
}

template <class Request>
void chooseOption(Request& request, const std::vector<Field<Request>>& fields, const Field<Request>& chosen) {
    for (const Field<Request>& f : fields)
        if (f.kind == Kind::Option && f.group == chosen.group) request.*f.flag = false;
    request.*chosen.flag = true;
}

template <class Request>
void readSection(const IniFile& file, std::string_view section, Request& request,
                 const std::vector<Field<Request>>& fields, ProgressSink& progress) {
    progress.setLabel("Anexo: " + std::string(kWizardCaption));
    progress.setRange(static_cast<int>(fields.size()));
    const SectionSize size = sizeOf(file, section);
    for (const Field<Request>& f : fields) {
        progress.step();
        const std::string* value = f.kind == Kind::Table ? nullptr : file.find(section, f.name);
        switch (f.kind) {
            case Kind::Text:
            case Kind::Choice:
                request.*f.text = value ? *value : std::string();
                break;
            case Kind::Date:
                // A masked date field shows its blanks when the stored text
                // holds no digit (the blank mask loses its outer blanks in
                // the file).
                request.*f.text = (value && checkinteiro(*value)) ? *value : std::string(kBlankDate);
                break;
            case Kind::Flag:
                request.*f.flag = value && *value == "true";
                break;
            case Kind::Option:
                if (value && *value == "true")
                    chooseOption(request, fields, f);
                else
                    request.*f.flag = false;
                break;
            case Kind::Table:
                readTable(file, section, size, f.name, request.*f.table);
                break;
        }
    }
    // Without header or footer entries in the file the lines stay as they are.
    if (const std::string* header = file.find(section, kHeaderKey)) request.Memo1 = splitRowText(*header);
    if (const std::string* footer = file.find(section, kFooterKey)) request.Memo2 = splitRowText(*footer);
}

// The nominal-value floor is written only when set or already in the file,
// so that a calculation without it stores none of its entries; absent reads
// as not set.
constexpr std::string_view kValorNominal = "CValorNominal";

// The payments grid and the art. 523 fields are written only when used or
// already in the file, so that a calculation without them stores none of
// their entries; absent, they read as a new wizard has them.
constexpr std::string_view kPayments = "SPagamentos";
constexpr std::string_view kFine523 = "Cmulta523";
constexpr std::string_view kDeadline523 = "Dprazo523";
constexpr std::string_view kFees523 = "C523comhonorarios";

bool hasDataCell(const TextGrid& grid) {
    for (int r = 1; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.colCount(); ++c)
            if (!trimBlanks(grid.cell(c, r)).empty()) return true;
    return false;
}

void writeArt523AndPayments(IniFile& file, const CurrentMethodRequest& request) {
    const std::string_view section = kCurrentMethodSection;
    auto present = [&](std::string_view key) { return file.find(section, key) != nullptr; };
    if (hasDataCell(request.SPagamentos) || present(kPayments))
        writeTable(file, section, kPayments, request.SPagamentos);
    if (request.Cmulta523 || present(kFine523)) file.writeString(section, kFine523, request.Cmulta523 ? "true" : "false");
    if (checkinteiro(request.Dprazo523) || present(kDeadline523))
        file.writeString(section, kDeadline523, request.Dprazo523);
    if (request.Cmulta523 || present(kFees523))
        file.writeString(section, kFees523, request.C523comhonorarios ? "true" : "false");
}

void readArt523AndPayments(const IniFile& file, CurrentMethodRequest& request) {
    const std::string_view section = kCurrentMethodSection;
    const CurrentMethodRequest fresh;
    request.SPagamentos = fresh.SPagamentos;
    if (file.find(section, kPayments) != nullptr)
        readTable(file, section, sizeOf(file, section), kPayments, request.SPagamentos);
    const std::string* fine = file.find(section, kFine523);
    request.Cmulta523 = fine != nullptr && *fine == "true";
    const std::string* deadline = file.find(section, kDeadline523);
    request.Dprazo523 = deadline != nullptr && checkinteiro(*deadline) ? *deadline : std::string(kBlankDate);
    const std::string* fees = file.find(section, kFees523);
    request.C523comhonorarios = fees == nullptr ? fresh.C523comhonorarios : *fees == "true";
}

[[noreturn]] void failIncomplete(std::string_view key) {
    throw UserError("Arquivo de cálculo incompleto: falta " + std::string(key));
}

// A table the file holds has its row count and every row the count promises
// (rows past it are leftovers the format allows).
void checkTableComplete(const IniFile& file, std::string_view section, std::string_view name) {
    const std::optional<int> rows = checkedRowCount(file, section, name);
    if (!rows) failIncomplete(name);
    for (int r = 0; r < *rows; ++r) {
        const std::string key = rowKey(name, r);
        if (file.find(section, key) == nullptr) failIncomplete(key);
    }
}

template <class Request>
void checkSectionComplete(const IniFile& file, std::string_view section, const std::vector<Field<Request>>& fields) {
    if (!file.hasSection(section)) failIncomplete(section);
    for (const Field<Request>& f : fields)
        if (f.kind == Kind::Table) checkTableComplete(file, section, f.name);
}

// Whether the section holds any entry of the table.
bool holdsTable(const IniFile& file, std::string_view section, std::string_view name) {
    for (const IniFile::Entry& e : file.entries(section))
        if (isTableEntry(e.key, name)) return true;
    return false;
}

}  // namespace

void checkRequestSectionsComplete(const IniFile& file) {
    checkSectionComplete(file, kCurrentMethodSection, currentMethodFields());
    checkSectionComplete(file, kPreviousMethodSection, previousMethodFields());
    // The payments grid is stored only when used; stored, it is held to the
    // same rule, so that a lost count or row never reads as fewer payments.
    if (holdsTable(file, kCurrentMethodSection, kPayments)) checkTableComplete(file, kCurrentMethodSection, kPayments);
}

bool hasOwnHeaderFooter(const IniFile& file, std::string_view section) {
    for (std::string_view key : {kHeaderKey, kFooterKey})
        if (const std::string* lines = file.find(section, key); lines != nullptr && !lines->empty()) return true;
    return false;
}

void gravar_edit(IniFile& file, const CurrentMethodRequest& request, ProgressSink& progress) {
    writeSection(file, kCurrentMethodSection, request, currentMethodFields(), progress);
    if (request.CValorNominal || file.find(kCurrentMethodSection, kValorNominal) != nullptr)
        file.writeString(kCurrentMethodSection, kValorNominal, request.CValorNominal ? "true" : "false");
    writeArt523AndPayments(file, request);
    writeRegimeFields(file, request);
}

void gravar_edit(IniFile& file, const PreviousMethodRequest& request, ProgressSink& progress) {
    writeSection(file, kPreviousMethodSection, request, previousMethodFields(), progress);
}

void abrir_edit(const IniFile& file, CurrentMethodRequest& request, ProgressSink& progress) {
    readSection(file, kCurrentMethodSection, request, currentMethodFields(), progress);
    const std::string* floor = file.find(kCurrentMethodSection, kValorNominal);
    request.CValorNominal = floor != nullptr && *floor == "true";
    readArt523AndPayments(file, request);
    readRegimeFields(file, request);
}

void abrir_edit(const IniFile& file, PreviousMethodRequest& request, ProgressSink& progress) {
    readSection(file, kPreviousMethodSection, request, previousMethodFields(), progress);
}

}  // namespace revalor
