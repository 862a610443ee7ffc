/*
 * Puts the core's messages and questions to the user in modal boxes. Each call builds its box on
 * the stack, blocks in exec until it is answered and turns the button into a plain result. The
 * parent is a raw pointer, so it must still exist when a box opens.
 */
#include "app/qt_dialogs.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/qt_text.h"

namespace revalor::app {

void QtUserDialogs::message(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kMessageCaption), toQString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

bool QtUserDialogs::confirm(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kMessageCaption), toQString(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // The Portuguese texts do not depend on Qt's translations being installed.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    // Enter answers "Sim".
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as "Não", the box's only rejecting button, and gives false.
    return box.exec() == QMessageBox::Yes;
}

SaveChoice QtUserDialogs::askToSave(const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kMessageCaption), toQString(text),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.button(QMessageBox::Save)->setText(QStringLiteral("Salvar"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Descartar"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    box.setDefaultButton(QMessageBox::Save);
    // Closing the box also gives Cancel, so dismissing it never discards work.
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Save) return SaveChoice::Save;
    if (answer == QMessageBox::Discard) return SaveChoice::Discard;
    // Whatever is neither Save nor Discard ends here, as the choice that does neither.
    return SaveChoice::Cancel;
}

}  // namespace revalor::app
