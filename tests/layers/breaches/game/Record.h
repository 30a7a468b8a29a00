// Allowed: the game's data stands on the project record.
#pragma once
#include "project/ProjectInfos.h"
