#!/usr/bin/env python3
"""Synthesises the voice clips of the levels with espeak-ng's Mandarin
voice and writes each one where the level records reference it.

Every story line (StroyGamePlayData: speakTextArray[i] with
audioClipAssetReferenceArray[i]) and every dress speech bubble
(DressGamePlayData: speakStr with speakClip) that names a clip gets that
clip, spoken in its speaker's voice (dress bubbles are spoken by 沐川).
Clips are mono Ogg Vorbis at 22050 Hz, silence trimmed, peak-normalised.
Deterministic; rerun after changing a line or a voice. Clips of the voice
folders that no record names any more are removed.

Needs espeak-ng and sox with Ogg Vorbis support
(Debian: bash scripts/setup.sh --content-tools).

    python3 tools/make-sounds/make-voices.py [assets-folder]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "assets"))
# The shipped levels and the quick test levels (which reuse or add clips).
CATALOGUES = ["Assets/AutoBundles/Config/GamePlayData/TotalGameData.asset",
              "Assets/AutoBundles/ConfigQzTest/GamePlayData/TotalGameData.asset"]
DRESS_SPEAKER = "沐川"

# One voice per speaker: espeak-ng voice+variant, pitch (0-99), words per minute.
VOICES = {
    "沐川": ("cmn+f3", 68, 160),
    "顾言": ("cmn+m3", 38, 150),
    "林奶奶": ("cmn+f2", 30, 135),
    "小满": ("cmn+f4", 82, 178),
}


def path_of(address):
    prefix = "Assets/"
    if not address.startswith(prefix):
        raise SystemExit("make-voices: not an asset address: " + address)
    return os.path.join(ASSETS, address[len(prefix):])


def reference_address(ref):
    if isinstance(ref, dict):
        return ref.get("address") or ""
    return ref or ""


def lines_of(record):
    """(speaker, text, clip address) of every voiced line of one gameplay record."""
    kind = record.get("kind")
    if kind == "StroyGamePlayData":
        for speech in record.get("speakDataArray", []):
            texts = speech.get("speakTextArray", [])
            for i, ref in enumerate(speech.get("audioClipAssetReferenceArray", [])):
                address = reference_address(ref)
                if address and i < len(texts):
                    yield speech.get("nameText", ""), texts[i], address
    elif kind == "DressGamePlayData":
        for sound in record.get("soundDataArray", []):
            address = reference_address(sound.get("speakClip"))
            if address:
                yield DRESS_SPEAKER, sound.get("speakStr", ""), address


def collect():
    clips = {}
    levels = []
    for catalogue in CATALOGUES:
        with open(path_of(catalogue), encoding="utf-8") as f:
            levels += json.load(f)["oneGameDataArray"]
    for level in levels:
        with open(path_of(level["inGameData"]), encoding="utf-8") as f:
            in_game = json.load(f)
        for record in in_game.get("baseGamePlayDataArray", []):
            for speaker, text, address in lines_of(record):
                if speaker not in VOICES:
                    raise SystemExit("make-voices: no voice for speaker \"%s\" (add one to VOICES)" % speaker)
                if address in clips and clips[address] != (speaker, text):
                    raise SystemExit("make-voices: %s is used for two different lines" % address)
                clips[address] = (speaker, text)
    return clips


def synthesise(speaker, text, out, work):
    voice, pitch, speed = VOICES[speaker]
    raw = os.path.join(work, "raw.wav")
    subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, text], check=True)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    # -R: repeatable output (the Ogg stream serial number included).
    subprocess.run(["sox", "-R", "-q", raw, "-r", "22050", "-c", "1", "-C", "0", out,
                    "silence", "1", "0.02", "0.5%", "reverse", "silence", "1", "0.02", "0.5%", "reverse",
                    "norm", "-3"], check=True)


def main():
    for tool in ("espeak-ng", "sox"):
        if not shutil.which(tool):
            raise SystemExit("make-voices: %s is needed (bash scripts/setup.sh --content-tools)" % tool)
    clips = collect()
    with tempfile.TemporaryDirectory() as work:
        for address, (speaker, text) in sorted(clips.items()):
            synthesise(speaker, text, path_of(address), work)
            print("%s  %s: %s" % (address, speaker, text))
    print("make-voices: wrote %d clips" % len(clips))
    remove_stale(clips)


def remove_stale(clips):
    """Deletes clips in the voice folders that no line names any more (a
    renamed speaker or a shortened dialogue leaves them behind)."""
    voice_root = path_of("Assets/AutoBundles/Audio/Voice")
    wanted = {os.path.normpath(path_of(a)) for a in clips}
    for folder, _, files in os.walk(voice_root):
        for name in sorted(files):
            path = os.path.normpath(os.path.join(folder, name))
            if name.endswith(".ogg") and path not in wanted:
                os.remove(path)
                print("make-voices: removed unused %s" % os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()
