"""The game's music, written down: one score per track.

Each score names its tempo, metre and chords (one per bar, or two split
evenly when written "A B"), and a melody of "NOTE:BEATS" tokens ("r" is a
rest). compose-music.py arranges the chords for the score's accompaniment
style and renders the loop.
"""

# Lobby: a warm morning in a small seaside town. C major, light pop.
LOBBY = {
    "file": "lobby_music.ogg",
    "tempo": 96,
    "beats": 4,
    "style": "pop",
    "lead": "pluck",
    "chords": "C G Am Em F C Dm7 G7 C G Am Em F G C C".split(),
    "melody": """
        E5:1 G5:1 C6:1.5 B5:0.5 | A5:1 G5:1 D5:2 | E5:1 A5:1 G5:1 E5:1 | G5:3 r:1 |
        F5:1 A5:1 C6:1 A5:1 | G5:1.5 E5:0.5 C5:2 | D5:1 F5:1 A5:1 C6:1 | B5:2 G5:1 r:1 |
        E5:0.5 F5:0.5 G5:1 C6:1 E6:1 | D6:1.5 C6:0.5 B5:2 | C6:1 B5:1 A5:1 E5:1 | G5:2 E5:1 G5:1 |
        A5:1 C6:1 F6:1 E6:1 | D6:2 B5:1 G5:1 | C6:3 r:1 | E5:1 D5:1 C5:2
    """,
}

# Level music 1: the street-corner cafe. F major, a soft swung tune of
# brushes, walking bass and an electric piano.
CHAPTER_1 = {
    "file": "chapter_01.ogg",
    "tempo": 104,
    "beats": 4,
    "style": "jazz",
    "lead": "vibes",
    "chords": ["Fmaj7", "Dm7", "Gm7", "C7", "Fmaj7", "Am7", "Bbmaj7", "C7",
               "Dm7", "G7", "Gm7", "C7", "Am7", "D7", "Gm7 C7", "Fmaj7"],
    "melody": """
        A5:1.5 G5:0.5 F5:1 C5:1 | D5:1 F5:1 A5:1.5 G5:0.5 | Bb5:1 A5:1 G5:1 D5:1 | E5:2 G5:1 r:1 |
        A5:1 C6:1 E6:1.5 D6:0.5 | C6:1 A5:1 E5:2 | F5:1 A5:1 D6:1 C6:1 | Bb5:2 G5:1 r:1 |
        A5:1 F5:1 D5:1 F5:1 | B5:1.5 A5:0.5 G5:2 | Bb5:1 D6:1 F5:1 G5:1 | E5:3 r:1 |
        C6:1 B5:0.5 A5:0.5 E5:2 | F#5:1 A5:1 C6:1 D6:1 | Bb5:1 G5:1 E5:1 G5:1 | F5:3 r:1
    """,
}

# Level music 2: tender and a little wistful. A minor to C, a music-box waltz.
CHAPTER_2 = {
    "file": "chapter_02.ogg",
    "tempo": 84,
    "beats": 3,
    "style": "waltz",
    "lead": "musicbox",
    "chords": "Am F C G Am F G E7 F G Em Am Dm G C E7".split(),
    "melody": """
        E5:1 A5:1 B5:1 | C6:2 A5:1 | G5:1 E5:1 G5:1 | D5:3 |
        E5:1 A5:1 C6:1 | F5:2 A5:1 | B5:1 D6:1 B5:1 | G#5:3 |
        A5:1 C6:1 F6:1 | D6:2 B5:1 | G5:1 B5:1 E6:1 | C6:2 A5:1 |
        F5:1 A5:1 D6:1 | B5:1.5 A5:0.5 G5:1 | E5:1 G5:1 C6:1 | B5:2 G#5:1
    """,
}

# Before a level: a short, bright theme. G major.
PREGAME = {
    "file": "pregame_theme.ogg",
    "tempo": 100,
    "beats": 4,
    "style": "pop",
    "lead": "bell",
    "chords": "G D Em C G D C D".split(),
    "melody": """
        B5:1 D6:1 G6:2 | F#6:1 E6:1 D6:2 | E6:1 G6:1 B5:2 | C6:1 E6:1 G5:2 |
        B5:0.5 C6:0.5 D6:1 G6:1 D6:1 | F#6:1.5 E6:0.5 D6:2 | E6:1 C6:1 G5:1 E5:1 | F#5:2 A5:2
    """,
}

TRACKS = [LOBBY, CHAPTER_1, CHAPTER_2, PREGAME]
