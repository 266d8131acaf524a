#pragma once
// OpenAL Soft behind the engine's audio device: mono clips as 3-D or flat voices, the
// listener at the camera. A loopback device renders into memory instead of a sound card,
// so tests can check what is heard.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

// OpenAL's own names for its device and context types.
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

class OpenAlAudioDevice final : public AudioDevice {
 public:
  // The system's output; null when there is no sound card.
  static std::unique_ptr<OpenAlAudioDevice> OpenDefault();
  // Stereo float rendering on demand; null when OpenAL lacks ALC_SOFT_loopback.
  static std::unique_ptr<OpenAlAudioDevice> OpenLoopback(int sampleRate = 44100);
  // Makes the default device the engine's; without one the game runs silent and says so.
  static void Install();

  ~OpenAlAudioDevice() override;

  bool IsAudible() const override { return true; }
  Voice Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings) override;
  void Update(Voice voice, const VoiceSettings& settings) override;
  void Stop(Voice voice) override;
  void SetListener(Vector3 position, Quaternion rotation) override;
  void Collect() override;

  // Loopback devices only: the next frames of output, interleaved left and right.
  std::vector<float> Render(int frames);
  int ActiveVoices() const { return static_cast<int>(voices_.size()); }

 private:
  struct Playing {
    unsigned int source = 0;
    // Held so the clip's buffer outlives the voice.
    std::shared_ptr<const AudioClip> clip;
  };
  struct Buffer {
    unsigned int name = 0;
    std::weak_ptr<const AudioClip> clip;
  };

  OpenAlAudioDevice(ALCdevice_struct* device, ALCcontext_struct* context, bool loopback);
  unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void Apply(unsigned int source, const VoiceSettings& settings);
  void MakeCurrent() const;

  ALCdevice_struct* device_;
  ALCcontext_struct* context_;
  bool loopback_;
  std::unordered_map<Voice, Playing> voices_;
  std::unordered_map<uint64_t, Buffer> buffers_;
  Voice nextVoice_ = 1;
};

}  // namespace engine
