#include "platform/gui/Menu.h"
