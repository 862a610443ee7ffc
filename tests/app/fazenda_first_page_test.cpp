// The first page of the current method's wizard under a Fazenda Pública
// regime, driven through its widgets: the inputs show only under such a
// regime, the requisition's entity and dates only with a requisition, the
// table and interest choices are disabled with the segments spelled out,
// and "Próximo" stops on a missing citação. With REVALOR_SCREENSHOT_DIR set
// the page is saved as a picture to look at.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "app/current_wizard_window.h"
#include "app/main_window.h"
#include "core/regime/fazenda_regime.h"
#include "core/regime/regime_catalogue.h"
#include "support/wizard_driving.h"

using namespace revalor;
using namespace revalor::app;
using namespace revalor::app::testing;

class FazendaFirstPageTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    QTemporaryDir program_;
    RecordingDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;

    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }
    CurrentWizardWindow* wizard() const { return window_->currentWizardWindow(); }
    CurrentMethodRequest& request() const { return window_->session().currentRequest(); }

    void choose(const char* name, const std::string& caption) {
        auto* chooser = child<QComboBox>(wizard(), name);
        QVERIFY(chooser != nullptr);
        const int index = chooser->findText(QString::fromStdString(caption));
        QVERIFY2(index >= 0, caption.c_str());
        chooser->setCurrentIndex(index);
        emit chooser->textActivated(chooser->itemText(index));
    }
    void typeDate(const char* name, const QString& digits) {
        QWidget* field = child<QWidget>(wizard(), name);
        QVERIFY(field != nullptr);
        field->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(field->hasFocus());
        press(Qt::Key_Home);
        type(digits);
        press(Qt::Key_Tab);
    }
    bool shown(const char* name) const {
        QWidget* widget = child<QWidget>(wizard(), name);
        return widget != nullptr && widget->isVisible();
    }
    bool enabled(const char* name) const {
        QWidget* widget = child<QWidget>(wizard(), name);
        return widget != nullptr && widget->isEnabled();
    }

private slots:
    void init() {
        static const char* const rates[12] = {"0,88", "0,70", "0,71", "0,73", "0,43", "-0,11",
                                              "0,01", "-0,07", "0,54", "0,92", "1,03", "0,60"};
        QVERIFY(data_.isValid());
        for (const QString& name : QDir(data_.path()).entryList(QDir::Files)) QDir(data_.path()).remove(name);
        writeFile(dataFile("tabela.tab"), "INPC\r\nIPCA-E\r\n");
        writeFile(dataFile("INPC.tab"), "percentual\t\r\n" + yearRows(2024, rates));
        writeFile(dataFile("IPCA-E.tab"), "percentual\t\r\n" + yearRows(2024, rates));
        writeFile(dataFile("font.ini"), "Arial\r\n8\r\n");
        dialogs_.messages.clear();
        window_ = std::make_unique<MainWindow>(program_.path().toStdString(), data_.path().toStdString(),
                                               MainWindowServices{&dialogs_, nullptr, nullptr});
        window_->resize(1000, 700);
        window_->show();
        QVERIFY(window_->startUp());
        window_->findChild<QToolButton*>("SpeedButton1")->click();
        waitUntilActive(wizard());
    }
    void cleanup() { window_.reset(); }

    void inputsShowUnderAFazendaRegimeAndARequisition() {
        QVERIFY(!shown("GroupBoxFazenda"));
        choose("CRegime", fazendaRegime(FazendaChain::General).caption);
        QVERIFY(shown("GroupBoxFazenda"));
        QVERIFY(!shown("DAjuizamento"));
        QVERIFY(!enabled("Cindices"));
        QCOMPARE(child<QComboBox>(wizard(), "Cindices")->currentText(), QStringLiteral("IPCA-E"));
        QVERIFY(child<QLabel>(wizard(), "LSegmentos")->text().contains(QStringLiteral("Selic simples")));
        QCOMPARE(child<QComboBox>(wizard(), "CRequisitorio")->currentText(), QStringLiteral("Nenhuma"));
        for (const char* name : {"CEnte", "DDataBase", "DApresentacao"}) QVERIFY2(!enabled(name), name);

        // "Próximo" without the citação stays on the page with the message.
        clickNamedButton(wizard(), "SpeedButton2");
        QCOMPARE(dialogs_.messages.back(), std::string("Preencha a data da citação"));
        QCOMPARE(wizard()->pages()->currentIndex(), 0);

        typeDate("DCitacao", QStringLiteral("10062008"));
        choose("CRequisitorio", "Precatório");
        for (const char* name : {"CEnte", "DDataBase", "DApresentacao"}) QVERIFY2(enabled(name), name);
        choose("CEnte", "Estadual, distrital ou municipal");
        typeDate("DDataBase", QStringLiteral("15072025"));
        typeDate("DApresentacao", QStringLiteral("10032026"));
        QCOMPARE(request().DCitacao, std::string("10/06/2008"));
        QCOMPARE(request().CRequisitorio, std::string("Precatório"));
        QCOMPARE(request().CEnte, std::string("Estadual, distrital ou municipal"));
        QCOMPARE(request().DDataBase, std::string("15/07/2025"));
        QCOMPARE(request().DApresentacao, std::string("10/03/2026"));

        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            wizard()->resize(860, 620);
            QTest::qWait(100);
            QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/fazenda_primeira_pagina.png")));
        }

        // Back to the civil regime: the inputs hide and the table is free.
        choose("CRegime", std::string(kCivilRegimeCaption));
        QVERIFY(!shown("GroupBoxFazenda"));
        QVERIFY(enabled("Cindices"));
    }

    // A date that does not exist is refused where it is typed: the message
    // names the field, the field is marked and keeps the focus and the text,
    // and is shown plainly again once the date is one.
    void anImpossibleDateIsRefusedWhereItIsTypedAndMarked() {
        choose("CRegime", fazendaRegime(FazendaChain::General).caption);
        auto* citation = child<QLineEdit>(wizard(), "DCitacao");
        QVERIFY(citation != nullptr);
        typeDate("DCitacao", QStringLiteral("31022002"));
        QVERIFY(!dialogs_.messages.empty());
        QCOMPARE(dialogs_.messages.back(), std::string("Data inválida: 31/02/2002 (data da citação)"));
        QCOMPARE(request().DCitacao, std::string("31/02/2002"));
        QVERIFY(citation->styleSheet().contains(QStringLiteral("rgb(255, 205, 205)")));
        QCOMPARE(citation->toolTip(), QStringLiteral("Data inválida"));
        QTRY_VERIFY(citation->hasFocus());

        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            wizard()->resize(860, 620);
            QTest::qWait(100);
            QVERIFY(wizard()->grab().save(QString::fromUtf8(folder) + QStringLiteral("/data_invalida_citacao.png")));
        }

        // "Próximo" does not leave the page while the date is refused.
        clickNamedButton(wizard(), "SpeedButton2");
        QCOMPARE(wizard()->pages()->currentIndex(), 0);

        const std::size_t told = dialogs_.messages.size();
        typeDate("DCitacao", QStringLiteral("10062008"));
        QCOMPARE(request().DCitacao, std::string("10/06/2008"));
        QVERIFY(citation->styleSheet().isEmpty());
        QVERIFY(citation->toolTip().isEmpty());
        QCOMPARE(dialogs_.messages.size(), told);
    }
};

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    FazendaFirstPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "fazenda_first_page_test.moc"
