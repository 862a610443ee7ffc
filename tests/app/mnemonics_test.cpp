// Alt+letter mnemonics: every item of the main window's menus and menu bar,
// the report's part buttons, and every push button of both wizard windows
// and of "Gerar parcelas" has an underlined letter that a keyboard can type
// (A to Z, 0 to 9), and no two captions shown together share one: per menu,
// per menu bar with the main window's buttons, and per wizard page (its
// buttons, its labelled controls and the window's buttons, each tab of a
// page on its own).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/current_wizard_window.h"
#include "app/main_window.h"
#include "app/previous_wizard_window.h"
#include "app/wizard_widgets/installments_dialog.h"
#include "support/wizard_driving.h"

using namespace revalor;
using namespace revalor::app;
using namespace revalor::app::testing;

namespace {

// One caption shown: where it is, its text, and whether it must have a
// mnemonic (a menu item, a push button) or may go without (a check box, a
// label).
struct Caption {
    QString where;
    QString text;
    bool required;
};

// The key of a caption's mnemonic ("A" of "&Arquivos"), empty without one.
QString mnemonicKey(const QString& text) {
    const QKeySequence key = QKeySequence::mnemonic(text);
    return key.isEmpty() ? QString() : key.toString().remove(QStringLiteral("Alt+"));
}

// Fails on a required caption without a mnemonic, a mnemonic no keyboard
// types (an accented letter), or two captions of one group on one key.
void checkGroup(const QString& group, const QList<Caption>& captions) {
    QHash<QString, QString> taken;
    for (const Caption& caption : captions) {
        const QString key = mnemonicKey(caption.text);
        const QString what = group + " / " + caption.where + " \"" + caption.text + "\"";
        if (key.isEmpty()) {
            QVERIFY2(!caption.required, qPrintable(what + ": sem letra sublinhada"));
            continue;
        }
        QVERIFY2(key.size() == 1 && key.at(0).unicode() < 128 && key.at(0).isLetterOrNumber(),
                 qPrintable(what + ": letra " + key));
        QVERIFY2(!taken.contains(key), qPrintable(what + ": Alt+" + key + " já é de \"" + taken.value(key) + "\""));
        taken.insert(key, caption.text);
    }
}

QList<Caption> menuCaptions(const QMenu* menu) {
    QList<Caption> captions;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator() && !action->text().isEmpty())
            captions.append({action->objectName(), action->text(), true});
    return captions;
}

// The captions of `window`'s controls visible with it: buttons (push
// buttons must have a mnemonic), labels naming a field, and tab titles.
QList<Caption> visibleCaptions(QWidget* window) {
    QList<Caption> captions;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            if (!button->text().isEmpty())
                captions.append({button->objectName(), button->text(), qobject_cast<QPushButton*>(button) != nullptr});
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->buddy() != nullptr) captions.append({label->objectName(), label->text(), false});
        } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) captions.append({tabs->objectName(), tabs->tabText(i), false});
        }
    }
    return captions;
}

// Each page of a wizard window in turn, and each tab of a page with tabs.
void checkWizardPages(const QString& name, QWidget* wizard, QStackedWidget* pages) {
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        QWidget* shown = pages->currentWidget();
        const QList<QTabWidget*> tabWidgets = shown->findChildren<QTabWidget*>();
        if (tabWidgets.isEmpty()) {
            checkGroup(name + " / " + shown->objectName(), visibleCaptions(wizard));
            continue;
        }
        for (QTabWidget* tabs : tabWidgets) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                checkGroup(name + " / " + shown->objectName() + " / " + tabs->tabText(tab), visibleCaptions(wizard));
            }
        }
    }
}

}  // namespace

class MnemonicsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir data_;
    QTemporaryDir program_;
    RecordingDialogs dialogs_;
    std::unique_ptr<MainWindow> window_;

    QString dataFile(const QString& name) const { return data_.path() + "/" + name; }

private slots:
    void init() {
        QVERIFY(data_.isValid());
        for (const QString& name : QDir(data_.path()).entryList(QDir::Files)) QDir(data_.path()).remove(name);
        writeFile(dataFile("tabela.tab"), "INPC\r\n");
        writeFile(dataFile("INPC.tab"), "percentual\t\r\n11/2013\t0,54\tR$\t\t\r\n12/2013\t0,72\tR$\t\t\r\n");
        writeFile(dataFile("font.ini"), "Arial\r\n8\r\n");
        // Recent files, one of them with a "&" in its name.
        writeFile(dataFile("recentes.dat"), "\xEF\xBB\xBF/casos/Silva & Souza.atu\r\n/casos/b.atu\r\n");
        window_ = std::make_unique<MainWindow>(program_.path().toStdString(), data_.path().toStdString(),
                                               MainWindowServices{&dialogs_, nullptr, nullptr});
        window_->resize(1000, 700);
        window_->show();
        QVERIFY(window_->startUp());
    }
    void cleanup() { window_.reset(); }

    void captionsHaveUniqueMnemonics_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("barra de menus e partes do relatório") << "barra";
        QTest::newRow("menus") << "menus";
        QTest::newRow("sistemática atual") << "atual";
        QTest::newRow("sistemática anterior") << "anterior";
        QTest::newRow("gerar parcelas") << "parcelas";
    }
    void captionsHaveUniqueMnemonics() {
        QFETCH(QString, screen);
        if (screen == "barra") {
            // The menu bar's titles and the buttons of the report's parts
            // bar (shown for a large report) answer Alt in the same window.
            QList<Caption> captions;
            for (const QAction* action : window_->menuBar()->actions())
                captions.append({QStringLiteral("barra de menus"), action->text(), true});
            QVERIFY(captions.size() >= 2);
            for (const char* name : {"btnPrimeiraParte", "btnParteAnterior", "btnProximaParte", "btnTotal"}) {
                auto* button = child<QToolButton>(window_.get(), name);
                QVERIFY(button != nullptr);
                captions.append({QLatin1String(name), button->text(), true});
            }
            checkGroup(QStringLiteral("janela principal"), captions);
        } else if (screen == "menus") {
            const QList<QMenu*> menus = window_->findChildren<QMenu*>();
            QVERIFY(menus.size() >= 5);  // Arquivos, Novo Cálculo, recentes, Editar, Ajuda
            for (const QMenu* menu : menus) {
                QVERIFY2(!menu->actions().isEmpty(), qPrintable(menu->objectName()));
                checkGroup(menu->objectName(), menuCaptions(menu));
            }
            // A "&" in a recent file's name is shown as it is.
            const QList<QAction*> recent = window_->findChild<QMenu*>("Recentes1")->actions();
            QCOMPARE(recent.size(), 2);
            QCOMPARE(recent[0]->text(), QStringLiteral("&1 /casos/Silva && Souza.atu"));
        } else if (screen == "atual") {
            window_->findChild<QAction*>("NovoAtual1")->trigger();
            CurrentWizardWindow* wizard = window_->currentWizardWindow();
            waitUntilActive(wizard);
            // The keys press the buttons (as a click shown on the button):
            // Alt+P moves on, Alt+A comes back.
            QTRY_VERIFY(wizard->isAncestorOf(QApplication::focusWidget()));
            press(Qt::Key_P, Qt::AltModifier);
            QTRY_VERIFY(wizard->pages()->currentIndex() > 0);
            press(Qt::Key_A, Qt::AltModifier);
            QTRY_COMPARE(wizard->pages()->currentIndex(), 0);
            checkWizardPages(screen, wizard, wizard->pages());
        } else if (screen == "anterior") {
            window_->findChild<QAction*>("NovoAnterior1")->trigger();
            waitUntilActive(window_->previousWizardWindow());
            checkWizardPages(screen, window_->previousWizardWindow(), window_->previousWizardWindow()->pages());
        } else {
            InstallmentsDialog dialog(window_.get());
            dialog.show();
            checkGroup(dialog.objectName(), visibleCaptions(&dialog));
            QVERIFY(!visibleCaptions(&dialog).isEmpty());
        }
    }

    // Pictures of the underlined letters (only with REVALOR_SCREENSHOT_DIR):
    // the main window with "Arquivos" open, and the current method's
    // installments page.
    void screenshot() {
        const QByteArray folder = qgetenv("REVALOR_SCREENSHOT_DIR");
        if (folder.isEmpty()) QSKIP("REVALOR_SCREENSHOT_DIR not set");
        const QString dir = QString::fromLocal8Bit(folder);
        auto* files = window_->findChild<QMenu*>("Arquivos1");
        files->popup(window_->menuBar()->mapToGlobal(QPoint(0, window_->menuBar()->height())));
        QTest::qWait(200);
        QImage picture = window_->grab().toImage();
        {
            QPainter painter(&picture);
            painter.drawImage(window_->mapFromGlobal(files->pos()), files->grab().toImage());
        }
        files->hide();
        QVERIFY(picture.save(dir + "/menus-mnemonicos.png"));

        window_->findChild<QAction*>("NovoAtual1")->trigger();
        CurrentWizardWindow* wizard = window_->currentWizardWindow();
        waitUntilActive(wizard);
        wizard->pages()->setCurrentIndex(3);
        QTest::qWait(100);
        QVERIFY(wizard->grab().save(dir + "/assistente-mnemonicos.png"));
    }
};

QTEST_MAIN(MnemonicsTest)
#include "mnemonics_test.moc"
