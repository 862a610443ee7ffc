/*
 * Builds the closing pages of the wizard and binds their controls to the request in q_.
 * buildLastPages creates the pages in turn and then chains the keyboard order from the notes
 * page's last button through the four speed buttons. Radio buttons write a pair of flags in the
 * request, and text fields run the wizard's exit rule when left. The memos go both ways: a
 * textChanged handler stores their lines, a syncer shows the stored lines again, and syncing_
 * keeps a refresh from being written back as if it were typed.
 */
#pragma once
// The pages after a method's own pages: the installments, fees and fines,
// the court costs, and the header, footer and notes.
#include "app/wizard_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/wizard_widgets/wizard_fields.h"

namespace revalor::app {

namespace wizard_window_detail {

// The memo's lines as the request keeps them.
inline std::vector<std::string> memoLines(const QPlainTextEdit* memo) {
    std::vector<std::string> lines;
    const QString text = memo->toPlainText();
    // Splitting an empty text would give one empty line, so an empty memo is returned early as an
    // empty list. A text of "a" plus a newline does give two lines, "a" and "".
    if (text.isEmpty()) return lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) lines.push_back(toUtf8(line));
    return lines;
}

// Reverses memoLines: the lines "a" and "b" become "a\nb", with no newline after the last. An
// empty list and a list of one empty line both give an empty text.
inline QString memoText(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines) list << toQString(line);
    return list.join(QLatin1Char('\n'));
}

}  // namespace wizard_window_detail

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildLastPages() {
    buildValoresPage();
    buildChargesPage();
    buildCostsPage();
    QWidget* lastField = buildNotesPage();

    // The buttons come after the page's fields.
    setTabOrder(lastField, SpeedButton1_);
    // Each call puts its second widget right after its first, so the chain has to be set from
    // front to back.
    setTabOrder(SpeedButton1_, SpeedButton2_);
    setTabOrder(SpeedButton2_, SpeedButton3_);
    setTabOrder(SpeedButton3_, SpeedButton4_);
}

template <class Wizard, class Field>
void WizardWindow<Wizard, Field>::buildChargesPage() {
    CalculationRequestCommon& q = q_;
    QBoxLayout* charges = addPage("Tab04honorarios", QStringLiteral("Honorários/Multas "));
    auto* GroupBox3 = new QGroupBox(QStringLiteral("Honorários "), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* feeLayout = new QVBoxLayout(GroupBox3);
    // Makes the click handler for one radio button. It writes both flags together so that they
    // stay opposite: chooseFee(true) sets Rhonoporcentagen to true and Rhonopredefinido to false.
    // The captured reference names the member q_, not a local object, so the handler stays valid
    // after this function returns.
    auto chooseFee = [&q](bool percentage) {
        return [&q, percentage] {
            q.Rhonoporcentagen = percentage;
            q.Rhonopredefinido = !percentage;
        };
    };
    bindRadio(feeLayout, "Rhonoporcentagen", QStringLiteral("Digitar como porcentagem sobre o cálculo"),
              q.Rhonoporcentagen, chooseFee(true));
    bindRadio(feeLayout, "Rhonopredefinido", QStringLiteral("Digitar um valor pré-definido"), q.Rhonopredefinido,
              chooseFee(false));
    auto* feeRow = new QGridLayout;
    addRow(feeRow, 0, label("Label2", QStringLiteral("Valor/porcentagem dos honorários %")),
           bindText("Ehonorarios", q.Ehonorarios, [this] { leave(Field::Ehonorarios); }));
    // Column 2 holds nothing; giving it the stretch keeps the caption and the field together on
    // the left.
    feeRow->setColumnStretch(2, 1);
    feeLayout->addLayout(feeRow);
    // Passed as a function, not as a value, so that the group's state can be asked again after the
    // wizard changes.
    bindState(GroupBox3, [this] { return wizard_.controls().feeGroup; });
    charges->addWidget(GroupBox3);
    bindCheck(charges, "C475JSH", QStringLiteral("Aplicar honorários sobre o valor total do cálculo"), q.C475JSH);

    auto* GroupBox4 = new QGroupBox(QStringLiteral("Multas "), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto* fineLayout = new QVBoxLayout(GroupBox4);
    auto* fineRow = new QGridLayout;
    addRow(fineRow, 0, label("Lmulta", QStringLiteral("Porcentagem da multa")),
           bindText("Emulta", q.Emulta, [this] { leave(Field::Emulta); }));
    fineRow->setColumnStretch(2, 1);
    fineLayout->addLayout(fineRow);
    bindCheck(fineLayout, "Cmultassobrejuros", QStringLiteral("Calcular multa sobre juros"), q.Cmultassobrejuros);
    bindState(GroupBox4, [this] { return wizard_.controls().fineGroup; });
    charges->addWidget(GroupBox4);
    charges->addStretch(1);
}

template <class Wizard, class Field>
QWidget* WizardWindow<Wizard, Field>::buildNotesPage() {
    CalculationRequestCommon& q = q_;
    QBoxLayout* last = addPage("Tab05cabeca", QStringLiteral("Cabeçalho/Rodapé/Notas"));
    bindCheck(last, "CGrades", QStringLiteral("Exibir Grades da Tabela"), q.CGrades);
    // Builds one boxed memo tied to one list of lines. The lists passed in are members of the
    // request, so the handlers may keep references to them beyond this call.
    auto memo = [&](const char* group, const char* name, const QString& caption, std::vector<std::string>& lines) {
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(QLatin1String(group));
        auto* boxLayout = new QVBoxLayout(box);
        auto* edit = new QPlainTextEdit(box);
        edit->setObjectName(QLatin1String(name));
        // Tab would otherwise insert a tab character and hold the keyboard user inside the memo.
        edit->setTabChangesFocus(true);
        boxLayout->addWidget(edit);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, &lines] {
            if (!syncing_) lines = wizard_window_detail::memoLines(edit);
        });
        addSyncer([edit, &lines] {
            // Compared first because setPlainText moves the caret to the start and clears the undo
            // history, which would disturb someone typing.
            if (wizard_window_detail::memoLines(edit) != lines) edit->setPlainText(wizard_window_detail::memoText(lines));
        });
        last->addWidget(box, 1);
    };
    memo("GroupBox5", "Memo1", QStringLiteral("Cabeçalho "), q.Memo1);
    memo("GroupBox6", "Memo2", QStringLiteral("Rodapé "), q.Memo2);
    auto* saveRow = new QHBoxLayout;
    auto* Button2 = new QPushButton(QStringLiteral("&Gravar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Guardar o cabeçalho e o rodapé para os próximos cálculos"));
    connect(Button2, &QPushButton::clicked, this, [this] { act([this] { wizard_.saveHeaderFooterFiles(); }); });
    saveRow->addWidget(Button2);
    saveRow->addStretch(1);
    last->addLayout(saveRow);
    // Handed back as the page's last control, from which buildLastPages continues the tab order.
    return Button2;
}

}  // namespace revalor::app
