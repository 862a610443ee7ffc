// The save dialog: the chosen file type decides the extension of a name
// typed without one.
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/file_chooser.h"

using namespace revalor::app;

namespace {

const QString kStatementTypes =
    QStringLiteral("Planilha OpenDocument (*.ods);;Texto CSV separado por ponto e vírgula (*.csv)");

}  // namespace

class FileChooserTest : public QObject {
    Q_OBJECT

private slots:
    void filterSuffix_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("ods") << "Planilha OpenDocument (*.ods)" << "ods";
        QTest::newRow("csv") << "Texto CSV separado por ponto e vírgula (*.csv)" << "csv";
        QTest::newRow("first of two") << "Torvane (*.atu *.back)" << "atu";
        QTest::newRow("any file") << "Todos os arquivos (*)" << "";
        QTest::newRow("wildcard suffix") << "Tabelas (*.t*)" << "";
        QTest::newRow("bare pattern") << "*.tab" << "tab";
    }
    void filterSuffix() {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        QCOMPARE(revalor::app::filterSuffix(filter), suffix);
    }

    // A name typed without extension gets the extension of the type chosen
    // in the dialog, or the default one when the type was left as it was.
    void chosenTypeDecidesTheExtension_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("left as it was") << 0 << "demonstrativo.ods";
        QTest::newRow("CSV chosen") << 1 << "demonstrativo.csv";
    }
    void chosenTypeDecidesTheExtension() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            dialog->setDirectory(folder.path());
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (types == nullptr || edit == nullptr) {
                dialog->reject();
                return;
            }
            if (type != types->currentIndex()) {
                types->setCurrentIndex(type);
                emit types->activated(type);
                emit types->textActivated(types->currentText());
            }
            edit->setText(QStringLiteral("demonstrativo"));
            driven = true;
            static_cast<QDialog*>(dialog)->accept();
        });
        QtFileChooser chooser;
        const std::optional<QString> file =
            chooser.saveFile(nullptr, QStringLiteral("Exportar demonstrativo"), kStatementTypes, QStringLiteral("ods"));
        QVERIFY(driven);
        QVERIFY(file.has_value());
        QCOMPARE(*file, folder.path() + "/" + name);
    }
};

QTEST_MAIN(FileChooserTest)
#include "file_chooser_test.moc"
