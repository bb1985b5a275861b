// The OpenGL 3.3 core entry points, declared straight from the system's GL
// library (libglvnd exports every core function), so no loader is needed.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
