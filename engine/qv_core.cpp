#include "qv_core.h"

// The engine's entry QVMain lives in qv_entry.cpp, on its own: any program that only uses the classes
// (the tests, the tools) then links without needing the game's MainProc.
const char TQVObject::CLASS_ID = 0;
