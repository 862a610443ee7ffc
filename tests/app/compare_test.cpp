// "Comparar…": the current calculation as account B against another
// calculation file or a claimed total, through the dialog, shown as a
// report on the page "Principal" and exported with its closing lines last;
// a text that cannot be read brings the dialog back with the message.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

#include "app/compare_dialog.h"
#include "app/main_window.h"
#include "app/report_view.h"
#include "core/text/codec.h"
#include "support/account_files.h"
#include "support/law_of_2024_figures.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_files.h"

using namespace revalor;
using namespace revalor::app;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class CompareTest : public QObject {
    Q_OBJECT

    QTemporaryDir data_;
    QTemporaryDir program_;
    app::testing::ScriptedDialogs dialogs_;
    app::testing::ScriptedFiles files_;
    // What is done with each comparison dialog shown, in turn.
    std::deque<std::function<void(CompareDialog&)>> fillings_;

    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }

    // Fills every comparison dialog that comes up with the next filling.
    void answerDialogs() {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer] {
            auto* dialog = qobject_cast<CompareDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            if (fillings_.empty()) {
                dialog->reject();
                timer->deleteLater();
                return;
            }
            auto filling = fillings_.front();
            fillings_.pop_front();
            filling(*dialog);
        });
        timer->start(20);
    }

private slots:
    void comparesWithAFileAndWithAClaimedTotal() {
        QVERIFY(data_.isValid());
        revalor::testing::copyShippedData(REVALOR_SOURCE_DATA_DIR, data_.path().toStdString());
        revalor::testing::AccountFile b;
        revalor::testing::AccountFile a = b;
        a.table = "IPCA-E";
        a.moratory = "Juros moratórios simples de 1% ao mês";
        a.write(dataFile("exequente.atu").toStdString());
        b.write(dataFile("executado.atu").toStdString());

        MainWindow window(program_.path().toStdString(), data_.path().toStdString(),
                          MainWindowServices{&dialogs_, &files_, nullptr});
        window.show();
        QVERIFY(window.startUp());
        window.showCalculationReport(dataFile("executado.atu").toStdString());
        QVERIFY(dialogs_.messages.empty());
        const QByteArray ownReport = readBytes(dataFile("imp.html"));

        // Another calculation file, chosen with "Procurar…", and the names.
        files_.answer = dataFile("exequente.atu");
        fillings_.push_back([](CompareDialog& dialog) {
            dialog.findChild<QPushButton*>(QStringLiteral("Procurar"))->click();
            dialog.nameAEdit()->setText(QStringLiteral("Exequente"));
            dialog.nameBEdit()->setText(QStringLiteral("Executado"));
            dialog.accept();
        });
        answerDialogs();
        window.findChild<QAction*>("Comparar1")->trigger();
        QVERIFY2(dialogs_.messages.empty(), dialogs_.messages.empty() ? "" : dialogs_.messages[0].c_str());
        QCOMPARE(window.reportView()->documentFile(), dataFile("comparacao.html"));
        QCOMPARE(window.pages()->currentIndex(), 0);
        const std::string report = windows1252ToUtf8(readBytes(dataFile("comparacao.html")).toStdString());
        for (const char* expected : {"Cálculo A — Exequente (arquivo exequente.atu)", "Total pelo cálculo B — Executado",
                                     "Excesso de execução", "IPCA-E"})
            QVERIFY2(report.find(expected) != std::string::npos, expected);
        QCOMPARE(readBytes(dataFile("imp.html")), ownReport);  // the calculation's own report stays

        // "Exportar demonstrativo…" exports the comparison while it is shown.
        files_.answer = dataFile("comparacao.csv");
        window.exportStatement();
        const QList<QByteArray> lines = readBytes(dataFile("comparacao.csv")).trimmed().split('\n');
        QVERIFY(lines.size() > 10);
        // The sentence holds ";": CSV quotes it.
        QVERIFY2(lines.last().startsWith("Excesso de execução;\"O valor que se entende correto"), lines.last());

        // A claimed total that is not a number: the message, then the dialog
        // again with what was typed; the second time it reads.
        fillings_.push_back([](CompareDialog& dialog) {
            dialog.claimChoice()->setChecked(true);
            dialog.amountEdit()->setText(QStringLiteral("cem mil"));
            dialog.dateEdit()->setText(QStringLiteral("10/03/2025"));
            dialog.accept();
        });
        fillings_.push_back([](CompareDialog& dialog) {
            QVERIFY(dialog.claimChoice()->isChecked());
            QCOMPARE(dialog.dateEdit()->text(), QStringLiteral("10/03/2025"));
            dialog.amountEdit()->setText(QStringLiteral("123.456,78"));
            dialog.accept();
        });
        answerDialogs();
        window.findChild<QAction*>("Comparar1")->trigger();
        QCOMPARE(dialogs_.messages, std::vector<std::string>{"O valor alegado não é um número: cem mil"});
        const std::string claimed = windows1252ToUtf8(readBytes(dataFile("comparacao.html")).toStdString());
        for (const char* expected : {"valor alegado de R$ 123.456,78 em 10/03/2025", "Total pelo cálculo A (10/03/2025)",
                                     "recalculado até 10/03/2025"})
            QVERIFY2(claimed.find(expected) != std::string::npos, expected);
        QVERIFY(fillings_.empty());
    }
};

QTEST_MAIN(CompareTest)
#include "compare_test.moc"
