/*
 * Lets SDL's audio thread pull stereo float samples from a mixer, between Open and Close.
 */
#include "Platform/Launch/SDLAudio.h"

#include <SDL2/SDL.h>

#include <cstdio>

FHVSDLAudioOutput::~FHVSDLAudioOutput()
{
	Close();
}

void FHVSDLAudioOutput::Callback(void* User, uint8* Stream, int Length)
{
	FHVSDLAudioOutput* Self = static_cast<FHVSDLAudioOutput*>(User);
	// Length is in bytes and a frame is two floats: 8192 bytes make 1024 frames.
	const int32 Frames = Length / int32(2 * sizeof(float));
	Self->Mixer->Mix(reinterpret_cast<float*>(Stream), Frames);
}

bool FHVSDLAudioOutput::Open(FHVAudioMixer& InMixer)
{
	Close();
	// Only a subsystem started here is noted as owned, so Close leaves one started elsewhere
	// running.
	if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
	{
		if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
		{
			std::fprintf(stderr, "Audio: no sound (%s)\n", SDL_GetError());
			return false;
		}
		bOwnsSubsystem = true;
	}
	Mixer = &InMixer;
	SDL_AudioSpec Want;
	SDL_zero(Want);
	Want.freq = InMixer.GetOutputRate();
	Want.format = AUDIO_F32SYS;
	Want.channels = 2;
	// About 20 ms a block at 48 kHz: short enough for UI clicks to feel immediate.
	Want.samples = 1024;
	Want.callback = &FHVSDLAudioOutput::Callback;
	Want.userdata = this;
	SDL_AudioSpec Have;
	// No changes allowed: SDL converts to whatever the device wants.
	Device = SDL_OpenAudioDevice(nullptr, 0, &Want, &Have, 0);
	if (Device == 0)
	{
		std::fprintf(stderr, "Audio: no sound (%s)\n", SDL_GetError());
		Close();
		return false;
	}
	// SDL opens devices paused; the callback starts with this call.
	SDL_PauseAudioDevice(Device, 0);
	return true;
}

void FHVSDLAudioOutput::Close()
{
	// Closing the device ends the callbacks, so Mixer may be cleared only afterwards.
	if (Device != 0)
	{
		SDL_CloseAudioDevice(Device);
		Device = 0;
	}
	if (bOwnsSubsystem)
	{
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		bOwnsSubsystem = false;
	}
	Mixer = nullptr;
}
