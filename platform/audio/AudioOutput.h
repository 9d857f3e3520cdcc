#pragma once
// AudioOutput: where the voices of an AudioSystem are heard (SdlMixerOutput on the sound device). An
// engine without an output keeps its voices all the same: what plays is decided by the engine's clock,
// not by the device, so headless runs and tests see the same sources playing as a player hears.

#include <memory>

class AudioClip;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the clip at a linear gain; returns a handle, or -1 when the output cannot play it (a clip
    // without samples). A clip that is not looped stops by itself at its end. An output may start it a
    // moment later and may drop it when all its voices are busy.
    virtual int Start(std::shared_ptr<const AudioClip> clip, bool loop, float gain) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    // Stops the voice if it still plays; a voice that ended by itself is ignored.
    virtual void Stop(int voice) = 0;
};
