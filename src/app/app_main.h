#pragma once

namespace revalor::app {

// Starts the desktop program and returns its exit status.
int runDesktop(int argc, char** argv);

}  // namespace revalor::app
