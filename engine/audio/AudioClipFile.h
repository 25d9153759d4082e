#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Decodes a WAV (through libsndfile) or Ogg Vorbis (through libvorbisfile) file held in memory into the clip's
// samples, mono or stereo at any rate the format allows; an Ogg Vorbis clip longer than 10 s becomes a streamed clip
// (its bytes, checked by decoding them once). False, with the clip untouched and `error` saying why, for anything
// else: another format, more than two channels, no samples, a truncated or corrupt stream.
bool DecodeAudioClip(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string& error);

// Reads and decodes a clip file; the clip's name becomes the file's stem. A missing or undecodable file logs one
// error line naming it and returns false, leaving the clip silent.
bool LoadAudioClipFile(const std::filesystem::path& file, AudioClip& clip);

}  // namespace engine
