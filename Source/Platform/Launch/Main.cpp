// The program's entry point. The engine loop, world and game modes are not
// built yet: for now the program reports what it can do and exits.
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/CoreMinimal.h"

#include <cstdio>

int main(int Argc, char** Argv)
{
	FString CommandLine;
	for (int i = 1; i < Argc; ++i)
	{
		if (i > 1)
		{
			CommandLine += TEXT(" ");
		}
		CommandLine += FString::FromUtf8(Argv[i]);
	}
	FCommandLine::Set(*CommandLine);

	std::printf("Hushvault\n");
	std::printf("This build has the platform core (text, containers, files, config, threads) and JSON.\n");
	std::printf("The game itself is not playable yet; run `make test` to exercise what exists.\n");
	return 0;
}
