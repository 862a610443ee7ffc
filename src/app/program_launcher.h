#pragma once
// Starting another program (the table updater) without waiting for it,
// behind an interface so that tests can record the start.
#include <QString>
#include <QStringList>

namespace revalor::app {

class ProgramLauncher {
public:
    virtual ~ProgramLauncher() = default;
    // Starts `program` with `arguments` (never through a shell) and returns
    // at once; false when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

class QtProgramLauncher final : public ProgramLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

}  // namespace revalor::app
