// The JSON facilities in one include.
#pragma once

#include "JsonObject.h"
#include "JsonSerializer.h"
#include "JsonValue.h"
