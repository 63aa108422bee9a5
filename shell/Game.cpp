/*
 * Starts the game with the program's path, ignoring other arguments.
 */
#include "shell/Shell.h"

int main(int, char** argv) { shell::RunProgram(argv[0]); }
