#pragma once
// The program's start stage by stage, for whoever measures it: with
// REVALOR_TEMPOS=1 in the environment, each stage reached prints a line
// "Tempos: 1234 ms — <stage>" on the standard error, counted from the
// process's start (the system's record of it, so the libraries loaded
// before main count too). Without it nothing is printed.
namespace revalor::app {

// Prints the stage and the milliseconds since the process started, when
// asked for by the environment.
void markStage(const char* stage);

}  // namespace revalor::app
