// The save dialog: the chosen file type decides the extension of a name
// typed without one, and its detail view shows "Data de modificação" whole.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <algorithm>

#include "app/file_chooser.h"
#include "app/qt_translations.h"

using namespace revalor::app;

namespace {

// The order of the entries matters: index 0 is ODS and index 1 is CSV, and the extension test
// picks a type by that index.
const QString kStatementTypes =
    QStringLiteral("Planilha OpenDocument (*.ods);;Texto CSV separado por ponto e vírgula (*.csv)");

// The widest cell of a column as the view draws it, text and margins.
int contentsWidth(QTreeView* view, int column) {
    // Starting from 0 means a folder with no rows gives 0, which any column width satisfies, so
    // callers have to wait for the rows before measuring.
    int widest = 0;
    // The model is a tree of folders, so rows are counted under the folder on show and not under
    // the model's top.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        widest = std::max(widest, view->itemDelegateForIndex(view->model()->index(row, column, root))
                                      ->sizeHint(QStyleOptionViewItem(), view->model()->index(row, column, root))
                                      .width());
    return widest;
}

}  // namespace

// A file dialog is modal, so saveFile and openFile return only once it is closed. The tests that
// open one therefore queue a zero-delay timer first. It fires inside the dialog's own event loop,
// works the dialog and closes it, and hands what it saw to local variables that are checked after
// the call returns.
class FileChooserTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other tests, because the column title is later compared in Portuguese.
    void initTestCase() { installPortugueseQtTexts(); }

    void filterSuffix_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("ods") << "Planilha OpenDocument (*.ods)" << "ods";
        QTest::newRow("csv") << "Texto CSV separado por ponto e vírgula (*.csv)" << "csv";
        // With several patterns in one filter the first decides: "*.atu *.back" gives "atu".
        QTest::newRow("first of two") << "Torvane (*.atu *.back)" << "atu";
        // A bare "*" names no extension and "*.t*" still holds a wildcard, so both must give an
        // empty suffix.
        QTest::newRow("any file") << "Todos os arquivos (*)" << "";
        QTest::newRow("wildcard suffix") << "Tabelas (*.t*)" << "";
        QTest::newRow("bare pattern") << "*.tab" << "tab";
    }
    void filterSuffix() {
        QFETCH(QString, filter);
        QFETCH(QString, suffix);
        // The qualified name is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(revalor::app::filterSuffix(filter), suffix);
    }

    // A name typed without extension gets the extension of the type chosen
    // in the dialog, or the default one when the type was left as it was.
    void chosenTypeDecidesTheExtension_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        // Type 0 is already selected, so the combo box is not touched and the "ods" passed to
        // saveFile has to supply the extension.
        QTest::newRow("left as it was") << 0 << "demonstrativo.ods";
        QTest::newRow("CSV chosen") << 1 << "demonstrativo.csv";
    }
    void chosenTypeDecidesTheExtension() {
        QFETCH(int, type);
        QFETCH(QString, name);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Set only when the whole script ran, so a dialog that was never found or lacked its
        // widgets is told apart from a wrong file name.
        bool driven = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            dialog->setDirectory(folder.path());
            // These are the object names inside Qt's own widget dialog. If either is missing the
            // dialog is rejected, otherwise saveFile would never return.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (types == nullptr || edit == nullptr) {
                dialog->reject();
                return;
            }
            // Setting the index from code does not emit the signals of a user's choice, so they
            // are emitted by hand for whatever listens to them.
            if (type != types->currentIndex()) {
                types->setCurrentIndex(type);
                emit types->activated(type);
                emit types->textActivated(types->currentText());
            }
            edit->setText(QStringLiteral("demonstrativo"));
            driven = true;
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        QtFileChooser chooser;
        const std::optional<QString> file =
            chooser.saveFile(nullptr, QStringLiteral("Exportar demonstrativo"), kStatementTypes, QStringLiteral("ods"));
        QVERIFY(driven);
        QVERIFY(file.has_value());
        QCOMPARE(*file, folder.path() + "/" + name);
    }

    // At the dialog's own size the detail view shows the title "Data de
    // modificação" and the dates below it whole, in both dialogs, and the
    // names beside them whole too.
    void detailViewShowsTheModificationDateWhole_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("Abrir") << false;
        QTest::newRow("Salvar") << true;
    }
    void detailViewShowsTheModificationDateWhole() {
        QFETCH(bool, save);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Long names put the name column under pressure, and the two files are the row count
        // awaited below.
        for (const char* name : {"calculo dos alugueis de janeiro a junho.atu", "demonstrativo dos alugueis de janeiro.ods"}) {
            QFile file(folder.path() + "/" + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        // What the dialog shows, read before it closes.
        struct Shown {
            QString title;
            int date = 0, dateHint = 0, dateContents = 0, dateEnd = 0, viewport = 0, name = 0, nameContents = 0;
            bool screenFilled = false;  // the dialog as wide as the screen lets it be
        };
        // Stays empty when the dialog or its tree view was not found, which the check after the
        // call reports.
        std::optional<Shown> shown;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) return;
            dialog->setViewMode(QFileDialog::Detail);
            dialog->setDirectory(folder.path());
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (view != nullptr) {
                // The folder is read in the background, so this waits for both files, at most 100
                // times 20 ms, or about two seconds. The extra 50 ms lets the column widths
                // settle.
                for (int i = 0; i < 100 && view->model()->rowCount(view->rootIndex()) < 2; ++i) QTest::qWait(20);
                QTest::qWait(50);
                QHeaderView* header = view->header();
                // The modification date is taken to be the last column; the title check below
                // confirms it.
                const int date = header->count() - 1;
                // The values fill Shown by position, so their order must match its fields. The
                // last one counts the dialog as filling the screen from nine tenths of the
                // available width, for example 900 of 1000 pixels.
                shown = Shown{view->model()->headerData(date, Qt::Horizontal).toString(),
                              header->sectionSize(date),
                              header->sectionSizeHint(date),
                              contentsWidth(view, date),
                              header->sectionViewportPosition(date) + header->sectionSize(date),
                              view->viewport()->width(),
                              header->sectionSize(0),
                              contentsWidth(view, 0),
                              dialog->width() >= dialog->screen()->availableGeometry().width() * 9 / 10};
                const QByteArray shots = qgetenv("REVALOR_SCREENSHOT_DIR");
                if (!shots.isEmpty())
                    dialog->grab().save(QString::fromLocal8Bit(shots) +
                                        (save ? "/dialogo-salvar.png" : "/dialogo-abrir.png"));
            }
            // Only the measurements matter here; cancelling must make either chooser return no
            // file.
            dialog->reject();
        });
        QtFileChooser chooser;
        const std::optional<QString> file =
            save ? chooser.saveFile(nullptr, QStringLiteral("Exportar demonstrativo"), kStatementTypes,
                                    QStringLiteral("ods"))
                 : chooser.openFile(nullptr, QStringLiteral("Abrir"), QStringLiteral("Torvane (*.atu)"));
        QVERIFY(!file.has_value());
        QVERIFY(shown.has_value());
        QCOMPARE(shown->title, QStringLiteral("Data de modificação"));
        QVERIFY2(shown->date >= shown->dateHint, qPrintable(QString::number(shown->date)));
        QVERIFY2(shown->date >= shown->dateContents, qPrintable(QString::number(shown->dateContents)));
        // The right edge of the date column has to lie within the viewport, or the dates would
        // show only after scrolling sideways.
        QVERIFY2(shown->dateEnd <= shown->viewport, qPrintable(QString::number(shown->dateEnd)));
        // On a narrow screen the dialog cannot grow further, so whole names are required only when
        // it had room left.
        if (!shown->screenFilled)
            QVERIFY2(shown->name >= shown->nameContents, qPrintable(QString::number(shown->name)));
    }
};

QTEST_MAIN(FileChooserTest)
#include "file_chooser_test.moc"
