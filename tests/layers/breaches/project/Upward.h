#pragma once
// An upward include: the project layer may not know the window.
#include "window/KeldrinUnit.h"
