// The main window's "Comparar…": the dialog's texts handed to the
// comparison of core/compare, and its report shown on the page
// "Principal".
#include <QApplication>
#include <QTabWidget>

#include "app/compare_dialog.h"
#include "app/main_window.h"
#include "app/progress_window.h"
#include "app/qt_text.h"
#include "app/report_view.h"
#include "core/compare/comparison_report.h"
#include "core/io/files.h"
#include "core/text/user_error.h"

namespace revalor::app {
namespace {

// The start-up load of account A's file says what it finds wrong; it asks
// nothing (the tables are the program's own, already loaded).
class MessagesOnly final : public UserDialogs {
public:
    explicit MessagesOnly(UserDialogs& dialogs) : dialogs_(dialogs) {}
    void message(const std::string& text) override { dialogs_.message(text); }
    bool confirm(const std::string&) override { return false; }

private:
    UserDialogs& dialogs_;
};

}  // namespace

void MainWindow::compareCalculations() {
    leaveEditing();
    leaveFocus();
    if (!settleReportEdits()) return;
    const QString current = currentFile_.empty()
                                ? QStringLiteral("O cálculo em edição")
                                : QStringLiteral("O cálculo atual: %1").arg(toQString(currentFile_.filename()));
    CompareDialog dialog(files_, current, this);
    // The dialog comes back with what was typed until the comparison is
    // made or the user gives up.
    while (dialog.exec() == QDialog::Accepted) {
        try {
            ComparisonRequest request;
            request.nameA = toUtf8(dialog.nameA());
            request.nameB = toUtf8(dialog.nameB());
            if (dialog.claimedTotal()) {
                request.claimed = ClaimedTotal{readClaimedAmount(toUtf8(dialog.claimedAmount())),
                                               readComparisonDate(toUtf8(dialog.claimedDate()), "\"em\"")};
            } else {
                if (dialog.fileA().isEmpty()) throw UserError("Escolha o arquivo do cálculo A.");
                SharedState own = shared_;
                MessagesOnly quiet(dialogs_);
                try {
                    request.a = readAccountFile(toPath(dialog.fileA()), own, quiet, *progress_);
                } catch (const UserError& error) {
                    throw UserError(accountCaption("A", request.nameA) + ": " + error.what());
                }
            }
            AccountInput b;
            b.method = session_->lastMethod() == WizardToShow::Previous ? AccountMethod::Previous
                                                                        : AccountMethod::Current;
            b.current = session_->currentRequest();
            b.previous = session_->previousRequest();
            if (!currentFile_.empty()) b.source = currentFile_.filename().string();
            request.b = std::move(b);

            QApplication::setOverrideCursor(Qt::WaitCursor);
            auto comparison = std::make_unique<Comparison>(compareAccounts(std::move(request), shared_, *progress_));
            const std::filesystem::path report = shared_.dataFolder / kComparisonReportFile;
            writeFileAtomically(report,
                                [&](const ByteSink& sink) { sink(comparisonReport(*comparison, shared_)); });
            QApplication::restoreOverrideCursor();
            comparison_ = std::move(comparison);
            pages_->setCurrentIndex(0);
            reportView_->showFile(toQString(report));
            return;
        } catch (const UserError& error) {
            QApplication::restoreOverrideCursor();
            dialogs_.message(error.what());
        }
    }
}

}  // namespace revalor::app
