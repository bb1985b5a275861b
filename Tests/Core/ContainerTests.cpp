/*
 * Pins down the container, pointer and function types the game code builds on. Arrays, maps and
 * sets are checked for order, and string keys for ignoring ASCII case while keeping the first
 * spelling. Maps and sets change from a scan to a hash index as they grow, so the same lookups are
 * repeated on small and large ones. The remaining tests follow ownership: what a moved-from object
 * holds, when a weak pointer goes null and when captures are destroyed. Each test builds its own
 * values and depends on no other.
 */
#include "Platform/Core/CoreMinimal.h"

#include <gtest/gtest.h>

#include <memory>

TEST(TArray, EditingKeepsOrder)
{
	TArray<int32> A = {1, 2, 3, 4, 5};
	// Removing index 1 gives 1, 3, 4, 5, and inserting 9 at index 0 gives 9, 1, 3, 4, 5. RemoveAll
	// then returns how many it took out, here the four odd values.
	A.RemoveAt(1);
	A.Insert(9, 0);
	EXPECT_EQ(A, (TArray<int32>{9, 1, 3, 4, 5}));
	EXPECT_EQ(A.RemoveAll([](int32 V) { return V % 2 == 1; }), 4);
	EXPECT_EQ(A, (TArray<int32>{4}));
	A.Append({7, 8});
	EXPECT_EQ(A.Pop(), 8);
	EXPECT_EQ(A.Last(), 7);
	EXPECT_EQ(A.Find(7), 1);
	EXPECT_EQ(A.Find(42), INDEX_NONE);
	EXPECT_TRUE(A.ContainsByPredicate([](int32 V) { return V > 6; }));
	// Init takes the value first and the count second, and replaces what the array held.
	A.Init(3, 4);
	EXPECT_EQ(A, (TArray<int32>{3, 3, 3, 3}));
	A.SetNum(2);
	EXPECT_EQ(A.Num(), 2);
	EXPECT_FALSE(A.IsValidIndex(2));
	EXPECT_FALSE(A.IsValidIndex(-1));

	TArray<FString> Moved = {TEXT("a")};
	TArray<FString> To = MoveTemp(Moved);
	// Reading Moved here is intended: a moved-from array has to be empty, not merely valid.
	EXPECT_EQ(Moved.Num(), 0);
	EXPECT_EQ(To.Num(), 1);
}

TEST(TArray, BoolElementsAreRealReferences)
{
	TArray<bool> Flags;
	Flags.Init(false, 3);
	// A bool& cannot bind to packed bits as in std::vector<bool>, so each element has to be a bool
	// of its own. The flags go from false, true, false to true, false, true in the loop.
	bool& Second = Flags[1];
	Second = true;
	EXPECT_TRUE(Flags[1]);
	for (bool& F : Flags)
	{
		F = !F;
	}
	EXPECT_EQ(Flags, (TArray<bool>{true, false, true}));
}

TEST(TArray, SortIsStable)
{
	struct FItem
	{
		int32 Key;
		int32 Order;
	};
	TArray<FItem> Items;
	for (int32 i = 0; i < 50; ++i)
	{
		// Fifty items share three keys, and Order rises as they are added. Key 0 gets orders 0, 3,
		// 6 and so on, and a stable sort must leave them rising within each key.
		Items.Add({i % 3, i});
	}
	Items.Sort([](const FItem& A, const FItem& B) { return A.Key < B.Key; });
	for (int32 i = 1; i < Items.Num(); ++i)
	{
		if (Items[i - 1].Key == Items[i].Key)
		{
			EXPECT_LT(Items[i - 1].Order, Items[i].Order);
		}
	}
}

TEST(TArray, HeapPopsInPriorityOrder)
{
	TArray<int32> Heap;
	const int32 Values[] = {5, 1, 9, 3, 7, 2, 8, 6, 4, 0};
	for (int32 V : Values)
	{
		// With A < B the smallest value comes out first. Push and pop each receive the predicate,
		// and the two must agree or the heap order breaks.
		Heap.HeapPush(V, [](int32 A, int32 B) { return A < B; });
	}
	for (int32 Want = 0; Want < 10; ++Want)
	{
		// No wanted value is -1, so a pop that writes nothing fails the check.
		int32 Got = -1;
		Heap.HeapPop(Got, [](int32 A, int32 B) { return A < B; });
		EXPECT_EQ(Got, Want);
	}
	EXPECT_EQ(Heap.Num(), 0);
}

TEST(TMap, InsertionOrderAndCaseInsensitiveKeys)
{
	TMap<FString, int32> M;
	// Enough keys to use the hash index as well as the linear scan.
	for (int32 i = 0; i < 20; ++i)
	{
		// Names count down while values count up: Key19 holds 0, Key5 sits at position 14 and Key1
		// holds 18.
		M.Add(FString::Printf(TEXT("Key%d"), 19 - i), i);
	}
	M.Add(TEXT("KEY5"), 100); // replaces the value, keeps the position and first spelling
	EXPECT_EQ(M.Num(), 20);
	TArray<FString> Keys;
	M.GetKeys(Keys);
	// Spelling is compared with case, since a comparison that ignores case could not tell Key5
	// from the later KEY5.
	EXPECT_TRUE(Keys[0].Equals(TEXT("Key19"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(Keys[14].Equals(TEXT("Key5"), ESearchCase::CaseSensitive));
	EXPECT_EQ(*M.Find(TEXT("key5")), 100);
	EXPECT_EQ(M.Find(TEXT("nope")), nullptr);
	EXPECT_EQ(M.Remove(TEXT("KEY19")), 1);
	EXPECT_EQ(M.Remove(TEXT("KEY19")), 0);
	EXPECT_FALSE(M.Contains(TEXT("key19")));
	EXPECT_TRUE(M.Contains(TEXT("key0")));
	// GetKeys replaces the array's contents. If it appended, Keys[0] would still be Key19.
	M.GetKeys(Keys);
	EXPECT_TRUE(Keys[0].Equals(TEXT("Key18"), ESearchCase::CaseSensitive));
	// A key added by FindOrAdd starts with a zero value.
	EXPECT_EQ(M.FindOrAdd(TEXT("new")), 0);
	EXPECT_EQ(M.FindRef(TEXT("key1")), 18);

	// Non-ASCII letters keep their case as keys.
	TMap<FString, int32> U;
	U.Add(TEXT("É"), 1);
	U.Add(TEXT("é"), 2);
	EXPECT_EQ(U.Num(), 2);

	TMap<FName, int32> Names;
	Names.Add(FName(TEXT("Alarm")), 1);
	EXPECT_NE(Names.Find(FName(TEXT("ALARM"))), nullptr);
}

// Sizes either side of the point where lookups change from a scan of the
// members to the hash index, and back again as members are removed.
TEST(TMap, LookupsHoldAcrossTheIndexThreshold)
{
	const auto Key = [](const TCHAR* Prefix, int32 i) { return FString::Printf(TEXT("%s%d"), Prefix, i); };
	for (const int32 Count : {15, 16, 17, 18, 33, 34, 200})
	{
		SCOPED_TRACE(Count);
		TMap<FString, int32> M;
		for (int32 i = 0; i < Count; ++i)
		{
			FString Name = Key(TEXT("Member"), i);
			M.Add(MoveTemp(Name), i);
		}
		M.Add(Key(TEXT("mEMBER"), Count - 1), -1); // the newest key again: value replaced in place
		ASSERT_EQ(M.Num(), Count);
		int32 Expected = 0;
		for (const TPair<FString, int32>& P : M)
		{
			EXPECT_TRUE(P.Key.Equals(Key(TEXT("Member"), Expected), ESearchCase::CaseSensitive));
			// The newest key was added twice, so its value is -1. The lookup loop below stops one
			// short of it for that reason.
			EXPECT_EQ(P.Value, Expected == Count - 1 ? -1 : Expected);
			++Expected;
		}
		for (int32 i = 0; i < Count - 1; ++i)
		{
			const int32* Found = M.Find(Key(TEXT("MEMBER"), i));
			ASSERT_NE(Found, nullptr);
			EXPECT_EQ(*Found, i);
		}
		EXPECT_FALSE(M.Contains(Key(TEXT("Member"), Count)));
		EXPECT_FALSE(M.Contains(TEXT("Member")));

		// Removing shifts the later members down; what is left is still found.
		for (int32 i = 0; i < Count; i += 2)
		{
			// Even members go. With Count 15 that removes 8 and leaves 7, which brings a map that
			// had grown back to a small size.
			EXPECT_EQ(M.Remove(Key(TEXT("member"), i)), 1);
		}
		for (int32 i = 0; i < Count; ++i)
		{
			EXPECT_EQ(M.Contains(Key(TEXT("Member"), i)), i % 2 == 1);
		}
		// Member0 was removed above, so this adds it anew at the end. Its 1000 is larger than any
		// other value, which lets the descending sort below be checked by its first element.
		M.FindOrAdd(Key(TEXT("Member"), 0)) = 1000;
		EXPECT_EQ(M.FindChecked(Key(TEXT("member"), 0)), 1000);

		// Copies, moves and sorts keep their lookups right.
		const TMap<FString, int32> Copy = M;
		TMap<FString, int32> Moved = MoveTemp(M);
		EXPECT_EQ(M.Num(), 0);
		EXPECT_FALSE(M.Contains(Key(TEXT("Member"), 1)));
		// The moved-from map must be usable again, with no trace of the old keys in its lookups.
		M.Add(TEXT("again"), 1);
		EXPECT_EQ(M.FindRef(TEXT("AGAIN")), 1);
		Moved.ValueSort([](int32 A, int32 B) { return A > B; });
		EXPECT_EQ(Moved.begin()->Value, 1000);
		for (int32 i = 1; i < Count; i += 2)
		{
			// The value -1 survives only for even counts: with 16 the last key is Member15, which
			// stays, while with 15 it is Member14, which was removed.
			EXPECT_EQ(Copy.FindRef(Key(TEXT("MEMBER"), i)), i == Count - 1 ? -1 : i);
			EXPECT_EQ(Moved.FindRef(Key(TEXT("MEMBER"), i)), i == Count - 1 ? -1 : i);
		}
		// Copy has Member0 last and Moved has it first, so equality of maps does not depend on
		// order.
		EXPECT_EQ(Copy, Moved);
	}
}

TEST(TMap, IndexedKeysOfOtherKinds)
{
	// Integers and addresses that differ only above their low bits, and names.
	TMap<int32, int32> Numbers;
	// Just the addresses are used, never the contents. Steps of 16 cells put them 128 bytes apart,
	// so their low seven bits agree, as the low twelve bits of multiples of 4096 do.
	static int64 Cells[64 * 16];
	TMap<const int64*, int32> Addresses;
	TSet<FName> Names;
	for (int32 i = 0; i < 64; ++i)
	{
		Numbers.Add(i * 4096, i);
		Addresses.Add(&Cells[i * 16], i);
		Names.Add(FName(*FString::Printf(TEXT("Name_%d"), i)));
	}
	for (int32 i = 0; i < 64; ++i)
	{
		EXPECT_EQ(Numbers.FindRef(i * 4096), i);
		EXPECT_EQ(Addresses.FindRef(&Cells[i * 16]), i);
		EXPECT_TRUE(Names.Contains(FName(*FString::Printf(TEXT("NAME_%d"), i))));
	}
	EXPECT_FALSE(Numbers.Contains(4095));
	EXPECT_EQ(Names.Num(), 64);
}

TEST(TSet, IgnoresCaseAndKeepsOrder)
{
	TSet<FString> S;
	S.Add(TEXT("Path/A"));
	bool bAlready = false;
	S.Add(TEXT("path/a"), &bAlready);
	EXPECT_TRUE(bAlready);
	S.Add(TEXT("B"));
	EXPECT_EQ(S.Num(), 2);
	EXPECT_TRUE(S.Contains(TEXT("PATH/A")));
	EXPECT_EQ(S.Remove(TEXT("b")), 1);
	EXPECT_EQ(S.Array(), (TArray<FString>{TEXT("Path/A")}));

	// The same past the size where the set starts hashing.
	TSet<FString> Wide;
	for (int32 i = 0; i < 40; ++i)
	{
		Wide.Add(FString::Printf(TEXT("Item%d"), i));
	}
	for (int32 i = 0; i < 40; ++i)
	{
		// Each add reports the existing entry and leaves its spelling alone, which the
		// case-sensitive check on Item39 confirms.
		Wide.Add(FString::Printf(TEXT("ITEM%d"), i), &bAlready);
		EXPECT_TRUE(bAlready);
	}
	EXPECT_EQ(Wide.Num(), 40);
	EXPECT_TRUE(Wide.Find(TEXT("item39"))->Equals(TEXT("Item39"), ESearchCase::CaseSensitive));
	EXPECT_EQ(Wide.Remove(TEXT("item0")), 1);
	EXPECT_TRUE(Wide.begin()->Equals(TEXT("Item1"), ESearchCase::CaseSensitive));
	EXPECT_FALSE(Wide.Contains(TEXT("Item0")));
	EXPECT_TRUE(Wide.Contains(TEXT("Item20")));
}

TEST(TOptional, SetEmptyDiffersFromUnset)
{
	TOptional<TArray<int32>> Unset;
	TOptional<TArray<int32>> Empty = TArray<int32>();
	EXPECT_FALSE(Unset.IsSet());
	EXPECT_TRUE(Empty.IsSet());
	EXPECT_EQ(Empty.GetValue().Num(), 0);
	// Get returns its argument when no value is set.
	EXPECT_EQ(TOptional<int32>().Get(7), 7);
	TOptional<int32> V = 3;
	V.Reset();
	EXPECT_FALSE(V.IsSet());
}

namespace
{
// The base class lets a node already owned by a shared pointer hand out further owners through
// AsShared.
struct FNode : TSharedFromThis<FNode>
{
	int32 Value = 0;
};
struct FDerivedNode : FNode
{
	int32 Extra = 5;
};
}

TEST(SharedPointers, WeakReadsNullAfterLastOwner)
{
	TWeakPtr<FNode> Weak;
	{
		TSharedPtr<FNode> Strong = MakeShared<FDerivedNode>();
		Weak = Strong;
		EXPECT_TRUE(Weak.IsValid());
		EXPECT_EQ(Weak.Pin().Get(), Strong.Get());
		TSharedRef<FNode> FromThis = Strong->AsShared();
		// Strong and FromThis are the two owners. The weak pointer does not count, and the one
		// made by Pin ended with its own statement.
		EXPECT_EQ(FromThis.GetSharedReferenceCount(), 2);
		TSharedPtr<FNode> Moved = MoveTemp(Strong);
		EXPECT_FALSE(Strong.IsValid());
		EXPECT_TRUE(Moved.IsValid());
		EXPECT_EQ(StaticCastSharedPtr<FDerivedNode>(Moved)->Extra, 5);
	}
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());

	TUniquePtr<FNode> Unique = MakeUnique<FNode>();
	TUniquePtr<FNode> Other = MoveTemp(Unique);
	EXPECT_FALSE(Unique.IsValid());
	EXPECT_TRUE(Other.IsValid());
}

namespace
{
int32 PlusOne(int32 V)
{
	return V + 1;
}
}

TEST(TFunction, MoveOnlyCapturesAndUnbinding)
{
	// Plain functions bind; a null function pointer leaves the function unbound.
	TFunction<int32(int32)> FromName = PlusOne;
	EXPECT_EQ(FromName(1), 2);
	int32 (*NullFn)(int32) = nullptr;
	EXPECT_FALSE(static_cast<bool>(TFunction<int32(int32)>(NullFn)));

	// A unique_ptr capture makes the lambda impossible to copy, so TFunction has to accept
	// callables that can only be moved. The result 43 from G is 41 + 2, which shows the capture
	// moved along.
	auto Owned = std::make_unique<int32>(41);
	TFunction<int32(int32)> F = [P = std::move(Owned)](int32 Add) { return *P + Add; };
	EXPECT_TRUE(static_cast<bool>(F));
	EXPECT_EQ(F(1), 42);
	TFunction<int32(int32)> G = MoveTemp(F);
	EXPECT_FALSE(static_cast<bool>(F));
	EXPECT_EQ(G(2), 43);

	// Destroying or reassigning a function destroys its captures without calling it.
	auto Tracker = std::make_shared<int32>(0);
	std::weak_ptr<int32> Watch = Tracker;
	int32 Calls = 0;
	TFunction<void()> H = [Tracker, &Calls]() { ++Calls; };
	// From here the capture inside H is the last owner, so Watch expires exactly when H lets go of
	// it.
	Tracker.reset();
	EXPECT_FALSE(Watch.expired());
	H = nullptr;
	EXPECT_TRUE(Watch.expired());
	EXPECT_EQ(Calls, 0);

	TFunction<int32()> Copyable = []() { return 7; };
	TFunction<int32()> Copy = Copyable;
	EXPECT_EQ(Copy(), 7);
	EXPECT_EQ(Copyable(), 7);
}
