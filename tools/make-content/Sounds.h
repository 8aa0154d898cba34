#pragma once
// Small WAV clips (8-bit mono, 11025 Hz): short music loops and an ambience
// loop. (The voice lines come from tools/make-sounds/make-voices.py.)
#include <cstdint>
#include <vector>

// A looping melody over the given notes (Hz), `beat` seconds each.
std::vector<uint8_t> musicLoop(const std::vector<float>& notes, float beat);
// Soft filtered noise, `seconds` long, with a slow swell.
std::vector<uint8_t> ambienceLoop(float seconds, unsigned seed);
