/*
 * Keeps the one installed routes pointer, null until install() sets it.
 */
#include "play/LevelRoutes.h"

namespace {
LevelRoutes* gRoutes = nullptr;
}

void LevelRoutes::install(LevelRoutes* routes) { gRoutes = routes; }
LevelRoutes* LevelRoutes::installed() { return gRoutes; }
