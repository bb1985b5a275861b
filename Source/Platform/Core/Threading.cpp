/*
 * Runs FRunnable objects on named threads and provides waitable events, with a pool that recycles
 * them. Create returns only once the new thread has reported its id; destroying the
 * FRunnableThread asks the runnable to stop and joins. An event keeps its flag under a mutex, so
 * triggers and waits may come in either order.
 */
#include "Threading.h"

#include "Paths.h"

#include <chrono>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <memory>
#include <vector>

namespace
{
// Set during static initialisation, so it records the thread that runs the program's initialisers.
const std::thread::id GGameThreadId = std::this_thread::get_id();
}

bool IsInGameThread()
{
	return std::this_thread::get_id() == GGameThreadId;
}

uint32 FPlatformTLS::GetCurrentThreadId()
{
	return static_cast<uint32>(::syscall(SYS_gettid));
}

FRunnableThread* FRunnableThread::Create(FRunnable* Runnable, const TCHAR* Name, uint32, EThreadPriority Priority)
{
	if (!Runnable)
	{
		return nullptr;
	}
	FRunnableThread* T = new FRunnableThread();
	T->Runnable = Runnable;
	T->Name = Name ? FString(Name) : FString();
	T->Priority = Priority;
	// These two live on Create's stack and the thread holds references to them, so Create must not
	// return before the thread's last use of them, the store to bStarted.
	std::atomic<uint32> Tid{0};
	std::atomic<bool> bStarted{false};
	T->Thread = std::thread([T, &Tid, &bStarted]() {
		// Linux names are at most 15 bytes.
		const std::string ShortName = T->Name.ToUtf8().substr(0, 15);
		::pthread_setname_np(::pthread_self(), ShortName.c_str());
		if (T->Priority == TPri_BelowNormal || T->Priority == TPri_Lowest || T->Priority == TPri_SlightlyBelowNormal)
		{
			// A lower scheduling priority for this thread only.
			::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 5);
		}
		// Must come before bStarted is set, as Create reads Tid as soon as it sees the flag.
		Tid = FPlatformTLS::GetCurrentThreadId();
		bStarted = true;
		FRunnable* R = T->Runnable;
		if (R->Init())
		{
			R->Run();
		}
		// Runs even when Init fails, so Exit must cope with a runnable that was never fully set
		// up.
		R->Exit();
	});
	while (!bStarted)
	{
		std::this_thread::yield();
	}
	T->ThreadId = Tid;
	return T;
}

FRunnableThread::~FRunnableThread()
{
	Kill(true);
}

bool FRunnableThread::Kill(bool bShouldWait)
{
	if (Runnable)
	{
		// The destructor calls Kill again after an explicit Kill, so Stop must tolerate repeated
		// calls, and the runnable must outlive this object.
		Runnable->Stop();
	}
	if (bShouldWait)
	{
		WaitForCompletion();
	}
	return true;
}

void FRunnableThread::WaitForCompletion()
{
	// A thread joining itself would deadlock, and a thread already joined is no longer joinable,
	// so repeated calls do nothing.
	if (Thread.joinable() && Thread.get_id() != std::this_thread::get_id())
	{
		Thread.join();
	}
}

void FEvent::Trigger()
{
	{
		// Setting the flag under the lock prevents a waiter from missing the trigger between
		// testing the flag and going to sleep.
		std::lock_guard<std::mutex> Guard(Lock);
		bTriggered = true;
	}
	if (bManualReset)
	{
		Cond.notify_all();
	}
	else
	{
		// One wake-up is enough, since the first waiter through clears the flag.
		Cond.notify_one();
	}
}

void FEvent::Reset()
{
	std::lock_guard<std::mutex> Guard(Lock);
	bTriggered = false;
}

bool FEvent::Wait(uint32 WaitMs)
{
	std::unique_lock<std::mutex> Guard(Lock);
	auto Ready = [this]() { return bTriggered; };
	bool bOk;
	if (WaitMs == 0xFFFFFFFFu)
	{
		Cond.wait(Guard, Ready);
		bOk = true;
	}
	else
	{
		// The predicate absorbs spurious wake-ups, and a WaitMs of 0 simply polls the flag.
		bOk = Cond.wait_for(Guard, std::chrono::milliseconds(WaitMs), Ready);
	}
	if (bOk && !bManualReset)
	{
		// Still under the lock, so a single trigger cannot release two waiters.
		bTriggered = false;
	}
	return bOk;
}

namespace
{
// Guards the three vectors below.
std::mutex GPoolLock;
// Owns every pooled event so they all go at exit; the free lists hold the idle ones.
std::vector<std::unique_ptr<FEvent>> GAllEvents;
std::vector<FEvent*> GAutoPool;
std::vector<FEvent*> GManualPool;
}

FEvent* FPlatformProcess::GetSynchEventFromPool(bool bIsManualReset)
{
	std::lock_guard<std::mutex> Guard(GPoolLock);
	std::vector<FEvent*>& Pool = bIsManualReset ? GManualPool : GAutoPool;
	if (!Pool.empty())
	{
		FEvent* E = Pool.back();
		Pool.pop_back();
		return E;
	}
	// Each event has its own allocation, so pointers already handed out stay valid when the vector
	// grows.
	GAllEvents.push_back(std::make_unique<FEvent>(bIsManualReset));
	return GAllEvents.back().get();
}

void FPlatformProcess::ReturnSynchEventToPool(FEvent* Event)
{
	if (!Event)
	{
		return;
	}
	// Clears any leftover trigger before the event becomes available, or its next user's first
	// wait could return at once. The caller must have finished with the event.
	Event->Reset();
	std::lock_guard<std::mutex> Guard(GPoolLock);
	(Event->IsManualReset() ? GManualPool : GAutoPool).push_back(Event);
}
