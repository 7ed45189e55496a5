/*
 * Hands the command line to RunApplication, whose result becomes the exit code.
 */
#include "app/application.h"

int main(int argc, char** argv) { return brindle::app::RunApplication(argc, argv); }
