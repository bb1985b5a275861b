// Code modules and the application's identity. The game's code is one module
// that the engine starts after its own set-up and shuts down before its own
// tear-down. IMPLEMENT_PRIMARY_GAME_MODULE registers it while the program is
// loaded; nothing runs until the launcher calls StartupModules.
#pragma once

#include "Platform/Core/CoreMinimal.h"

class IModuleInterface
{
public:
	virtual ~IModuleInterface() = default;
	virtual void StartupModule() {}
	virtual void PreUnloadCallback() {}
	virtual void PostLoadCallback() {}
	virtual void ShutdownModule() {}
	virtual bool SupportsDynamicReloading() { return true; }
	virtual bool SupportsAutomaticShutdown() { return true; }
	virtual bool IsGameModule() const { return false; }
};

class FDefaultGameModuleImpl : public IModuleInterface
{
public:
	bool IsGameModule() const override { return true; }
};

class FModuleManager
{
public:
	static FModuleManager& Get();

	// Adds a module under a name; it is started by the next StartupModules.
	// A second module of the same name replaces nothing and is dropped.
	void RegisterModule(FName Name, TFunction<IModuleInterface*()> Create);
	// Creates every registered module not yet created and runs its
	// StartupModule, in registration order.
	void StartupModules();
	// Runs ShutdownModule on every started module in reverse order, then
	// deletes them. Safe to call more than once.
	void ShutdownModules();

	IModuleInterface* GetModule(FName Name) const;
	bool IsModuleLoaded(FName Name) const { return GetModule(Name) != nullptr; }
	// Forgets every registration (tests); started modules are shut down first.
	void UnregisterAll();

private:
	struct FEntry
	{
		FName Name;
		TFunction<IModuleInterface*()> Create;
		TUniquePtr<IModuleInterface> Module;
	};
	TArray<FEntry> Entries;
};

struct FApp
{
	static const TCHAR* GetProjectName();
	static void SetProjectName(const TCHAR* Name);
	static bool HasProjectName() { return *GetProjectName() != 0; }
};

// True while the program runs as a command-line tool rather than as the game;
// the game registers no devices then. Tests may switch it.
bool IsRunningCommandlet();
void SetRunningCommandlet(bool bRunning);

namespace HVPlatform
{
struct FModuleRegistrar
{
	FModuleRegistrar(const TCHAR* ModuleName, const TCHAR* ProjectName, IModuleInterface* (*Create)());
};
}

// Registers the game's module class under its name and sets the project name.
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleClass, ModuleName, GameName)                                    \
	static IModuleInterface* HVCreateModule_##ModuleName() { return new ModuleClass(); }                    \
	static ::HVPlatform::FModuleRegistrar HVModuleRegistrar_##ModuleName(TEXT(#ModuleName), TEXT(GameName), \
		&HVCreateModule_##ModuleName)

#define IMPLEMENT_GAME_MODULE(ModuleClass, ModuleName)                                                      \
	static IModuleInterface* HVCreateModule_##ModuleName() { return new ModuleClass(); }                    \
	static ::HVPlatform::FModuleRegistrar HVModuleRegistrar_##ModuleName(TEXT(#ModuleName), nullptr,        \
		&HVCreateModule_##ModuleName)
