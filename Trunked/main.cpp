#include "shell/MainModule.h"

int main(int argc, char** argv) { return ralun::RunProgram(argc, argv); }
