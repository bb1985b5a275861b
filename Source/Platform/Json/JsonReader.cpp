// The JSON reader: one pass over the UTF-16 text, with an explicit stack in
// place of recursion, building each container bottom-up at its exact size
// once its last member is read. Nothing is copied or converted up front;
// plain runs of a string go into the result in one piece.
//
// Rules: the whole text is one object or array, after an optional byte order
// mark (a bare value, a NUL or any other text after the root refuses it);
// RFC 8259 grammar only; at most MaxDepth nested containers; numbers that
// overflow a double are refused and numbers that underflow read as zero; an
// escaped surrogate must be half of an escaped pair; a raw unpaired surrogate
// in a string reads as U+FFFD. Keys follow FJsonObject's rules: ASCII letter
// case ignored, a repeated key keeps its first place and takes the last value.
#include "JsonSerializer.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
using FJsonValues = TArray<TSharedPtr<FJsonValue>>;

// Characters a string can hold as they are (ASCII range); the rest of the
// Basic Multilingual Plane is plain too, except surrogates.
struct FPlainTable
{
	bool Plain[128];
	constexpr FPlainTable() : Plain()
	{
		for (int32 C = 0; C < 128; ++C)
		{
			Plain[C] = C >= 0x20 && C != '"' && C != '\\';
		}
	}
};
constexpr FPlainTable PlainAscii;

inline bool IsPlain(TCHAR C)
{
	return C < 0x80 ? PlainAscii.Plain[C] : (C & 0xF800) != 0xD800;
}

// The first unit at or after P that a string cannot hold as it is: a quote,
// a backslash, a control character, a surrogate, or the NUL at End.
inline const TCHAR* SkipPlain(const TCHAR* P, const TCHAR* End)
{
#if defined(__SSE2__)
	// Eight units at a time while eight remain before End.
	const __m128i Quote = _mm_set1_epi16('"');
	const __m128i Backslash = _mm_set1_epi16('\\');
	const __m128i LastControl = _mm_set1_epi16(0x1F);
	const __m128i SurrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
	const __m128i Surrogate = _mm_set1_epi16(static_cast<short>(0xD800));
	const __m128i Zero = _mm_setzero_si128();
	while (End - P >= 8)
	{
		const __m128i V = _mm_loadu_si128(reinterpret_cast<const __m128i*>(P));
		const __m128i Special = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(V, Quote), _mm_cmpeq_epi16(V, Backslash)),
			_mm_or_si128(_mm_cmpeq_epi16(_mm_subs_epu16(V, LastControl), Zero),
				_mm_cmpeq_epi16(_mm_and_si128(V, SurrogateBits), Surrogate)));
		const int32 Mask = _mm_movemask_epi8(Special);
		if (Mask != 0)
		{
			return P + (__builtin_ctz(static_cast<uint32>(Mask)) >> 1);
		}
		P += 8;
	}
#else
	static_cast<void>(End);
#endif
	while (IsPlain(*P))
	{
		++P;
	}
	return P;
}

inline bool IsDigit(TCHAR C)
{
	return static_cast<uint32>(C - '0') < 10u;
}

inline int32 HexValue(TCHAR C)
{
	if (IsDigit(C))
	{
		return C - '0';
	}
	const TCHAR L = static_cast<TCHAR>(C | 0x20);
	return L >= 'a' && L <= 'f' ? L - 'a' + 10 : -1;
}

// The nodes of one document (values, objects and their shared-pointer
// counts) come from one arena: a few large blocks in place of a heap
// allocation per node. The arena goes once the last node of its document is
// gone, whichever thread lets go of it; until then a node kept from a
// document keeps the whole arena. Only the reader allocates from it, during
// its one parse.
class FJsonArena
{
public:
	// Stands for the reader's own hold and every node it will make; the
	// reader gives back what it did not use when it is done.
	static constexpr int64 ReaderHold = int64(1) << 62;

	explicit FJsonArena(size_t FirstBlock) : NextBlock(FirstBlock) {}
	FJsonArena(const FJsonArena&) = delete;
	FJsonArena& operator=(const FJsonArena&) = delete;

	void* Allocate(size_t Size, size_t Align)
	{
		char* At = AlignUp(Cursor, Align);
		if (!At || At + Size > Limit)
		{
			AddBlock(Size + Align);
			At = AlignUp(Cursor, Align);
		}
		Cursor = At + Size;
		++Made;
		return At;
	}

	// One node is gone.
	void Release() { Drop(1); }

	// The reader is done: from now on only the nodes still alive hold the arena.
	void FinishReading() { Drop(ReaderHold - Made); }

private:
	struct FBlock
	{
		FBlock* Next;
		size_t Size;
	};

	// Each thread keeps the largest block of the last arena that went on it,
	// so reading one document after another touches no fresh memory.
	struct FSpare
	{
		FBlock* Block;
		bool bClosed;
	};
	static thread_local FSpare Spare; // plain data: usable to the thread's very end
	struct FSpareKeeper
	{
		~FSpareKeeper()
		{
			std::free(Spare.Block);
			Spare.Block = nullptr;
			Spare.bClosed = true;
		}
	};
	static thread_local FSpareKeeper Keeper;

	~FJsonArena()
	{
		while (Blocks)
		{
			FBlock* Next = Blocks->Next;
			Keep(Blocks);
			Blocks = Next;
		}
	}

	static void Keep(FBlock* Block)
	{
		if (Spare.bClosed || (Spare.Block && Spare.Block->Size >= Block->Size))
		{
			std::free(Block);
			return;
		}
		static_cast<void>(&Keeper); // registers the keeper's clean-up on this thread
		std::free(Spare.Block);
		Spare.Block = Block;
	}

	static char* AlignUp(char* P, size_t Align)
	{
		const uintptr_t V = reinterpret_cast<uintptr_t>(P);
		return P ? reinterpret_cast<char*>((V + Align - 1) & ~(Align - 1)) : nullptr;
	}

	void AddBlock(size_t AtLeast)
	{
		const size_t Size = std::max(NextBlock, AtLeast + sizeof(FBlock));
		NextBlock = std::min(NextBlock * 2, MaxBlock);
		FBlock* Block;
		if (Spare.Block && Spare.Block->Size >= Size)
		{
			Block = Spare.Block;
			Spare.Block = nullptr;
		}
		else
		{
			Block = static_cast<FBlock*>(std::malloc(Size));
			if (!Block)
			{
				throw std::bad_alloc();
			}
			Block->Size = Size;
		}
		Block->Next = Blocks;
		Blocks = Block;
		Cursor = reinterpret_cast<char*>(Block + 1);
		Limit = reinterpret_cast<char*>(Block) + Block->Size;
	}

	void Drop(int64 Count)
	{
		if (Live.fetch_sub(Count, std::memory_order_acq_rel) == Count)
		{
			delete this;
		}
	}

	static constexpr size_t MaxBlock = size_t(1) << 20;

	std::atomic<int64> Live{ReaderHold};
	int64 Made = 0;
	FBlock* Blocks = nullptr;
	char* Cursor = nullptr;
	char* Limit = nullptr;
	size_t NextBlock;
};

thread_local FJsonArena::FSpare FJsonArena::Spare{nullptr, false};
thread_local FJsonArena::FSpareKeeper FJsonArena::Keeper;

// Hands the arena to std::allocate_shared; copies share the same arena and
// change no counts. Each control block keeps a copy to give itself back.
template <typename T>
struct TArenaAllocator
{
	using value_type = T;

	explicit TArenaAllocator(FJsonArena* InArena) : Arena(InArena) {}
	template <typename U>
	TArenaAllocator(const TArenaAllocator<U>& Other) : Arena(Other.Arena)
	{
	}

	T* allocate(size_t N) { return static_cast<T*>(Arena->Allocate(N * sizeof(T), alignof(T))); }
	void deallocate(T*, size_t) { Arena->Release(); }

	template <typename U>
	bool operator==(const TArenaAllocator<U>& Other) const
	{
		return Arena == Other.Arena;
	}

	FJsonArena* Arena;
};

// One open container: where its members start on the value and key stacks.
struct FFrame
{
	int32 ValueBase;
	int32 KeyBase;
	bool bObject;
};

class FReader
{
public:
	explicit FReader(const FString& Text)
		: Hold{new FJsonArena(FirstBlockSize(Text.Len()))}, Begin(Text.begin()), End(Text.end()), P(Text.begin())
	{
	}

	// Reads the whole text; the root must be of the wanted kind.
	bool Read(bool bWantObject, TSharedPtr<FJsonObject>& OutObject, FJsonValues& OutArray);
	FString ErrorMessage() const;

private:
	// Room for the nodes of a typical document of this length in one block.
	static size_t FirstBlockSize(int32 Len)
	{
		return std::clamp<size_t>(static_cast<size_t>(Len) * 6, 1024, 256 * 1024);
	}

	template <typename T, typename... ArgTypes>
	TSharedPtr<FJsonValue> MakeValue(ArgTypes&&... Args)
	{
		return TSharedPtr<FJsonValue>(
			std::allocate_shared<T>(TArenaAllocator<T>(Hold.Arena), std::forward<ArgTypes>(Args)...));
	}

	bool Fail(const TCHAR* Where, const TCHAR* Why)
	{
		ErrorAt = Where;
		Reason = Why;
		return false;
	}

	void SkipWhitespace()
	{
		while (*P <= ' ' && (*P == ' ' || *P == '\n' || *P == '\r' || *P == '\t'))
		{
			++P;
		}
	}

	bool ReadString(FString& Out);
	bool ReadEscape(FString& Out);
	bool ReadNumber(double& Out);
	bool ReadLiteral(const TCHAR* Word, int32 Len);

	FString& NextKey()
	{
		// Key slots are reused from one object to the next (each key is moved
		// into its object when the object is built).
		if (NumKeys == static_cast<int32>(Keys.size()))
		{
			Keys.emplace_back();
		}
		FString& Key = Keys[NumKeys++];
		Key.Reset();
		return Key;
	}

	TSharedPtr<FJsonObject> BuildObject(const FFrame& Frame);
	FJsonValues BuildArray(const FFrame& Frame);

	// Declared first, so it lets go of the arena after the stacks below are gone.
	struct FArenaHold
	{
		FJsonArena* Arena;
		~FArenaHold() { Arena->FinishReading(); }
	} Hold;

	const TCHAR* const Begin;
	const TCHAR* const End; // reads as the NUL that ends every FString
	const TCHAR* P;

	std::vector<FFrame> Frames;
	std::vector<TSharedPtr<FJsonValue>> Values;
	std::vector<FString> Keys;
	int32 NumKeys = 0;
	std::string NumberText;

	const TCHAR* ErrorAt = nullptr;
	const TCHAR* Reason = nullptr;
};

bool FReader::Read(bool bWantObject, TSharedPtr<FJsonObject>& OutObject, FJsonValues& OutArray)
{
	// A byte order mark may open the text (RFC 8259 lets a reader ignore it).
	if (*P == 0xFEFF)
	{
		++P;
	}
	SkipWhitespace();
	if (*P != '{' && *P != '[')
	{
		return Fail(P, P == End ? TEXT("the text holds no JSON document")
								: TEXT("the top level must be an object or an array"));
	}
	if ((*P == '{') != bWantObject)
	{
		return Fail(P, bWantObject ? TEXT("the top level is not an object") : TEXT("the top level is not an array"));
	}
	Values.reserve(64);
	Frames.reserve(16);

OpenContainer: // *P is '{' or '['
	if (static_cast<int32>(Frames.size()) >= FJsonSerializer::MaxDepth)
	{
		return Fail(P, TEXT("nesting is too deep"));
	}
	{
		const bool bObject = *P == '{';
		++P;
		Frames.push_back(FFrame{static_cast<int32>(Values.size()), NumKeys, bObject});
		SkipWhitespace();
		if (*P == (bObject ? '}' : ']'))
		{
			++P;
			goto CloseContainer;
		}
		if (!bObject)
		{
			goto Value;
		}
	}

ObjectKey: // a member's key, then its colon
	if (*P != '"')
	{
		return Fail(P, TEXT("expected a key in quotes"));
	}
	++P;
	if (!ReadString(NextKey()))
	{
		return false;
	}
	SkipWhitespace();
	if (*P != ':')
	{
		return Fail(P, TEXT("expected ':' after a key"));
	}
	++P;
	SkipWhitespace();

Value:
	switch (*P)
	{
	case '{':
	case '[': goto OpenContainer;
	case '"':
	{
		// The text goes straight into the new value.
		++P;
		std::shared_ptr<FJsonValueString> S =
			std::allocate_shared<FJsonValueString>(TArenaAllocator<FJsonValueString>(Hold.Arena), FString());
		if (!ReadString(S->Value))
		{
			return false;
		}
		Values.emplace_back(std::move(S));
		break;
	}
	case 't':
		if (!ReadLiteral(TEXT("true"), 4))
		{
			return false;
		}
		Values.push_back(MakeValue<FJsonValueBoolean>(true));
		break;
	case 'f':
		if (!ReadLiteral(TEXT("false"), 5))
		{
			return false;
		}
		Values.push_back(MakeValue<FJsonValueBoolean>(false));
		break;
	case 'n':
		if (!ReadLiteral(TEXT("null"), 4))
		{
			return false;
		}
		Values.push_back(MakeValue<FJsonValueNull>());
		break;
	case '-':
	case '0':
	case '1':
	case '2':
	case '3':
	case '4':
	case '5':
	case '6':
	case '7':
	case '8':
	case '9':
	{
		double D;
		if (!ReadNumber(D))
		{
			return false;
		}
		Values.push_back(MakeValue<FJsonValueNumber>(D));
		break;
	}
	default: return Fail(P, P == End ? TEXT("the text ends where a value should be") : TEXT("expected a value"));
	}

AfterValue:
	SkipWhitespace();
	{
		const bool bObject = Frames.back().bObject;
		if (*P == ',')
		{
			++P;
			SkipWhitespace();
			if (bObject)
			{
				goto ObjectKey;
			}
			goto Value;
		}
		if (*P == (bObject ? '}' : ']'))
		{
			++P;
			goto CloseContainer;
		}
		if (P == End)
		{
			return Fail(P, bObject ? TEXT("the text ends inside an object") : TEXT("the text ends inside an array"));
		}
		return Fail(P, bObject ? TEXT("expected ',' or '}'") : TEXT("expected ',' or ']'"));
	}

CloseContainer:
	{
		const FFrame Frame = Frames.back();
		Frames.pop_back();
		if (Frames.empty())
		{
			SkipWhitespace();
			if (P != End)
			{
				return Fail(P, TEXT("unexpected text after the end of the document"));
			}
			if (Frame.bObject)
			{
				OutObject = BuildObject(Frame);
			}
			else
			{
				OutArray = BuildArray(Frame);
			}
			return true;
		}
		if (Frame.bObject)
		{
			Values.push_back(MakeValue<FJsonValueObject>(BuildObject(Frame)));
		}
		else
		{
			Values.push_back(MakeValue<FJsonValueArray>(BuildArray(Frame)));
		}
		goto AfterValue;
	}
}

TSharedPtr<FJsonObject> FReader::BuildObject(const FFrame& Frame)
{
	TSharedPtr<FJsonObject> Object(std::allocate_shared<FJsonObject>(TArenaAllocator<FJsonObject>(Hold.Arena)));
	const int32 Num = static_cast<int32>(Values.size()) - Frame.ValueBase;
	TMap<FString, TSharedPtr<FJsonValue>>& Members = Object->Values;
	Members.Reserve(Num);
	TSharedPtr<FJsonValue>* Value = Values.data() + Frame.ValueBase;
	FString* Key = Keys.data() + Frame.KeyBase;
	for (int32 i = 0; i < Num; ++i)
	{
		// A repeated key keeps its first place and takes the later value.
		Members.Add(MoveTemp(Key[i]), MoveTemp(Value[i]));
	}
	Values.resize(Frame.ValueBase);
	NumKeys = Frame.KeyBase;
	return Object;
}

FJsonValues FReader::BuildArray(const FFrame& Frame)
{
	FJsonValues Array;
	const int32 Num = static_cast<int32>(Values.size()) - Frame.ValueBase;
	Array.Reserve(Num);
	TSharedPtr<FJsonValue>* Value = Values.data() + Frame.ValueBase;
	for (int32 i = 0; i < Num; ++i)
	{
		Array.Add(MoveTemp(Value[i]));
	}
	Values.resize(Frame.ValueBase);
	return Array;
}

// P is just past the opening quote; on success just past the closing one.
bool FReader::ReadString(FString& Out)
{
	const TCHAR* Run = P;
	for (;;)
	{
		P = SkipPlain(P, End);
		const TCHAR C = *P;
		if (C == '"')
		{
			Out.Append(Run, static_cast<int32>(P - Run));
			++P;
			return true;
		}
		if (C == '\\')
		{
			Out.Append(Run, static_cast<int32>(P - Run));
			if (!ReadEscape(Out))
			{
				return false;
			}
			Run = P;
			continue;
		}
		if ((C & 0xF800) == 0xD800)
		{
			if (C < 0xDC00 && (P[1] & 0xFC00) == 0xDC00)
			{
				P += 2; // a pair stays part of the run
				continue;
			}
			// A lone surrogate has no character to stand for.
			Out.Append(Run, static_cast<int32>(P - Run));
			Out.AppendChar(0xFFFD);
			++P;
			Run = P;
			continue;
		}
		if (P == End)
		{
			return Fail(P, TEXT("the text ends inside a string"));
		}
		return Fail(P, TEXT("a control character must be escaped in a string"));
	}
}

// P is at the backslash; on success just past the escape.
bool FReader::ReadEscape(FString& Out)
{
	const TCHAR* const At = P;
	++P;
	TCHAR C;
	switch (*P)
	{
	case '"': C = '"'; break;
	case '\\': C = '\\'; break;
	case '/': C = '/'; break;
	case 'b': C = '\b'; break;
	case 'f': C = '\f'; break;
	case 'n': C = '\n'; break;
	case 'r': C = '\r'; break;
	case 't': C = '\t'; break;
	case 'u':
	{
		// Four hex digits; the reads stop at the first that is not one, so
		// they never pass the NUL at the end.
		auto ReadHex = [this](uint32& Unit)
		{
			Unit = 0;
			for (int32 i = 1; i <= 4; ++i)
			{
				const int32 H = HexValue(P[i]);
				if (H < 0)
				{
					return false;
				}
				Unit = (Unit << 4) | static_cast<uint32>(H);
			}
			P += 5;
			return true;
		};
		uint32 Unit;
		if (!ReadHex(Unit))
		{
			return Fail(At, TEXT("\\u must be followed by four hex digits"));
		}
		if ((Unit & 0xF800) != 0xD800)
		{
			Out.AppendChar(static_cast<TCHAR>(Unit));
			return true;
		}
		uint32 Low = 0;
		if (Unit >= 0xDC00 || P[0] != '\\' || P[1] != 'u' || (++P, !ReadHex(Low)) || (Low & 0xFC00) != 0xDC00)
		{
			return Fail(At, TEXT("an escaped surrogate must be half of an escaped pair"));
		}
		Out.AppendChar(static_cast<TCHAR>(Unit));
		Out.AppendChar(static_cast<TCHAR>(Low));
		return true;
	}
	default: return Fail(At, P == End ? TEXT("the text ends inside a string") : TEXT("unknown escape in a string"));
	}
	Out.AppendChar(C);
	++P;
	return true;
}

bool FReader::ReadLiteral(const TCHAR* Word, int32 Len)
{
	// Stops at the first difference, so it never reads past the final NUL.
	for (int32 i = 0; i < Len; ++i)
	{
		if (P[i] != Word[i])
		{
			return Fail(P, TEXT("expected a value"));
		}
	}
	P += Len;
	return true;
}

// RFC 8259 numbers. Up to 19 significant digits with a small power of ten
// convert exactly here (the digits and the power are exact doubles, so one
// multiplication or division rounds correctly); the rest go through
// std::from_chars, which rounds correctly too.
bool FReader::ReadNumber(double& Out)
{
	const TCHAR* const Start = P;
	const bool bNegative = *P == '-';
	if (bNegative)
	{
		++P;
	}
	uint64 Mantissa = 0;
	int32 Digits = 0; // significant digits taken into Mantissa
	bool bExact = true; // no digit was dropped
	if (*P == '0')
	{
		++P;
	}
	else if (IsDigit(*P))
	{
		do
		{
			Mantissa = Mantissa * 10 + static_cast<uint64>(*P - '0');
			++Digits;
			++P;
		} while (IsDigit(*P) && Digits < 19);
		bExact = !IsDigit(*P);
		while (IsDigit(*P))
		{
			++P;
		}
	}
	else
	{
		return Fail(P, TEXT("expected a digit"));
	}
	bool bInteger = true;
	int32 Power = 0;
	if (*P == '.')
	{
		bInteger = false;
		++P;
		if (!IsDigit(*P))
		{
			return Fail(P, TEXT("expected a digit after the decimal point"));
		}
		while (IsDigit(*P))
		{
			if (Digits < 19 && Power > -400)
			{
				Mantissa = Mantissa * 10 + static_cast<uint64>(*P - '0');
				Digits += Mantissa != 0 ? 1 : 0; // leading zeros are not significant
				--Power;
			}
			else
			{
				bExact = false;
			}
			++P;
		}
	}
	if (*P == 'e' || *P == 'E')
	{
		bInteger = false;
		++P;
		const bool bNegativeExponent = *P == '-';
		if (*P == '+' || *P == '-')
		{
			++P;
		}
		if (!IsDigit(*P))
		{
			return Fail(P, TEXT("expected a digit in the exponent"));
		}
		int32 Exponent = 0;
		while (IsDigit(*P))
		{
			Exponent = Exponent < 10000 ? Exponent * 10 + (*P - '0') : Exponent;
			++P;
		}
		Power += bNegativeExponent ? -Exponent : Exponent;
	}
	if (bInteger && bExact)
	{
		// "-0" is the integer zero.
		const double Magnitude = static_cast<double>(Mantissa);
		Out = bNegative && Mantissa != 0 ? -Magnitude : Magnitude;
		return true;
	}
	static constexpr double Pow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
		1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
	if (bExact && Mantissa <= (uint64(1) << 53) && Power >= -22 && Power <= 22)
	{
		const double Magnitude = static_cast<double>(Mantissa);
		const double D = Power < 0 ? Magnitude / Pow10[-Power] : Magnitude * Pow10[Power];
		Out = bNegative ? -D : D;
		return true;
	}

	// The grammar above let only ASCII through.
	const size_t Len = static_cast<size_t>(P - Start);
	char Small[64];
	char* Text = Small;
	if (Len > sizeof(Small))
	{
		NumberText.resize(Len);
		Text = NumberText.data();
	}
	for (size_t i = 0; i < Len; ++i)
	{
		Text[i] = static_cast<char>(Start[i]);
	}
	double D = 0.0;
	const std::from_chars_result R = std::from_chars(Text, Text + Len, D);
	if (R.ec == std::errc())
	{
		Out = D;
		return true;
	}
	if (R.ec != std::errc::result_out_of_range)
	{
		return Fail(Start, TEXT("unreadable number"));
	}
	// Out of range: an overflow is refused, an underflow reads as zero. Which
	// one it is follows from the power of ten of the first significant digit,
	// far from zero either way.
	const TCHAR* Q = Start + (bNegative ? 1 : 0);
	int64 IntegerDigits = 0;
	bool bSignificant = false;
	while (IsDigit(*Q))
	{
		bSignificant = bSignificant || *Q != '0';
		IntegerDigits += bSignificant ? 1 : 0;
		++Q;
	}
	int64 Lead = bSignificant ? IntegerDigits - 1 : 0;
	if (*Q == '.')
	{
		++Q;
		while (!bSignificant && IsDigit(*Q))
		{
			bSignificant = *Q != '0';
			--Lead;
			++Q;
		}
		while (IsDigit(*Q))
		{
			++Q;
		}
	}
	if (*Q == 'e' || *Q == 'E')
	{
		++Q;
		const bool bNegativeExponent = *Q == '-';
		if (*Q == '+' || *Q == '-')
		{
			++Q;
		}
		int64 Exponent = 0;
		while (IsDigit(*Q))
		{
			Exponent = Exponent < 100000000 ? Exponent * 10 + (*Q - '0') : Exponent;
			++Q;
		}
		Lead += bNegativeExponent ? -Exponent : Exponent;
	}
	if (Lead >= 0)
	{
		return Fail(Start, TEXT("number out of range"));
	}
	Out = bNegative ? -0.0 : 0.0;
	return true;
}

FString FReader::ErrorMessage() const
{
	if (!Reason)
	{
		return FString(TEXT("invalid JSON"));
	}
	int32 Line = 1;
	const TCHAR* LineStart = Begin;
	for (const TCHAR* Q = Begin; Q < ErrorAt; ++Q)
	{
		if (*Q == '\n')
		{
			++Line;
			LineStart = Q + 1;
		}
	}
	const int32 Column = static_cast<int32>(ErrorAt - LineStart) + 1;
	// A few characters either side of the error, never more, whatever the
	// size of the text; characters that would not print show as '?'.
	constexpr int32 Context = 12;
	const TCHAR* From = ErrorAt - Begin > Context ? ErrorAt - Context : Begin;
	const TCHAR* To = End - ErrorAt > Context ? ErrorAt + Context : End;
	FString Excerpt;
	Excerpt.Reserve(static_cast<int32>(To - From));
	for (const TCHAR* Q = From; Q < To; ++Q)
	{
		const TCHAR C = *Q;
		const bool bPairStart = C >= 0xD800 && C < 0xDC00 && Q + 1 < To && (Q[1] & 0xFC00) == 0xDC00;
		if (bPairStart)
		{
			Excerpt.AppendChar(C);
			Excerpt.AppendChar(*++Q);
		}
		else
		{
			Excerpt.AppendChar(C < 0x20 || (C & 0xF800) == 0xD800 ? TCHAR('?') : C);
		}
	}
	return FString::Printf(TEXT("%s at line %d, column %d, near: %s"), Reason, Line, Column, *Excerpt);
}

bool ReadDocument(const FString& Text, bool bWantObject, TSharedPtr<FJsonObject>& OutObject, FJsonValues& OutArray,
	FString* OutError)
{
	FReader Reader(Text);
	if (Reader.Read(bWantObject, OutObject, OutArray))
	{
		return true;
	}
	if (OutError)
	{
		*OutError = Reader.ErrorMessage();
	}
	return false;
}
}

bool FJsonSerializer::DeserializeObject(const FString& Text, TSharedPtr<FJsonObject>& Out, FString* OutError)
{
	TSharedPtr<FJsonObject> Object;
	FJsonValues Unused;
	if (!ReadDocument(Text, true, Object, Unused, OutError))
	{
		return false;
	}
	Out = MoveTemp(Object);
	return true;
}

bool FJsonSerializer::DeserializeArray(const FString& Text, TArray<TSharedPtr<FJsonValue>>& Out, FString* OutError)
{
	TSharedPtr<FJsonObject> Unused;
	FJsonValues Array;
	if (!ReadDocument(Text, false, Unused, Array, OutError))
	{
		return false;
	}
	Out = MoveTemp(Array);
	return true;
}
