/*
 * Keeps the one installed routes pointer, unowned and null until install.
 */
#include "screens/ScreenRoutes.h"

namespace {
ScreenRoutes* gRoutes = nullptr;
}

void ScreenRoutes::install(ScreenRoutes* routes) { gRoutes = routes; }
ScreenRoutes* ScreenRoutes::installed() { return gRoutes; }
