"""Synthesised sound effects and the music loop: 16-bit PCM WAV, 44.1 kHz, mono.

Everything is built from a few oscillators, noise with a fixed seed and
simple envelopes, so the files come out the same on every run.
"""

from __future__ import annotations

import array
import math
import os
import random
import wave

RATE = 44100
TAU = 2 * math.pi


def midi(n: float) -> float:
    return 440.0 * 2 ** ((n - 69) / 12)


def buffer(seconds: float) -> list[float]:
    return [0.0] * int(seconds * RATE)


def add_tone(buf: list[float], start: float, dur: float, freq: float, amp: float, shape: str = "sine",
             attack: float = 0.005, decay: float = 8.0, vibrato: float = 0.0, slide_to: float | None = None,
             wrap: bool = False) -> None:
    """Adds one note; `decay` is the exponential fall per second after the attack."""
    n0 = int(start * RATE)
    n = int(dur * RATE)
    total = len(buf)
    phase = 0.0
    release = min(0.02, dur / 4)
    for i in range(n):
        t = i / RATE
        f = freq if slide_to is None else freq + (slide_to - freq) * (t / dur)
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * t)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "triangle":
            v = 4 * abs(p - 0.5) - 1
        elif shape == "square":
            v = 0.6 if p < 0.5 else -0.6
        elif shape == "pulse":
            v = 0.6 if p < 0.25 else -0.6
        elif shape == "bell":
            v = math.sin(TAU * p) + 0.35 * math.sin(TAU * p * 2.76) * math.exp(-6 * t) + 0.2 * math.sin(TAU * p * 5.4) * math.exp(-12 * t)
        else:
            raise ValueError(shape)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= math.exp(-decay * t)
        if t > dur - release:
            env *= max(0.0, (dur - t) / release)
        k = n0 + i
        if k >= total:
            if not wrap:
                break
            k %= total
        buf[k] += v * amp * env


def add_noise(buf: list[float], start: float, dur: float, amp: float, rng: random.Random, decay: float = 30.0,
              bright: float = 0.5, attack: float = 0.001, swell: bool = False, wrap: bool = False) -> None:
    """Filtered noise burst; `bright` 0..1 moves the one-pole filter from dull to hissy."""
    n0 = int(start * RATE)
    n = int(dur * RATE)
    total = len(buf)
    low = 0.0
    for i in range(n):
        t = i / RATE
        w = rng.uniform(-1, 1)
        a = 0.05 + 0.9 * (bright if not swell else bright * (0.3 + 0.7 * math.sin(math.pi * t / dur)))
        low += a * (w - low)
        v = low if bright < 0.5 else (w - low * 0.7)
        if swell:
            env = math.sin(math.pi * t / dur) ** 2
        else:
            env = min(1.0, t / attack) * math.exp(-decay * t)
        k = n0 + i
        if k >= total:
            if not wrap:
                break
            k %= total
        buf[k] += v * amp * env


def add_kick(buf, start, amp, wrap=True):
    n0 = int(start * RATE)
    phase = 0.0
    for i in range(int(0.2 * RATE)):
        t = i / RATE
        f = 45 + 90 * math.exp(-30 * t)
        phase += f / RATE
        k = (n0 + i) % len(buf) if wrap else n0 + i
        if k >= len(buf):
            break
        buf[k] += math.sin(TAU * phase) * amp * math.exp(-14 * t) * min(1.0, t / 0.002)


def finish(buf: list[float], peak: float = 0.85) -> array.array:
    top = max(1e-9, max(abs(v) for v in buf))
    gain = peak / top
    out = array.array("h")
    for v in buf:
        v *= gain
        v = math.tanh(v * 1.1) / math.tanh(1.1)
        out.append(int(max(-1.0, min(1.0, v)) * 32767))
    return out


def fade_edges(buf: list[float], ms: float = 3.0) -> None:
    n = int(ms / 1000 * RATE)
    for i in range(min(n, len(buf))):
        k = i / n
        buf[i] *= k
        buf[-1 - i] *= k


def save(path: str, samples: array.array) -> None:
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(samples.tobytes())


# ---------------------------------------------------------------- effects


def click(rng):
    buf = buffer(0.06)
    add_tone(buf, 0, 0.05, 1800, 0.6, "sine", 0.001, 90)
    add_tone(buf, 0, 0.04, 900, 0.4, "triangle", 0.001, 110)
    add_noise(buf, 0, 0.02, 0.35, rng, 200, 0.8)
    fade_edges(buf)
    return buf


def coin1(rng):
    buf = buffer(0.45)
    add_tone(buf, 0.0, 0.09, midi(83), 0.5, "square", 0.002, 14)
    add_tone(buf, 0.07, 0.38, midi(88), 0.5, "square", 0.002, 9)
    add_tone(buf, 0.07, 0.38, midi(100), 0.15, "sine", 0.002, 12)
    fade_edges(buf)
    return buf


def coin2(rng):
    buf = buffer(0.6)
    for k, (n, t) in enumerate(((84, 0.0), (88, 0.07), (91, 0.14), (96, 0.21))):
        add_tone(buf, t, 0.38, midi(n), 0.42, "bell", 0.002, 9 + k)
    fade_edges(buf)
    return buf


def reward(rng):
    buf = buffer(1.5)
    for n, t in ((72, 0.0), (76, 0.1), (79, 0.2), (84, 0.3)):
        add_tone(buf, t, 0.25, midi(n), 0.35, "pulse", 0.004, 6)
    for n in (72, 76, 79, 84):
        add_tone(buf, 0.42, 1.05, midi(n), 0.2, "triangle", 0.01, 2.5, vibrato=0.004)
    for k in range(8):
        add_tone(buf, 0.45 + k * 0.09, 0.2, midi(96 + (k % 4) * 2), 0.12, "bell", 0.001, 18)
    fade_edges(buf)
    return buf


def spin(rng):
    """Roulette ticks that slow down, about as long as a spin."""
    buf = buffer(3.2)
    t, gap = 0.0, 0.045
    while t < 3.0:
        add_tone(buf, t, 0.03, 2400, 0.45, "sine", 0.0005, 160)
        add_noise(buf, t, 0.015, 0.35, rng, 300, 0.8)
        add_tone(buf, t, 0.03, 700, 0.25, "triangle", 0.0005, 120)
        t += gap
        gap *= 1.045
    fade_edges(buf)
    return buf


def scan(rng):
    buf = buffer(3.0)
    add_tone(buf, 0, 2.9, 260, 0.35, "triangle", 0.05, 0.2, slide_to=1500)
    add_tone(buf, 0, 2.9, 390, 0.18, "sine", 0.05, 0.2, slide_to=2250)
    # a soft pulse on top, like a scanner beam
    for k in range(24):
        add_tone(buf, k * 0.12, 0.08, 1200 + k * 60, 0.08, "sine", 0.002, 30)
    n = len(buf)
    for i in range(n):
        t = i / RATE
        buf[i] *= 0.65 + 0.35 * math.sin(TAU * 8 * t)
    fade_edges(buf, 30)
    return buf


def whoosh(rng):
    buf = buffer(0.55)
    add_noise(buf, 0, 0.55, 0.9, rng, 0, 0.35, swell=True)
    add_tone(buf, 0, 0.5, 180, 0.15, "sine", 0.1, 2, slide_to=90)
    fade_edges(buf, 5)
    return buf


def error(rng):
    buf = buffer(0.5)
    add_tone(buf, 0.0, 0.18, midi(57), 0.5, "square", 0.003, 4)
    add_tone(buf, 0.2, 0.28, midi(53), 0.5, "square", 0.003, 4)
    add_tone(buf, 0.0, 0.18, midi(57) * 1.01, 0.3, "square", 0.003, 4)
    add_tone(buf, 0.2, 0.28, midi(53) * 1.01, 0.3, "square", 0.003, 4)
    fade_edges(buf)
    return buf


def face_found(rng):
    """Two quick rising bell notes: the scan frame has locked onto a face."""
    buf = buffer(0.4)
    add_tone(buf, 0.0, 0.16, midi(88), 0.38, "bell", 0.002, 14)
    add_tone(buf, 0.08, 0.3, midi(95), 0.34, "bell", 0.002, 10)
    add_tone(buf, 0.08, 0.3, midi(107), 0.08, "sine", 0.002, 16)
    fade_edges(buf)
    return buf


# ---------------------------------------------------------------- music

BPM = 128
EIGHTH = 60.0 / BPM / 2
BAR = EIGHTH * 8

# chord roots and tones per bar: C, Am, F, G (three times)
CHORDS = [(48, (60, 64, 67)), (45, (57, 60, 64)), (41, (57, 60, 65)), (43, (55, 59, 62))] * 3

# (midi note, length in eighths) per bar
MELODY = [
    [(76, 2), (79, 1), (81, 1), (79, 2), (76, 2)],
    [(72, 2), (76, 1), (77, 1), (76, 2), (72, 2)],
    [(74, 1), (77, 1), (81, 2), (79, 2), (77, 2)],
    [(79, 3), (77, 1), (74, 2), (71, 2)],
    [(76, 2), (79, 1), (81, 1), (79, 2), (76, 2)],
    [(72, 2), (76, 1), (77, 1), (76, 2), (72, 2)],
    [(74, 1), (77, 1), (81, 2), (79, 2), (77, 2)],
    [(79, 2), (81, 1), (83, 1), (84, 4)],
    [(84, 2), (83, 1), (81, 1), (79, 2), (76, 2)],
    [(81, 2), (79, 1), (76, 1), (72, 4)],
    [(77, 1), (81, 1), (84, 2), (81, 2), (77, 2)],
    [(79, 2), (74, 2), (71, 2), (67, 2)],
]


def music(rng):
    bars = len(CHORDS)
    buf = buffer(bars * BAR)
    for b, ((root, tones), line) in enumerate(zip(CHORDS, MELODY)):
        t0 = b * BAR
        # bass: root and fifth on eighths
        for k in range(8):
            note = root if k % 4 != 3 else root + 7
            add_tone(buf, t0 + k * EIGHTH, EIGHTH * 0.9, midi(note), 0.32, "triangle", 0.004, 5, wrap=True)
        # chord stabs on the off-beats
        for k in (1, 3, 5, 7):
            for n in tones:
                add_tone(buf, t0 + k * EIGHTH, EIGHTH * 0.8, midi(n), 0.06, "pulse", 0.003, 9, wrap=True)
        # melody
        step = 0
        for note, length in line:
            add_tone(buf, t0 + step * EIGHTH, length * EIGHTH * 0.95, midi(note), 0.2, "square", 0.004, 3.2,
                     vibrato=0.003, wrap=True)
            add_tone(buf, t0 + step * EIGHTH, length * EIGHTH * 0.95, midi(note + 12), 0.05, "sine", 0.004, 4,
                     wrap=True)
            step += length
        # drums
        for beat in range(4):
            tb = t0 + beat * 2 * EIGHTH
            if beat % 2 == 0:
                add_kick(buf, tb, 0.55)
            else:
                add_noise(buf, tb, 0.16, 0.28, rng, 22, 0.6, wrap=True)
                add_tone(buf, tb, 0.1, 190, 0.12, "sine", 0.001, 30, wrap=True)
            add_noise(buf, tb + EIGHTH, 0.05, 0.1, rng, 70, 0.9, wrap=True)
    return buf


EFFECTS = [
    ("click", click, "button click (60 ms)"),
    ("coin1", coin1, "coin jingle, two notes (result screen, first of two)"),
    ("coin2", coin2, "coin jingle, bell arpeggio (result screen, second of two)"),
    ("reward", reward, "reward fanfare (prizes, achievements, shop)"),
    ("spin", spin, "roulette ticks slowing down (3.2 s)"),
    ("scan", scan, "rising scanner sweep (3 s, as long as a scan)"),
    ("whoosh", whoosh, "whoosh (screen and window changes)"),
    ("error", error, "two low notes: not enough coins, crystals or energy"),
    ("face_found", face_found, "two rising bell notes: the scan frame found a face"),
]


def write_all(root: str, manifest: list) -> None:
    for name, make, text in EFFECTS:
        rng = random.Random(name)
        save(os.path.join(root, f"{name}.wav"), finish(make(rng)))
        manifest.append((f"{name}.wav", text))
    rng = random.Random("music")
    buf = music(rng)
    save(os.path.join(root, "music.wav"), finish(buf, 0.8))
    seconds = len(buf) / RATE
    manifest.append(("music.wav", f"background music, a seamless {seconds:.1f} s loop: melody, bass, chords and drums "
                                   f"at {BPM} bpm (C, Am, F, G)"))
