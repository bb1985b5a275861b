// TMap and TSet: hash containers that iterate in insertion order. Keys compare
// with their own operator== and GetTypeHash, so FString and FName keys ignore
// ASCII letter case. Adding an existing key replaces its value in place.
#pragma once

#include "Array.h"
#include "TypeHash.h"

#include <unordered_map>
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
	bool operator==(const TPair& O) const { return Key == O.Key && Value == O.Value; }
};

namespace HVPrivate
{
// Insertion-ordered storage with a hash index that is only built once the
// container is big enough for a linear scan to cost more than hashing.
template <typename ElemType, typename KeyType, typename KeyOf>
class TOrderedHashTable
{
	static constexpr int32 LinearLimit = 8;

	std::vector<ElemType> Elems;
	mutable std::unordered_multimap<size_t, int32> Index;
	mutable bool bIndexValid = false;

	void BuildIndex() const
	{
		Index.clear();
		Index.reserve(Elems.size());
		for (int32 i = 0; i < static_cast<int32>(Elems.size()); ++i)
		{
			Index.emplace(TKeyHash<KeyType>{}(KeyOf::Get(Elems[i])), i);
		}
		bIndexValid = true;
	}

public:
	int32 Num() const { return static_cast<int32>(Elems.size()); }
	ElemType* Data() { return Elems.data(); }
	const ElemType* Data() const { return Elems.data(); }

	int32 FindIndex(const KeyType& Key) const
	{
		if (Elems.size() <= static_cast<size_t>(LinearLimit))
		{
			for (int32 i = 0; i < Num(); ++i)
			{
				if (KeyOf::Get(Elems[i]) == Key)
				{
					return i;
				}
			}
			return INDEX_NONE;
		}
		if (!bIndexValid)
		{
			BuildIndex();
		}
		auto Range = Index.equal_range(TKeyHash<KeyType>{}(Key));
		for (auto It = Range.first; It != Range.second; ++It)
		{
			if (KeyOf::Get(Elems[It->second]) == Key)
			{
				return It->second;
			}
		}
		return INDEX_NONE;
	}

	int32 Append(ElemType&& Elem)
	{
		Elems.push_back(std::move(Elem));
		const int32 At = Num() - 1;
		if (bIndexValid)
		{
			Index.emplace(TKeyHash<KeyType>{}(KeyOf::Get(Elems[At])), At);
		}
		return At;
	}

	void RemoveAtIndex(int32 At)
	{
		Elems.erase(Elems.begin() + At);
		bIndexValid = false;
		Index.clear();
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
		bIndexValid = false;
		Index.clear();
		return static_cast<int32>(Before - Elems.size());
	}

	void Clear()
	{
		Elems.clear();
		Index.clear();
		bIndexValid = false;
	}
	void Reserve(int32 N) { Elems.reserve(N > 0 ? N : 0); }

	template <typename Compare>
	void StableSort(Compare C)
	{
		std::stable_sort(Elems.begin(), Elems.end(), C);
		bIndexValid = false;
		Index.clear();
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

	V& Add(const K& Key, const V& Value)
	{
		const int32 At = Table.FindIndex(Key);
		if (At != INDEX_NONE)
		{
			Table.Data()[At].Value = Value;
			return Table.Data()[At].Value;
		}
		const int32 NewAt = Table.Append(TPair<K, V>(Key, Value));
		return Table.Data()[NewAt].Value;
	}
	V& Add(const K& Key, V&& Value)
	{
		const int32 At = Table.FindIndex(Key);
		if (At != INDEX_NONE)
		{
			Table.Data()[At].Value = std::move(Value);
			return Table.Data()[At].Value;
		}
		const int32 NewAt = Table.Append(TPair<K, V>(K(Key), std::move(Value)));
		return Table.Data()[NewAt].Value;
	}
	V& Add(const K& Key) { return Add(Key, V()); }
	V& Emplace(const K& Key, V&& Value) { return Add(Key, std::move(Value)); }
	V& Emplace(const K& Key, const V& Value) { return Add(Key, Value); }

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
	V& FindOrAdd(const K& Key)
	{
		const int32 At = Table.FindIndex(Key);
		if (At != INDEX_NONE)
		{
			return Table.Data()[At].Value;
		}
		const int32 NewAt = Table.Append(TPair<K, V>(K(Key), V()));
		return Table.Data()[NewAt].Value;
	}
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
	void Add(const K& Value, bool* bIsAlreadyInSet = nullptr)
	{
		const bool bFound = Table.FindIndex(Value) != INDEX_NONE;
		if (bIsAlreadyInSet)
		{
			*bIsAlreadyInSet = bFound;
		}
		if (!bFound)
		{
			Table.Append(K(Value));
		}
	}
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
};
