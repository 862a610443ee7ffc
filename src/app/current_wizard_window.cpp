/*
 * Builds the current method's wizard screen and ties its controls to the fields of the wizard's
 * request. User actions run inside act and call the core wizard, which holds the rules; syncers
 * and bound states registered during construction carry the request and the core's control states
 * back to the widgets. Several steps find widgets made earlier by their object names, so both
 * those names and the order of the calls in the constructor matter.
 */
#include "app/current_wizard_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <tuple>

#include "app/wizard_widgets/wizard_fields.h"
#include "app/wizard_window_impl.h"
#include "core/current/interest_modes.h"
#include "core/regime/regime_catalogue.h"

namespace revalor::app {

// This explicit instantiation emits the base template's members for this wizard here, so other
// sources can link to them without instantiating them again.
template class WizardWindow<CurrentMethodWizard, WizardField>;

// The base constructor must already have made the first page: the two steps that open the body
// look up Tab01, Cindices, CIndiceN and others by name, and use the results without a null test.
CurrentWizardWindow::CurrentWizardWindow(QWidget* parent, CurrentMethodWizard& wizard,
                                         std::function<const std::vector<std::string>&()> catalogue)
    : WizardWindow(parent,
                   {QStringLiteral("Form2x"), QStringLiteral("Torvane Revalor — Sistemática atual (versão 3.0)"),
                    QStringLiteral("Aplicar Juros Moratórios")},
                   wizard, wizard.request(), std::move(catalogue)) {
    addRegimeChoice();
    addNominalFloorOption();
    // The Fazenda Pública inputs sit on the first page, under the regime.
    if (auto* first = qobject_cast<QBoxLayout*>(pages()->widget(0)->layout()))
        first->insertWidget(2, buildFazendaInputs());
    buildMoratoryPage();
    buildCompensatoryPage();
    buildLastPages();
    // From here on the steps extend existing pages. The payments tab goes into valoresTabs_ and
    // the art. 523 fields into Tab04honorarios, so they must come after the pages are built.
    addArt523Choice();
    buildPaymentsTab();
    addArt523Fields();
    // Runs last, once the syncers are registered, so that the new widgets start out showing the
    // request.
    syncFromCore();
}

// "Regime" above the table: the civil regime leaves the table and the
// interest to the user; another regime sets them (shown disabled), asks for
// its filing date and spells out its segments.
void CurrentWizardWindow::addRegimeChoice() {
    CurrentMethodRequest& q = wizard_.request();
    auto* page = qobject_cast<QBoxLayout*>(findChild<QWidget*>(QStringLiteral("Tab01"))->layout());
    auto* grid = new QGridLayout;
    auto* regime = new QComboBox(this);
    regime->setObjectName(QStringLiteral("CRegime"));
    // The civil regime has to be the first caption, because an empty CRegime is shown as index 0
    // below.
    for (const std::string& caption : regimeCaptions()) regime->addItem(toQString(caption));
    // The width comes from a minimum of 48 characters instead of the longest caption, so a long
    // regime name does not widen the window. The tooltip set by the syncer gives the full text.
    regime->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    regime->setMinimumContentsLength(48);
    regime->setSizePolicy(QSizePolicy::Expanding, regime->sizePolicy().verticalPolicy());
    connect(regime, &QComboBox::textActivated, this, [this, &q](const QString& text) {
        act([&] {
            const std::string chosen = toUtf8(text);
            // The civil regime is stored as an empty string and any other as its caption. The
            // field is set before CRegimeClick so that the core works from the new choice.
            q.CRegime = chosen == kCivilRegimeCaption ? std::string() : chosen;
            wizard_.CRegimeClick();
        });
    });
    addSyncer([regime, &q] {
        // Empty maps to index 0. A stored caption that is no longer in the list gives -1, and the
        // chooser shows blank.
        regime->setCurrentIndex(q.CRegime.empty() ? 0 : regime->findText(toQString(q.CRegime)));
        regime->setToolTip(regime->currentText());
    });
    addRow(grid, 0, label("LRegime", QStringLiteral("Regime: ")), regime, 2);

    QLabel* filingLabel = label("LAjuizamento", QStringLiteral("Data do ajuizamento da ação: "));
    DateField* filing = bindDate("DAjuizamento", q.DAjuizamento, [this] { leave(WizardField::DAjuizamento); });
    addRow(grid, 1, filingLabel, filing);
    // Label and field share one state, so they change together. The casts give the braced list a
    // single element type.
    for (QWidget* widget : {static_cast<QWidget*>(filingLabel), static_cast<QWidget*>(filing)})
        bindState(widget, [this] { return wizard_.controls().DAjuizamento; });

    QLabel* segments = label("LSegmentos", QString());
    segments->setWordWrap(true);
    // The text is rebuilt on each sync, one segment per line: two segments give two lines. With no
    // segments the label is hidden and takes no room.
    addSyncer([this, segments] {
        QStringList lines;
        for (const std::string& line : wizard_.controls().regimeSegments) lines << toQString(line);
        segments->setText(lines.join(QLatin1Char('\n')));
        segments->setVisible(!lines.isEmpty());
    });
    grid->addWidget(segments, 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    // Index 1 puts the grid after the page's first item. The constructor then inserts the Fazenda
    // Pública group at index 2, right below it, so a change to one index affects the other.
    page->insertLayout(1, grid);

    // These three controls already exist; only their state is bound here, so that a regime which
    // sets the table and interest can lock them.
    bindState(findChild<QComboBox*>(QStringLiteral("Cindices")), [this] { return wizard_.controls().Cindices; });
    bindState(findChild<QCheckBox*>(QStringLiteral("CAplicajur")), [this] { return wizard_.controls().CAplicajur; });
    bindState(findChild<QCheckBox*>(QStringLiteral("CAplicajurcomp")),
              [this] { return wizard_.controls().CAplicajurcomp; });
}

// "Preservar o valor nominal" below "Não aplicar índices negativos"; either
// one set releases the other.
void CurrentWizardWindow::addNominalFloorOption() {
    CurrentMethodRequest& q = wizard_.request();
    auto* negative = findChild<QCheckBox*>(QStringLiteral("CIndiceN"));
    auto* options = qobject_cast<QBoxLayout*>(findChild<QGroupBox*>(QStringLiteral("GroupBox1"))->layout());
    // The null layout leaves the box unplaced; it is inserted by position below. The click goes to
    // the core, which releases the opposite option.
    QCheckBox* floor = bindCheckAction(nullptr, "CValorNominal", QStringLiteral("Preservar o valor nominal"),
                                       q.CValorNominal,
                                       [this](bool checked) { wizard_.CValorNominalClick(checked); });
    floor->setToolTip(QStringLiteral("Aplica os índices negativos, mas nenhuma parcela ou custa fica abaixo do "
                                     "seu valor nominal"));
    // Placed relative to its neighbour: if CIndiceN is item 0, this becomes item 1, and whatever
    // followed moves down.
    options->insertWidget(options->indexOf(negative) + 1, floor);
    bindState(floor, [this] { return wizard_.controls().CValorNominal; });
    // clicked comes from the user and not from setChecked, so refreshing the box from the request
    // does not run the rule again.
    connect(negative, &QCheckBox::clicked, this,
            [this](bool checked) { act([&] { wizard_.CIndiceNClick(checked); }); });
}

// The option "Juros a partir do mês seguinte ..." with, beside it, the date
// the first installment's interest starts from while it is set.
void CurrentWizardWindow::addStartNotice(QBoxLayout* page, QCheckBox* option, const char* name,
                                         std::function<std::string()> notice) {
    // The callers create `option` with a null layout, so this row is what places it on the page.
    auto* row = new QHBoxLayout;
    row->addWidget(option);
    QLabel* text = label(name, QString());
    row->addWidget(text);
    row->addStretch(1);
    page->addLayout(row);
    // The notice is asked for again on each sync, so it follows changes to the option and the
    // dates. An empty text hides the label.
    addSyncer([text, notice] {
        const QString shown = toQString(notice());
        text->setText(shown);
        text->setVisible(!shown.isEmpty());
    });
}

// Inputs for moratory interest: where counting starts, the period, the kind of interest and its
// rate. The compensatory page mirrors this one with its own request fields, so a change here
// usually needs its twin there.
void CurrentWizardWindow::buildMoratoryPage() {
    CurrentMethodRequest& q = wizard_.request();
    QBoxLayout* page = addPage("Tab02Juros", QStringLiteral("Juros Moratórios"));

    auto* start = new QGroupBox(QStringLiteral("Data inicial na contagem de juros "), this);
    start->setObjectName(QStringLiteral("GroupBox7"));
    auto* startLayout = new QVBoxLayout(start);
    // The request holds one flag for each radio button, so a choice must write both. Picking the
    // second leaves Cdataunicajur false and Cdataunicajurn true; writing only one could leave both
    // set.
    bindRadio(startLayout, "Cdataunicajur", QStringLiteral("A data é a do vencimento da primeira parcela"),
              q.Cdataunicajur, [&q] {
                  q.Cdataunicajur = true;
                  q.Cdataunicajurn = false;
              });
    bindRadio(startLayout, "Cdataunicajurn",
              QStringLiteral("A data é contada a partir do vencimento de cada parcela"), q.Cdataunicajurn, [&q] {
                  q.Cdataunicajur = false;
                  q.Cdataunicajurn = true;
              });
    page->addWidget(start);
    addStartNotice(page, bindCheck(nullptr, "CJurosVencimento",
                                   QStringLiteral("Juros a partir do mês seguinte ao vencimento da parcela"),
                                   q.CJurosVencimento),
                   "LJurosVencimento", [this] { return wizard_.moratoryStartNotice(); });

    auto* fields = new QGridLayout;
    addRow(fields, 0, label("Label6", QStringLiteral("Data Inicial")),
           bindDate("Dateini1", q.Dateini1, [this] { leave(WizardField::Dateini1); }));
    addRow(fields, 1, label("Label7", QStringLiteral("Data Final")),
           bindDate("Datefinal1", q.Datefinal1, [this] { leave(WizardField::Datefinal1); }));
    // Choosing a kind calls CjurmorClick after the field is bound, and the rate's state is then
    // read from controls().
    QComboBox* Cjurmor = bindModeChooser("Cjurmor", q.Cjurmor, interestModeNames(InterestKindId::Moratory),
                                         [this] { wizard_.CjurmorClick(); });
    addRow(fields, 2, label("Label8", QStringLiteral("Tipo de juros")), Cjurmor, 2);
    QLabel* Ljurmor = label("Ljurmor", QStringLiteral("Juros"));
    TillRateField* Ejurmor = bindTill("Ejurmor", q.Ejurmor, [this](TillRateField* field) {
        // Keys typed in the rate go to the core, tagged with the rate they belong to. Running
        // inside act lets their effects be treated like any other user action.
        field->setKeyAction([this](KeyStroke key) { act([&] { wizard_.rateKey(RateField::Ejurmor, key); }); });
    });
    addRow(fields, 3, Ljurmor, Ejurmor);
    // The rate and its label have separate states in the core, so one can change without the
    // other.
    bindState(Ejurmor, [this] { return wizard_.controls().Ejurmor; });
    bindState(Ljurmor, [this] { return wizard_.controls().EjurmorLabel; });
    fields->setColumnStretch(2, 1);
    page->addLayout(fields);

    // Hidden fields kept in the request.
    for (auto [name, text, field] : {std::tuple{"juros1", &q.juros1, WizardField::juros1},
                                     std::tuple{"juros2", &q.juros2, WizardField::juros2}}) {
        // The tuples carry pointers so that the request's own fields are bound; values in their
        // place would bind copies that vanish after the loop.
        ExitLineEdit* hidden = bindText(name, *text, [this, field] { leave(field); });
        // A hidden widget takes no space in a Qt layout, so adding it leaves the page's look
        // unchanged.
        hidden->setVisible(false);
        page->addWidget(hidden);
    }
    page->addStretch(1);
}

// Same layout as the moratory page, bound to the compensatory fields. It differs in the delete
// action on the start date and in having no hidden inputs.
void CurrentWizardWindow::buildCompensatoryPage() {
    CurrentMethodRequest& q = wizard_.request();
    QBoxLayout* page = addPage("Tab022Juros", QStringLiteral("Juros Compensatórios"));

    auto* start = new QGroupBox(QStringLiteral("Data inicial na contagem de juros "), this);
    start->setObjectName(QStringLiteral("GroupBox8"));
    auto* startLayout = new QVBoxLayout(start);
    bindRadio(startLayout, "Cdataunicajurcomp", QStringLiteral("A data é a do vencimento da primeira parcela"),
              q.Cdataunicajurcomp, [&q] {
                  q.Cdataunicajurcomp = true;
                  q.Cdataunicajurcompn = false;
              });
    bindRadio(startLayout, "Cdataunicajurcompn",
              QStringLiteral("A data é contada a partir do vencimento de cada parcela"), q.Cdataunicajurcompn,
              [&q] {
                  q.Cdataunicajurcomp = false;
                  q.Cdataunicajurcompn = true;
              });
    page->addWidget(start);
    addStartNotice(page, bindCheck(nullptr, "CJurosVencimentocomp",
                                   QStringLiteral("Juros a partir do mês seguinte ao vencimento da parcela"),
                                   q.CJurosVencimentocomp),
                   "LJurosVencimentocomp", [this] { return wizard_.compensatoryStartNotice(); });

    auto* fields = new QGridLayout;
    DateField* Dateini1comp = bindDate("Dateini1comp", q.Dateini1comp, [this] { leave(WizardField::Dateini1comp); });
    // Deletion in this field has its own rule in the core, run inside act; the moratory start date
    // is given no such action.
    Dateini1comp->setDeleteAction([this] { act([this] { wizard_.Dateini1compDelete(); }); });
    addRow(fields, 0, label("Label9", QStringLiteral("Data Inicial")), Dateini1comp);
    addRow(fields, 1, label("Label10", QStringLiteral("Data Final")),
           bindDate("Datefinal1comp", q.Datefinal1comp, [this] { leave(WizardField::Datefinal1comp); }));
    QComboBox* Cjurcomp = bindModeChooser("Cjurcomp", q.Cjurcomp, interestModeNames(InterestKindId::Compensatory),
                                          [this] { wizard_.CjurcompClick(); });
    addRow(fields, 2, label("Label11", QStringLiteral("Tipo de juros")), Cjurcomp, 2);
    QLabel* Ljurcomp = label("Ljurcomp", QStringLiteral("Juros"));
    TillRateField* Ejurcomp = bindTill("Ejurcomp", q.Ejurcomp, [this](TillRateField* field) {
        // Uses Ejurcomp as the tag, which is what keeps these keys from being applied to the
        // moratory rate.
        field->setKeyAction([this](KeyStroke key) { act([&] { wizard_.rateKey(RateField::Ejurcomp, key); }); });
    });
    addRow(fields, 3, Ljurcomp, Ejurcomp);
    bindState(Ejurcomp, [this] { return wizard_.controls().Ejurcomp; });
    bindState(Ljurcomp, [this] { return wizard_.controls().EjurcompLabel; });
    fields->setColumnStretch(2, 1);
    page->addLayout(fields);
    // The closing stretch takes the spare height and keeps the inputs at the top of the page.
    page->addStretch(1);
}

}  // namespace revalor::app
