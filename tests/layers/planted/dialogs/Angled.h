#pragma once

// The top of the tree is on the include path, so angle brackets reach up too.
#include <editor/Window.h>
