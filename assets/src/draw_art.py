#!/usr/bin/env python3
"""Draws the game's art: the tile sheet and the hero's sheet (poses and shots).

Run from anywhere:  python3 assets/src/draw_art.py [--preview DIR]
Writes assets/tiles.png, assets/hero.png and the two manifests (assets/normal.manifest,
assets/block.manifest) next to this folder. With --preview it also writes, into DIR, looking
pictures: variants.png (the sheet with the charging variants the pack step makes, over the
backdrop), stage.png (the stage with the hero on the floor and on the ladder) and action.png
(poses at their drawing offsets with the shots they fire).
Pictures are pixel maps, one character per palette colour; '.' is transparent.
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)

TRANSPARENT = (255, 0, 255)

PALETTE = {
    '.': TRANSPARENT,
    'K': (28, 26, 46),      # outline, shared by every picture
    # hero's suit: the only colours the charging variants change
    'R': (212, 70, 63),
    'r': (245, 135, 106),
    'D': (134, 40, 60),
    # hero's skin, eyes, gloves, belt
    'S': (246, 200, 156),
    's': (207, 140, 104),
    'W': (242, 240, 234),
    'Y': (255, 210, 74),
    # arm cannon metal
    'M': (141, 148, 172),
    'm': (201, 206, 220),
    'n': (86, 92, 122),
    # backdrop
    'B': (21, 26, 49),
    'b': (28, 35, 66),
    'v': (16, 20, 40),
    # stone block
    'G': (109, 113, 144),
    'g': (160, 166, 194),
    'H': (71, 74, 105),
    # ladder wood
    'L': (201, 138, 62),
    'l': (239, 190, 108),
    'd': (124, 75, 39),
    # shots
    'O': (255, 156, 58),
    'E': (84, 220, 255),
    'e': (182, 246, 255),
    'F': (42, 127, 208),
}

# Charging flashes: the suit turns light cyan, then white-yellow; everything else stays.
CHARGE_PALETTES = {
    'cyan': {'R': (104, 216, 240), 'r': (192, 246, 255), 'D': (47, 138, 176)},
    'flash': {'R': (255, 242, 160), 'r': (255, 255, 255), 'D': (224, 176, 64)},
}


# ---------------------------------------------------------------- pixel maps

def blank(w, h, fill='.'):
    return [[fill] * w for _ in range(h)]


def stamp(canvas, rows, x, y):
    """Copies a map onto the canvas with its top-left at (x, y); '.' leaves the canvas."""
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch != '.' and 0 <= y + j < len(canvas) and 0 <= x + i < len(canvas[0]):
                canvas[y + j][x + i] = ch


def outlined(canvas):
    """Adds the 1-px dark outline around everything drawn (4-neighbour, so corners stay round)."""
    h, w = len(canvas), len(canvas[0])
    out = [row[:] for row in canvas]
    for y in range(h):
        for x in range(w):
            if canvas[y][x] != '.':
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and canvas[ny][nx] not in '.K':
                    out[y][x] = 'K'
                    break
    return out


def mirrored(rows):
    return [row[::-1] for row in rows]


def to_rgb(canvas, palette=PALETTE):
    return [[palette[ch] for ch in row] for row in canvas]


def recoloured(rgb, mapping):
    swap = {PALETTE[ch]: colour for ch, colour in mapping.items()}
    return [[swap.get(px, px) for px in row] for row in rgb]


# ---------------------------------------------------------------- PNG

def write_png(path, rgb):
    """8-bit RGB PNG, no alpha: transparency is the keyed colour."""
    h, w = len(rgb), len(rgb[0])
    raw = b''.join(b'\x00' + bytes(c for px in row for c in px) for row in rgb)

    def chunk(tag, data):
        body = tag + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

    png = (b'\x89PNG\r\n\x1a\n'
           + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0))
           + chunk(b'IDAT', zlib.compress(raw, 9))
           + chunk(b'IEND', b''))
    with open(path, 'wb') as f:
        f.write(png)


def blit(dest, src, x, y, key=None):
    for j, row in enumerate(src):
        for i, px in enumerate(row):
            if px != key and 0 <= y + j < len(dest) and 0 <= x + i < len(dest[0]):
                dest[y + j][x + i] = px


# ---------------------------------------------------------------- tiles

TILE_EMPTY = [
    "BBBBBBBBBBBBBBBv",
    "BBBBBBBBBBBBBBBv",
    "BBBBBBBBBBBBBBBv",
    "BBBbBBBBBBBBBBBv",
    "BBBBBBBBBBBBBBBv",
    "BBBBBBBBBBBBBBBv",
    "BBBBBBBBBBBBBBBv",
    "vvvvvvvvvvvvvvvv",
    "BBBBBBBvBBBBBBBB",
    "BBBBBBBvBBBBBBBB",
    "BBBBBBBvBBBBBBBB",
    "BBBBBBBvBBBBbBBB",
    "BBBBBBBvBBBBBBBB",
    "BBBBBBBvBBBBBBBB",
    "BBBBBBBvBBBBBBBB",
    "vvvvvvvvvvvvvvvv",
]

TILE_BLOCK = [
    "KKKKKKKKKKKKKKKK",
    "ggggggggggggggHK",
    "gGGGGGGGGGGGGGHK",
    "gGGGGGGGGGGGGGHK",
    "gGGGGGGGGGGHGGHK",
    "gGGGGGGGGGGGGGHK",
    "gGGGHGGGGGGGGGHK",
    "HHHHHHHHHHHHHHHK",
    "KKKKKKKKKKKKKKKK",
    "gggggggHKggggggg",
    "GGGGGGGHKgGGGGGG",
    "GGHGGGGHKgGGGGGG",
    "GGGGGGGHKgGGGGGG",
    "GGGGGGGHKgGGGGHG",
    "GGGGGGGHKgGGGGGG",
    "HHHHHHHHKHHHHHHH",
]

# Drawn over the backdrop ('.' shows it), so the back wall runs on behind the rungs.
LADDER = [
    "KlLK........KlLK",
    "KlLK........KlLK",
    "KlLKKKKKKKKKKlLK",
    "KlLlllllllllllLK",
    "KlLddddddddddlLK",
    "KlLKKKKKKKKKKlLK",
    "KlLK........KlLK",
    "KlLK........KlLK",
]


def ladder_tile():
    tile = [list(row) for row in TILE_EMPTY]
    stamp(tile, LADDER + LADDER, 0, 0)
    return tile


TILES = [TILE_EMPTY, TILE_BLOCK, ladder_tile()]


def tile_sheet():
    sheet = blank(16 * len(TILES), 16)
    for n, tile in enumerate(TILES):
        stamp(sheet, tile, 16 * n, 0)
    return sheet


# ---------------------------------------------------------------- hero parts
# Fill colours only; the outline is added around each finished pose. Facing right.

HEAD = [
    "..RRRRRR..",
    ".RrrrRRRRR",
    "RrrRRRRRRR",
    "RrRRSSSSSS",
    "RRRRSSSKSS",
    "RrrRSSSKSS",
    "DRrRSSSSSs",
    ".DRRDSsss.",
]

HEAD_BLINK = [
    "..RRRRRR..",
    ".RrrrRRRRR",
    "RrrRRRRRRR",
    "RrRRSSSSSS",
    "RRRRSSSSSS",
    "RrrRSSKKSS",
    "DRrRSSSSSs",
    ".DRRDSsss.",
]

# The back of the helmet, for the ladder.
HEAD_BACK = [
    "..RRRRRR..",
    ".RrrrRRRR.",
    "RrrRRRRRRR",
    "RrRRRRRRRR",
    "RRRRRRRRRR",
    "RrrRRRRrrR",
    "DRrRRRRRrD",
    ".DDDDDDDD.",
]

# Torso with both arms hanging, gloves at the hips.
UPPER_STAND = [
    "...RRRRRRRRRR...",
    "..RRKrrRRRRKRR..",
    "..RRKrRRRRDKRR..",
    "..DDKYYYYYYKDD..",
    "..WW.DDDDDD.WW..",
    "..WW.DDDDDD.WW..",
]

# Walking: the near (right) arm swings forward, the far one back.
UPPER_SWING_A = [
    "...RRRRRRRRRR...",
    "..RRKrrRRRRKRR..",
    ".RRKrrRRRRDKRRR.",
    ".DDKYYYYYYYKDDWW",
    "WW..DDDDDD...WW.",
    "WW..DDDDDD......",
]

# Walking: the near arm swings back, the far one forward out of sight behind the chest.
UPPER_SWING_B = [
    "...RRRRRRRRRR...",
    "..RRKrrRRRRKRR..",
    "...RKrRRRRDKRR..",
    "...WKYYYYYYKDD..",
    "...W.DDDDDDWW...",
    ".....DDDDDDWW...",
]

# Torso with the far arm hanging and the near arm lifted to shoulder height (the cannon goes on it).
UPPER_AIM = [
    "...RRRRRRRRRRR..",
    "..RRKrrRRRRRRR..",
    "..RRKrRRRRDDDD..",
    "..DDKYYYYYYK....",
    "..WW.DDDDDD.....",
    "..WW.DDDDDD.....",
]

ARM_CANNON = [
    "..mmmmmm..",
    "RRMMMMMMmm",
    "DDMMMMMMnn",
    "..nnnnnn..",
]

LEGS_STAND = [
    ".....DDD.DDD....",
    ".....DDD.DDD....",
    ".....DDD.DDD....",
    "....RRRR.RRRR...",
    "....RrRR.RrRR...",
    "....RRRR.RRRRR..",
    "....RRRR.RRRRR..",
]

# Half step: weight forward, the near foot a little ahead.
LEGS_STEP = [
    ".....DDD..DDD...",
    ".....DDD..DDD...",
    "....DDD....DDD..",
    "...RRRR....RRRR.",
    "...RrRR....RrRR.",
    "...RRRR....RRRRR",
    "...RRR.....RRRRR",
]

# Full stride, near leg forward (one row shorter: the body dips).
LEGS_STRIDE = [
    ".....DDDDDD.....",
    "....DDD..DDD....",
    "...DDD....DDD...",
    "..DDRR....RRRR..",
    ".DDRrR....RrRRR.",
    ".DDRR.....RRRRR.",
]

# Passing: the near leg straight under the body, the far foot lifted behind.
LEGS_PASS = [
    "......DDDDD.....",
    "......DDDD......",
    "...DD.DDDD......",
    "..DDD.RRRRR.....",
    ".DDD..RrRRR.....",
    "......RRRRRR....",
    "......RRRRRR....",
]

# In the air: near knee drawn up, far leg hanging.
LEGS_JUMP = [
    ".....DDDDDDDD...",
    ".....DDD..DDDD..",
    "....DDD...RRRRR.",
    "...DDD....RrRRR.",
    "..RRRR....RRRR..",
    "..RrRR..........",
    ".RRRRR..........",
]

# Arm thrown up in the jump.
ARM_UP = [
    "WW.",
    "WW.",
    "RR.",
    "RRR",
]

# On the ladder, seen from behind: far arm reaching up, near arm at the next rung, one knee up.
CLIMB = [
    ".WW...............",
    ".WW...............",
    ".RR...............",
    ".RR...............",
    ".RR...............",
    ".RR...............",
    ".RR...............",
    ".RR............WW.",
    ".RR............WW.",
    ".RR............RR.",
    ".RRR..........RRR.",
    "...RRRRRRRRRRRR...",
    ".....RRRRRRRR.....",
    ".....RDRRRRDR.....",
    ".....YYYYYYYY.....",
    ".....DDDDDDDD.....",
    ".....DDDDDDDD.....",
    ".....DDD..DDD.....",
    ".....DDD..DDD.....",
    ".....DDD..RRRR....",
    "....RRRR..RRRR....",
    "....RRRR..RRRR....",
    "....RRRR..........",
    "....RRRR..........",
]

# Climbing out at the top, from behind: body pushed up on straight arms, hands on the top, a knee
# coming up; drawn higher than the climbing poses since he is on his way up to stand there.
CLIMB_OUT = [
    "..RRRRRRRRRRRRRR..",
    ".RRR.RRRRRRRR.RRR.",
    ".RR..RDRRRRDR..RR.",
    "WW...RRRRRRRR...WW",
    "WW...YYYYYYYY...WW",
    ".....DDDDDDDD.....",
    ".....DDDDDDDD.....",
    ".....DDD..DDDD....",
    ".....DDD..RRRR....",
    ".....DDD..RRRR....",
    "....RRRR..RRRR....",
    "....RRRR..........",
    "....RRRR..........",
    "....RRRR..........",
]

# Side view on the ladder: far hand on a rung, near foot on the rung below.
LEGS_LADDER = [
    ".....DDDDDD.....",
    ".....DDD.DDDD...",
    ".....DDD..DDDD..",
    ".....DDD...RRRR.",
    "....RRRR...RrRR.",
    "....RrRR...RRRR.",
    "....RRRRR.......",
    "....RRRRR.......",
]

# Feet-first slide: leaning back, near leg straight ahead along the ground, far leg tucked.
SLIDE = [
    "......RRRRRRRRR.............",
    "......RKrrRRRRR.........RR..",
    "....RRRKrRRRRRR........RRRR.",
    "...WW..KYYYYYYDDDDDDDDRrRRR.",
    "...WW...DDDDDDDDDDDDDDRRRRR.",
    ".......RRRRDD.........RRRR..",
]


def compose(*parts):
    cell = blank(32, 32)
    for rows, x, y in parts:
        stamp(cell, rows, x, y)
    return outlined(cell)


def about_ladder(parts):
    """The same parts mirrored about the ladder's middle (x 16.5 of the cell)."""
    return [(mirrored(rows), 34 - x - len(rows[0]), y) for rows, x, y in parts]


def standing(x, upper, head=HEAD):
    return [(LEGS_STAND, x, 24), (upper, x, 18), (head, x + 3, 10)]


def walking(x, legs, upper, dip):
    """dip is 1 in the stride phases: the body drops a pixel while the legs are apart."""
    return [(legs, x, 24 + dip), (upper, x, 18 + dip), (HEAD, x + 3, 10 + dip)]


def aiming(x, y, parts):
    """Adds the arm cannon at the lifted shoulder of an UPPER_AIM placed at (x, y)."""
    return parts + [(ARM_CANNON, x + 12, y - 1)]


def walking_aim(legs, dip):
    """Walking and shooting: two pixels back in the cell, since it is drawn two to the front."""
    return aiming(6, 18 + dip, walking(6, legs, UPPER_AIM, dip))


def in_air(upper, head_x):
    """Eight pixels up in the cell: the air poses are drawn eight lower than the frame."""
    return [(LEGS_JUMP, 8, 15), (upper, 8, 9), (HEAD, head_x, 1)]


CLIMB_PARTS = [(CLIMB, 8, 7), (HEAD_BACK, 12, 10)]


def hero_poses():
    return {
        3: compose(*standing(8, UPPER_STAND)),
        4: compose(*standing(8, UPPER_STAND, HEAD_BLINK)),
        5: compose((LEGS_STEP, 8, 24), (UPPER_STAND, 9, 18), (HEAD, 13, 10)),
        6: compose(*walking(8, LEGS_STRIDE, UPPER_SWING_A, 1)),
        7: compose(*walking(8, LEGS_PASS, UPPER_STAND, 0)),
        8: compose(*walking(8, mirrored(LEGS_STRIDE), UPPER_SWING_B, 1)),
        9: compose(*in_air(UPPER_STAND, 10), (ARM_UP, 21, 5)),
        # standing and shooting is drawn four pixels to the front: the body sits four back
        10: compose(*aiming(4, 18, standing(4, UPPER_AIM))),
        11: compose(*walking_aim(LEGS_STRIDE, 1)),
        12: compose(*walking_aim(LEGS_PASS, 0)),
        13: compose(*walking_aim(mirrored(LEGS_STRIDE), 1)),
        # in the air the shot leaves higher up, so the cannon is held a pixel above the shoulder
        14: compose(*aiming(8, 8, in_air(UPPER_AIM, 11))),
        15: compose(*CLIMB_PARTS),
        16: compose(*about_ladder(CLIMB_PARTS)),
        17: compose(*aiming(7, 16, [(LEGS_LADDER, 7, 22), (UPPER_AIM, 7, 16), (HEAD, 10, 8)])),
        18: compose((CLIMB_OUT, 8, 11), (HEAD_BACK, 12, 3)),
        # the slide is drawn six to the front and one down
        40: compose((SLIDE, 0, 24), (HEAD, 6, 16)),
    }


# ---------------------------------------------------------------- shots
# Each drawn where its hit box lies in the 32 x 32 cell; flying shots face right.

PELLET = [
    ".OYYO.",
    "OYWWYO",
    "OYWWYO",
    ".OYYO.",
]

ENERGY_BALL = [
    "..FEEF..",
    ".FEeeEF.",
    "FEeWWeEF",
    "EeWWWWeE",
    "EeWWWWeE",
    "FEeWWeEF",
    ".FEeeEF.",
    "..FEEF..",
]

# The moment the charged shot lets go: a flash with rays, longest forward.
RELEASE_BURST = [
    "........E..E.........",
    "...e....EeeE....e....",
    "....E..FEeeEF..E.....",
    ".....EFEeWWeEFE......",
    "......EeWWWWeE.......",
    "..FEEEeWWWWWWeEEEF...",
    "EEeeeeWWWWWWWWeeeeEEe",
    "EEeeeeWWWWWWWWeeeeEEe",
    "..FEEEeWWWWWWeEEEF...",
    "......EeWWWWeE.......",
    ".....EFEeWWeEFE......",
    "....E..FEeeEF..E.....",
    "...e....EeeE....e....",
    "........E..E.........",
]

# The flying charged shot: a bright head with a tapering trail; the two phases flicker the trail.
WAVE_A = [
    "...............FFEEEEee....",
    "..........FFFEEEEeeeeWWe...",
    ".....FFFEEEEEeeeeWWWWWWWe..",
    "FFEEEEEeeeeeeWWWWWWWWWWWWWe",
    "FFEEEEEeeeeeeWWWWWWWWWWWWWe",
    ".....FFFEEEEEeeeeWWWWWWWe..",
    "..........FFFEEEEeeeeWWe...",
    "...............FFEEEEee....",
]

WAVE_B = [
    "..............FFEEEEEee....",
    "........F.FFFEEEEeeeWWWe...",
    "..F.FFFEEEEEeeeeWWWWWWWWe..",
    "E.EEE.EEeeeeeWWWWWWWWWWWWWe",
    "E.EEE.EEeeeeeWWWWWWWWWWWWWe",
    "..F.FFFEEEEEeeeeWWWWWWWWe..",
    "........F.FFFEEEEeeeWWWe...",
    "..............FFEEEEEee....",
]


def shot_patterns():
    return {
        29: compose((PELLET, 13, 17)),
        39: compose((ENERGY_BALL, 12, 15)),
        47: compose((RELEASE_BURST, 6, 12)),
        48: compose((WAVE_A, 2, 16)),
        49: compose((WAVE_B, 2, 16)),
    }


# ---------------------------------------------------------------- hero sheet

# Charging variants, generated by the pack step: (first, last, offset, palette).
SWAPS = [
    (10, 16, 10, 'cyan'),
    (18, 18, 10, 'cyan'),
    (10, 16, 20, 'flash'),
    (18, 18, 20, 'flash'),
    (40, 40, 1, 'cyan'),
    (40, 40, 2, 'flash'),
]


def hero_sheet():
    sheet = blank(320, 160)
    for n, cell in {**hero_poses(), **shot_patterns()}.items():
        stamp(sheet, cell, 32 * (n % 10), 32 * (n // 10))
    return sheet


def cell_rgb(sheet_rgb, n):
    x, y = 32 * (n % 10), 32 * (n // 10)
    return [row[x:x + 32] for row in sheet_rgb[y:y + 32]]


def with_variants(hero_rgb):
    """The sheet as the pack step will hold it, for previews only."""
    full = [row[:] for row in hero_rgb]
    for first, last, offset, name in SWAPS:
        for n in range(first, last + 1):
            m = n + offset
            blit(full, recoloured(cell_rgb(hero_rgb, n), CHARGE_PALETTES[name]),
                 32 * (m % 10), 32 * (m // 10))
    return full


def hex_colour(rgb):
    return '#%02x%02x%02x' % rgb


def manifests():
    hero = ['# The hero and his shots; the charging colour variants are palette swaps.',
            'picture hero hero.png 32x32 transparent=%s' % hex_colour(TRANSPARENT)]
    for name, mapping in CHARGE_PALETTES.items():
        pairs = ' '.join('%s=%s' % (hex_colour(PALETTE[ch]), hex_colour(c))
                         for ch, c in mapping.items())
        hero.append('palette %s %s' % (name, pairs))
    for first, last, offset, name in SWAPS:
        span = str(first) if first == last else '%d-%d' % (first, last)
        hero.append('swap %s +%d %s' % (span, offset, name))
    block = ['# The stage tiles: 0 empty background, 1 block, 2 ladder.',
             'picture tiles tiles.png 16x16 transparent=none']
    return {'normal.manifest': hero, 'block.manifest': block}


# ---------------------------------------------------------------- previews

STAGE_MAP = [[0] * 16 for _ in range(7)] + [
    [1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 0, 0, 0, 0, 0],
    [0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0],
    [0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0],
    [0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0],
    [0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 1, 1],
    [0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1],
    [0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1],
]


def backdrop(tiles_rgb, w, h):
    canvas = blank(w, h, (0, 0, 0))
    for y in range(0, h, 16):
        for x in range(0, w, 16):
            blit(canvas, [line[0:16] for line in tiles_rgb], x, y)
    return canvas


def draw_cell(dest, sheet_rgb, n, x, y, mirror=False):
    cell = cell_rgb(sheet_rgb, n)
    blit(dest, [row[::-1] for row in cell] if mirror else cell, x, y, TRANSPARENT)


def stage_picture(tiles_rgb):
    stage = blank(256, 224, (0, 0, 0))
    for r, row in enumerate(STAGE_MAP):
        for c, n in enumerate(row):
            blit(stage, [line[16 * n:16 * n + 16] for line in tiles_rgb], 16 * c, 16 * r)
    return stage


# Hero states as (pattern, frame x, frame y, facing right), drawn with their pose offsets, and
# the shot each would fire that frame as (pattern, x, y, mirrored).
ACTION = [
    ((10, 20, 193, True), (29, 40, 193, False)),
    ((12, 128, 161, True), (29, 148, 161, False)),
    ((14, 160, 40, True), (29, 180, 36, False)),
    ((17, 103, 128, True), (29, 123, 124, False)),
    ((10, 226, 145, False), (29, 208, 145, False)),
    ((40, 170, 193, True), None),
    ((9, 60, 60, False), (48, 90, 80, False)),
    ((18, 103, 99, True), (47, 20, 80, False)),
    ((3, 140, 81, True), (39, 200, 20, False)),
]
OFFSETS = {10: (4, 0), 11: (2, 0), 12: (2, 0), 13: (2, 0), 9: (0, 8), 14: (0, 8), 40: (6, 1)}


def action_picture(tiles_rgb, sheet_rgb):
    stage = stage_picture(tiles_rgb)
    for (n, x, y, right), shot in ACTION:
        dx, dy = OFFSETS.get(n, (0, 0))
        draw_cell(stage, sheet_rgb, n, x + dx if right else x - dx, y + dy, not right)
        if shot:
            draw_cell(stage, sheet_rgb, shot[0], shot[1], shot[2], shot[3])
    return stage


def write_previews(out_dir, tiles_rgb, hero_rgb):
    os.makedirs(out_dir, exist_ok=True)
    full = with_variants(hero_rgb)
    sheet = backdrop(tiles_rgb, 320, 160)
    blit(sheet, full, 0, 0, TRANSPARENT)
    write_png(os.path.join(out_dir, 'variants.png'), sheet)
    stage = stage_picture(tiles_rgb)
    draw_cell(stage, hero_rgb, 3, 50, 193)
    draw_cell(stage, hero_rgb, 15, 103, 150)
    write_png(os.path.join(out_dir, 'stage.png'), stage)
    write_png(os.path.join(out_dir, 'action.png'), action_picture(tiles_rgb, full))


def main(argv):
    tiles_rgb = to_rgb(tile_sheet())
    hero_rgb = to_rgb(hero_sheet())
    write_png(os.path.join(ASSETS, 'tiles.png'), tiles_rgb)
    write_png(os.path.join(ASSETS, 'hero.png'), hero_rgb)
    for name, lines in manifests().items():
        with open(os.path.join(ASSETS, name), 'w') as f:
            f.write('\n'.join(lines) + '\n')
    if len(argv) == 3 and argv[1] == '--preview':
        write_previews(argv[2], tiles_rgb, hero_rgb)
    elif len(argv) != 1:
        sys.exit('usage: draw_art.py [--preview DIR]')


if __name__ == '__main__':
    main(sys.argv)
