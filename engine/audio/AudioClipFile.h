#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

// Reads a WAV (through libsndfile) or Ogg Vorbis (through libvorbisfile) file held in memory into the clip, mono
// or stereo at any rate the format allows. A WAV file is decoded into the clip's samples at once. An Ogg Vorbis
// file is checked whole without decoding it (its headers, its length and every page's checksum): a clip longer
// than 10 s becomes a streamed clip, a shorter one keeps its bytes and is decoded when its samples are first asked
// for. False, with the clip untouched and `error` saying why, for anything else: another format, more than two
// channels, no samples, a truncated or corrupt stream.
bool DecodeAudioClip(const std::vector<uint8_t>& bytes, AudioClip& clip, std::string& error);

// Decodes a whole Ogg Vorbis stream of `channels` channels and `frames` frames into interleaved samples. False,
// with `error` saying why, when it does not decode to exactly that.
bool DecodeOggSamples(const std::shared_ptr<const std::vector<uint8_t>>& bytes, int channels, int64_t frames,
                      std::vector<int16_t>& out, std::string& error);

// Reads and decodes a clip file; the clip's name becomes the file's stem. A missing or undecodable file logs one
// error line naming it and returns false, leaving the clip silent.
bool LoadAudioClipFile(const std::filesystem::path& file, AudioClip& clip);

}  // namespace engine
