#include "platform/gui/ScrollBar.h"
