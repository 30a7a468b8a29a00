#pragma once
// An upward include: the game's data may not know the projects list.
#include "discovery/ProjectsList.h"
