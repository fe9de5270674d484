#include "shell/MainModule.h"

int main(int argc, char** argv) { return vesko::RunProgram(argc, argv); }
