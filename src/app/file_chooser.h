#pragma once
// The open and save file dialogs, behind an interface so that tests can
// answer them without a screen.
#include <QString>
#include <optional>

class QWidget;

namespace revalor::app {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file, or nothing when the dialog was cancelled. `filter` is
    // in Qt's form ("Torvane (*.atu)").
    virtual std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& filter) = 0;
    // The save dialog asks before an existing file is replaced and adds
    // `defaultSuffix` (without the dot) to a name typed without one; when
    // another file type is chosen, that type's extension is added instead.
    virtual std::optional<QString> saveFile(QWidget* parent, const QString& caption, const QString& filter,
                                            const QString& defaultSuffix) = 0;
};

// Qt's own file dialogs.
class QtFileChooser final : public FileChooser {
public:
    std::optional<QString> openFile(QWidget* parent, const QString& caption, const QString& filter) override;
    std::optional<QString> saveFile(QWidget* parent, const QString& caption, const QString& filter,
                                    const QString& defaultSuffix) override;
};

// The extension (without the dot) of a name filter's first pattern:
// "csv" for "Texto CSV (*.csv)"; empty when it has none ("Todos (*)").
QString filterSuffix(const QString& nameFilter);

// A filter written "description|pattern|description|pattern" in Qt's form
// "description;;description" (the description already names its pattern).
QString qtFileFilter(const QString& pipeFilter);

}  // namespace revalor::app
