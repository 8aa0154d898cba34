#pragma once
// Small WAV clips (8-bit mono, 11025 Hz): voice babble for the dialogue
// lines, short music loops and an ambience loop.
#include <cstdint>
#include <vector>

// A voice line: `syllables` short voiced sounds around `pitch` Hz.
std::vector<uint8_t> voiceClip(int syllables, float pitch, unsigned seed);
// A looping melody over the given notes (Hz), `beat` seconds each.
std::vector<uint8_t> musicLoop(const std::vector<float>& notes, float beat);
// Soft filtered noise, `seconds` long, with a slow swell.
std::vector<uint8_t> ambienceLoop(float seconds, unsigned seed);
