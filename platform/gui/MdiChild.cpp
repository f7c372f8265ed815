#include "platform/gui/MdiChild.h"
