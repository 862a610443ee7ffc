#pragma once

namespace revalor::app {

// Starts the desktop program and returns its exit status.
int runDesktop(int argc, char** argv);

// "--help" (or "-h") anywhere on the command line: the usage is printed to
// the standard output and the program ends with status 0, before anything
// of the window system is touched. Returns whether it was asked for.
bool printUsageWhenAsked(int argc, char** argv);

}  // namespace revalor::app
