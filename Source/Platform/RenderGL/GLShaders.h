// Compiling and linking the small GLSL programs of the windowed renderer.
#pragma once

#include "Platform/Core/CoreMinimal.h"

namespace HVGL
{
// The linked program's name, or 0 with the compiler's or linker's log in OutError.
uint32 BuildProgram(const char* VertexSource, const char* FragmentSource, FString& OutError);
}
