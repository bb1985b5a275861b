// Everything most game files need from the core: types, text, containers,
// smart pointers, functions and maths.
#pragma once

#include "Array.h"
#include "Char.h"
#include "CoreTypes.h"
#include "CString.h"
#include "Function.h"
#include "Map.h"
#include "MathTypes.h"
#include "MathUtility.h"
#include "Name.h"
#include "Optional.h"
#include "SharedPointer.h"
#include "String.h"
#include "Text.h"
