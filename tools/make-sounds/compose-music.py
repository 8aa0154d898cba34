#!/usr/bin/env python3
"""Renders the game's music loops from the scores in scores.py.

Every track is arranged from its chords (pad, bass, an accompaniment of the
score's style, light percussion) under its written melody, rendered with small
additive instruments, put in a room by a convolution reverb and written as Ogg
Vorbis under assets/AutoBundles/Audio/Music/; the places' ambience loops go to
Audio/Sound/Ambience/. Notes that ring past the end of
the loop, and the reverb's tail, wrap around to its beginning, so the loop
joins without a seam. The noise is seeded and oggenc gets a fixed stream
serial, so a rerun writes the same bytes.

Needs numpy and oggenc (Debian: bash scripts/setup.sh --content-tools).
Usage: compose-music.py [--out DIR] [--wav] [TRACK_FILE ...]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scores  # noqa: E402

RATE = 22050
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORD_SHAPES = {
    "": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "sus4": (0, 5, 7), "add9": (0, 4, 7, 14),
}


# --- pitch and score parsing ---------------------------------------------------

def midi(note):
    """'C#5' -> 73 (A4 = 69)."""
    name, rest = note[0], note[1:]
    pitch = NOTE_NAMES[name]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return pitch + 12 * (int(rest) + 1)


def hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def chord_notes(symbol):
    """'Dm7' -> (root pitch class, intervals)."""
    root = NOTE_NAMES[symbol[0]]
    rest = symbol[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    if rest not in CHORD_SHAPES:
        raise SystemExit("compose-music: unknown chord %r" % symbol)
    return root % 12, CHORD_SHAPES[rest]


def parse_melody(text):
    """Tokens 'NOTE:BEATS' or 'r:BEATS'; '|' marks bars and is only checked."""
    notes, t = [], 0.0
    for token in text.split():
        if token == "|":
            continue
        name, beats = token.split(":")
        beats = float(beats)
        if name != "r":
            notes.append((t, beats, midi(name)))
        t += beats
    return notes, t


def bar_chords(score):
    """(start beat, length in beats, symbol) for every chord of the score."""
    out = []
    for bar, cell in enumerate(score["chords"]):
        parts = cell.split()
        length = score["beats"] / len(parts)
        for i, symbol in enumerate(parts):
            out.append((bar * score["beats"] + i * length, length, symbol))
    return out


def voiced(root, shape, low):
    """The chord's notes as pitches, the root at or above `low`."""
    base = low + (root - low) % 12
    return [base + i for i in shape]


# --- instruments -----------------------------------------------------------------
# Each returns samples for one note; `length` is the held time in seconds.

def envelope(n, attack, decay, release_from, release):
    t = np.arange(n) / RATE
    env = np.minimum(1.0, t / max(attack, 1e-4)) * np.exp(-t / decay)
    tail = np.clip((t - release_from) / release, 0.0, 1.0)
    return env * (1.0 - tail)


def partials(f, n, amps, decays, attack, release_from, release, detune=None):
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for k, (a, d) in enumerate(zip(amps, decays), start=1):
        fk = f * k * (detune[k - 1] if detune else 1.0)
        if fk >= RATE / 2:
            break
        out += a * np.sin(2 * np.pi * fk * t) * np.exp(-t / d)
    return out * envelope(n, attack, 1e9, release_from, release)


def epiano(f, length):
    n = int((length + 1.2) * RATE)
    body = partials(f, n, [1.0, 0.45, 0.18, 0.08], [1.6, 0.9, 0.5, 0.3], 0.004, length, 0.25)
    t = np.arange(n) / RATE
    tine = 0.12 * np.sin(2 * np.pi * f * 7.1 * t) * np.exp(-t / 0.05) if f * 7.1 < RATE / 2 else 0.0
    return body + tine


def pluck(f, length):
    n = int((length + 0.9) * RATE)
    amps = [1.0 / k for k in range(1, 9)]
    decays = [0.9 / (1 + 0.6 * k) for k in range(1, 9)]
    return partials(f, n, amps, decays, 0.002, length + 0.3, 0.3)


def vibes(f, length):
    n = int((length + 1.5) * RATE)
    t = np.arange(n) / RATE
    tone = partials(f, n, [1.0, 0.0, 0.0, 0.25], [1.8, 1, 1, 0.35], 0.003, length + 0.6, 0.6)
    return tone * (1.0 + 0.18 * np.sin(2 * np.pi * 5.2 * t))


def musicbox(f, length):
    n = int((length + 1.4) * RATE)
    t = np.arange(n) / RATE
    out = np.sin(2 * np.pi * f * t) * np.exp(-t / 1.1)
    if f * 5.4 < RATE / 2:
        out += 0.22 * np.sin(2 * np.pi * f * 5.4 * t) * np.exp(-t / 0.12)
    if f * 2.0 < RATE / 2:
        out += 0.3 * np.sin(2 * np.pi * f * 2.0 * t) * np.exp(-t / 0.5)
    return out * envelope(n, 0.002, 1e9, length + 0.8, 0.6)


def bell(f, length):
    n = int((length + 1.2) * RATE)
    t = np.arange(n) / RATE
    out = np.sin(2 * np.pi * f * t) * np.exp(-t / 0.9)
    for ratio, amp, dec in ((2.0, 0.35, 0.5), (3.0, 0.15, 0.25), (4.2, 0.08, 0.12)):
        if f * ratio < RATE / 2:
            out += amp * np.sin(2 * np.pi * f * ratio * t) * np.exp(-t / dec)
    return out * envelope(n, 0.002, 1e9, length + 0.5, 0.6)


def pad(f, length):
    """Two slightly detuned soft saws, slow swell and release."""
    n = int((length + 1.0) * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for cents in (-7.0, 7.0):
        fd = f * 2 ** (cents / 1200)
        for k in range(1, 7):
            if fd * k >= RATE / 2:
                break
            out += (1.0 / k ** 1.6) * np.sin(2 * np.pi * fd * k * t + k)
    return out * envelope(n, 0.6, 1e9, length, 0.9) * 0.5


def bass(f, length):
    n = int((length + 0.3) * RATE)
    t = np.arange(n) / RATE
    out = np.sin(2 * np.pi * f * t) + 0.3 * np.sin(4 * np.pi * f * t) * np.exp(-t / 0.2)
    return out * envelope(n, 0.008, 2.5, length, 0.12)


def shaker(rng, length=0.06):
    n = int(length * RATE)
    noise = rng.standard_normal(n)
    noise = np.diff(noise, prepend=0.0)  # tilt towards the highs
    return noise * envelope(n, 0.004, 0.02, length, 0.01)


def brush(rng, length=0.22):
    n = int(length * RATE)
    noise = rng.standard_normal(n)
    smooth = np.convolve(noise, np.ones(3) / 3, mode="same")
    return smooth * envelope(n, 0.01, 0.08, length * 0.7, length * 0.3)


def kick(length=0.18):
    n = int(length * RATE)
    t = np.arange(n) / RATE
    sweep = 50 + 70 * np.exp(-t / 0.03)
    phase = 2 * np.pi * np.cumsum(sweep) / RATE
    return np.sin(phase) * envelope(n, 0.002, 0.07, length, 0.02)


LEADS = {"pluck": pluck, "vibes": vibes, "musicbox": musicbox, "bell": bell, "epiano": epiano}


# --- arrangement -------------------------------------------------------------------

class Track:
    """A loop buffer; anything placed past its end wraps to the beginning."""

    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buffer = np.zeros(self.n)

    def place(self, at_seconds, samples, gain):
        start = int(round(at_seconds * RATE)) % self.n
        pos = 0
        while pos < len(samples):
            take = min(len(samples) - pos, self.n - start)
            self.buffer[start:start + take] += gain * samples[pos:pos + take]
            pos += take
            start = 0


def arrange(score, rng):
    beat = 60.0 / score["tempo"]
    bars = len(score["chords"])
    track = Track(bars * score["beats"] * beat)
    style = score["style"]
    swing = style == "jazz"

    def at(b):
        """Beat position to seconds, eighth-note offbeats swung for jazz."""
        if swing:
            whole, frac = divmod(b, 1.0)
            if abs(frac - 0.5) < 1e-6:
                b = whole + 2.0 / 3.0
        return b * beat

    for start, length, symbol in bar_chords(score):
        root, shape = chord_notes(symbol)
        chord = voiced(root, shape, midi("G3"))
        low = voiced(root, (0,), midi("E2"))[0]
        for m in chord[:4]:
            track.place(at(start), pad(hz(m), length * beat), 0.05)
        if style == "pop":
            for i, b in enumerate(np.arange(0, length, 0.5)):
                pattern = [0, 2, 1, 2, 0 + 12, 2, 1, 2]
                step = pattern[i % len(pattern)]
                m = chord[step % len(chord)] + (12 if step >= 12 else 0)
                track.place(at(start + b), epiano(hz(m), 0.4 * beat), 0.10)
            for b in np.arange(0, length, 2.0):
                track.place(at(start + b), bass(hz(low if b == 0 else low + 7), 1.8 * beat), 0.30)
        elif style == "jazz":
            for b in np.arange(1.0, length, 2.0):
                for m in chord:
                    track.place(at(start + b), epiano(hz(m), 0.5 * beat), 0.07)
            walk = [low, low + shape[1], low + 7, low + (10 if 10 in shape else 9)]
            for i, b in enumerate(np.arange(0, length, 1.0)):
                track.place(at(start + b), bass(hz(walk[i % 4]), 0.9 * beat), 0.30)
        elif style == "waltz":
            track.place(at(start), bass(hz(low), 0.95 * beat), 0.32)
            for b in (1.0, 2.0):
                if b < length:
                    for m in chord[:3]:
                        track.place(at(start + b), epiano(hz(m + 12), 0.45 * beat), 0.05)

    # Light percussion: shakers on the offbeats, brushes or a soft kick.
    total_beats = bars * score["beats"]
    for b in np.arange(0, total_beats, 0.5):
        on_beat = abs(b - round(b)) < 1e-6
        if style == "jazz":
            track.place(at(b), shaker(rng, 0.05), 0.05 if on_beat else 0.035)
            if on_beat and int(b) % 2 == 1:
                track.place(at(b), brush(rng), 0.05)
        elif style == "pop":
            track.place(at(b), shaker(rng), 0.02 if on_beat else 0.035)
            if on_beat and int(b) % score["beats"] in (0, 2) and b >= total_beats / 2:
                track.place(at(b), kick(), 0.18)
        elif style == "waltz" and on_beat and int(b) % score["beats"] == 0:
            track.place(at(b), shaker(rng, 0.08), 0.02)

    melody, melody_beats = parse_melody(score["melody"])
    if abs(melody_beats - total_beats) > 1e-6:
        raise SystemExit("compose-music: %s: the melody has %g beats, the chords %g"
                         % (score["file"], melody_beats, total_beats))
    lead = LEADS[score["lead"]]
    for start, length, m in melody:
        track.place(at(start), lead(hz(m), length * beat * 0.9), 0.22)
    return track


def room(track, rng, seconds=1.6, wet=0.22):
    """Circular convolution with a decaying-noise impulse: the tail wraps."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    impulse = rng.standard_normal(n) * np.exp(-t / (seconds / 5.0))
    impulse[: int(0.012 * RATE)] = 0.0  # pre-delay
    impulse /= np.sqrt(np.sum(impulse ** 2))
    padded = np.zeros(track.n)
    padded[: min(n, track.n)] = impulse[: track.n]
    wet_signal = np.real(np.fft.ifft(np.fft.fft(track.buffer) * np.fft.fft(padded)))
    return (1.0 - wet) * track.buffer + wet * wet_signal


# --- ambience -----------------------------------------------------------------------
# Loops of a place: a bed of shaped noise with a few events on top, placed by
# the seeded generator, so they repeat identically from run to run.

def smoothed_noise(rng, n, width):
    kernel = np.hanning(width)
    kernel /= kernel.sum()
    return np.convolve(rng.standard_normal(n + width), kernel, mode="same")[:n]


def cafe_ambience(rng, seconds=8.0):
    """A murmuring room with cups set down now and then."""
    track = Track(seconds)
    murmur = smoothed_noise(rng, track.n, 40)
    swell = 0.6 + 0.4 * np.sin(2 * np.pi * np.arange(track.n) / track.n * 3)
    track.buffer += murmur * swell * 0.5
    for _ in range(7):
        f = rng.uniform(2200, 3400)
        n = int(0.25 * RATE)
        t = np.arange(n) / RATE
        clink = (np.sin(2 * np.pi * f * t) + 0.5 * np.sin(2 * np.pi * f * 2.7 * t)) * np.exp(-t / 0.05)
        track.place(rng.uniform(0, seconds), clink, rng.uniform(0.05, 0.1))
    return track


def park_ambience(rng, seconds=8.0):
    """Wind in the trees and birds calling."""
    track = Track(seconds)
    wind = smoothed_noise(rng, track.n, 12)
    gust = 0.5 + 0.5 * np.sin(2 * np.pi * np.arange(track.n) / track.n * 2) ** 2
    track.buffer += wind * gust * 0.35
    for _ in range(6):
        start = rng.uniform(0, seconds)
        for chirp in range(int(rng.integers(2, 5))):
            n = int(0.09 * RATE)
            t = np.arange(n) / RATE
            f0 = rng.uniform(3000, 4200)
            sweep = f0 + 1400 * np.sin(np.pi * t / t[-1])
            call = np.sin(2 * np.pi * np.cumsum(sweep) / RATE) * np.sin(np.pi * t / t[-1]) ** 2
            track.place(start + chirp * 0.13, call, 0.06)
    return track


AMBIENCES = [("cafe_ambience.ogg", cafe_ambience), ("park_ambience.ogg", park_ambience)]


def write_wav(path, samples, peak_db):
    peak = np.max(np.abs(samples))
    samples = samples * (10 ** (peak_db / 20) / peak) if peak > 0 else samples
    pcm = np.clip(np.round(samples * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    default_out = os.path.join(here, "..", "..", "assets", "AutoBundles", "Audio", "Music")
    parser.add_argument("--out", default=default_out)
    parser.add_argument("--ambience-out", default=os.path.join(default_out, "..", "Sound", "Ambience"))
    parser.add_argument("--wav", action="store_true", help="also keep the rendered WAV files")
    parser.add_argument("tracks", nargs="*", help="only these files (e.g. lobby_music.ogg)")
    args = parser.parse_args()
    if shutil.which("oggenc") is None:
        raise SystemExit("compose-music: oggenc is needed (bash scripts/setup.sh --content-tools)")
    # Music peaks at -1.5 dB; an ambience plays under the music, at -16 dB.
    pieces = [(s["file"], args.out, -1.5, lambda rng, s=s: room(arrange(s, rng), rng)) for s in scores.TRACKS]
    pieces += [(f, args.ambience_out, -16.0, lambda rng, make=make: room(make(rng), rng, 0.8, 0.3))
               for f, make in AMBIENCES]
    with tempfile.TemporaryDirectory() as work:
        # The serial seeds the noise and names the Ogg stream; it follows the
        # piece's place in the full list, so rendering one piece alone gives
        # the same bytes.
        for serial, (name, folder, peak_db, render) in enumerate(pieces, start=1):
            if args.tracks and name not in args.tracks:
                continue
            samples = render(np.random.default_rng(serial))
            wav = os.path.join(work, name.replace(".ogg", ".wav"))
            write_wav(wav, samples, peak_db)
            os.makedirs(folder, exist_ok=True)
            out = os.path.join(folder, name)
            subprocess.run(["oggenc", "-Q", "-q", "1", "--serial", str(serial), "-o", out, wav], check=True)
            if args.wav:
                shutil.copy(wav, os.path.join(folder, os.path.basename(wav)))
            print("compose-music: %s %.1f s, %d bytes" % (os.path.normpath(out), len(samples) / RATE,
                                                          os.path.getsize(out)))


if __name__ == "__main__":
    main()
