#!/usr/bin/env python3
"""Reads what SDL's disk audio driver wrote (mono 16-bit samples) and prints the number of sounds
in it, each a run of audible samples after at least 40 ms of silence, then the loudest sample and
the number of samples; a missing or empty file is no sound at all."""
import array
import sys

RATE = 48000
AUDIBLE = 100
GAP = RATE * 40 // 1000

samples = array.array('h')
try:
    with open(sys.argv[1], 'rb') as f:
        samples.frombytes(f.read())
except FileNotFoundError:
    pass
if sys.byteorder != 'little':
    samples.byteswap()

sounds = 0
quiet = GAP
for s in samples:
    if abs(s) > AUDIBLE:
        if quiet >= GAP:
            sounds += 1
        quiet = 0
    else:
        quiet += 1
print(sounds, max((abs(s) for s in samples), default=0), len(samples))
