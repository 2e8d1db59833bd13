#include "qv_core.h"

const char TQVObject::CLASS_ID = 0;
