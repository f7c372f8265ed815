#include "platform/gui/Window.h"
#include "platform/gui/Native.h"
