// revalor-desktop: the desktop program.
#include <QApplication>

#include "app/app_main.h"
#include "app/qt_translations.h"
#include "app/stage_times.h"

int main(int argc, char** argv) {
    revalor::app::markStage("main");
    // The usage needs no window and no display.
    if (revalor::app::printUsageWhenAsked(argc, argv)) return 0;
    // Brazilian dates in Qt's own dialogs need the environment set before Qt
    // loads; when it had to be changed, the program starts again with it.
    if (revalor::app::usePortugueseSystemDates()) revalor::app::restartWithCurrentEnvironment(argv);
    return revalor::app::runDesktop(argc, argv);
}
