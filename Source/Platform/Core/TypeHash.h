// Hash functions for container keys. Engine-style: a free GetTypeHash for each
// key type; string-like keys provide their own case-insensitive overloads.
#pragma once

#include "CoreTypes.h"

#include <functional>
#include <type_traits>

inline uint32 HashCombine(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

template <typename T>
	requires(std::is_integral_v<T> || std::is_enum_v<T>)
inline uint32 GetTypeHash(T Value)
{
	const uint64 V = static_cast<uint64>(Value);
	return static_cast<uint32>(V ^ (V >> 32)) * 0x9e3779b1u;
}

template <typename T>
inline uint32 GetTypeHash(const T* Ptr)
{
	return GetTypeHash(reinterpret_cast<uintptr_t>(Ptr));
}

namespace HVPrivate
{
template <typename T>
concept HasTypeHash = requires(const T& V) { { GetTypeHash(V) } -> std::convertible_to<uint32>; };

// Hash used by TMap and TSet: GetTypeHash when the type has one, else std::hash.
template <typename T>
struct TKeyHash
{
	size_t operator()(const T& V) const
	{
		if constexpr (HasTypeHash<T>)
		{
			return GetTypeHash(V);
		}
		else
		{
			return std::hash<T>{}(V);
		}
	}
};
}
