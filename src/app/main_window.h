#pragma once
// The main window (`TForm1`): toolbar, menus "Arquivos" and "Ajuda" with the
// usual shortcuts, a status bar, a caption naming the calculation file, and the
// pages "Principal" (report view), "Índice" (index table editor) and
// "Atualização do Software". It owns the shared tables, the two calculation
// requests with their wizards, the progress window and the about box, all
// living as long as the window.
#include <QMainWindow>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/calculation_session.h"
#include "app/file_chooser.h"
#include "app/program_launcher.h"
#include "app/qt_dialogs.h"
#include "core/compare/comparison.h"
#include "core/session/shared_state.h"

class QAction;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace revalor::app {

class AboutBox;
class HelpWindow;
class IndexTableEditor;
class ProgressWindow;
class ReportView;
class UpdatePage;
class CurrentWizardWindow;
class PreviousWizardWindow;

// What the window asks of the outside world. A null member means the Qt
// implementation (message boxes, file dialogs, QProcess); tests put their
// own in place. Not owned.
struct MainWindowServices {
    UserDialogs* dialogs = nullptr;
    FileChooser* files = nullptr;
    ProgramLauncher* launcher = nullptr;
};

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(const std::filesystem::path& programFolder, const std::filesystem::path& dataFolder,
               MainWindowServices services = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The start-up load, run once the window is shown: the page "Principal",
    // the catalogue, the tables, header and footer, the report font and the
    // Selic rates, then the autosave reopened in its wizard. Returns false
    // when the user chose to fetch the tables, in which case the updater
    // was started (when present) and the program ended.
    bool startUp();

    SharedState& shared() { return shared_; }
    CalculationSession& session() { return *session_; }
    ReportView* reportView() const { return reportView_; }
    IndexTableEditor* indexEditor() const { return indexEditor_; }
    UpdatePage* updatePage() const { return updatePage_; }
    ProgressWindow* progressWindow() const { return progress_; }
    AboutBox* aboutBox() const { return aboutBox_; }
    HelpWindow* helpWindow() const { return helpWindow_; }
    CurrentWizardWindow* currentWizardWindow() const { return currentWizardWindow_; }
    PreviousWizardWindow* previousWizardWindow() const { return previousWizardWindow_; }
    QTabWidget* pages() const { return pages_; }
    // The program folder's table updater.
    std::filesystem::path updaterPath() const;
    // True once the program was told to end.
    bool programEndRequested() const { return ended_; }
    // The calculation file last opened or saved (empty before any).
    const std::filesystem::path& currentFile() const { return currentFile_; }
    // A finished calculation not yet saved to a file: the autosave exists
    // and its note (core/files/autosave_origin) does not name a file that
    // holds the same calculation.
    bool hasUnsavedCalculation() const;

public slots:
    // "Novo" / "Novo Cálculo" ▸ "Sistemática atual (versão 3.0)".
    void newCurrentCalculation();
    // "Novo Cálculo" ▸ "Sistemática anterior (versão 2.0)".
    void newPreviousCalculation();
    // "Editar" / "Editar" ▸ "Sistemática atual (versão 3.0)".
    void editCurrentCalculation();
    // "Editar" ▸ "Sistemática anterior (versão 2.0)".
    void editPreviousCalculation();
    // Toolbar "Editar": the wizard of the calculation at hand (the one whose
    // report is shown), with its request unchanged.
    void editCalculation();
    // "Abrir Arquivo de Cálculo" / "Abrir": the chosen file's report shown
    // as showCalculationReport shows it.
    void openCalculation();
    // A calculation file opened from the command line or the file manager
    // (`--mostrar-relatorio`), after the question about an unsaved
    // calculation: read, then computed and finished as "Próximo" up to the
    // last page and "Finalizar" would, so that its report is shown. When a
    // page or the finish stops, its wizard stays shown there with the
    // message; "Editar" shows the wizard of a calculation whose report is
    // shown.
    void showCalculationReport(const std::filesystem::path& file);
    // "Salvar Cálculo" / "Salvar": into the current file, or asking for one
    // when there is none yet.
    void saveCalculation();
    // "Salvar Cálculo Como...": always asks for the file.
    void saveCalculationAs();
    // Toolbar "Fechar" (asking first about an unsaved calculation).
    void closeProgram();
    // Menu "Fechar" (the same question).
    void closeProgramFromMenu();
    // Toolbar "Atualizar".
    void updateTables();
    // "Atualizar as Tabelas" on the update page, and the end of "Atualizar":
    // when the updater is there and the user agrees, start it and end.
    void launchUpdater();
    // "Exportar demonstrativo…": the statement of the report last written
    // by a wizard's finish to an ODS spreadsheet or a CSV file.
    void exportStatement();
    // "Comparar…": the current calculation as account B against another
    // calculation file or a claimed total as account A, shown as a report
    // (printed, exported and saved as any report).
    void compareCalculations();
    // "Ajuda" ▸ "Sobre".
    void showAbout();
    // "Ajuda" ▸ "Ajuda" (F1): the help page in its own window; the report
    // stays as it was.
    void showHelp();

signals:
    // The program is to end (a close command, the window closed, or the
    // updater started).
    void programEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildToolbar();
    void buildMenus();
    void buildPages();
    QToolButton* addToolButton(const char* name, const QString& caption, const QString& hint, int icon);
    QAction* addMenuAction(QMenu* menu, const char* name, const QString& text);
    void leaveEditing();
    void leaveFocus();
    void showWizard(WizardToShow which);
    // "Arquivos recentes": the file's report, as "Abrir" shows it.
    void openRecentCalculation(const std::filesystem::path& file);
    // The one way a calculation file's report is shown ("Abrir", the recent
    // files, the command line), once the unsaved calculation was settled.
    void reportCalculationFile(const std::filesystem::path& file);
    // Reads a calculation file into the requests and makes it the current
    // file; the wizard it belongs to, or None after a message.
    WizardToShow readCalculationFile(const std::filesystem::path& file);
    void showReport();
    void endProgram();
    // Before the finished calculation is left (closing, "Novo", "Abrir"):
    // first the report's hand edits (settleReportEdits), then "Salvar as
    // alterações do cálculo?" when it was not saved. "Salvar" saves it,
    // "Descartar" drops the autosave; false means stay ("Cancelar", or the
    // save dialog cancelled).
    bool settleUnsavedCalculation();
    // Asks "Salvar as alterações do relatório?" when the report was edited
    // by hand and not saved: "Salvar" saves it as "Salvar Formulário" does,
    // "Descartar" shows it again without the edits; false means stay.
    bool settleReportEdits();
    // Saves the autosave into the current file, or into a chosen one when
    // there is none or `choose` is set. True when saved.
    bool saveInto(bool choose);
    // Caption: the file name, "*" while the calculation is unsaved.
    void updateTitle();
    void forgetCurrentFile();
    void rememberFile(const std::filesystem::path& file);
    void refreshRecentMenu(const std::vector<std::string>& files);

    SharedState shared_;
    QtUserDialogs qtDialogs_;
    QtFileChooser qtFiles_;
    QtProgramLauncher qtLauncher_;
    UserDialogs& dialogs_;
    FileChooser& files_;
    ProgramLauncher& launcher_;

    ProgressWindow* progress_ = nullptr;
    std::unique_ptr<CalculationSession> session_;
    QToolBar* toolbar_ = nullptr;
    QTabWidget* pages_ = nullptr;
    ReportView* reportView_ = nullptr;
    IndexTableEditor* indexEditor_ = nullptr;
    UpdatePage* updatePage_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
    HelpWindow* helpWindow_ = nullptr;
    CurrentWizardWindow* currentWizardWindow_ = nullptr;
    PreviousWizardWindow* previousWizardWindow_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    std::filesystem::path currentFile_;
    // The comparison last shown, for "Exportar demonstrativo…" while its
    // report is on the page.
    std::unique_ptr<Comparison> comparison_;
    bool ended_ = false;
    bool endingProgram_ = false;
};

}  // namespace revalor::app
