// The main window's export of the statement to a spreadsheet.
#include "app/main_window.h"

#include <QApplication>

#include "app/qt_text.h"
#include "app/report_view.h"
#include "core/files/save_calculation.h"
#include "core/io/files.h"
#include "core/compare/comparison_export.h"
#include "core/compare/comparison_report.h"
#include "core/export/statement_export.h"
#include "core/text/user_error.h"

namespace revalor::app {

// Exports the statement behind the report to a spreadsheet or CSV file. The source is the
// comparison while its report is on the page, otherwise the request of the last reported
// calculation; with neither, the user gets a message before any file is asked for. Cancelling the
// file dialog changes nothing.
void MainWindow::exportStatement() {
    leaveEditing();
    const CalculationRequestCommon* request = session_->reportedRequest();
    // comparison_ outlives its report on the page, so the displayed file is checked too.
    const bool comparisonShown =
        comparison_ && reportView_->documentFile() == toQString(shared_.dataFolder / kComparisonReportFile);
    if (request == nullptr && !comparisonShown) {
        dialogs_.message("Não há demonstrativo para exportar: finalize um cálculo para gerar o relatório.");
        return;
    }
    const std::optional<QString> file =
        files_.saveFile(this, QStringLiteral("Exportar demonstrativo"),
                        QStringLiteral("Planilha OpenDocument (*.ods);;Texto CSV separado por ponto e vírgula (*.csv)"),
                        QStringLiteral("ods"));
    if (!file) return;
    const std::filesystem::path path = toPath(*file);
    // A name without ".csv" or ".tsv" gets the spreadsheet.
    const StatementFormat format = statementFormatOf(path).value_or(StatementFormat::Ods);
    // A statement of hundreds of thousands of rows takes a second or two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        writeFileAtomically(path, [&](const ByteSink& sink) {
            // The comparison goes first: `request` may be null here, but only when comparisonShown
            // is true.
            if (comparisonShown)
                writeComparison(*comparison_, format, sink);
            else
                writeStatement(*request, format, sink);
        });
        QApplication::restoreOverrideCursor();
    } catch (const UserError& error) {
        // Restored before the message, so that the box does not appear under the wait cursor.
        QApplication::restoreOverrideCursor();
        dialogs_.message(error.what());
    }
}

}  // namespace revalor::app
