// Compiling and linking the small GLSL programs of the windowed renderer.
#pragma once

#include "Platform/Core/CoreMinimal.h"

namespace HVGL
{
// The linked program's name, or 0 with the compiler's or linker's log in OutError.
uint32 BuildProgram(const char* VertexSource, const char* FragmentSource, FString& OutError);
// A vertex shader drawing one triangle over the whole target from three
// vertices with no attributes (glDrawArrays(GL_TRIANGLES, 0, 3)).
extern const char* const FullScreenVertexShader;
}
