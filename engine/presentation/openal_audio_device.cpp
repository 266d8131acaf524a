/*
 * Plays clips through OpenAL, turning the engine's voice handles into OpenAL sources. Play finds
 * or builds the clip's buffer, applies the settings to a new source and records it under a handle,
 * which Update and Stop look up later. Collect drops voices that have ended, then buffers whose
 * clips are gone, so it has to be called regularly. OpenAL works on whichever context is current,
 * so the public methods select theirs before touching a source or buffer.
 */
#include "engine/presentation/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace engine {
namespace {

// OpenAL's space is right-handed; ours is left-handed with the same x and y.
void Put(ALuint source, ALenum what, Vector3 v) { alSource3f(source, what, v.x, v.y, -v.z); }

LPALCLOOPBACKOPENDEVICESOFT loopbackOpen = nullptr;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;

// Looks the two extension functions up at run time and keeps them, so a later call returns at
// once.
bool LoadLoopback() {
  if (loopbackOpen && renderSamples) return true;
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  loopbackOpen = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  return loopbackOpen && renderSamples;
}

}  // namespace

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), loopback_(loopback) {
  MakeCurrent();
  // Gain is min / (min + rolloff * (d - min)), with d held between the minimum and maximum
  // distance: minimum 2, distance 8 and rolloff 1 give 0.25.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenDefault() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  // OpenAL Soft's stand-in for a missing sound card plays into nothing.
  const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  if (name && std::string(name) == "No Output") {
    alcCloseDevice(device);
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, false));
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sampleRate) {
  if (!LoadLoopback()) return nullptr;
  ALCdevice* device = loopbackOpen(nullptr);
  if (!device) return nullptr;
  // Key and value pairs, closed by the 0. Render relies on the stereo float layout, and HRTF off
  // keeps headphone filtering out of the result.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, true));
}

void OpenAlAudioDevice::Install() {
  if (auto device = OpenDefault()) {
    const char* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    Log::Info(std::string("Audio device: ") + (name ? name : "default"));
    Audio::SetDevice(std::move(device));
    return;
  }
  Log::Info("No audio device: running silent");
  Audio::SetDevice(nullptr);
}

// Sources go before buffers because OpenAL refuses to delete a buffer that a source still uses.
// The context is released before it is destroyed, and destroyed before its device closes.
OpenAlAudioDevice::~OpenAlAudioDevice() {
  MakeCurrent();
  for (auto& [voice, playing] : voices_) {
    alSourceStop(playing.source);
    alDeleteSources(1, &playing.source);
  }
  for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.name);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlAudioDevice::MakeCurrent() const {
  // The current context is shared by the whole process, so a second device may have replaced this
  // one.
  if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
}

// A clip is converted once and found by its id afterwards. Samples are clamped before scaling
// because larger ones would not fit in 16 bits: 0.5 becomes 16383, and 1.7 becomes 32767.
unsigned int OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip->Id());
  if (it != buffers_.end()) return it->second.name;
  std::vector<int16_t> pcm(clip->samples.size());
  std::transform(clip->samples.begin(), clip->samples.end(), pcm.begin(),
                 [](float s) { return static_cast<int16_t>(Clamp(s, -1.0f, 1.0f) * 32767.0f); });
  ALuint name = 0;
  alGenBuffers(1, &name);
  alBufferData(name, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
               clip->frequency);
  buffers_[clip->Id()] = {name, clip};
  return name;
}

// Play and Update both come through here. Both branches set the relative flag, position and
// rolloff, so a voice can change between spatial and flat while it sounds. OpenAL rejects a
// negative gain or a zero pitch, hence the limits.
void OpenAlAudioDevice::Apply(unsigned int source, const VoiceSettings& s) {
  alSourcef(source, AL_GAIN, std::max(s.gain, 0.0f));
  alSourcef(source, AL_PITCH, Clamp(s.pitch, 0.01f, 4.0f));
  alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
  if (s.spatial) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    Put(source, AL_POSITION, s.position);
    alSourcef(source, AL_REFERENCE_DISTANCE, s.minDistance);
    alSourcef(source, AL_MAX_DISTANCE, s.maxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
  } else {
    // On the listener: no distance, no direction.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  }
}

AudioDevice::Voice OpenAlAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& s) {
  if (!clip || clip->samples.empty()) return NO_VOICE;
  MakeCurrent();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) return NO_VOICE;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  Apply(source, s);
  alSourcePlay(source);
  Voice voice = nextVoice_++;
  // The failure value is skipped when the counter comes round to it.
  if (nextVoice_ == NO_VOICE) nextVoice_ = 1;
  voices_[voice] = {source, clip};
  return voice;
}

void OpenAlAudioDevice::Update(Voice voice, const VoiceSettings& s) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  Apply(it->second.source, s);
}

void OpenAlAudioDevice::Stop(Voice voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  MakeCurrent();
  alSourceStop(it->second.source);
  alDeleteSources(1, &it->second.source);
  voices_.erase(it);
}

void OpenAlAudioDevice::SetListener(Vector3 position, Quaternion rotation) {
  MakeCurrent();
  alListener3f(AL_POSITION, position.x, position.y, -position.z);
  Vector3 at = rotation * Vector3::Forward(), up = rotation * Vector3::Up();
  // The look direction comes first, then up. With no rotation, forward (0, 0, 1) becomes (0, 0,
  // -1), which is OpenAL's own default.
  const ALfloat orientation[] = {at.x, at.y, -at.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

// Voices go first: erasing one releases its hold on the clip, so the clip's buffer can go in the
// same call.
void OpenAlAudioDevice::Collect() {
  MakeCurrent();
  std::erase_if(voices_, [](auto& entry) {
    ALint state = AL_STOPPED;
    alGetSourcei(entry.second.source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return false;
    alDeleteSources(1, &entry.second.source);
    return true;
  });
  // A buffer goes with its clip; a voice still playing it holds the clip.
  std::erase_if(buffers_, [](auto& entry) {
    if (!entry.second.clip.expired()) return false;
    alDeleteBuffers(1, &entry.second.name);
    return true;
  });
}

std::vector<float> OpenAlAudioDevice::Render(int frames) {
  std::vector<float> samples;
  if (!loopback_ || frames <= 0) return samples;
  MakeCurrent();
  // Two floats a frame: 441 frames give 882 values.
  samples.resize(static_cast<size_t>(frames) * 2);
  renderSamples(device_, samples.data(), frames);
  return samples;
}

}  // namespace engine
