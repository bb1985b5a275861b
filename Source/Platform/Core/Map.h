// TMap and TSet: hash containers that iterate in insertion order. Keys compare
// with their own operator== and GetTypeHash, so FString and FName keys ignore
// ASCII letter case. Adding an existing key replaces its value in place.
#pragma once

#include "Array.h"
#include "TypeHash.h"

#include <algorithm>
#include <utility>
#include <vector>

template <typename K, typename V>
struct TPair
{
	K Key;
	V Value;

	TPair() = default;
	TPair(const K& InKey, const V& InValue) : Key(InKey), Value(InValue) {}
	TPair(K&& InKey, V&& InValue) : Key(std::move(InKey)), Value(std::move(InValue)) {}
	// Builds the key and the value in place from whatever each is made from.
	template <typename KeyArg, typename ValueArg>
	TPair(KeyArg&& InKey, ValueArg&& InValue)
		: Key(std::forward<KeyArg>(InKey)), Value(std::forward<ValueArg>(InValue))
	{
	}
	bool operator==(const TPair& O) const { return Key == O.Key && Value == O.Value; }
};

namespace HVPrivate
{
// Insertion-ordered storage. Up to LinearLimit elements a lookup is a linear
// scan, cheaper than hashing the key; past that the table keeps an index of
// open-addressed slots (an element's position and its key's hash), brought up
// to date by every change, so that a lookup only ever reads.
template <typename ElemType, typename KeyType, typename KeyOf>
class TOrderedHashTable
{
public:
	static constexpr int32 LinearLimit = 16;

	// Where a key was found (or INDEX_NONE), and its hash when working it out
	// was part of the search; Append takes it back so the key is hashed once.
	struct FLookup
	{
		int32 At;
		uint32 Hash;
		bool bHashed;
	};

private:
	static constexpr int32 EmptySlot = -1;
	struct FSlot
	{
		int32 At;
		uint32 Hash;
	};

	std::vector<ElemType> Elems;
	// Empty while Num() <= LinearLimit; otherwise a power of two at least twice Num().
	std::vector<FSlot> Slots;
	uint32 Shift = 32;

	static uint32 HashOf(const KeyType& Key)
	{
		const uint64 H = static_cast<uint64>(TKeyHash<KeyType>{}(Key));
		return static_cast<uint32>(H ^ (H >> 32));
	}

	// The slot a hash starts its probe at: its top bits after a multiplicative
	// mix, so hashes that differ only in their high bits (aligned pointers,
	// small integers times a constant) still spread over the whole table.
	uint32 Home(uint32 Hash) const { return (Hash * 0x9E3779B1u) >> Shift; }

	void Place(int32 At, uint32 Hash)
	{
		const uint32 Mask = static_cast<uint32>(Slots.size()) - 1;
		uint32 I = Home(Hash);
		while (Slots[I].At != EmptySlot)
		{
			I = (I + 1) & Mask;
		}
		Slots[I] = FSlot{At, Hash};
	}

	void ResizeSlots(size_t Count)
	{
		size_t Capacity = 32;
		uint32 NewShift = 27;
		while (Capacity < 2 * Count)
		{
			Capacity *= 2;
			--NewShift;
		}
		Slots.assign(Capacity, FSlot{EmptySlot, 0});
		Shift = NewShift;
	}

	// Builds the index afresh from the keys, or drops it when the elements
	// are few enough for a linear scan.
	void Reindex()
	{
		if (Elems.size() <= static_cast<size_t>(LinearLimit))
		{
			Slots.clear();
			Shift = 32;
			return;
		}
		ResizeSlots(Elems.size());
		for (int32 i = 0; i < Num(); ++i)
		{
			Place(i, HashOf(KeyOf::Get(Elems[i])));
		}
	}

	// Indexes the newest element, whose key hashes to Hash when bHashed.
	void IndexLast(uint32 Hash, bool bHashed)
	{
		const int32 At = Num() - 1;
		if (Elems.size() <= static_cast<size_t>(LinearLimit))
		{
			return;
		}
		if (Slots.empty())
		{
			Reindex();
			return;
		}
		if (Elems.size() * 2 > Slots.size())
		{
			// Twice the room; the stored hashes save hashing every key again.
			std::vector<FSlot> Old = std::move(Slots);
			ResizeSlots(Elems.size());
			for (const FSlot& S : Old)
			{
				if (S.At != EmptySlot)
				{
					Place(S.At, S.Hash);
				}
			}
		}
		Place(At, bHashed ? Hash : HashOf(KeyOf::Get(Elems[At])));
	}

public:
	TOrderedHashTable() = default;
	TOrderedHashTable(const TOrderedHashTable&) = default;
	TOrderedHashTable& operator=(const TOrderedHashTable&) = default;
	// A table moved from is left empty and usable.
	TOrderedHashTable(TOrderedHashTable&& O) noexcept
		: Elems(std::move(O.Elems)), Slots(std::move(O.Slots)), Shift(O.Shift)
	{
		O.Clear();
	}
	TOrderedHashTable& operator=(TOrderedHashTable&& O) noexcept
	{
		if (this != &O)
		{
			Elems = std::move(O.Elems);
			Slots = std::move(O.Slots);
			Shift = O.Shift;
			O.Clear();
		}
		return *this;
	}

	int32 Num() const { return static_cast<int32>(Elems.size()); }
	ElemType* Data() { return Elems.data(); }
	const ElemType* Data() const { return Elems.data(); }

	FLookup Lookup(const KeyType& Key) const
	{
		if (Slots.empty())
		{
			const int32 N = Num();
			for (int32 i = 0; i < N; ++i)
			{
				if (KeyOf::Get(Elems[i]) == Key)
				{
					return FLookup{i, 0, false};
				}
			}
			return FLookup{INDEX_NONE, 0, false};
		}
		const uint32 Hash = HashOf(Key);
		const uint32 Mask = static_cast<uint32>(Slots.size()) - 1;
		for (uint32 I = Home(Hash);; I = (I + 1) & Mask)
		{
			const FSlot& S = Slots[I];
			if (S.At == EmptySlot)
			{
				return FLookup{INDEX_NONE, Hash, true};
			}
			if (S.Hash == Hash && KeyOf::Get(Elems[S.At]) == Key)
			{
				return FLookup{S.At, Hash, true};
			}
		}
	}
	int32 FindIndex(const KeyType& Key) const { return Lookup(Key).At; }

	// Adds an element built from Args at the end; Missed is the lookup that
	// found its key absent.
	template <typename... ArgTypes>
	ElemType& Append(const FLookup& Missed, ArgTypes&&... Args)
	{
		Elems.emplace_back(std::forward<ArgTypes>(Args)...);
		IndexLast(Missed.Hash, Missed.bHashed);
		return Elems.back();
	}

	void RemoveAtIndex(int32 At)
	{
		Elems.erase(Elems.begin() + At);
		Reindex();
	}

	template <typename Pred>
	int32 RemoveIf(Pred P)
	{
		const size_t Before = Elems.size();
		std::vector<ElemType> Kept;
		Kept.reserve(Elems.size());
		for (ElemType& E : Elems)
		{
			if (!P(E))
			{
				Kept.push_back(std::move(E));
			}
		}
		Elems = std::move(Kept);
		Reindex();
		return static_cast<int32>(Before - Elems.size());
	}

	void Clear()
	{
		Elems.clear();
		Slots.clear();
		Shift = 32;
	}
	void Reserve(int32 N) { Elems.reserve(N > 0 ? N : 0); }

	template <typename Compare>
	void StableSort(Compare C)
	{
		std::stable_sort(Elems.begin(), Elems.end(), C);
		Reindex();
	}
};

template <typename K, typename V>
struct TPairKeyOf
{
	static const K& Get(const TPair<K, V>& P) { return P.Key; }
};

template <typename K>
struct TSelfKeyOf
{
	static const K& Get(const K& E) { return E; }
};
}

template <typename K, typename V>
class TMap
{
	using FTable = HVPrivate::TOrderedHashTable<TPair<K, V>, K, HVPrivate::TPairKeyOf<K, V>>;
	FTable Table;

public:
	using ElementType = TPair<K, V>;

	TMap() = default;
	TMap(std::initializer_list<TPair<K, V>> Init)
	{
		for (const TPair<K, V>& P : Init)
		{
			Add(P.Key, P.Value);
		}
	}
	TMap(const TMap&) = default;
	TMap& operator=(const TMap&) = default;
	TMap(TMap&& O) noexcept : Table(std::move(O.Table)) { O.Table.Clear(); }
	TMap& operator=(TMap&& O) noexcept
	{
		if (this != &O)
		{
			Table = std::move(O.Table);
			O.Table.Clear();
		}
		return *this;
	}

	int32 Num() const { return Table.Num(); }
	bool IsEmpty() const { return Table.Num() == 0; }

	V& Add(const K& Key, const V& Value) { return AddPair(Key, Value); }
	V& Add(const K& Key, V&& Value) { return AddPair(Key, std::move(Value)); }
	V& Add(K&& Key, const V& Value) { return AddPair(std::move(Key), Value); }
	V& Add(K&& Key, V&& Value) { return AddPair(std::move(Key), std::move(Value)); }
	V& Add(const K& Key) { return AddPair(Key, V()); }
	V& Add(K&& Key) { return AddPair(std::move(Key), V()); }
	V& Emplace(const K& Key, const V& Value) { return AddPair(Key, Value); }
	V& Emplace(const K& Key, V&& Value) { return AddPair(Key, std::move(Value)); }
	V& Emplace(K&& Key, const V& Value) { return AddPair(std::move(Key), Value); }
	V& Emplace(K&& Key, V&& Value) { return AddPair(std::move(Key), std::move(Value)); }

	V* Find(const K& Key)
	{
		const int32 At = Table.FindIndex(Key);
		return At == INDEX_NONE ? nullptr : &Table.Data()[At].Value;
	}
	const V* Find(const K& Key) const
	{
		const int32 At = Table.FindIndex(Key);
		return At == INDEX_NONE ? nullptr : &Table.Data()[At].Value;
	}
	V FindRef(const K& Key) const
	{
		const V* Found = Find(Key);
		return Found ? *Found : V();
	}
	V& FindChecked(const K& Key)
	{
		V* Found = Find(Key);
		check(Found);
		return *Found;
	}
	const V& FindChecked(const K& Key) const
	{
		const V* Found = Find(Key);
		check(Found);
		return *Found;
	}
	V& FindOrAdd(const K& Key) { return FindOrAddPair(Key); }
	V& FindOrAdd(K&& Key) { return FindOrAddPair(std::move(Key)); }
	V& operator[](const K& Key) { return FindChecked(Key); }
	const V& operator[](const K& Key) const { return FindChecked(Key); }
	bool Contains(const K& Key) const { return Table.FindIndex(Key) != INDEX_NONE; }

	const K* FindKey(const V& Value) const
	{
		for (const TPair<K, V>& P : *this)
		{
			if (P.Value == Value)
			{
				return &P.Key;
			}
		}
		return nullptr;
	}

	int32 Remove(const K& Key)
	{
		const int32 At = Table.FindIndex(Key);
		if (At == INDEX_NONE)
		{
			return 0;
		}
		Table.RemoveAtIndex(At);
		return 1;
	}
	bool RemoveAndCopyValue(const K& Key, V& OutValue)
	{
		const int32 At = Table.FindIndex(Key);
		if (At == INDEX_NONE)
		{
			return false;
		}
		OutValue = std::move(Table.Data()[At].Value);
		Table.RemoveAtIndex(At);
		return true;
	}
	void Empty(int32 Slack = 0)
	{
		Table.Clear();
		Table.Reserve(Slack);
	}
	void Reset() { Table.Clear(); }
	void Reserve(int32 N) { Table.Reserve(N); }

	int32 GetKeys(TArray<K>& OutKeys) const
	{
		OutKeys.Reset();
		for (const TPair<K, V>& P : *this)
		{
			OutKeys.Add(P.Key);
		}
		return OutKeys.Num();
	}
	TArray<V> GenerateValueArray() const
	{
		TArray<V> Out;
		for (const TPair<K, V>& P : *this)
		{
			Out.Add(P.Value);
		}
		return Out;
	}
	void GenerateValueArray(TArray<V>& Out) const { Out = GenerateValueArray(); }
	TArray<K> GenerateKeyArray() const
	{
		TArray<K> Out;
		GetKeys(Out);
		return Out;
	}

	template <typename Compare>
	void KeySort(Compare C)
	{
		Table.StableSort([&C](const TPair<K, V>& A, const TPair<K, V>& B) { return C(A.Key, B.Key); });
	}
	template <typename Compare>
	void ValueSort(Compare C)
	{
		Table.StableSort([&C](const TPair<K, V>& A, const TPair<K, V>& B) { return C(A.Value, B.Value); });
	}

	TPair<K, V>* begin() { return Table.Data(); }
	TPair<K, V>* end() { return Table.Data() + Table.Num(); }
	const TPair<K, V>* begin() const { return Table.Data(); }
	const TPair<K, V>* end() const { return Table.Data() + Table.Num(); }

	bool operator==(const TMap& O) const
	{
		if (Num() != O.Num())
		{
			return false;
		}
		for (const TPair<K, V>& P : *this)
		{
			const V* Other = O.Find(P.Key);
			if (!Other || !(*Other == P.Value))
			{
				return false;
			}
		}
		return true;
	}
	bool operator!=(const TMap& O) const { return !(*this == O); }

private:
	// The key is copied or moved once, straight into its place.
	template <typename KeyArg, typename ValueArg>
	V& AddPair(KeyArg&& Key, ValueArg&& Value)
	{
		const typename FTable::FLookup Found = Table.Lookup(Key);
		if (Found.At != INDEX_NONE)
		{
			V& Existing = Table.Data()[Found.At].Value;
			Existing = std::forward<ValueArg>(Value);
			return Existing;
		}
		return Table.Append(Found, std::forward<KeyArg>(Key), std::forward<ValueArg>(Value)).Value;
	}
	template <typename KeyArg>
	V& FindOrAddPair(KeyArg&& Key)
	{
		const typename FTable::FLookup Found = Table.Lookup(Key);
		if (Found.At != INDEX_NONE)
		{
			return Table.Data()[Found.At].Value;
		}
		return Table.Append(Found, std::forward<KeyArg>(Key), V()).Value;
	}
};

template <typename K>
class TSet
{
	using FTable = HVPrivate::TOrderedHashTable<K, K, HVPrivate::TSelfKeyOf<K>>;
	FTable Table;

public:
	using ElementType = K;

	TSet() = default;
	TSet(std::initializer_list<K> Init)
	{
		for (const K& V : Init)
		{
			Add(V);
		}
	}
	explicit TSet(const TArray<K>& Init)
	{
		for (const K& V : Init)
		{
			Add(V);
		}
	}
	TSet(const TSet&) = default;
	TSet& operator=(const TSet&) = default;
	TSet(TSet&& O) noexcept : Table(std::move(O.Table)) { O.Table.Clear(); }
	TSet& operator=(TSet&& O) noexcept
	{
		if (this != &O)
		{
			Table = std::move(O.Table);
			O.Table.Clear();
		}
		return *this;
	}

	int32 Num() const { return Table.Num(); }
	bool IsEmpty() const { return Table.Num() == 0; }

	// Returns true in bIsAlreadyInSet when the element was there already
	// (the stored spelling is then kept).
	void Add(const K& Value, bool* bIsAlreadyInSet = nullptr) { AddElement(Value, bIsAlreadyInSet); }
	void Add(K&& Value, bool* bIsAlreadyInSet = nullptr) { AddElement(std::move(Value), bIsAlreadyInSet); }
	void Append(const TArray<K>& Values)
	{
		for (const K& V : Values)
		{
			Add(V);
		}
	}
	bool Contains(const K& Value) const { return Table.FindIndex(Value) != INDEX_NONE; }
	const K* Find(const K& Value) const
	{
		const int32 At = Table.FindIndex(Value);
		return At == INDEX_NONE ? nullptr : &Table.Data()[At];
	}
	int32 Remove(const K& Value)
	{
		const int32 At = Table.FindIndex(Value);
		if (At == INDEX_NONE)
		{
			return 0;
		}
		Table.RemoveAtIndex(At);
		return 1;
	}
	void Empty(int32 Slack = 0)
	{
		Table.Clear();
		Table.Reserve(Slack);
	}
	void Reset() { Table.Clear(); }
	TArray<K> Array() const
	{
		TArray<K> Out;
		for (const K& V : *this)
		{
			Out.Add(V);
		}
		return Out;
	}

	const K* begin() const { return Table.Data(); }
	const K* end() const { return Table.Data() + Table.Num(); }

	bool operator==(const TSet& O) const
	{
		if (Num() != O.Num())
		{
			return false;
		}
		for (const K& V : *this)
		{
			if (!O.Contains(V))
			{
				return false;
			}
		}
		return true;
	}

private:
	template <typename KeyArg>
	void AddElement(KeyArg&& Value, bool* bIsAlreadyInSet)
	{
		const typename FTable::FLookup Found = Table.Lookup(Value);
		if (bIsAlreadyInSet)
		{
			*bIsAlreadyInSet = Found.At != INDEX_NONE;
		}
		if (Found.At == INDEX_NONE)
		{
			Table.Append(Found, std::forward<KeyArg>(Value));
		}
	}
};
