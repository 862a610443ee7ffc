#pragma once
// What the wizard screen tests share: a recording dialog layer, small table
// files, keys typed into whatever has the focus, controls found by object
// name, and the total of a finished statement.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <string>
#include <vector>

#include "core/request/common_request.h"
#include "core/wizard/dialogs.h"

namespace revalor::app::testing {

class RecordingDialogs final : public UserDialogs {
public:
    void message(const std::string& text) override { messages.push_back(text); }
    bool confirm(const std::string&) override { return false; }
    std::vector<std::string> messages;
};

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Monthly rows "mm/yyyy<TAB>value<TAB>R$<TAB><TAB>" for the months of `year`.
inline QByteArray yearRows(int year, const char* const values[12]) {
    QByteArray rows;
    for (int m = 1; m <= 12; ++m)
        rows += QByteArray::number(m).rightJustified(2, '0') + "/" + QByteArray::number(year) + "\t" + values[m - 1] +
                "\tR$\t\t\r\n";
    return rows;
}

// One key to whatever has the focus, as the keyboard would send it.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    QTest::keyClick(target, key, modifiers);
}

// Text typed key by key into whatever has the focus (the focus may move to a
// cell editor after the first key).
inline void type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target != nullptr);
        QTest::keyClick(target, c.toLatin1() ? c.toLatin1() : char(' '));
    }
}

// Latin-1 text, so accented characters are typed as the keyboard sends them.
inline void typeText(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target != nullptr);
        QKeyEvent pressEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent releaseEvent(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &pressEvent);
        QApplication::sendEvent(target, &releaseEvent);
    }
}

template <typename T>
T* child(QWidget* window, const char* name) {
    auto* found = window->findChild<T*>(QLatin1String(name));
    if (found == nullptr) qWarning("missing control %s", name);
    return found;
}

// The total amount of a finished statement: the costs sheet's total when
// there are costs, else the statement's.
inline std::string totalOf(const CalculationRequestCommon& q) {
    auto strip = [](std::string text) {
        for (const char* tag : {"<b>", "</b>"})
            for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag)) text.erase(at, std::strlen(tag));
        return text;
    };
    for (int r = 0; r < q.PlanilhaCustas.rowCount(); ++r)
        if (q.PlanilhaCustas.cell(1, r).find("TOTAL") != std::string::npos) return strip(q.PlanilhaCustas.cell(5, r));
    for (int r = 0; r < q.Smes.rowCount(); ++r)
        if (q.Smes.cell(5, r).find("TOTAL") != std::string::npos) return strip(q.Smes.cell(6, r));
    return {};
}

// The control of `window` named `name` given the keyboard focus.
inline void focusNamed(QWidget* window, const char* name) {
    QWidget* widget = child<QWidget>(window, name);
    QVERIFY(widget != nullptr);
    widget->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(widget->hasFocus());
}

// A date typed as digits into the date field `name` from its start, then Tab.
inline void typeDateInto(QWidget* window, const char* name, const QString& digits) {
    focusNamed(window, name);
    press(Qt::Key_Home);
    type(digits);
    press(Qt::Key_Tab);
}

// A wizard just opened: shown, then made the active window so that keys
// reach it.
inline void waitUntilActive(QWidget* wizard) {
    QVERIFY(wizard->isVisible());
    wizard->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(wizard));
}

// A click on a button of `window` found by name: push buttons in their
// middle, check boxes and option buttons on their box.
inline void clickNamedButton(QWidget* window, const char* name) {
    auto* button = child<QAbstractButton>(window, name);
    QVERIFY(button != nullptr);
    const bool pushButton = qobject_cast<QPushButton*>(button) != nullptr;
    QTest::mouseClick(button, Qt::LeftButton, {}, pushButton ? button->rect().center() : QPoint(8, button->height() / 2));
}

// The grid focused and (row, column) of the widget clicked.
inline void clickGridCell(QTableWidget* grid, int row, int column) {
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, column)).center());
    QCOMPARE(grid->currentRow(), row);
    QCOMPARE(grid->currentColumn(), column);
}

}  // namespace revalor::app::testing
