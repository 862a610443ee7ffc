#pragma once
// A file chooser for the screen tests: answers every open and save dialog
// with a prepared path (or a cancel) and records how it was asked.
#include <QString>
#include <QStringList>
#include <optional>

#include "app/file_chooser.h"

namespace revalor::app::testing {

class ScriptedFiles final : public FileChooser {
public:
    std::optional<QString> openFile(QWidget*, const QString& caption, const QString& filter) override {
        calls << QStringLiteral("open|%1|%2").arg(caption, filter);
        return answer;
    }
    std::optional<QString> saveFile(QWidget*, const QString& caption, const QString& filter,
                                    const QString& suffix) override {
        calls << QStringLiteral("save|%1|%2|%3").arg(caption, filter, suffix);
        return answer;
    }
    std::optional<QString> answer;
    QStringList calls;
};

}  // namespace revalor::app::testing
