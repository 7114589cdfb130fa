#!/usr/bin/env python3
"""Synthesises the game's sounds and writes the sound catalogue.

Short effects are 16-bit mono WAV files; the background music and the
bubble-bomb blast are MP3 (encoded with `lame`, which must be on the PATH).
The catalogue "voice/voice.json" is written from the same recipe list, so
every name the game plays has a file and its length.

Deterministic: the same files on every run (noise comes from seeded
generators), so regenerating changes nothing unless the recipes change.

Usage: generate_sounds.py [RESOURCES_DIR]
"""
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050
TWO_PI = 2 * math.pi


def write_wav_unscaled(path, samples):
    """Writes samples as they are (the demo's pop keeps its original level)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))


def write_wav(path, samples, peak=0.8):
    """Writes samples normalised to the given peak (a silent list stays silent)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    top = max((abs(s) for s in samples), default=0.0)
    gain = peak / top if top > 0 else 0.0
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s * gain)) * 32000)))
                                 for s in samples))


def write_mp3(path, samples, bitrate, peak=0.8):
    lame = shutil.which("lame")
    if not lame:
        sys.exit("generate_sounds.py: 'lame' is needed for the MP3 files (Debian package lame)")
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, "in.wav")
        write_wav(wav_path, samples, peak)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # No tag text of the tool's own beyond its fixed header, so output is stable.
        subprocess.run([lame, "--quiet", "--noreplaygain", "-m", "m", "--cbr", "-b", str(bitrate), wav_path, path],
                       check=True)


# ---- building blocks -------------------------------------------------------

def frames(seconds):
    return int(RATE * seconds)


def silence(seconds):
    return [0.0] * frames(seconds)


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, s in enumerate(t):
            out[i] += s
    return out


def concat(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def place(track, at_seconds, length=None):
    """The track delayed by at_seconds inside a longer silent track."""
    start = frames(at_seconds)
    total = max(length and frames(length) or 0, start + len(track))
    out = [0.0] * total
    for i, s in enumerate(track):
        out[start + i] += s
    return out


def scale(track, gain):
    return [s * gain for s in track]


def sweep(seconds, start_hz, end_hz, shape="sine", curve=1.0):
    """An oscillator gliding from start_hz to end_hz (curve > 1 bends late)."""
    n = frames(seconds)
    phase = 0.0
    out = []
    for i in range(n):
        t = (i / n) ** curve if n else 0.0
        hz = start_hz + (end_hz - start_hz) * t
        phase += TWO_PI * hz / RATE
        out.append(wave_shape(shape, phase))
    return out


def tone(seconds, hz, shape="sine", vibrato_hz=0.0, vibrato_depth=0.0):
    n = frames(seconds)
    phase = 0.0
    out = []
    for i in range(n):
        f = hz
        if vibrato_depth:
            f *= 1.0 + vibrato_depth * math.sin(TWO_PI * vibrato_hz * i / RATE)
        phase += TWO_PI * f / RATE
        out.append(wave_shape(shape, phase))
    return out


def wave_shape(shape, phase):
    if shape == "sine":
        return math.sin(phase)
    x = (phase / TWO_PI) % 1.0
    if shape == "triangle":
        return 4 * abs(x - 0.5) - 1
    if shape == "square":
        # Three odd partials: square-like, without harsh aliasing.
        return (math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5) * 0.8
    if shape == "saw":
        return sum(math.sin(k * phase) / k for k in range(1, 7)) * 0.6
    raise ValueError(shape)


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def lowpass(track, cutoff_hz):
    a = 1.0 - math.exp(-TWO_PI * cutoff_hz / RATE)
    y = 0.0
    out = []
    for s in track:
        y += a * (s - y)
        out.append(y)
    return out


def highpass(track, cutoff_hz):
    low = lowpass(track, cutoff_hz)
    return [s - l for s, l in zip(track, low)]


def decay(track, power=3.0):
    """Fades the track out along (1 - t) ** power."""
    n = len(track)
    return [s * (1 - i / n) ** power for i, s in enumerate(track)]


def exp_decay(track, half_life):
    k = math.log(2) / (half_life * RATE)
    return [s * math.exp(-k * i) for i, s in enumerate(track)]


def attack(track, seconds):
    """A short fade-in so that no sound starts with a click."""
    n = max(1, frames(seconds))
    return [s * min(1.0, i / n) for i, s in enumerate(track)]


def release(track, seconds):
    n = max(1, frames(seconds))
    total = len(track)
    return [s * min(1.0, (total - i) / n) for i, s in enumerate(track)]


def envelope(track, attack_s=0.005, release_s=0.02):
    return release(attack(track, attack_s), release_s)


def note_hz(semitones_from_a4):
    return 440.0 * 2 ** (semitones_from_a4 / 12.0)


def pluck(seconds, hz, shape="triangle", half_life=0.08, brightness=1.0):
    """A plucked or struck note: quick attack, exponential fall."""
    body = tone(seconds, hz, shape)
    if brightness < 1.0:
        body = lowpass(body, 400 + 6000 * brightness)
    return envelope(exp_decay(body, half_life), 0.002, 0.01)


def chime(seconds, hz, half_life=0.15):
    """A bell: a few inharmonic partials that die at different rates."""
    parts = []
    for ratio, gain, life in ((1.0, 1.0, 1.0), (2.76, 0.45, 0.6), (5.4, 0.25, 0.35), (8.9, 0.12, 0.2)):
        parts.append(scale(exp_decay(tone(seconds, hz * ratio), half_life * life), gain))
    return envelope(mix(*parts), 0.002, 0.02)


def arpeggio(steps, note_seconds, maker, overlap=2.0):
    """Notes (semitones from A4) one after another, each ringing on."""
    length = note_seconds * (len(steps) - 1) + note_seconds * overlap
    tracks = [place(maker(note_seconds * overlap, note_hz(s)), k * note_seconds, length) for k, s in enumerate(steps)]
    return mix(*tracks)


# ---- the effects -----------------------------------------------------------

def pop(duration=0.12, start_hz=900.0, end_hz=300.0):
    """A bubble pop: a falling chirp with a fast decay."""
    n = int(RATE * duration)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        hz = start_hz + (end_hz - start_hz) * t
        phase += 2 * math.pi * hz / RATE
        out.append(math.sin(phase) * (1 - t) ** 3 * 0.8)
    return out


def btn():
    click = decay(sweep(0.05, 1600, 900), 4)
    tick = decay(highpass(noise(0.012, 1), 3000), 2)
    return envelope(mix(click, scale(tick, 0.4)), 0.001, 0.005)


def buy():
    return mix(place(chime(0.35, note_hz(14), 0.07), 0.0, 0.45), place(chime(0.35, note_hz(19), 0.1), 0.07, 0.45))


def target():
    return arpeggio([3, 7, 10], 0.07, lambda s, hz: pluck(s, hz, "triangle", 0.06))


def selectprop():
    return envelope(decay(sweep(0.14, 500, 1400, "triangle", 0.6), 2), 0.003, 0.02)


def shoot():
    whoosh = decay(lowpass(highpass(noise(0.2, 2), 800), 4000), 2)
    thump = decay(sweep(0.08, 220, 90), 3)
    return envelope(mix(scale(whoosh, 0.7), place(thump, 0.0, 0.2)), 0.003, 0.02)


def switch():
    return concat(envelope(decay(tone(0.05, 1320, "triangle"), 2)), silence(0.015),
                  envelope(decay(tone(0.06, 990, "triangle"), 2)))


def wallhit():
    knock = decay(sweep(0.06, 420, 260), 3)
    tap = decay(lowpass(noise(0.02, 3), 2500), 2)
    return envelope(mix(knock, scale(tap, 0.5)), 0.001, 0.01)


def eliminate():
    return envelope(pop(0.13, 1100, 320), 0.001, 0.01)


def noeliminate():
    return envelope(decay(sweep(0.16, 200, 110, "triangle"), 2), 0.002, 0.02)


def combo5():
    return arpeggio([3, 7, 10, 15, 19], 0.06, lambda s, hz: chime(s, hz, 0.1), overlap=3.0)


def bonus():
    return mix(chime(0.3, note_hz(22), 0.08), scale(chime(0.3, note_hz(29), 0.05), 0.5))


def catsave():
    # A little mew: a voiced glide up and down through a vowel-like filter.
    n = frames(0.38)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        hz = 520 + 380 * math.sin(math.pi * min(1.0, t * 1.4))
        phase += TWO_PI * hz / RATE
        out.append(wave_shape("saw", phase))
    voiced = lowpass(lowpass(out, 1800), 2600)
    return envelope(voiced, 0.03, 0.12)


def collect():
    return arpeggio([10, 17], 0.08, lambda s, hz: chime(s, hz, 0.09))


def canhit():
    rng = random.Random(4)
    partials = [scale(exp_decay(tone(0.25, hz), 0.04), rng.uniform(0.3, 1.0)) for hz in (2350, 3170, 4410, 5230)]
    return envelope(mix(*partials), 0.001, 0.02)


def jar_drop(hz):
    plop = decay(sweep(0.12, hz * 1.6, hz, "sine", 0.5), 2)
    splash = decay(lowpass(noise(0.08, int(hz)), 1800), 3)
    return envelope(mix(plop, place(scale(splash, 0.3), 0.02, 0.12)), 0.002, 0.02)


def maoqiu_hit():
    n = frames(0.28)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        hz = 260 * (1 + 0.35 * math.sin(TWO_PI * 9 * t) * (1 - t))
        phase += TWO_PI * hz / RATE
        out.append(math.sin(phase) * (1 - t) ** 2)
    return envelope(out, 0.003, 0.02)


def bubblebomb():
    rumble = exp_decay(lowpass(noise(0.9, 5), 700), 0.18)
    crack = exp_decay(highpass(noise(0.9, 6), 1500), 0.04)
    boom = exp_decay(sweep(0.9, 110, 38), 0.22)
    return envelope(mix(rumble, scale(crack, 0.5), scale(boom, 0.9)), 0.002, 0.1)


def fire():
    flame = lowpass(highpass(noise(0.55, 7), 300), 2500)
    n = len(flame)
    flicker = [s * (0.6 + 0.4 * math.sin(TWO_PI * 14 * i / RATE)) * math.sin(math.pi * i / n)
               for i, s in enumerate(flame)]
    return envelope(flicker, 0.02, 0.05)


def fire_end():
    fizz = exp_decay(highpass(noise(0.5, 8), 2500), 0.12)
    return envelope(mix(fizz, scale(decay(sweep(0.5, 900, 300), 3), 0.3)), 0.005, 0.05)


def item_color():
    steps = [0, 4, 7, 12, 16, 19, 24]
    return arpeggio(steps, 0.045, lambda s, hz: chime(s, hz, 0.12), overlap=4.0)


def lightning():
    zap = sweep(0.35, 1800, 200, "saw", 0.7)
    rng = random.Random(9)
    gate = []
    level = 1.0
    for i in range(len(zap)):
        if i % 220 == 0:
            level = rng.choice((1.0, 0.35, 0.8, 0.2))
        gate.append(level)
    crackle = highpass(noise(0.35, 10), 2000)
    return envelope(decay(mix([z * g for z, g in zip(zap, gate)], scale(crackle, 0.4)), 1.5), 0.001, 0.03)


def blackhole():
    suck = decay(sweep(0.7, 900, 55, "triangle", 0.5), 1.2)
    air = decay(lowpass(noise(0.7, 11), 900), 1)
    return envelope(mix(suck, scale(air, 0.4)), 0.01, 0.08)


def gembreak():
    rng = random.Random(12)
    length = 0.45
    shards = []
    for _ in range(14):
        hz = rng.uniform(2500, 6500)
        at = rng.uniform(0.0, 0.18)
        shards.append(place(scale(exp_decay(tone(0.2, hz), 0.03), rng.uniform(0.2, 0.7)), at, length))
    crash = exp_decay(highpass(noise(length, 13), 3000), 0.05)
    return envelope(mix(scale(crash, 0.5), *shards), 0.001, 0.03)


def rock():
    crack = exp_decay(lowpass(noise(0.2, 14), 1200), 0.03)
    thud = decay(sweep(0.2, 150, 70), 3)
    return envelope(mix(crack, thud), 0.001, 0.02)


def star_lighten():
    return mix(chime(0.5, note_hz(19), 0.14), scale(chime(0.5, note_hz(26), 0.1), 0.4))


def starbegin():
    swoosh = sweep(0.3, 400, 1800, "triangle", 1.5)
    n = len(swoosh)
    return envelope([s * math.sin(math.pi * i / n) for i, s in enumerate(swoosh)], 0.01, 0.03)


def complete():
    return arpeggio([3, 7, 10, 15], 0.12, lambda s, hz: mix(pluck(s, hz, "square", 0.18, 0.5),
                                                             scale(chime(s, hz * 2, 0.15), 0.3)), overlap=3.0)


def star_chime(step):
    return mix(chime(0.45, note_hz(15 + step), 0.14), scale(pluck(0.45, note_hz(3 + step), "triangle", 0.1), 0.4))


def win():
    melody = [(3, 0.14), (7, 0.14), (10, 0.14), (15, 0.28), (10, 0.14), (15, 0.5)]
    out = []
    for semis, seconds in melody:
        out.extend(mix(pluck(seconds + 0.1, note_hz(semis), "square", 0.2, 0.6),
                       scale(chime(seconds + 0.1, note_hz(semis + 12), 0.15), 0.3))[:frames(seconds)])
    return envelope(out + [0.0] * frames(0.3), 0.003, 0.25)


def lose():
    out = []
    for semis, seconds in ((-2, 0.3), (-3, 0.3), (-4, 0.3), (-5, 0.7)):
        body = lowpass(tone(seconds, note_hz(semis - 12), "saw", 5.0, 0.01 if seconds > 0.5 else 0.0), 900)
        out.extend(envelope(body, 0.02, 0.06))
    return envelope(out, 0.005, 0.3)


def ui_open_chest():
    n = frames(0.25)
    creak_phase = 0.0
    creak = []
    for i in range(n):
        hz = 140 + 60 * math.sin(TWO_PI * 3 * i / RATE)
        creak_phase += TWO_PI * hz / RATE
        creak.append(wave_shape("saw", creak_phase) * 0.4)
    sparkle = arpeggio([15, 19, 22, 27], 0.05, lambda s, hz: chime(s, hz, 0.08), overlap=3.0)
    return envelope(concat(envelope(lowpass(creak, 1200), 0.02, 0.05), sparkle), 0.005, 0.05)


# ---- the music -------------------------------------------------------------

def music_loop():
    """A light, looping tune: 16 bars at 112 beats a minute in C major.

    The last bar leads back to the first and every tail that rings past
    the end is folded onto the start, so the file loops without a seam.
    """
    bpm = 112
    beat = 60.0 / bpm
    bars = 16
    total = frames(bars * 4 * beat)
    out = [0.0] * total

    def add(track, at_beats, gain):
        start = int(round(at_beats * beat * RATE))
        # Tails that ring past the end wrap round to the start, as they
        # would when the loop plays again.
        for i, s in enumerate(track):
            out[(start + i) % total] += s * gain

    # Chord roots (semitones from A4): C, Am, F, G twice, then F, G, Em, Am, F, G, C, G.
    chords = [(-9, "maj"), (0, "min"), (-4, "maj"), (-2, "maj")] * 2 + \
             [(-4, "maj"), (-2, "maj"), (-5, "min"), (0, "min"), (-4, "maj"), (-2, "maj"), (-9, "maj"), (-2, "maj")]
    for bar, (root, quality) in enumerate(chords):
        third = 3 if quality == "min" else 4
        for b in range(4):
            # Bass on every beat, root and fifth.
            bass_note = root - 24 + (7 if b % 2 else 0)
            add(pluck(beat * 0.9, note_hz(bass_note), "triangle", 0.18), bar * 4 + b, 0.55)
            # Off-beat chord stabs.
            for interval in (0, third, 7):
                add(pluck(beat * 0.45, note_hz(root + interval), "square", 0.07, 0.35), bar * 4 + b + 0.5, 0.12)
        # Soft hi-hat on eighths.
        for e in range(8):
            add(exp_decay(highpass(noise(0.05, 100 + bar * 8 + e), 6000), 0.01), bar * 4 + e * 0.5, 0.08)

    # Melody: (semitones from A4, beats) per bar; 4 beats a bar.
    phrase_a = [[(3, 1), (7, 1), (10, 1.5), (7, 0.5)], [(12, 1), (10, 1), (7, 2)],
                [(8, 1), (7, 1), (5, 1), (3, 1)], [(5, 1.5), (7, 0.5), (2, 2)]]
    phrase_b = [[(3, 1), (7, 1), (10, 1.5), (12, 0.5)], [(15, 1), (12, 1), (10, 2)],
                [(8, 1), (10, 1), (12, 1), (10, 1)], [(7, 1), (5, 1), (2, 2)]]
    phrase_c = [[(8, 1.5), (7, 0.5), (5, 1), (3, 1)], [(5, 1.5), (7, 0.5), (10, 2)],
                [(7, 1), (5, 1), (3, 1), (5, 1)], [(7, 1), (12, 1), (10, 1), (7, 1)]]
    phrase_d = [[(8, 1), (12, 1), (15, 1.5), (12, 0.5)], [(14, 1), (12, 1), (10, 2)],
                [(7, 1), (10, 1), (12, 1), (15, 1)], [(14, 1.5), (10, 0.5), (7, 2)]]
    at = 0.0
    for phrase in (phrase_a, phrase_b, phrase_c, phrase_d):
        for bar in phrase:
            for semis, beats in bar:
                lead = mix(pluck(beats * beat, note_hz(semis), "triangle", 0.35),
                           scale(pluck(beats * beat, note_hz(semis + 12), "sine", 0.2), 0.25))
                add(lead, at, 0.45)
                at += beats
    return out


# ---- catalogue -------------------------------------------------------------

# (catalogue name, file under voice/, recipe). The second entry is what an
# unknown name falls back to, so it is the plain button click.
EFFECTS = [
    ("btn", "btn.wav", btn),
    ("buy", "buy.wav", buy),
    ("target", "target.wav", target),
    ("selectprop", "selectprop.wav", selectprop),
    ("shoot", "shoot.wav", shoot),
    ("switch", "switch.wav", switch),
    ("wallhit", "wallhit.wav", wallhit),
    ("eliminate", "eliminate.wav", eliminate),
    ("noeliminate", "noeliminate.wav", noeliminate),
    ("5combo", "combo5.wav", combo5),
    ("bonus", "bonus.wav", bonus),
    ("catsave", "catsave.wav", catsave),
    ("collect", "collect.wav", collect),
    ("canhit", "canhit.wav", canhit),
    ("b_drop_green", "drop_green.wav", lambda: jar_drop(330)),
    ("b_drop_purple", "drop_purple.wav", lambda: jar_drop(262)),
    ("b_drop_yellow", "drop_yellow.wav", lambda: jar_drop(392)),
    ("b_hit_maoqiu1", "hit_maoqiu.wav", maoqiu_hit),
    ("bomb", "bubblebomb.mp3", bubblebomb),
    ("fire", "fire.wav", fire),
    ("fire_end", "fire_end.wav", fire_end),
    ("item_color", "item_color.wav", item_color),
    ("lightning", "lightning.wav", lightning),
    ("blackhole", "blackhole.wav", blackhole),
    ("gembreak", "gembreak.wav", gembreak),
    ("rock", "rock.wav", rock),
    ("star_lighten", "star_lighten.wav", star_lighten),
    ("starbegin", "starbegin.wav", starbegin),
    ("complete", "complete.wav", complete),
    ("star1", "star1.wav", lambda: star_chime(0)),
    ("star2", "star2.wav", lambda: star_chime(4)),
    ("star3", "star3.wav", lambda: star_chime(7)),
    ("win", "win.wav", win),
    ("lose", "lose.wav", lose),
    ("ui_open_chest", "open_chest.wav", ui_open_chest),
]

MUSIC = ("bgm", "bgm.mp3", music_loop)


def write_sound(root, file_name, samples):
    path = os.path.join(root, "voice", file_name)
    if file_name.endswith(".mp3"):
        write_mp3(path, samples, bitrate=96 if file_name == MUSIC[1] else 64)
    else:
        write_wav(path, samples)
    return len(samples) / RATE


def main(root):
    write_wav_unscaled(os.path.join(root, "sounds", "demo_pop.wav"), pop())

    # "bgm" first keeps "btn" second, the fallback for a name the catalogue lacks.
    entries = []
    music_seconds = write_sound(root, MUSIC[1], MUSIC[2]())
    entries.append({"open": True, "name": MUSIC[0], "path": "voice/" + MUSIC[1], "timepiece": round(music_seconds, 3)})
    for name, file_name, recipe in EFFECTS:
        seconds = write_sound(root, file_name, recipe())
        entries.append({"open": True, "name": name, "path": "voice/" + file_name, "timepiece": round(seconds, 3)})
    with open(os.path.join(root, "voice", "voice.json"), "w", encoding="utf-8") as out:
        out.write("{\n  \"soundUrl\": [\n")
        out.write(",\n".join("    " + json.dumps(e, ensure_ascii=False) for e in entries))
        out.write("\n  ]\n}\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "Resources"))
