#pragma once
// The program's picture: the about box shows it and the windows use it as
// their icon. Drawn at run time, so no image file has to travel with the
// program.
#include <QPixmap>

namespace revalor::app {

QPixmap programPicture(int size = 64);

}  // namespace revalor::app
