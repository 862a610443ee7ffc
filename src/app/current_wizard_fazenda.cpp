// The inputs of the Fazenda Pública regimes on the first page of the current
// method's wizard: "Data da citação", "Requisição de pagamento" and, with a
// requisition, "Ente devedor", "Data-base da conta" and "Data da
// apresentação (expedição)". The core wizard decides when they show.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "app/current_wizard_window.h"
#include "app/qt_text.h"
#include "app/wizard_widgets/wizard_fields.h"
#include "core/regime/requisition_calendar.h"

namespace revalor::app {

// A chooser of fixed captions shown from `field`; a choice writes the field.
QComboBox* CurrentWizardWindow::bindFixedChoice(const char* name, std::string& field, const QStringList& captions,
                                                std::function<void()> chosen) {
    auto* chooser = new QComboBox(this);
    chooser->setObjectName(QString::fromLatin1(name));
    chooser->addItems(captions);
    // textActivated fires for a choice made by the user, not for setCurrentIndex, so the syncer
    // below cannot set off this handler again.
    connect(chooser, &QComboBox::textActivated, this,
            [this, &field, chosen](const QString& text) {
                act([&] {
                    // The field is written before `chosen` runs, so the core's rule already sees
                    // the new caption.
                    field = toUtf8(text);
                    if (chosen) chosen();
                });
            });
    // A text that matches no caption makes findText return -1, which leaves the chooser blank and
    // the field as it was.
    addSyncer([chooser, &field] { chooser->setCurrentIndex(chooser->findText(toQString(field))); });
    return chooser;
}

// The group is returned without being placed; the constructor inserts it on the first page. The
// lambdas refer to fields of the wizard's request, which must therefore outlive this window.
QGroupBox* CurrentWizardWindow::buildFazendaInputs() {
    CurrentMethodRequest& q = wizard_.request();
    auto* box = new QGroupBox(QStringLiteral("Fazenda Pública"), this);
    box->setObjectName(QStringLiteral("GroupBoxFazenda"));
    auto* fields = new QGridLayout(box);
    addRow(fields, 0, label("LCitacao", QStringLiteral("Data da citação")),
           bindDate("DCitacao", q.DCitacao, [this] { leave(WizardField::DCitacao); }));
    // The request stores the caption itself, so a stored text is recognised only while it equals
    // what requisitionCaption returns.
    addRow(fields, 1, label("LRequisitorio", QStringLiteral("Requisição de pagamento")),
           bindFixedChoice("CRequisitorio", q.CRequisitorio,
                           {QString::fromUtf8(requisitionCaption(RequisitionKind::None)),
                            QString::fromUtf8(requisitionCaption(RequisitionKind::Precatorio)),
                            QString::fromUtf8(requisitionCaption(RequisitionKind::Rpv))},
                           [this] { wizard_.CRequisitorioClick(); }));
    QLabel* LEnte = label("LEnte", QStringLiteral("Ente devedor"));
    // No follow-up action is given here: a choice of debtor just writes the field inside act.
    QComboBox* CEnte = bindFixedChoice("CEnte", q.CEnte,
                                       {QString::fromUtf8(debtorEntityCaption(DebtorEntity::Federal)),
                                        QString::fromUtf8(debtorEntityCaption(DebtorEntity::Subnational))});
    addRow(fields, 2, LEnte, CEnte);
    QLabel* LDataBase = label("LDataBase", QStringLiteral("Data-base da conta"));
    DateField* DDataBase = bindDate("DDataBase", q.DDataBase, [this] { leave(WizardField::DDataBase); });
    addRow(fields, 3, LDataBase, DDataBase);
    QLabel* LApresentacao = label("LApresentacao", QStringLiteral("Data da apresentação (expedição)"));
    DateField* DApresentacao =
        bindDate("DApresentacao", q.DApresentacao, [this] { leave(WizardField::DApresentacao); });
    addRow(fields, 4, LApresentacao, DApresentacao);
    fields->setColumnStretch(2, 1);
    // The list type is spelled out because the pointers have different classes and no common type
    // would be deduced. These six follow the requisition state.
    for (QWidget* w : std::initializer_list<QWidget*>{LEnte, CEnte, LDataBase, DDataBase, LApresentacao, DApresentacao})
        bindState(w, [this] { return wizard_.controls().requisition; });
    // The box has a state of its own. Qt hides or disables a group's contents along with it, so
    // the requisition inputs are usable only when both states allow it.
    bindState(box, [this] { return wizard_.controls().fazenda; });
    return box;
}

}  // namespace revalor::app
