// The windowed backend's audio device: SDL plays what the mixer mixes, pulled
// on SDL's audio thread. Without a sound card (or with SDL's audio refused)
// Open says false once and nothing plays; the game goes on the same.
#pragma once

#include "Platform/Audio/AudioMixer.h"

class FHVSDLAudioOutput
{
public:
	FHVSDLAudioOutput() = default;
	~FHVSDLAudioOutput();
	FHVSDLAudioOutput(const FHVSDLAudioOutput&) = delete;
	FHVSDLAudioOutput& operator=(const FHVSDLAudioOutput&) = delete;

	// Opens the default output device at the mixer's rate, stereo, and starts
	// it pulling from Mixer, which must outlive the open device. False when
	// there is no device.
	bool Open(FHVAudioMixer& Mixer);
	// Stops pulling and lets the device go; nothing when not open.
	void Close();
	bool IsOpen() const { return Device != 0; }

private:
	static void Callback(void* User, uint8* Stream, int Length);

	uint32 Device = 0;
	FHVAudioMixer* Mixer = nullptr;
	bool bOwnsSubsystem = false;
};
