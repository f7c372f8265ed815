#include "platform/gui/Application.h"
