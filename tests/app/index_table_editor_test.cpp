// The page "Índice": choosing a table, "Nova Linha", the month fill on
// selection, editing a cell in place, "Remove Linha" and "Gravar" back to
// the table's file.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "app/index_table_editor.h"
#include "core/session/shared_state.h"
#include "core/tables/tab_file.h"
#include "core/wizard/dialogs.h"

using namespace revalor;
using namespace revalor::app;

namespace {

// Drives a real index table page over table files in a temporary folder and checks the grid, the
// shared table, the file bytes and the messages against each other. Before each test init()
// rewrites the files, loads INPC into the shared state and only then builds the editor on that
// state; cleanup() destroys it. Messages are recorded instead of shown, so a test can compare the
// whole list and thereby also prove that nothing else was said.
class RecordedDialogs final : public UserDialogs {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string&) override { return false; }
    std::vector<std::string> messages;
};

// Each row carries four tabs and ends in CRLF, the form a save writes. The tests compare whole
// files with these constants, so a changed tab count here breaks them.
const QByteArray kInpc = "percentual\t\t\t\t\r\n11/2013\t0,54\tR$\t\t\r\n12/2013\t0,72\tR$\t\t\r\n";
const QByteArray kIgp = "acumulado\t\t\t\t\r\n01/2000\t1,5\tR$\t\t\r\n";

// A file that cannot be opened gives the same empty result as an empty one; the callers compare
// with non-empty content, so both fail there.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace

class IndexTableEditorTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    SharedState shared_;
    RecordedDialogs dialogs_;
    IndexTableEditor* editor_ = nullptr;

    QString path(const QString& name) const { return dir_.filePath(name); }
    QTableWidget* grid() const { return editor_->findChild<QTableWidget*>("indice"); }
    QComboBox* chooser() const { return editor_->findChild<QComboBox*>("Cindices"); }
    QPushButton* button(const char* name) const { return editor_->findChild<QPushButton*>(name); }
    // A cell without an item reads as empty text, so this cannot tell the two apart.
    QString cellText(int row, int column) const {
        const QTableWidgetItem* item = grid()->item(row, column);
        return item ? item->text() : QString();
    }
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // setCurrentText() does not send activated(), which Qt keeps for a choice by the user, so it
    // is sent by hand. In an editable box the index may still belong to another entry, so the page
    // has to go by the text.
    void choose(const QString& name) {
        chooser()->setCurrentText(name);
        emit chooser()->activated(chooser()->currentIndex());
    }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void init() {
        write("INPC.tab", kInpc);
        write("IGP.tab", kIgp);
        QFile::remove(path("Nova.tab"));
        shared_ = SharedState();
        shared_.dataFolder = std::filesystem::path(dir_.path().toStdString());
        LoadFromFile(shared_.dataFolder / "INPC.tab", shared_.indice);
        // Assigned in place, so the recorder keeps its address and starts each test without
        // messages.
        dialogs_ = RecordedDialogs();
        editor_ = new IndexTableEditor(shared_);
        editor_->setDialogs(&dialogs_);
        editor_->setCatalogue({"INPC", "IGP"});
        editor_->resize(700, 400);
        editor_->show();
    }

    void cleanup() {
        delete editor_;
        editor_ = nullptr;
    }

    void showsTheCurrentTable() {
        QVERIFY(button("Button1") && button("Button2") && button("Button3"));
        QCOMPARE(button("Button1")->text(), QString("Gravar"));
        QCOMPARE(button("Button2")->text(), QString("Nova Linha"));
        QCOMPARE(button("Button3")->text(), QString("Remove Linha"));
        QCOMPARE(chooser()->currentText(), QString("INPC"));
        QCOMPARE(shared_.tableChoice, std::string("INPC"));
        // One header row with the table's kind plus the two months.
        QCOMPARE(grid()->rowCount(), 3);
        QCOMPARE(grid()->columnCount(), 4);
        QCOMPARE(cellText(0, 0), QString("percentual"));
        QCOMPARE(cellText(2, 0), QString("12/2013"));
        QCOMPARE(cellText(2, 1), QString("0,72"));
        // The header row is not edited in place.
        QVERIFY(!(grid()->item(0, 0)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid()->item(1, 1)->flags() & Qt::ItemIsEditable);
    }

    void chooseLoadsOnlyExistingTables() {
        choose("IGP");
        QCOMPARE(shared_.indice.kindText(), std::string("acumulado"));
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(cellText(1, 0), QString("01/2000"));

        choose("Sem arquivo");
        QCOMPARE(shared_.indice.kindText(), std::string("acumulado"));
        QCOMPARE(grid()->rowCount(), 2);

        choose("../fora");
        // The list holds this one message, so the name without a file before it was passed over
        // silently.
        QCOMPARE(dialogs_.messages, std::vector<std::string>({"Nome de tabela inválido: ../fora"}));
        QCOMPARE(shared_.indice.kindText(), std::string("acumulado"));
    }

    void newRowEditSaveAndReload() {
        button("Button2")->click();  // "Nova Linha"
        QCOMPARE(grid()->rowCount(), 4);
        // The new month follows the last row, here over the turn of the year: 12/2013 gives
        // 01/2014.
        QCOMPARE(cellText(3, 0), QString("01/2014"));
        QCOMPARE(cellText(3, 1), QString("0,00"));
        QCOMPARE(cellText(3, 2), QString("R$"));

        // Typing into a cell edits the table itself; "Gravar" commits an open editor.
        editor_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor_));
        grid()->setFocus();
        grid()->setCurrentCell(3, 1);
        grid()->editItem(grid()->item(3, 1));
        auto* cellEditor = grid()->findChild<QLineEdit*>();
        QVERIFY(cellEditor);
        QTRY_VERIFY(cellEditor->hasFocus());
        // Selected whole so that the typed 0,31 replaces 0,00 instead of being added to it.
        cellEditor->selectAll();
        QTest::keyClicks(cellEditor, "0,31");
        // No Enter was pressed and click() does not move the focus, so the save itself has to
        // bring the open editor's text into the table.
        button("Button1")->click();  // "Gravar"
        // The shared table is addressed by column, then row, the reverse of the grid.
        QCOMPARE(shared_.indice.cell(1, 3), std::string("0,31"));
        QCOMPARE(readBytes(path("INPC.tab")), kInpc + "01/2014\t0,31\tR$\t\t\r\n");
        QVERIFY(dialogs_.messages.empty());

        // Reloading the file shows the saved row.
        choose("IGP");
        // IGP has replaced the shared table in between, so the new row can now come only from the
        // file.
        choose("INPC");
        QCOMPARE(grid()->rowCount(), 4);
        QCOMPARE(cellText(3, 0), QString("01/2014"));
        QCOMPARE(cellText(3, 1), QString("0,31"));
    }

    void aValueThatMakesNoSenseIsNotSaved() {
        grid()->item(2, 1)->setText("-100");
        button("Button1")->click();  // "Gravar"
        QCOMPARE(dialogs_.messages, std::vector<std::string>({"Valor inválido na tabela INPC, mês 12/2013: -100"}));
        // A refused save leaves the file byte for byte as it was.
        QCOMPARE(readBytes(path("INPC.tab")), kInpc);
        QCOMPARE(cellText(2, 1), QString("-100"));  // the edit stays on the page to be corrected
    }

    void monthFillOnSelection() {
        button("Button2")->click();
        grid()->item(3, 0)->setText("qualquer");
        QCOMPARE(shared_.indice.cell(0, 3), std::string("qualquer"));
        grid()->setCurrentCell(3, 1);
        QCOMPARE(cellText(3, 0), QString("qualquer"));  // another column: nothing
        grid()->setCurrentCell(3, 0);
        // The row above holds 12/2013, so the fill gives 01/2014 and overwrites text that was
        // already there.
        QCOMPARE(cellText(3, 0), QString("01/2014"));
        QCOMPARE(shared_.indice.cell(0, 3), std::string("01/2014"));

        // A month above that is no month: the message, the cell as it was.
        grid()->item(2, 0)->setText("13/2013");
        grid()->item(3, 0)->setText("mantido");
        // Moves the current cell away so that going back to row 3 is a new selection. The message
        // expected below still quotes 13/2013, so selecting row 2 must not refill it.
        grid()->setCurrentCell(2, 0);
        grid()->setCurrentCell(3, 0);
        // The date is made from day 01 and the text of the row above: 01/ and 13/2013.
        QCOMPARE(dialogs_.messages, std::vector<std::string>({"''01/13/2013'' is not a valid date"}));
        QCOMPARE(cellText(3, 0), QString("mantido"));

        // Header and one data row: the only data row is never filled.
        choose("IGP");
        grid()->item(1, 0)->setText("x");
        grid()->setCurrentCell(1, 1);
        grid()->setCurrentCell(1, 0);
        QCOMPARE(cellText(1, 0), QString("x"));
    }

    void removeRowKeepsTheOnlyDataRow() {
        button("Button3")->click();
        // No cell was chosen, and the month left is 11/2013: the last row went.
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(shared_.indice.rowCount(), 2);
        button("Button3")->click();
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(cellText(1, 0), QString("11/2013"));
        // A new row after the removal comes fresh.
        button("Button2")->click();
        QCOMPARE(cellText(2, 0), QString("12/2013"));
        // The removed row held 0,72 for this month; that value must not come back.
        QCOMPARE(cellText(2, 1), QString("0,00"));
    }

    void saveUnderANewNameCreatesTheFile() {
        chooser()->setCurrentText("Nova");
        button("Button1")->click();
        // The name in the chooser decides the file, the table on the page its content.
        QCOMPARE(readBytes(path("Nova.tab")), kInpc);
        QVERIFY(dialogs_.messages.empty());

        chooser()->setCurrentText("a/b");
        button("Button1")->click();
        // A name with a path separator is refused, so a save cannot land in another folder.
        QCOMPARE(dialogs_.messages, std::vector<std::string>({"Nome de tabela inválido: a/b"}));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    IndexTableEditorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "index_table_editor_test.moc"
