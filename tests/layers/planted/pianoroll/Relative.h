#pragma once

// Reaching up through a path relative to this file is still reaching up.
#include "../editor/Window.h"
