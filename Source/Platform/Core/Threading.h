// Threads, events, locks and atomics. Only the pad scanner runs off the game
// thread; these are the pieces it shares with it.
#pragma once

#include "String.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class FRunnable
{
public:
	virtual ~FRunnable() = default;
	virtual bool Init() { return true; }
	virtual uint32 Run() = 0;
	virtual void Stop() {}
	virtual void Exit() {}
};

enum EThreadPriority
{
	TPri_Normal,
	TPri_AboveNormal,
	TPri_BelowNormal,
	TPri_Highest,
	TPri_Lowest,
	TPri_SlightlyBelowNormal,
	TPri_TimeCritical,
};

class FRunnableThread
{
public:
	// Starts a named thread that runs Init, then Run when Init succeeds, then Exit.
	static FRunnableThread* Create(FRunnable* Runnable, const TCHAR* Name, uint32 StackSize = 0,
		EThreadPriority Priority = TPri_Normal);
	// Joins the thread (asking the runnable to stop first).
	virtual ~FRunnableThread();

	// Stop (when bShouldWait, also waits for the thread to finish).
	bool Kill(bool bShouldWait = true);
	void WaitForCompletion();
	const FString& GetThreadName() const { return Name; }
	EThreadPriority GetThreadPriority() const { return Priority; }
	uint32 GetThreadID() const { return ThreadId; }

private:
	FRunnableThread() = default;
	FRunnable* Runnable = nullptr;
	FString Name;
	EThreadPriority Priority = TPri_Normal;
	uint32 ThreadId = 0;
	std::thread Thread;
};

// A waitable event. Auto-reset events release one wait per trigger; a
// trigger before the wait is not lost.
class FEvent
{
public:
	explicit FEvent(bool bInManualReset = false) : bManualReset(bInManualReset) {}
	void Trigger();
	void Reset();
	// Waits up to WaitMs milliseconds (0xFFFFFFFF: for ever); true when triggered.
	bool Wait(uint32 WaitMs = 0xFFFFFFFFu);
	bool IsManualReset() const { return bManualReset; }

private:
	std::mutex Lock;
	std::condition_variable Cond;
	bool bTriggered = false;
	bool bManualReset;
};

// A recursive lock, like the engine's critical section.
class FCriticalSection
{
public:
	void Lock() { Mutex.lock(); }
	void Unlock() { Mutex.unlock(); }
	bool TryLock() { return Mutex.try_lock(); }

private:
	std::recursive_mutex Mutex;
};

class FScopeLock
{
public:
	explicit FScopeLock(FCriticalSection* InSection) : Section(InSection) { Section->Lock(); }
	~FScopeLock() { Section->Unlock(); }
	FScopeLock(const FScopeLock&) = delete;
	FScopeLock& operator=(const FScopeLock&) = delete;

private:
	FCriticalSection* Section;
};

struct FPlatformAtomics
{
	static int32 InterlockedExchange(volatile int32* Dest, int32 Value)
	{
		return __atomic_exchange_n(Dest, Value, __ATOMIC_SEQ_CST);
	}
	static int32 InterlockedIncrement(volatile int32* Dest) { return __atomic_add_fetch(Dest, 1, __ATOMIC_SEQ_CST); }
	static int32 InterlockedDecrement(volatile int32* Dest) { return __atomic_sub_fetch(Dest, 1, __ATOMIC_SEQ_CST); }
	static int32 InterlockedAdd(volatile int32* Dest, int32 Amount)
	{
		return __atomic_fetch_add(Dest, Amount, __ATOMIC_SEQ_CST);
	}
	static int32 InterlockedCompareExchange(volatile int32* Dest, int32 Exchange, int32 Comparand)
	{
		__atomic_compare_exchange_n(Dest, &Comparand, Exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
		return Comparand;
	}
	static int32 AtomicRead(const volatile int32* Src) { return __atomic_load_n(Src, __ATOMIC_SEQ_CST); }
	static void AtomicStore(volatile int32* Dest, int32 Value) { __atomic_store_n(Dest, Value, __ATOMIC_SEQ_CST); }
};

template <typename T>
using TAtomic = std::atomic<T>;

struct FPlatformTLS
{
	static uint32 GetCurrentThreadId();
};

// True on the thread that started the program (the game thread).
bool IsInGameThread();
