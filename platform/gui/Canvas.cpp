#include "platform/gui/Canvas.h"
