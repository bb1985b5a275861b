/*
 * Interns names in one process-wide table guarded by a mutex. The constructor folds case to look a
 * spelling up and keeps only an index, which ToString turns back into text. Entries are never
 * removed, so an index stays good for the life of the table.
 */
#include "Name.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace
{
struct FNameTable
{
	std::mutex Lock;
	// Both containers start with the empty name at index 0, so registered names begin at 1.
	std::deque<FString> Spellings{FString()};
	std::unordered_map<std::u16string, int32> ByFolded{{std::u16string(), 0}};

	static FNameTable& Get()
	{
		static FNameTable Table;
		return Table;
	}
};
}

FName::FName(const TCHAR* Name)
{
	if (!Name || !*Name)
	{
		return;
	}
	const FString Spelling(Name);
	std::u16string Folded = Spelling.ToLower().Std();
	FNameTable& T = FNameTable::Get();
	std::lock_guard<std::mutex> Guard(T.Lock);
	auto It = T.ByFolded.find(Folded);
	if (It != T.ByFolded.end())
	{
		Index = It->second;
		return;
	}
	Index = static_cast<int32>(T.Spellings.size());
	T.Spellings.push_back(Spelling);
	T.ByFolded.emplace(std::move(Folded), Index);
}

FString FName::ToString() const
{
	if (Index == 0)
	{
		return FString(u"None");
	}
	FNameTable& T = FNameTable::Get();
	std::lock_guard<std::mutex> Guard(T.Lock);
	return T.Spellings[Index];
}

bool FName::LexicalLess(const FName& O) const
{
	if (Index == O.Index)
	{
		return false;
	}
	// ToString locks the table on each call and the mutex is not recursive, so the lock must not
	// be held here.
	return ToString().Compare(O.ToString(), ESearchCase::IgnoreCase) < 0;
}
