// TArray: a contiguous, growable array with the engine's call shapes.
// Element addresses stay valid until the array changes size; Sort is stable.
#pragma once

#include "CoreTypes.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

namespace HVPrivate
{
// std::vector<bool> packs bits; TArray<bool> must hand out real bool references.
struct FBoolSlot
{
	FBoolSlot() = default;
	FBoolSlot(bool In) : Value(In) {}
	bool Value = false;
};
}

// Wraps std::vector with int32 counts and indices, where INDEX_NONE marks a failed search.
// Indexing with [] is checked; GetData and the iterators are not. Searching needs == on T, the
// default sort and heap order need <, and growing by count needs a default constructor.
template <typename T>
class TArray
{
	using FSlot = std::conditional_t<std::is_same_v<T, bool>, HVPrivate::FBoolSlot, T>;
	// Holds T itself, except that bool is stored as FBoolSlot.
	std::vector<FSlot> Items;

public:
	using ElementType = T;

	TArray() = default;
	TArray(std::initializer_list<T> Init)
	{
		Items.reserve(Init.size());
		for (const T& V : Init)
		{
			Add(V);
		}
	}
	TArray(const T* Ptr, int32 Count)
	{
		// A negative count would turn into a huge unsigned size, so it is treated as 0, here and
		// in the other sizing calls that clamp.
		Items.reserve(Count > 0 ? Count : 0);
		for (int32 i = 0; i < Count; ++i)
		{
			Add(Ptr[i]);
		}
	}
	TArray(const TArray&) = default;
	TArray& operator=(const TArray&) = default;
	TArray(TArray&& Other) noexcept : Items(std::move(Other.Items)) { Other.Items.clear(); }
	TArray& operator=(TArray&& Other) noexcept
	{
		// Without this test, moving an array onto itself would end with clear() and lose its
		// elements.
		if (this != &Other)
		{
			Items = std::move(Other.Items);
			Other.Items.clear();
		}
		return *this;
	}

	// For bool the cast relies on FBoolSlot having its single bool at offset 0 and the size of a
	// bool, so that pointer steps match slots.
	T* GetData() { return reinterpret_cast<T*>(Items.data()); }
	const T* GetData() const { return reinterpret_cast<const T*>(Items.data()); }
	int32 Num() const { return static_cast<int32>(Items.size()); }
	int32 Max() const { return static_cast<int32>(Items.capacity()); }
	bool IsEmpty() const { return Items.empty(); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	SIZE_T GetAllocatedSize() const { return Items.capacity() * sizeof(FSlot); }

	T& operator[](int32 Index)
	{
		check(IsValidIndex(Index));
		return GetData()[Index];
	}
	const T& operator[](int32 Index) const
	{
		check(IsValidIndex(Index));
		return GetData()[Index];
	}

	// On an empty array the index is -1 and fails the check in operator[].
	T& Last(int32 IndexFromEnd = 0) { return (*this)[Num() - 1 - IndexFromEnd]; }
	const T& Last(int32 IndexFromEnd = 0) const { return (*this)[Num() - 1 - IndexFromEnd]; }
	T& Top() { return Last(); }
	const T& Top() const { return Last(); }

	T* begin() { return GetData(); }
	T* end() { return GetData() + Num(); }
	const T* begin() const { return GetData(); }
	const T* end() const { return GetData() + Num(); }

	int32 Add(const T& Item)
	{
		// The temporary copies Item before the vector grows, so adding an element of this same
		// array works even when storage moves.
		Items.push_back(FSlot(Item));
		return Num() - 1;
	}
	int32 Add(T&& Item)
	{
		Items.push_back(FSlot(std::move(Item)));
		return Num() - 1;
	}
	template <typename... ArgTypes>
	int32 Emplace(ArgTypes&&... Args)
	{
		Items.push_back(FSlot(T(std::forward<ArgTypes>(Args)...)));
		return Num() - 1;
	}
	template <typename... ArgTypes>
	T& Emplace_GetRef(ArgTypes&&... Args)
	{
		// Goes by index because growth may move the storage; the returned reference lasts only
		// until the next reallocation.
		const int32 At = Emplace(std::forward<ArgTypes>(Args)...);
		return GetData()[At];
	}
	T& Add_GetRef(const T& Item)
	{
		const int32 At = Add(Item);
		return GetData()[At];
	}
	// Searches the whole array linearly, so filling a large set this way costs quadratic time.
	int32 AddUnique(const T& Item)
	{
		const int32 Found = Find(Item);
		return Found != INDEX_NONE ? Found : Add(Item);
	}
	// Returns the index of the first new element. A count of 0 or less adds nothing and returns
	// Num().
	int32 AddDefaulted(int32 Count = 1)
	{
		const int32 First = Num();
		Items.resize(Items.size() + (Count > 0 ? Count : 0));
		return First;
	}
	// resize value-initialises, so numbers and pointers start at zero, while a class type runs its
	// default constructor.
	int32 AddZeroed(int32 Count = 1) { return AddDefaulted(Count); }
	T& AddDefaulted_GetRef()
	{
		const int32 At = AddDefaulted(1);
		return GetData()[At];
	}

	void Append(const TArray& Other)
	{
		// A vector may not insert a range of its own elements, so appending an array to itself
		// goes through a copy.
		if (&Other == this)
		{
			const TArray Copy = Other;
			Append(Copy);
			return;
		}
		Items.insert(Items.end(), Other.Items.begin(), Other.Items.end());
	}
	void Append(TArray&& Other)
	{
		for (FSlot& S : Other.Items)
		{
			Items.push_back(std::move(S));
		}
		Other.Items.clear();
	}
	// Ptr must not point into this array, as an Add may move the storage between two reads.
	void Append(const T* Ptr, int32 Count)
	{
		for (int32 i = 0; i < Count; ++i)
		{
			Add(Ptr[i]);
		}
	}
	TArray& operator+=(const TArray& Other)
	{
		Append(Other);
		return *this;
	}

	int32 Insert(const T& Item, int32 Index)
	{
		// Index may equal Num(), which appends.
		check(Index >= 0 && Index <= Num());
		Items.insert(Items.begin() + Index, FSlot(Item));
		return Index;
	}
	int32 Insert(T&& Item, int32 Index)
	{
		check(Index >= 0 && Index <= Num());
		Items.insert(Items.begin() + Index, FSlot(std::move(Item)));
		return Index;
	}

	void RemoveAt(int32 Index, int32 Count = 1)
	{
		check(Count >= 0 && Index >= 0 && Index + Count <= Num());
		Items.erase(Items.begin() + Index, Items.begin() + Index + Count);
	}
	// Fills the gap with the last element instead of shifting the tail, so order is lost: removing
	// index 1 from [1, 2, 3, 4] gives [1, 4, 3].
	void RemoveAtSwap(int32 Index)
	{
		check(IsValidIndex(Index));
		if (Index != Num() - 1)
		{
			std::swap(Items[Index], Items.back());
		}
		Items.pop_back();
	}
	// Moves the kept elements, in order, into new storage and returns how many were dropped.
	// Element pointers become invalid even when nothing is removed. Pred must not look at the
	// array itself, since earlier elements have already been moved out.
	template <typename Predicate>
	int32 RemoveAll(Predicate Pred)
	{
		const int32 Before = Num();
		std::vector<FSlot> Kept;
		Kept.reserve(Items.size());
		for (FSlot& S : Items)
		{
			if (!Pred(reinterpret_cast<const T&>(S)))
			{
				Kept.push_back(std::move(S));
			}
		}
		Items = std::move(Kept);
		return Before - Num();
	}
	int32 Remove(const T& Item)
	{
		const T Copy = Item; // the item may live inside this array
		return RemoveAll([&Copy](const T& V) { return V == Copy; });
	}
	// Removes the first match only and keeps the order of the rest; returns 0 or 1.
	int32 RemoveSingle(const T& Item)
	{
		const int32 Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}
	T Pop()
	{
		check(Num() > 0);
		T Value = std::move(Last());
		Items.pop_back();
		return Value;
	}
	void Push(const T& Item) { Add(Item); }

	void SetNum(int32 NewNum)
	{
		check(NewNum >= 0);
		Items.resize(NewNum);
	}
	void SetNumZeroed(int32 NewNum) { SetNum(NewNum); }
	// Elements are initialised here as well, exactly as in SetNum.
	void SetNumUninitialized(int32 NewNum) { SetNum(NewNum); }
	void Init(const T& Value, int32 Count)
	{
		Items.assign(Count > 0 ? Count : 0, FSlot(Value));
	}
	void Reset(int32 NewSize = 0)
	{
		// Keeps the capacity, so an array refilled every frame need not allocate again; Empty
		// gives the storage back.
		Items.clear();
		Items.reserve(NewSize > 0 ? NewSize : 0);
	}
	void Empty(int32 Slack = 0)
	{
		// Swapping with a temporary frees the old storage, which clear() would keep.
		std::vector<FSlot>().swap(Items);
		Items.reserve(Slack > 0 ? Slack : 0);
	}
	void Reserve(int32 Count) { Items.reserve(Count > 0 ? Count : 0); }
	void Shrink() { Items.shrink_to_fit(); }
	void Swap(int32 A, int32 B)
	{
		check(IsValidIndex(A) && IsValidIndex(B));
		std::swap(Items[A], Items[B]);
	}

	int32 Find(const T& Item) const
	{
		for (int32 i = 0; i < Num(); ++i)
		{
			if (GetData()[i] == Item)
			{
				return i;
			}
		}
		return INDEX_NONE;
	}
	bool Find(const T& Item, int32& OutIndex) const
	{
		// OutIndex is written on a miss too, as INDEX_NONE.
		OutIndex = Find(Item);
		return OutIndex != INDEX_NONE;
	}
	int32 FindLast(const T& Item) const
	{
		for (int32 i = Num() - 1; i >= 0; --i)
		{
			if (GetData()[i] == Item)
			{
				return i;
			}
		}
		return INDEX_NONE;
	}
	template <typename Predicate>
	int32 IndexOfByPredicate(Predicate Pred) const
	{
		for (int32 i = 0; i < Num(); ++i)
		{
			if (Pred(GetData()[i]))
			{
				return i;
			}
		}
		return INDEX_NONE;
	}
	template <typename KeyType>
	int32 IndexOfByKey(const KeyType& Key) const
	{
		return IndexOfByPredicate([&Key](const T& V) { return V == Key; });
	}
	template <typename Predicate>
	T* FindByPredicate(Predicate Pred)
	{
		const int32 Index = IndexOfByPredicate(Pred);
		return Index == INDEX_NONE ? nullptr : GetData() + Index;
	}
	template <typename Predicate>
	const T* FindByPredicate(Predicate Pred) const
	{
		const int32 Index = IndexOfByPredicate(Pred);
		return Index == INDEX_NONE ? nullptr : GetData() + Index;
	}
	template <typename KeyType>
	T* FindByKey(const KeyType& Key)
	{
		return FindByPredicate([&Key](const T& V) { return V == Key; });
	}
	template <typename KeyType>
	const T* FindByKey(const KeyType& Key) const
	{
		return FindByPredicate([&Key](const T& V) { return V == Key; });
	}
	bool Contains(const T& Item) const { return Find(Item) != INDEX_NONE; }
	template <typename Predicate>
	bool ContainsByPredicate(Predicate Pred) const
	{
		return IndexOfByPredicate(Pred) != INDEX_NONE;
	}
	template <typename Predicate>
	TArray FilterByPredicate(Predicate Pred) const
	{
		TArray Out;
		for (const T& V : *this)
		{
			if (Pred(V))
			{
				Out.Add(V);
			}
		}
		return Out;
	}

	// Both sorts are stable, so equal elements keep their order.
	void Sort()
	{
		StableSort([](const T& A, const T& B) { return A < B; });
	}
	template <typename Predicate>
	void Sort(Predicate Pred)
	{
		StableSort(Pred);
	}
	void StableSort()
	{
		Sort();
	}
	template <typename Predicate>
	void StableSort(Predicate Pred)
	{
		std::stable_sort(begin(), end(), Pred);
	}

	// Binary heap where Pred(A, B) means A belongs nearer the top.
	template <typename Predicate>
	int32 HeapPush(const T& Item, Predicate Pred)
	{
		Add(Item);
		int32 Index = Num() - 1;
		while (Index > 0)
		{
			// Index 3 has parent 1 and index 1 has parent 0. Pushing 1 onto [2, 5, 3] with < swaps
			// it past 5, then past 2, giving [1, 2, 3, 5] and the returned index 0.
			const int32 Parent = (Index - 1) / 2;
			if (!Pred(GetData()[Index], GetData()[Parent]))
			{
				break;
			}
			std::swap(GetData()[Index], GetData()[Parent]);
			Index = Parent;
		}
		return Index;
	}
	int32 HeapPush(const T& Item)
	{
		return HeapPush(Item, [](const T& A, const T& B) { return A < B; });
	}
	template <typename Predicate>
	void HeapPop(T& OutItem, Predicate Pred, bool bAllowShrinking = true)
	{
		(void)bAllowShrinking;
		check(Num() > 0);
		OutItem = std::move(GetData()[0]);
		// With a single element, Last() is the root itself, so the move is skipped to avoid a
		// self-move.
		if (Num() > 1)
		{
			GetData()[0] = std::move(Last());
		}
		Items.pop_back();
		int32 Index = 0;
		const int32 Count = Num();
		for (;;)
		{
			// The children of Index sit at 2 * Index + 1 and + 2. After popping 1 from [1, 2, 3,
			// 5], 5 becomes the root of [5, 2, 3] and sinks once, giving [2, 5, 3].
			const int32 L = Index * 2 + 1;
			const int32 R = L + 1;
			int32 Best = Index;
			if (L < Count && Pred(GetData()[L], GetData()[Best]))
			{
				Best = L;
			}
			// Compared with Best, not Index, so the better of two children rises and the heap
			// order holds for its sibling.
			if (R < Count && Pred(GetData()[R], GetData()[Best]))
			{
				Best = R;
			}
			if (Best == Index)
			{
				break;
			}
			std::swap(GetData()[Index], GetData()[Best]);
			Index = Best;
		}
	}
	void HeapPop(T& OutItem, bool bAllowShrinking = true)
	{
		HeapPop(OutItem, [](const T& A, const T& B) { return A < B; }, bAllowShrinking);
	}
	const T& HeapTop() const { return (*this)[0]; }

	bool operator==(const TArray& Other) const
	{
		if (Num() != Other.Num())
		{
			return false;
		}
		for (int32 i = 0; i < Num(); ++i)
		{
			// Written with == alone, so T needs no != operator.
			if (!(GetData()[i] == Other.GetData()[i]))
			{
				return false;
			}
		}
		return true;
	}
	bool operator!=(const TArray& Other) const { return !(*this == Other); }
};

template <typename T>
inline int32 GetNum(const TArray<T>& A)
{
	return A.Num();
}
