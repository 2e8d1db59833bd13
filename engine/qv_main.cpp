// The program's entry point; everything else lives in the engine and game libraries.
#include "qv_core.h"

int main(int argc, char** argv) { return QVMain(argc, argv); }
