#pragma once
// What the screens of both calculation wizards share: the window (caption
// "Torvane Revalor — " + the method, on top of the main window), the seven
// pages in a stacked widget that only the core's page counter moves, the
// step indicator, the buttons "Anterior" (off on the first page), "Próximo",
// "Finalizar" and "Fechar", the pages that both
// methods have in common (0 and 3 to 6), and the binding of controls to the
// request's fields. After every action the window shows the core's state
// again (syncFromCore); the rules are the core wizards'.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "app/wizard_widgets/wizard_grid.h"
#include "core/request/common_request.h"
#include "core/wizard/control_state.h"
#include "core/wizard/dialogs.h"
#include "core/wizard/grid_input.h"
#include "core/wizard/grid_rules.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace revalor::app {

class DateField;
class ExitLineEdit;
class TillRateField;

// The controls of the shared pages whose state the core decides.
struct SharedPageControls {
    ControlState CIndiceN, Cmesames, Ccalprorata, feeGroup, fineGroup;
};

// The fields of the shared pages that have an exit rule.
enum class SharedField { Datafinal, Emulta, Ehonorarios };

// The grid buttons of pages 3 and 5.
enum class GridCommand { InsertValores, DeleteValores, RepeatValores, InsertCustas, DeleteCustas };

class WizardWindowBase : public QDialog {
    Q_OBJECT
public:
    QStackedWidget* pages() const { return pages_; }
    WizardGrid* valoresGrid() const { return SValores_; }
    WizardGrid* custasGrid() const { return SCustas_; }

    // Shows the core's state: every field, enabling and visibility, the
    // page, "Finalizar" and the grids.
    void syncFromCore();
    // The focused control loses the focus, so that its exit rule runs.
    void releaseFocus();
    // Where typed dates that do not exist are refused (not owned).
    void setDialogs(UserDialogs* dialogs);
    // "Passo 2 de 6 — Juros Moratórios": the page among those the chosen
    // subjects show.
    QString stepText() const;

protected:
    WizardWindowBase(QWidget* parent, const QString& objectName, CalculationRequestCommon& request,
                     std::function<const std::vector<std::string>&()> catalogue);

    // --- What the window asks of its wizard ---
    virtual int corePage() const = 0;
    virtual bool coreFinishEnabled() const = 0;
    virtual bool coreShown() const = 0;
    virtual std::string coreLatualizadoate() const = 0;
    virtual SharedPageControls sharedControls() const = 0;
    virtual void coreNext() = 0;
    virtual void coreBack() = 0;
    virtual void coreFinish() = 0;
    virtual void coreClose() = 0;
    virtual void coreCindicesClick() = 0;
    virtual void coreSaveHeaderFooter() = 0;
    virtual void leaveSharedField(SharedField field) = 0;
    virtual WizardGridActions valoresActions() = 0;
    virtual WizardGridActions custasActions() = 0;
    virtual void gridCommand(GridCommand command) = 0;
    // "Gerar parcelas…": false when a field did not read (message shown).
    virtual bool coreGenerateValores(const InstallmentSeries& series) = 0;
    virtual GridCursor coreValoresCursor() const = 0;
    virtual GridCursor coreCustasCursor() const = 0;

    // --- Building: the derived window calls buildFirstPage(), adds pages 1
    // and 2, then calls buildLastPages(). ---
    void buildFirstPage(const QString& moratoryCaption);
    void buildLastPages();
    // A new page with its title; returns the page's layout.
    QBoxLayout* addPage(const char* name, const QString& title);

    // --- Binding controls to fields ---
    QCheckBox* bindCheck(QBoxLayout* layout, const char* name, const QString& caption, bool& field,
                         std::function<void()> after = {});
    // A check box whose click runs `action(checked)` instead of setting the field.
    QCheckBox* bindCheckAction(QBoxLayout* layout, const char* name, const QString& caption, const bool& field,
                               std::function<void(bool)> action);
    // A radio button that selects `field` and clears `other`.
    QRadioButton* bindRadio(QBoxLayout* layout, const char* name, const QString& caption, bool& field,
                            std::function<void()> action);
    DateField* bindDate(const char* name, std::string& field, std::function<void()> leave);
    ExitLineEdit* bindText(const char* name, std::string& field, std::function<void()> leave);
    TillRateField* bindTill(const char* name, const std::string& field, std::function<void(TillRateField*)> setup);
    QComboBox* bindModeChooser(const char* name, std::string& field, const std::vector<std::string_view>& names,
                               std::function<void()> chosen);
    // Enabling and visibility from the core.
    void bindState(QWidget* widget, std::function<ControlState()> state);
    void addSyncer(std::function<void()> syncer) { syncers_.push_back(std::move(syncer)); }
    // Runs a user action, then shows the core's state again.
    void act(const std::function<void()>& action);

    // A label named after the control it stands for (its object name).
    QLabel* label(const char* name, const QString& text);
    // A "caption: field" row in a grid layout.
    void addRow(QGridLayout* layout, int row, QLabel* caption, QWidget* field);

    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void generateInstallments();
    void onNext();
    void onBack();
    void onFinish();
    void focusFirstField();

    CalculationRequestCommon& q_;
    std::function<const std::vector<std::string>&()> catalogue_;
    QStackedWidget* pages_ = nullptr;
    QPushButton* SpeedButton1_ = nullptr;
    QPushButton* SpeedButton2_ = nullptr;
    QPushButton* SpeedButton3_ = nullptr;
    QPushButton* SpeedButton4_ = nullptr;
    WizardGrid* SValores_ = nullptr;
    WizardGrid* SCustas_ = nullptr;
    QLabel* LPasso_ = nullptr;
    std::vector<QString> pageTitles_;
    UserDialogs* dialogs_ = nullptr;
    // A date field refused its text while the focus was being released: the
    // step asked for does not happen.
    bool refused_ = false;
    // The date field last refused and its text: a step asked for while the
    // focus is back there with that text does not happen either (a click on
    // a button already showed the message as the field lost the focus).
    const QWidget* refusedField_ = nullptr;
    std::string refusedText_;
    bool stepRefused();
    std::vector<std::function<void()>> syncers_;
    bool syncing_ = false;
    int shownPage_ = -1;
};

}  // namespace revalor::app
