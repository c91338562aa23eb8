#!/usr/bin/env python3
"""Writes the placeholder sounds: every music and cue name the game plays, as a WAV file.

    python3 tools/assetgen/sound_assets.py            # writes under assets/sounds/
    python3 tools/assetgen/sound_assets.py --check    # exits 1 when a file would change

Outputs (committed; the build never runs this): assets/sounds/<cue>.wav, 16-bit mono PCM at
44100 Hz (the mixer's rate, so loops need no resampling and stay seamless). Everything is
synthesised from tones and seeded noise; nothing is recorded or taken from elsewhere:

  mainmenuBgm, gameBgm    short music loops (menu screens, a level)
  carEngine               engine hum loop; the mixer's pitch makes it follow the revs
  win, lose               jingles at the end of a level
  showStar                chime for each star of the win panel
  carHit, carHit_move     a thud (static obstacle, penalised hit) and a clang (moving obstacle)
  huanDang                the gear lever's clunk
  fanYe                   the level select's page turn
  click                   the sprite kit's button click
"""
import array
import io
import math
import random
import sys
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "sounds"
RATE = 44100
TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12)


def add(buf, start, samples, wrap=False):
    """Adds samples into buf from index start; with wrap, a tail past the end comes round."""
    n = len(buf)
    for i, s in enumerate(samples):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += s


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, decay=None, release=0.05, vibrato=0.0):
    """A note: harmonic partials (multiple, amplitude) under an attack/decay/release envelope.
    decay is the time constant of an exponential fall; None holds the level until the release."""
    n = int(round(seconds * RATE))
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            env *= math.exp(-t / decay)
        left = seconds - t
        if left < release:
            env *= max(0.0, left / release)
        f = freq * (1 + vibrato * math.sin(TAU * 5.5 * t))
        phase += TAU * f / RATE
        out.append(env * sum(a * math.sin(k * phase) for k, a in partials))
    return out


def noise(seconds, seed, decay=None, cutoff=None, cutoff_end=None):
    """Seeded white noise, optionally through a one-pole low-pass whose cutoff glides."""
    rnd = random.Random(seed)
    n = int(round(seconds * RATE))
    out = []
    y = 0.0
    for i in range(n):
        t = i / RATE
        x = rnd.uniform(-1, 1)
        if cutoff:
            c = cutoff if cutoff_end is None else cutoff + (cutoff_end - cutoff) * i / max(1, n - 1)
            a = 1 - math.exp(-TAU * c / RATE)
            y += a * (x - y)
            x = y
        out.append(x * (math.exp(-t / decay) if decay else 1.0))
    return out


def normalise(buf, peak):
    top = max(abs(s) for s in buf) or 1.0
    return [s * peak / top for s in buf]


# ---- cues ----------------------------------------------------------------------------------------

def click():
    buf = silence(0.04)
    add(buf, 0, tone(2000, 0.04, ((1, 1.0), (2, 0.3)), attack=0.0005, decay=0.006, release=0.005))
    add(buf, 0, [0.5 * s for s in noise(0.01, seed=1, decay=0.002)])
    return normalise(buf, 0.6)


def gear_clunk():
    buf = silence(0.28)
    add(buf, 0, [0.8 * s for s in noise(0.02, seed=2, decay=0.004, cutoff=3000)])
    add(buf, 0, tone(120, 0.18, ((1, 1.0), (2, 0.4)), attack=0.001, decay=0.04))
    add(buf, int(0.12 * RATE), [0.5 * s for s in noise(0.015, seed=3, decay=0.003, cutoff=4000)])
    add(buf, int(0.12 * RATE), [0.4 * s for s in tone(180, 0.12, attack=0.001, decay=0.03)])
    return normalise(buf, 0.7)


def page_turn():
    n = noise(0.32, seed=4, cutoff=600, cutoff_end=5000)
    env = [math.sin(math.pi * i / len(n)) ** 2 for i in range(len(n))]
    return normalise([a * b for a, b in zip(n, env)], 0.5)


def thud():
    buf = silence(0.45)
    n = int(0.45 * RATE)
    phase = 0.0
    body = []
    for i in range(n):
        t = i / RATE
        phase += TAU * (90 * math.exp(-t / 0.12) + 45) / RATE  # the pitch drops as it settles
        body.append(math.sin(phase) * math.exp(-t / 0.09))
    add(buf, 0, body)
    add(buf, 0, [0.6 * s for s in noise(0.2, seed=5, decay=0.03, cutoff=900)])
    return normalise(buf, 0.8)


def clang():
    buf = silence(0.55)
    for freq, amp, dec in ((523, 1.0, 0.25), (1187, 0.7, 0.18), (1810, 0.5, 0.12), (2460, 0.35, 0.08)):
        add(buf, 0, [amp * s for s in tone(freq, 0.55, attack=0.001, decay=dec)])
    add(buf, 0, [0.8 * s for s in noise(0.05, seed=6, decay=0.01, cutoff=6000)])
    return normalise(buf, 0.7)


def chime():
    buf = silence(0.6)
    bell = ((1, 1.0), (2, 0.35), (3, 0.12))
    add(buf, 0, tone(note_hz(19), 0.6, bell, attack=0.002, decay=0.15))   # E6
    add(buf, int(0.06 * RATE), [0.6 * s for s in tone(note_hz(26), 0.54, bell, attack=0.002, decay=0.12)])  # B6
    return normalise(buf, 0.6)


SQUARE_ISH = ((1, 1.0), (3, 0.3), (5, 0.12))


def jingle(steps, last, vibrato=0.0):
    """Notes one after another (semitones from A4, seconds each), then a held last note."""
    total = sum(d for _, d in steps) + last[1] + 0.05
    buf = silence(total)
    at = 0.0
    for semis, dur in steps:
        add(buf, int(at * RATE), tone(note_hz(semis), dur * 1.2, SQUARE_ISH, attack=0.004, release=0.04))
        at += dur
    add(buf, int(at * RATE), tone(note_hz(last[0]), last[1], SQUARE_ISH, attack=0.004, decay=0.5,
                                  release=0.2, vibrato=vibrato))
    return normalise(buf, 0.6)


def win():
    # C5 E5 G5, then C6 held: a rising major arpeggio.
    return jingle([(3, 0.12), (7, 0.12), (10, 0.12)], (15, 1.1))


def lose():
    # G4 F#4 F4, then E4 held with a wobble: falling and flat.
    return jingle([(-2, 0.28), (-3, 0.28), (-4, 0.28)], (-5, 1.0), vibrato=0.012)


def engine_hum():
    """One second of a rough harmonic hum at 110 Hz with a 22 Hz throb; every component has a
    whole number of cycles in the second, so the loop joins without a seam."""
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(math.sin(TAU * 110 * k * t) / k for k in range(1, 13))
        s += 0.4 * math.sin(TAU * 55 * t)
        out.append(s * (0.75 + 0.25 * math.sin(TAU * 22 * t)))
    return normalise(out, 0.5)


# ---- music loops ---------------------------------------------------------------------------------

def music_loop(bpm, beats, bass, chords, melody, hats, seed):
    """A loop of beats at bpm. bass: one note per beat; chords: (beat, length, notes);
    melody: (beat, length, note); hats: beats of a noise tick. Tails wrap round the loop end."""
    beat = 60.0 / bpm
    buf = silence(beats * beat)
    soft = ((1, 1.0), (2, 0.25))
    for b, semis in enumerate(bass):
        add(buf, int(b * beat * RATE), [0.5 * s for s in tone(note_hz(semis), beat, soft, attack=0.01,
                                                              decay=0.4, release=0.05)], wrap=True)
    for b, length, notes in chords:
        for semis in notes:
            add(buf, int(b * beat * RATE), [0.12 * s for s in tone(note_hz(semis), length * beat, soft,
                                                                   attack=0.03, release=0.15)], wrap=True)
    for b, length, semis in melody:
        add(buf, int(b * beat * RATE), [0.3 * s for s in tone(note_hz(semis), length * beat, SQUARE_ISH,
                                                              attack=0.01, decay=0.3, release=0.05)], wrap=True)
    for i, b in enumerate(hats):
        add(buf, int(b * beat * RATE), [0.15 * s for s in noise(0.04, seed=seed + i, decay=0.01)], wrap=True)
    return normalise(buf, 0.35)


def menu_music():
    # C, Am, F, G at 112 beats a minute, two beats each, with a lazy pentatonic line.
    C, Am, F, G = (3, 7, 10), (0, 3, 7), (-4, 0, 3), (-2, 2, 5)
    bass = [-21, -21, -24, -24, -28, -28, -26, -26]
    chords = [(0, 2, C), (2, 2, Am), (4, 2, F), (6, 2, G)]
    melody = [(0, 1, 15), (1, 0.5, 12), (1.5, 0.5, 10), (2, 1, 12), (3, 1, 7),
              (4, 1, 8), (5, 0.5, 10), (5.5, 0.5, 12), (6, 2, 10)]
    return music_loop(112, 8, bass, chords, melody, hats=[], seed=100)


def game_music():
    # A driving A minor groove at 132 beats a minute, with noise ticks on the off-beats.
    Am, G, F, E = (0, 3, 7), (-2, 2, 5), (-4, 0, 3), (-5, -1, 2)
    bass = [-24, -24, -26, -26, -28, -28, -29, -29]
    chords = [(0, 2, Am), (2, 2, G), (4, 2, F), (6, 2, E)]
    melody = [(0, 0.5, 12), (0.5, 0.5, 15), (1, 1, 19), (2, 0.5, 17), (2.5, 0.5, 15), (3, 1, 14),
              (4, 0.5, 12), (4.5, 0.5, 15), (5, 1, 17), (6, 1, 11), (7, 1, 14)]
    hats = [b + 0.5 for b in range(8)]
    return music_loop(132, 8, bass, chords, melody, hats, seed=200)


SOUNDS = {
    "mainmenuBgm": menu_music,
    "gameBgm": game_music,
    "carEngine": engine_hum,
    "win": win,
    "lose": lose,
    "showStar": chime,
    "carHit": thud,
    "carHit_move": clang,
    "huanDang": gear_clunk,
    "fanYe": page_turn,
    "click": click,
}


def wav_bytes(samples):
    pcm = array.array("h", (max(-32767, min(32767, int(round(s * 32767)))) for s in samples))
    if sys.byteorder == "big":
        pcm.byteswap()
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    return out.getvalue()


def main(argv):
    check = "--check" in argv
    changed = []
    for name, make in SOUNDS.items():
        path = OUT / f"{name}.wav"
        data = wav_bytes(make())
        if path.exists() and path.read_bytes() == data:
            continue
        changed.append(str(path.relative_to(ROOT)))
        if not check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    for path in changed:
        print(("would change " if check else "wrote ") + path)
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
