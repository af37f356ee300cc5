"""Short sounds as RIFF WAVE files (PCM, 16 bits, 2 channels, 44.1 kHz)."""
import math
import random
import struct
import wave

RATE = 44100
NOTES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def note_hz(name):
    return 440.0 * 2 ** ((NOTES[name[0]] + 12 * (int(name[1:]) - 4)) / 12.0)


def bell(seconds, score):
    n = int(seconds * RATE)
    out = [0.0] * n
    for item in score.split():
        name, start = item.split("@")
        f = note_hz(name)
        s0 = int(float(start) * RATE)
        for i in range(s0, n):
            t = (i - s0) / RATE
            env = math.exp(-t * 4.5) * min(1.0, t * 400)
            out[i] += env * (math.sin(2 * math.pi * f * t) + 0.35 * math.sin(2 * math.pi * 2.76 * f * t) * math.exp(-t * 6))
    return out


def zap(seconds, score):
    f0, f1 = (float(x) for x in score.split("-"))
    n = int(seconds * RATE)
    rng = random.Random(7)
    phase, out = 0.0, []
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        phase += 2 * math.pi * f / RATE
        env = (1 - t) ** 1.5 * min(1.0, i / 200)
        crack = rng.uniform(-1, 1) * math.exp(-i / (RATE * 0.01))
        out.append(env * (0.8 * math.copysign(abs(math.sin(phase)) ** 0.5, math.sin(phase))) + 0.6 * crack)
    return out


def sweep(seconds, score):
    f0, f1 = (float(x) for x in score.split("-"))
    n = int(seconds * RATE)
    phase, out = 0.0, []
    for i in range(n):
        t = i / n
        f = f0 + (f1 - f0) * t * t
        phase += 2 * math.pi * f / RATE
        env = math.sin(math.pi * t) ** 0.6
        out.append(env * (0.6 * math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.15 * math.sin(3 * phase)))
    return out


def crunch(seconds, score):
    n = int(seconds * RATE)
    rng = random.Random(11)
    low, out = 0.0, []
    for i in range(n):
        t = i / RATE
        low += 0.35 * (rng.uniform(-1, 1) - low)
        env = math.exp(-t * 22) * min(1.0, i / 60)
        grit = 1.0 if (i // 400) % 3 else 0.4
        out.append(env * grit * low * 2.5)
    return out


VOICES = {"bell": bell, "zap": zap, "sweep": sweep, "crunch": crunch}


def write_wave(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = 0.8 / peak
    frames = bytearray()
    for i, s in enumerate(samples):
        v = max(-32767, min(32767, int(s * gain * 32767)))
        frames += struct.pack("<hh", v, v)
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def make(path, voice, seconds, score):
    write_wave(path, VOICES[voice](seconds, score))
