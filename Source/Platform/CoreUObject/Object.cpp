/*
 * Tracks objects in a slot table and takes them through a two-step destruction. Register gives a
 * new object a slot and copies the slot's serial into it; Resolve accepts an index and serial pair
 * while both still match a live object. MarkAsGarbage flags an object with everything inside it
 * and calls BeginDestroy, but memory and slots stay as they are until CollectGarbage frees them.
 * The table takes no lock, so callers must not use it from several threads at once.
 */
#include "Platform/CoreUObject/Object.h"

#include "Platform/CoreUObject/Class.h"

#include <vector>

namespace
{
struct FSlot
{
	UObject* Object = nullptr;
	int32 Serial = 0;
};

struct FTable
{
	std::vector<FSlot> Slots;
	std::vector<int32> FreeSlots;
	std::vector<UObject*> Garbage;
	TMap<FName, int32> NameCounters;

	// Never destroyed: objects still alive at exit stay reachable through it
	// rather than dangling (they live until shut-down).
	static FTable& Get()
	{
		static FTable* Table = new FTable();
		return *Table;
	}
};

bool IsInside(const UObject* Object, const UObject* Outer)
{
	for (const UObject* O = Object; O; O = O->GetOuter())
	{
		if (O == Outer)
		{
			return true;
		}
	}
	return false;
}
}

UObject::~UObject() = default;

FString UObject::GetPathName() const
{
	return OuterPrivate ? OuterPrivate->GetPathName() + TEXT(".") + GetName() : GetName();
}

bool UObject::IsA(const UClass* Class) const
{
	return ClassPrivate && Class && ClassPrivate->IsChildOf(Class);
}

void UObject::MarkAsGarbage()
{
	FObjectTable::MarkAsGarbage(this);
}

void FObjectTable::Register(UObject* Object, UClass* Class, UObject* Outer, FName Name)
{
	FTable& T = FTable::Get();
	if (Name.IsNone())
	{
		// Counters are kept per class name across all outers and do not go down on collection: the
		// first unnamed Package is Package_0 and the next Package_1, even if the first is gone.
		int32& Counter = T.NameCounters.FindOrAdd(Class->GetFName());
		Name = FName(FString::Printf(TEXT("%s_%d"), *Class->GetName(), Counter++));
	}
	Object->ClassPrivate = Class;
	Object->OuterPrivate = Outer;
	Object->NamePrivate = Name;
	int32 Index;
	if (!T.FreeSlots.empty())
	{
		Index = T.FreeSlots.back();
		T.FreeSlots.pop_back();
	}
	else
	{
		Index = static_cast<int32>(T.Slots.size());
		T.Slots.emplace_back();
	}
	T.Slots[Index].Object = Object;
	Object->InternalIndex = Index;
	Object->SerialNumber = T.Slots[Index].Serial;
}

UObject* FObjectTable::Resolve(int32 Index, int32 Serial)
{
	FTable& T = FTable::Get();
	if (Index < 0 || static_cast<size_t>(Index) >= T.Slots.size())
	{
		return nullptr;
	}
	const FSlot& Slot = T.Slots[Index];
	// A slot handed out with serial 0 has serial 1 after collection, so an old pair with serial 0
	// reads null even once a new object sits there.
	return Slot.Serial == Serial && Slot.Object && !Slot.Object->bGarbage ? Slot.Object : nullptr;
}

UObject* FObjectTable::FindByPath(const FString& Path)
{
	for (const FSlot& Slot : FTable::Get().Slots)
	{
		if (Slot.Object && !Slot.Object->bGarbage && Slot.Object->GetPathName() == Path)
		{
			return Slot.Object;
		}
	}
	return nullptr;
}

int32 FObjectTable::NumLiveObjects()
{
	int32 Count = 0;
	for (const FSlot& Slot : FTable::Get().Slots)
	{
		Count += Slot.Object && !Slot.Object->bGarbage ? 1 : 0;
	}
	return Count;
}

void FObjectTable::MarkAsGarbage(UObject* Object)
{
	if (!Object || Object->bGarbage)
	{
		return;
	}
	FTable& T = FTable::Get();
	const size_t First = T.Garbage.size();
	for (FSlot& Slot : T.Slots)
	{
		// The walk in IsInside starts at the object itself, so Object is flagged along with its
		// contents.
		if (Slot.Object && !Slot.Object->bGarbage && IsInside(Slot.Object, Object))
		{
			Slot.Object->bGarbage = true;
			T.Garbage.push_back(Slot.Object);
		}
	}
	BeginDestroyFrom(First);
}

void FObjectTable::BeginDestroyFrom(size_t First)
{
	// By index: a BeginDestroy may destroy more objects, which adds to the list.
	FTable& T = FTable::Get();
	for (size_t i = First; i < T.Garbage.size(); ++i)
	{
		T.Garbage[i]->BeginDestroy();
	}
}

void FObjectTable::CollectGarbage()
{
	FTable& T = FTable::Get();
	std::vector<UObject*> Doomed;
	Doomed.swap(T.Garbage);
	// The slots of all doomed objects are cleared before the first delete, so a destructor that
	// queries the table cannot reach an object already freed.
	for (UObject* Object : Doomed)
	{
		FSlot& Slot = T.Slots[Object->InternalIndex];
		Slot.Object = nullptr;
		++Slot.Serial;
		T.FreeSlots.push_back(Object->InternalIndex);
	}
	for (UObject* Object : Doomed)
	{
		delete Object;
	}
}

void FObjectTable::ShutDown()
{
	FTable& T = FTable::Get();
	// Entries before First were queued by earlier MarkAsGarbage calls; they are skipped by the
	// BeginDestroy pass here but released below with the rest.
	const size_t First = T.Garbage.size();
	for (FSlot& Slot : T.Slots)
	{
		if (Slot.Object && !Slot.Object->bGarbage)
		{
			Slot.Object->bGarbage = true;
			T.Garbage.push_back(Slot.Object);
		}
	}
	BeginDestroyFrom(First);
	CollectGarbage();
}

UObject* NewObjectOfClass(UObject* Outer, UClass* Class, FName Name)
{
	if (!Class || !Class->CanConstruct())
	{
		return nullptr;
	}
	UObject* Object = Class->ConstructInstance();
	FObjectTable::Register(Object, Class, Outer, Name);
	return Object;
}

bool ClassIsChildOf(const UClass* Class, const UClass* Base)
{
	return Class && Class->IsChildOf(Base);
}

UPackage::~UPackage() = default;

static void RegisterCoreUObject(FReflectionBuilder& R)
{
	// With void as base, SuperOf stays null, which ends each climb through the bases; "Engine" is
	// the config name used when no nearer class sets one.
	R.Class<UObject, void>(TEXT("Object"), CLASS_None, TEXT("Engine"));
	R.Class<UPackage, UObject>(TEXT("Package"), CLASS_Transient);
}
static const FReflectionGroup GCoreUObjectGroup(TEXT("/Script/CoreUObject"), &RegisterCoreUObject);
