// revalor-desktop: the desktop program.
#include <QApplication>

#include "app/app_main.h"

int main(int argc, char** argv) { return revalor::app::runDesktop(argc, argv); }
