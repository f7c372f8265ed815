#include "platform/gui/MdiFrame.h"
