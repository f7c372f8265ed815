#include "platform/gui/MdiClient.h"
