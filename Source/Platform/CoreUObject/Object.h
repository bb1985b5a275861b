// UObject: the base of every engine object. Objects are made by NewObject (or
// loaded by LoadObject), named, and kept in one process-wide table until they
// are destroyed or the program shuts down; there is no automatic collector.
// Destroying an object (MarkAsGarbage) makes every weak pointer to it read
// null at once; its memory is released by the next CollectGarbage, so raw
// pointers held within the current frame stay safe to compare.
#pragma once

#include "Platform/Core/CoreMinimal.h"
#include "Platform/CoreUObject/ObjectMacros.h"

class UClass;
class UObject;
class UScriptStruct;

// Per-type reflection records, filled in by the registration groups at
// start-up. Zero-initialised before any registration runs.
template <typename T>
struct TReflectedType
{
	static inline UClass* Class = nullptr;
	static inline UScriptStruct* Struct = nullptr;
};

// The registered class of T (a programmer error when T was never registered).
template <typename T>
UClass* StaticClass()
{
	UClass* Class = TReflectedType<T>::Class;
	check(Class);
	return Class;
}

// The registered struct of T.
template <typename T>
UScriptStruct* StaticStruct()
{
	UScriptStruct* Struct = TReflectedType<T>::Struct;
	check(Struct);
	return Struct;
}

class UObject
{
public:
	UObject() = default;
	virtual ~UObject();
	UObject(const UObject&) = delete;
	UObject& operator=(const UObject&) = delete;

	// Set by NewObject once the constructor has returned (null inside it).
	UClass* GetClass() const { return ClassPrivate; }
	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	UObject* GetOuter() const { return OuterPrivate; }
	// "Outer.Name" along the chain of outers ("/Game/Dir/Asset.Asset").
	FString GetPathName() const;

	bool IsA(const UClass* Class) const;
	template <typename T>
	bool IsA() const
	{
		return IsA(StaticClass<T>());
	}

	// Destroys the object and every object inside it (its outer chain): weak
	// pointers read null and FindObject no longer finds it from now on.
	void MarkAsGarbage();
	bool IsGarbage() const { return bGarbage; }

	// Index in the object table and the slot's serial number (weak pointers).
	int32 GetUniqueID() const { return InternalIndex; }
	int32 GetSerialNumber() const { return SerialNumber; }

protected:
	// Runs once when the object is destroyed (MarkAsGarbage, or the table's
	// shut-down), once weak pointers to it read null and before its memory
	// goes: the place to cut loose whatever points at it from outside.
	virtual void BeginDestroy() {}

	// Makes a subobject owned by this object while it is being constructed
	// (for instance an actor's root component).
	template <typename T>
	T* CreateDefaultSubobject(FName Name);

private:
	friend struct FObjectTable;

	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
	int32 InternalIndex = INDEX_NONE;
	int32 SerialNumber = 0;
	bool bGarbage = false;
};

// The process-wide object table.
struct FObjectTable
{
	// Enters a newly constructed object with its class, outer and name (a
	// fresh "<Class>_<n>" when Name is None).
	static void Register(UObject* Object, UClass* Class, UObject* Outer, FName Name);
	// The object in Index when it still carries Serial and is not destroyed.
	static UObject* Resolve(int32 Index, int32 Serial);
	// Live objects whose path name equals Path (ignoring case), first made first.
	static UObject* FindByPath(const FString& Path);
	static int32 NumLiveObjects();
	static void MarkAsGarbage(UObject* Object);
	static void CollectGarbage();
	// Destroys and releases every object (end of the program).
	static void ShutDown();

private:
	// BeginDestroy on the destroyed objects from this place of the list on.
	static void BeginDestroyFrom(size_t First);
};

// False for null and for destroyed objects.
inline bool IsValid(const UObject* Object)
{
	return Object && !Object->IsGarbage();
}

// Releases the memory of destroyed objects. Live objects are never touched.
inline void CollectGarbage()
{
	FObjectTable::CollectGarbage();
}

template <typename T>
T* Cast(UObject* Object)
{
	return dynamic_cast<T*>(Object);
}

template <typename T>
const T* Cast(const UObject* Object)
{
	return dynamic_cast<const T*>(Object);
}

template <typename T>
T* CastChecked(UObject* Object)
{
	T* Result = dynamic_cast<T*>(Object);
	check(Result);
	return Result;
}

// Makes an object of the C++ type T (its registered class).
template <typename T>
T* NewObject(UObject* Outer = nullptr, FName Name = NAME_None)
{
	T* Object = new T();
	FObjectTable::Register(Object, StaticClass<T>(), Outer, Name);
	return Object;
}

// Makes an object of Class; null when the class cannot be constructed.
UObject* NewObjectOfClass(UObject* Outer, UClass* Class, FName Name = NAME_None);
bool ClassIsChildOf(const UClass* Class, const UClass* Base);

// Makes an object of Class, which must be T or derived from it (else null).

template <typename T>
T* NewObject(UObject* Outer, UClass* Class, FName Name = NAME_None)
{
	return Class && ClassIsChildOf(Class, StaticClass<T>()) ? Cast<T>(NewObjectOfClass(Outer, Class, Name)) : nullptr;
}

template <typename T>
T* UObject::CreateDefaultSubobject(FName Name)
{
	return NewObject<T>(this, Name);
}

// A package: the outer of objects loaded from one asset file.
class UPackage : public UObject
{
public:
	~UPackage() override;
};
