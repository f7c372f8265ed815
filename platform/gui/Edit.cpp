#include "platform/gui/Edit.h"
