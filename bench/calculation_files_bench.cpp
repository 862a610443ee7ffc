// Speed of the autosave, of reopening it and of checking its note (whether it
// still holds what its file holds, asked on every caption update) for a
// month-by-month request:
// a statement of 360,000 rows of seven cells, as a long monthly calculation
// with many installments produces.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/files/autosave_origin.h"
#include "core/files/calculation_file.h"
#include "core/files/progress.h"
#include "core/request/current_request.h"
#include "core/request/previous_request.h"
#include "core/wizard/dialogs.h"

namespace {

using namespace revalor;
namespace fs = std::filesystem;

constexpr int kStatementRows = 360000;

class SilentDialogs : public UserDialogs {
public:
    void message(const std::string&) override {}
    bool confirm(const std::string&) override { return false; }
};

// Cells shaped like the statement's: bold month labels, amounts with a
// decimal comma (written quoted), an index factor and empty cells.
void fillStatement(TextGrid& smes) {
    smes.setColCount(7);
    smes.setRowCount(kStatementRows);
    for (int r = 0; r < kStatementRows; ++r) {
        const std::string n = std::to_string(r);
        smes.setCell(0, r, "<b>" + std::to_string(1 + r % 12) + "/" + std::to_string(1990 + r / 12 % 35) + "</b>");
        smes.setCell(1, r, "1." + std::to_string(100 + r % 900) + ",45");
        smes.setCell(2, r, "1,0" + n);
        smes.setCell(3, r, std::to_string(r % 1000) + "." + std::to_string(100 + r % 900) + ",12");
        smes.setCell(4, r, "0,50");
        smes.setCell(6, r, "<b>" + n + ",00</b>");
    }
}

struct Fixture {
    Fixture() {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("revalor-bench-" + std::to_string(rd()));
        fs::create_directories(folder);
        fillStatement(current.Smes);
        current.Cmesames = true;
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    CurrentMethodRequest current;
    PreviousMethodRequest previous;
    NullProgress progress;
    SilentDialogs dialogs;
};

void BM_Autosave360kRows(benchmark::State& state) {
    Fixture f;
    // The first write creates the file; the timed ones update it in place.
    salp(f.folder, f.current, f.previous, "1", f.progress, f.dialogs);
    for (auto _ : state) {
        if (!salp(f.folder, f.current, f.previous, "1", f.progress, f.dialogs)) state.SkipWithError("salp failed");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(autosavePath(f.folder)));
}
BENCHMARK(BM_Autosave360kRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Reopen360kRows(benchmark::State& state) {
    Fixture f;
    salp(f.folder, f.current, f.previous, "1", f.progress, f.dialogs);
    for (auto _ : state) {
        CurrentMethodRequest current;
        PreviousMethodRequest previous;
        const OpenResult result = novox(autosavePath(f.folder), f.folder, current, previous, f.progress);
        if (result.kind != OpenedCalculation::CurrentMethod || current.Smes.rowCount() != kStatementRows)
            state.SkipWithError("reopen failed");
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(BM_Reopen360kRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// A file shown unchanged: its autosave as large as the file, both read and
// checked against the note.
void BM_AutosaveNoteCheck360kRows(benchmark::State& state) {
    Fixture f;
    salp(f.folder, f.current, f.previous, "1", f.progress, f.dialogs);
    const fs::path file = f.folder / "calculo.atu";
    fs::copy_file(autosavePath(f.folder), file);
    recordAutosaveOrigin(f.folder, file);
    for (auto _ : state) {
        if (autosaveOrigin(f.folder) != file) state.SkipWithError("the note does not vouch for the autosave");
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(autosavePath(f.folder)));
}
BENCHMARK(BM_AutosaveNoteCheck360kRows)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
