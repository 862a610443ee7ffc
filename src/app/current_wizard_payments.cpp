// The current method's payments and the fine of art. 523 on its wizard
// screen: the tab "Pagamentos e depósitos levantados" beside the
// installments on page 3, the art. 523 choice on page 0 beside the Art.
// 475-J one, and the art. 523 deadline and fee option on page 4. The grid
// rules, the release of one fine by the other and which fields show are
// the core wizard's.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/current_wizard_window.h"
#include "app/qt_text.h"
#include "app/wizard_widgets/wizard_fields.h"
#include "core/current/payment_grid.h"
#include "core/wizard/grid_input.h"

namespace revalor::app {

namespace {

const QString kPaymentsTitle = QStringLiteral("Pagamentos e depósitos levantados");

// Controls made after the window's buttons come, in the Tab order, right
// after `anchor` and in the order given.
void followInTabOrder(QWidget* anchor, std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
        QWidget::setTabOrder(anchor, widget);
        anchor = widget;
    }
}

}  // namespace

QLabel* CurrentWizardWindow::unavailableNote(const char* name, std::function<std::string()> reason) {
    QLabel* note = label(name, QString());
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #7a4a00; font-style: italic;"));
    addSyncer([note, reason] {
        const QString text = toQString(reason());
        note->setText(text);
        note->setVisible(!text.isEmpty());
    });
    return note;
}

QBoxLayout* CurrentWizardWindow::installmentsArea(QBoxLayout* page) {
    valoresTabs_ = new QTabWidget(this);
    valoresTabs_->setObjectName(QStringLiteral("PageControlValores"));
    valoresTabs_->setDocumentMode(true);
    auto* values = new QWidget(valoresTabs_);
    values->setObjectName(QStringLiteral("TabValores"));
    valoresTabs_->addTab(values, QStringLiteral("Planilha Valores"));
    page->addWidget(valoresTabs_, 1);
    auto* layout = new QVBoxLayout(values);
    layout->setContentsMargins(0, 6, 0, 0);
    return layout;
}

// The second tab of page 3: the payments grid (date, value, description)
// with the costs grid's typing checks, paste and messages, its row buttons
// and the help about deposits below.
void CurrentWizardWindow::buildPaymentsTab() {
    auto* tab = new QWidget(valoresTabs_);
    tab->setObjectName(QStringLiteral("TabPagamentos"));
    auto* layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 6, 0, 0);
    CurrentMethodRequest& q = wizard_.request();
    PaymentsGrid& payments = wizard_.payments();
    WizardGridActions actions{[&q]() -> TextGrid& { return q.SPagamentos; },
                              [&payments](int column, int row) { return payments.selectCell(column, row); },
                              [](int, int) {},
                              [&payments] { payments.tab(); },
                              [&payments] { return payments.leave(); },
                              [&payments](const std::string& text) { payments.paste(text); },
                              [](int) {},
                              {}};
    QHBoxLayout* buttons =
        addGrid(layout, {"LPagamentos", QStringLiteral("Digite os pagamentos e os depósitos levantados pelo credor:"),
                         kPaymentsGrid, "SPagamentos"},
                SPagamentos_, std::move(actions), [&payments] { return payments.cursor(); },
                {{"BInserirPagamento", QStringLiteral("&Inserir Linha"), [&payments] { payments.insertRow(); }},
                 {"BExcluirPagamento", QStringLiteral("&Excluir Linha"), [&payments] { payments.deleteRow(); }}});
    buttons->addStretch(1);
    // Under a regime that does not take payments: the grid and its buttons
    // disabled, the reason above them.
    layout->insertWidget(0, unavailableNote("LPagamentosIndisponivel",
                                            [this] { return wizard_.controls().paymentsUnavailable; }));
    for (const char* name : {"SPagamentos", "BInserirPagamento", "BExcluirPagamento"})
        bindState(findChild<QWidget*>(QLatin1String(name)), [this] { return wizard_.controls().payments; });
    QLabel* help = label("LPagamentosAjuda", QString::fromUtf8(kPaymentsHelp));
    help->setWordWrap(true);
    layout->addWidget(help);
    valoresTabs_->addTab(tab, kPaymentsTitle);

    // The tab bar comes after the installments' buttons, so that the page
    // starts on the installments grid.
    followInTabOrder(findChild<QWidget*>(QStringLiteral("GerarParcelas")),
                     {valoresTabs_->tabBar(), SPagamentos_, findChild<QWidget*>(QStringLiteral("BInserirPagamento")),
                      findChild<QWidget*>(QStringLiteral("BExcluirPagamento"))});
}

// "Multa e honorários do art. 523" below "Multa do Art. 475J": the two
// exclude each other, and choosing the art. 523 fine shows page 4 with its
// deadline.
void CurrentWizardWindow::addArt523Choice() {
    CurrentMethodRequest& q = wizard_.request();
    auto* old = findChild<QCheckBox*>(QStringLiteral("Cmulta475"));
    auto* subjects = qobject_cast<QBoxLayout*>(findChild<QGroupBox*>(QStringLiteral("GroupBox2"))->layout());
    QCheckBox* art523 = bindCheckAction(nullptr, "Cmulta523",
                                        QStringLiteral("Multa e honorários do art. 523, §1º, do CPC (10% + 10%)"),
                                        q.Cmulta523, [this](bool checked) { wizard_.Cmulta523Click(checked); });
    art523->setToolTip(QStringLiteral("Código de Processo Civil de 2015; exclui a multa do Art. 475J"));
    subjects->insertWidget(subjects->indexOf(old) + 1, art523);
    // Under a regime that does not take it: disabled, the reason below the
    // two columns of choices, where it has the page's width.
    bindState(art523, [this] { return wizard_.controls().Cmulta523; });
    auto* page = qobject_cast<QBoxLayout*>(findChild<QWidget*>(QStringLiteral("Tab01"))->layout());
    page->insertWidget(page->count() - 1, unavailableNote("LMulta523Indisponivel", [this] {
                           return wizard_.controls().art523Unavailable;
                       }));
    followInTabOrder(old, {art523});
    connect(old, &QCheckBox::clicked, this, [this](bool checked) { act([&] { wizard_.Cmulta475Click(checked); }); });
}

// Page 4: the last day to pay voluntarily and whether the condemnation's
// fees enter the base, shown while the art. 523 fine is chosen.
void CurrentWizardWindow::addArt523Fields() {
    CurrentMethodRequest& q = wizard_.request();
    auto* charges = qobject_cast<QBoxLayout*>(findChild<QWidget*>(QStringLiteral("Tab04honorarios"))->layout());
    auto* group = new QGroupBox(QStringLiteral("Multa e honorários do art. 523, §1º, do CPC "), this);
    group->setObjectName(QStringLiteral("GroupBox523"));
    auto* groupLayout = new QVBoxLayout(group);
    auto* deadline = new QGridLayout;
    addRow(deadline, 0, label("Lprazo523", QStringLiteral("Último dia do prazo para pagamento voluntário")),
           bindDate("Dprazo523", q.Dprazo523, [this] { leave(WizardField::Dprazo523); }));
    deadline->setColumnStretch(2, 1);
    groupLayout->addLayout(deadline);
    QCheckBox* withFees =
        bindCheck(groupLayout, "C523comhonorarios",
                  QStringLiteral("Incluir os honorários da condenação na base do art. 523"), q.C523comhonorarios);
    bindState(group, [this] { return wizard_.art523Fields(); });
    // Above the page's closing stretch.
    charges->insertWidget(charges->count() - 1, group);
    followInTabOrder(findChild<QWidget*>(QStringLiteral("Cmultassobrejuros")),
                     {findChild<QWidget*>(QStringLiteral("Dprazo523")), withFees});
}

}  // namespace revalor::app
