#pragma once
// An upward include: the formats know nothing of a project.
#include "project/ProjectInfos.h"
