/*
 * Hands the command line to mavek::RunProgram, whose result becomes the exit code.
 */
#include "shell/MainModule.h"

int main(int argc, char** argv) { return mavek::RunProgram(argc, argv); }
