// The fake HQ's database answers queried reads as the real database does:
// the watch mode's log reads prove nothing unless it does.
#include "OnlineRaidFixture.h"

namespace
{
struct FRead
{
	bool bDone = false;
	bool bOk = false;
	TSharedPtr<FJsonValue> Value;
};
}

class FakeHQQueryTest : public OnlineRaidTest
{
protected:
	FRead Read(const FString& Path, const FString& Query)
	{
		const TSharedRef<FRead> Out = MakeShared<FRead>();
		Client->DbGet(Path, Query, [Out](bool bOk, TSharedPtr<FJsonValue> Value) {
			Out->bDone = true;
			Out->bOk = bOk;
			Out->Value = Value;
		});
		EXPECT_TRUE(PumpUntil([Out] { return Out->bDone; }));
		return *Out;
	}
	// The keys of the children a read answered, in key order.
	TArray<FString> Keys(const FRead& R)
	{
		TArray<FString> Out;
		const TSharedPtr<FJsonObject> Object = R.Value ? R.Value->AsObject() : nullptr;
		if (Object)
		{
			for (const auto& Member : Object->Values)
			{
				Out.Add(Member.Key);
			}
		}
		Out.Sort([](const FString& A, const FString& B) { return A.Compare(B, ESearchCase::CaseSensitive) < 0; });
		return Out;
	}
};

TEST_F(FakeHQQueryTest, KeyOrderedReadsAnswerTheMatchingChildren)
{
	// Integer keys (leading zeros allowed) come first by value, then the rest
	// by their text.
	for (const TCHAR* Key : {TEXT("0003"), TEXT("0010"), TEXT("2"), TEXT("abc"), TEXT("0001"), TEXT("-5")})
	{
		Server.SetDbValue(FString(TEXT("log/")) + Key, Json(TEXT("{\"t\":1}")));
	}
	struct FCase
	{
		const TCHAR* Query;
		TArray<FString> Keys;
	};
	const FCase Cases[] = {
		{TEXT("orderBy=%22%24key%22&startAt=%220003%22"), {TEXT("0003"), TEXT("0010"), TEXT("abc")}},
		{TEXT("orderBy=%22%24key%22&endAt=%220003%22"), {TEXT("-5"), TEXT("0001"), TEXT("0003"), TEXT("2")}},
		{TEXT("orderBy=%22%24key%22&equalTo=%222%22"), {TEXT("2")}},
		{TEXT("orderBy=%22%24key%22&startAt=%220001%22&limitToFirst=2"), {TEXT("0001"), TEXT("2")}},
		{TEXT("orderBy=%22%24key%22&limitToLast=2"), {TEXT("0010"), TEXT("abc")}},
		{TEXT("orderBy=%22%24key%22&startAt=%22b%22"), {}},
		{TEXT("orderBy=%22%24key%22"),
			{TEXT("-5"), TEXT("0001"), TEXT("0003"), TEXT("0010"), TEXT("2"), TEXT("abc")}},
	};
	for (const FCase& C : Cases)
	{
		SCOPED_TRACE(FString(C.Query).ToUtf8());
		const FRead R = Read(TEXT("log"), C.Query);
		EXPECT_TRUE(R.bOk);
		ASSERT_TRUE(R.Value.IsValid());
		EXPECT_EQ(R.Value->Type, EJson::Object);
		EXPECT_EQ(Keys(R), C.Keys);
	}
	// Nothing stored, or a leaf: no children.
	EXPECT_TRUE(Read(TEXT("none"), TEXT("orderBy=%22%24key%22&startAt=%220%22")).Value->IsNull());
	EXPECT_TRUE(Read(TEXT("log/2/t"), TEXT("orderBy=%22%24key%22")).Value->IsNull());
	// Without a query the node comes whole.
	EXPECT_EQ(Keys(Read(TEXT("log"), FString())).Num(), 6);
}

TEST_F(FakeHQQueryTest, QueriesTheDatabaseRefusesAreRefused)
{
	Server.SetDbValue(TEXT("log/0001"), Json(TEXT("{\"t\":1}")));
	for (const TCHAR* Query : {
			 TEXT("startAt=%220001%22"),
			 TEXT("orderBy=%24key&startAt=%220001%22"),
			 TEXT("orderBy=%22score%22"),
			 TEXT("orderBy=%22%24key%22&startAt=1"),
			 TEXT("orderBy=%22%24key%22&startAt=%220001%22&equalTo=%220001%22"),
			 TEXT("orderBy=%22%24key%22&limitToFirst=-1"),
			 TEXT("orderBy=%22%24key%22&limitToFirst=1.5"),
			 TEXT("orderBy=%22%24key%22&limitToFirst=1&limitToLast=1"),
		 })
	{
		SCOPED_TRACE(FString(Query).ToUtf8());
		EXPECT_FALSE(Read(TEXT("log"), Query).bOk);
	}
}
