/*
 * Hands the start to QProcess, whose detached child keeps running after this program ends.
 */
#include "app/program_launcher.h"

#include <QProcess>

namespace revalor::app {

bool QtProgramLauncher::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

}  // namespace revalor::app
