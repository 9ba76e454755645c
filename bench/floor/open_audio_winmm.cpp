// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "open_audio.h"

#include <windows.h>

#include <mmsystem.h>

#include <vector>

namespace gorlo::floor {

namespace {

// Queues one block of silence on the default Windows output and holds the device until
// destruction. openDefaultAudio opens the device and hands it over to this object, which closes
// it; a failed open gives null.
class WaveOutAudio final : public OpenAudio {
  public:
    explicit WaveOutAudio(HWAVEOUT device) : device_(device), silence_(44100 * 4 / 20, 0) {
        header_.lpData = silence_.data();
        header_.dwBufferLength = DWORD(silence_.size());
        waveOutPrepareHeader(device_, &header_, sizeof header_);
        waveOutWrite(device_, &header_, sizeof header_);
    }
    ~WaveOutAudio() override {
        // Resetting hands the block back if it is still queued; until then it can't be unprepared,
        // nor the device closed.
        waveOutReset(device_);
        waveOutUnprepareHeader(device_, &header_, sizeof header_);
        waveOutClose(device_);
    }

  private:
    HWAVEOUT device_;
    // The driver reads the samples and the header after the constructor returns, so both must live
    // in the object.
    std::vector<char> silence_;
    WAVEHDR header_{};
};

} // namespace

std::unique_ptr<OpenAudio> openDefaultAudio() {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 2;
    format.nSamplesPerSec = 44100;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 4;
    format.nAvgBytesPerSec = 44100 * 4;
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        return nullptr;
    }
    return std::make_unique<WaveOutAudio>(device);
}

} // namespace gorlo::floor
