#pragma once
// The screen of a calculation wizard, for either method: the window (caption
// "Torvane Revalor — " + the method, on top of the main window), the seven
// pages in a stacked widget that only the core's page counter moves, the
// step indicator, the buttons "Anterior" (off on the first page), "Próximo",
// "Finalizar" and "Fechar", the pages that both methods have in common (0
// and 3 to 6), and the binding of controls to the request's fields. After
// every action the window shows the core's state again (syncFromCore); the
// rules are the core wizard's.
//
// `Wizard` is the method's core wizard (both offer the same page, button and
// grid operations under the same names) and `Field` the enumeration of its
// fields with an exit rule (both name Datafinal, Emulta and Ehonorarios).
// A method's window derives from this with its captions, adds its own pages
// 1 and 2 after page 0 (built by this constructor), then calls
// buildLastPages and syncFromCore.
//
// The member functions are defined in the files wizard_window_impl.h
// gathers (the frame, the binding of controls, the first page, the grid
// pages and the last pages) and instantiated once per method, in that
// method's window file.
#include <QDialog>
#include <functional>
#include <initializer_list>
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
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace revalor::app {

class DateField;
class ExitLineEdit;
class TillRateField;

// The texts that name a method on its window.
struct WizardCaptions {
    QString objectName;  // the window's object name
    QString title;       // the window's caption
    QString moratory;    // the moratory subject's check box on page 0
};

template <class Wizard, class Field>
class WizardWindow : public QDialog {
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
    // "Fechar", the close button and a close of the whole program: the
    // core's question about changes (WizardCore::closeAsking), then the
    // window goes. False when the wizard stays open.
    bool closeAsking();

protected:
    // Builds page 0; `request` is the wizard's request and `catalogue` gives
    // the table names offered by `Cindices`.
    WizardWindow(QWidget* parent, const WizardCaptions& captions, Wizard& wizard, CalculationRequestCommon& request,
                 std::function<const std::vector<std::string>&()> catalogue);

    // Builds pages 3 to 6, after the method's pages 1 and 2.
    void buildLastPages();
    // A new page with its title; returns the page's layout.
    QBoxLayout* addPage(const char* name, const QString& title);

    // --- Binding controls to fields ---
    QCheckBox* bindCheck(QBoxLayout* layout, const char* name, const QString& caption, bool& field,
                         std::function<void()> after = {});
    // A check box whose click runs `action(checked)` instead of setting the field.
    QCheckBox* bindCheckAction(QBoxLayout* layout, const char* name, const QString& caption, const bool& field,
                               std::function<void(bool)> action);
    // A radio button shown on while `field` is set; its click runs `action`.
    QRadioButton* bindRadio(QBoxLayout* layout, const char* name, const QString& caption, bool& field,
                            std::function<void()> action);
    DateField* bindDate(const char* name, std::string& field, std::function<void()> leave);
    ExitLineEdit* bindText(const char* name, std::string& field, std::function<void()> leave);
    TillRateField* bindTill(const char* name, const std::string& field, std::function<void(TillRateField*)> setup);
    // An editable chooser of interest modes whose captions can be long: it
    // grows with its row, its list is as wide as its widest caption and the
    // chosen caption is shown from its start and whole in its tooltip.
    QComboBox* bindModeChooser(const char* name, std::string& field, const std::vector<std::string_view>& names,
                               std::function<void()> chosen);
    // Enabling and visibility from the core.
    void bindState(QWidget* widget, std::function<ControlState()> state);
    void addSyncer(std::function<void()> syncer) { syncers_.push_back(std::move(syncer)); }
    // Runs a user action, then shows the core's state again.
    void act(const std::function<void()>& action);
    // The exit rule of a field; leaveRefused_ tells whether it refused the text.
    void leave(Field field) { leaveRefused_ = !wizard_.leaveField(field); }

    // A label named after the control it stands for (its object name).
    QLabel* label(const char* name, const QString& text);
    // A "caption: field" row in a grid layout; the field spans `columns`
    // columns from the second.
    void addRow(QGridLayout* layout, int row, QLabel* caption, QWidget* field, int columns = 1);

    // A button below a grid and what it runs on the wizard.
    struct GridButton {
        const char* name;
        QString caption;
        std::function<void()> command;
    };
    // A grid with the caption above it and the row of its buttons below
    // (returned), added to `layout`: the grid is refreshed with the others,
    // left when the focus is released before a step, and a button's command
    // ends with the grid's cursor shown where `cursor` puts it.
    struct GridPanel {
        const char* captionName;
        QString caption;
        const GridShape& shape;
        const char* gridName;
    };
    // Where the installments grid goes on page 3: the page itself unless a
    // method shares the page with more.
    virtual QBoxLayout* installmentsArea(QBoxLayout* page) { return page; }
    QHBoxLayout* addGrid(QBoxLayout* layout, const GridPanel& spec, WizardGrid*& grid, WizardGridActions actions,
                         std::function<GridCursor()> cursor, std::initializer_list<GridButton> buttons);

    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;
    void reject() override { closeAsking(); }
    void showEvent(QShowEvent* event) override;

    Wizard& wizard_;

private:
    void buildFirstPage(const QString& moratoryCaption);
    // A line field named `name` and as wide as `widest`, shown from `field`
    // and writing its text there as typed.
    template <class Edit>
    Edit* bindLine(Edit* edit, const char* name, std::string& field, const QString& widest);
    void addGridButton(QBoxLayout* row, const GridButton& spec, WizardGrid* grid,
                       const std::function<GridCursor()>& cursor);
    void buildValoresPage();
    void buildChargesPage();
    void buildCostsPage();
    // Returns the page's last field, after which come the buttons.
    QWidget* buildNotesPage();
    WizardGridActions valoresActions();
    WizardGridActions custasActions();
    void generateInstallments();
    void onNext();
    void onBack();
    void onFinish();
    void focusFirstField();
    // Shows the field a refusal named: the tabs that hold it, the row of a
    // grid, the focus. False when the window has no such field.
    bool showField(const FieldPlace& place);

    CalculationRequestCommon& q_;
    std::function<const std::vector<std::string>&()> catalogue_;
    QStackedWidget* pages_ = nullptr;
    QPushButton* SpeedButton1_ = nullptr;
    QPushButton* SpeedButton2_ = nullptr;
    QPushButton* SpeedButton3_ = nullptr;
    QPushButton* SpeedButton4_ = nullptr;
    WizardGrid* SValores_ = nullptr;
    WizardGrid* SCustas_ = nullptr;
    std::vector<WizardGrid*> grids_;  // every grid of the window
    QLabel* LPasso_ = nullptr;
    std::vector<QString> pageTitles_;
    UserDialogs* dialogs_ = nullptr;
    // A date or number field refused its text while the focus was being
    // released: the step asked for does not happen.
    bool refused_ = false;
    bool leaveRefused_ = false;
    // The field last refused and its text: a step asked for while the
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
