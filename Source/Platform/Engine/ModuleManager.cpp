/*
 * Keeps a list of named module factories and takes each module from creation through start-up to
 * shutdown. Registrar objects add entries during static initialisation; StartupModules later turns
 * entries into live modules, which the manager owns until ShutdownModules deletes them. The
 * project name and command-line flag are process-wide state.
 */
#include "ModuleManager.h"

namespace
{
// Built on first use, so a registrar in another source file can set the name during static
// initialisation.
FString& ProjectName()
{
	static FString Name;
	return Name;
}
bool GRunningCommandlet = false;
}

FModuleManager& FModuleManager::Get()
{
	static FModuleManager Manager;
	return Manager;
}

void FModuleManager::RegisterModule(FName Name, TFunction<IModuleInterface*()> Create)
{
	for (const FEntry& E : Entries)
	{
		if (E.Name == Name)
		{
			return;
		}
	}
	FEntry& E = Entries.AddDefaulted_GetRef();
	E.Name = Name;
	E.Create = std::move(Create);
}

void FModuleManager::StartupModules()
{
	// Index loop: a module's start-up may register further modules.
	for (int32 i = 0; i < Entries.Num(); ++i)
	{
		if (Entries[i].Module || !Entries[i].Create)
		{
			continue;
		}
		IModuleInterface* Created = Entries[i].Create();
		if (!Created)
		{
			continue;
		}
		// Stored before StartupModule runs, so GetModule already finds the module during its own
		// start-up.
		Entries[i].Module.Reset(Created);
		Created->StartupModule();
	}
}

void FModuleManager::ShutdownModules()
{
	for (int32 i = Entries.Num() - 1; i >= 0; --i)
	{
		if (Entries[i].Module)
		{
			Entries[i].Module->ShutdownModule();
			// The entry and its factory stay, so a later StartupModules creates the module afresh.
			Entries[i].Module.Reset();
		}
	}
}

IModuleInterface* FModuleManager::GetModule(FName Name) const
{
	for (const FEntry& E : Entries)
	{
		if (E.Name == Name)
		{
			return E.Module.Get();
		}
	}
	return nullptr;
}

void FModuleManager::UnregisterAll()
{
	ShutdownModules();
	Entries.Empty();
}

const TCHAR* FApp::GetProjectName()
{
	return *ProjectName();
}

void FApp::SetProjectName(const TCHAR* Name)
{
	ProjectName() = Name ? Name : TEXT("");
}

bool IsRunningCommandlet()
{
	return GRunningCommandlet;
}

void SetRunningCommandlet(bool bRunning)
{
	GRunningCommandlet = bRunning;
}

HVPlatform::FModuleRegistrar::FModuleRegistrar(const TCHAR* ModuleName, const TCHAR* ProjectName,
	IModuleInterface* (*Create)())
{
	FModuleManager::Get().RegisterModule(FName(ModuleName), [Create]() { return Create(); });
	// IMPLEMENT_GAME_MODULE passes null, which leaves the name unchanged.
	if (ProjectName)
	{
		FApp::SetProjectName(ProjectName);
	}
}
