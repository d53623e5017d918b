#!/usr/bin/env python3
"""Draws the controller boards of the installation guide as PNG files.

    python3 scripts/draw_controller_schematics.py [output folder]

Each board is a plain panel with its terminal blocks where the installation
guide's anchor tables (InstallationGuideWidget.cpp) place the terminals, the
white label area the guide writes the controller's name into, and a few chips.
Only the standard library is used; the output goes to
resources/images/controllers/ by default.
"""

import os
import struct
import sys
import zlib

TOP, RIGHT, LEFT, BOTTOM = range(4)

BOARD = (233, 237, 241)
BOARD_EDGE = (103, 119, 138)
BLOCK = (79, 138, 91)
BLOCK_EDGE = (52, 96, 62)
SCREW = (205, 211, 218)
SCREW_SLOT = (96, 104, 114)
CHIP = (62, 68, 78)
CHIP_PIN = (170, 176, 184)
LABEL = (255, 255, 255)
LABEL_EDGE = (150, 160, 172)
PORT = (120, 130, 142)

# name: (width, height, title area (x, y, w, h), ethernet jack (x, y, w, h), terminals {number: (edge, position)})
MODELS = {
    "VX": (500, 368, (80, 140, 75, 55), (0, 62, 26, 36), {
        0: (LEFT, 306), 1: (RIGHT, 46), 2: (RIGHT, 81), 3: (RIGHT, 110), 4: (RIGHT, 145), 5: (RIGHT, 173),
        6: (RIGHT, 208), 7: (RIGHT, 236), 8: (RIGHT, 271), 9: (BOTTOM, 89), 10: (BOTTOM, 134),
        11: (BOTTOM, 187), 12: (BOTTOM, 232), 13: (BOTTOM, 284), 14: (BOTTOM, 329), 15: (BOTTOM, 382),
        16: (BOTTOM, 427), 17: (RIGHT, 322), 18: (RIGHT, 300), 20: (LEFT, 145), 21: (LEFT, 170),
        22: (LEFT, 197)}),
    "TX": (500, 411, (196, 48, 105, 52), (0, 180, 26, 36), {
        0: (RIGHT, 310), 1: (RIGHT, 51), 2: (RIGHT, 83), 3: (RIGHT, 115), 4: (RIGHT, 147), 5: (RIGHT, 178),
        6: (RIGHT, 210), 7: (RIGHT, 241), 8: (RIGHT, 274), 9: (BOTTOM, 120), 10: (BOTTOM, 165),
        11: (BOTTOM, 202), 12: (BOTTOM, 247), 13: (BOTTOM, 283), 14: (BOTTOM, 328), 15: (BOTTOM, 365),
        16: (BOTTOM, 410), 17: (LEFT, 305), 18: (LEFT, 325), 20: (LEFT, 145), 21: (LEFT, 165),
        22: (LEFT, 63), 23: (LEFT, 115)}),
    "M2": (502, 405, (151, 180, 105, 52), (0, 212, 26, 36), {
        0: (TOP, 435), 1: (RIGHT, 47), 2: (RIGHT, 79), 3: (RIGHT, 112), 4: (RIGHT, 144), 5: (RIGHT, 176),
        6: (RIGHT, 208), 7: (RIGHT, 240), 8: (RIGHT, 273), 9: (BOTTOM, 75), 10: (BOTTOM, 120),
        11: (BOTTOM, 172), 12: (BOTTOM, 217), 13: (BOTTOM, 268), 14: (BOTTOM, 313), 15: (BOTTOM, 365),
        16: (BOTTOM, 410), 17: (LEFT, 271), 18: (LEFT, 303), 20: (LEFT, 158), 21: (LEFT, 191),
        22: (LEFT, 63), 23: (LEFT, 115)}),
}

SCREW_SIZE = 12  # a terminal's screw, centred on its position
DEPTH = 16  # how far a terminal block reaches into the board
GROUP_GAP = 40  # terminals closer than this share one block


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[BOARD] * width for _ in range(height)]

    def fill(self, x, y, w, h, colour):
        for row in range(max(0, y), min(self.height, y + h)):
            line = self.pixels[row]
            for col in range(max(0, x), min(self.width, x + w)):
                line[col] = colour

    def frame(self, x, y, w, h, colour, thickness=1):
        self.fill(x, y, w, thickness, colour)
        self.fill(x, y + h - thickness, w, thickness, colour)
        self.fill(x, y, thickness, h, colour)
        self.fill(x + w - thickness, y, thickness, h, colour)

    def disc(self, cx, cy, radius, colour):
        for row in range(cy - radius, cy + radius + 1):
            for col in range(cx - radius, cx + radius + 1):
                if (row - cy) ** 2 + (col - cx) ** 2 <= radius * radius and 0 <= row < self.height \
                        and 0 <= col < self.width:
                    self.pixels[row][col] = colour

    def png(self):
        raw = b"".join(b"\x00" + bytes(c for pixel in line for c in pixel) for line in self.pixels)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) \
            + chunk(b"IEND", b"")


def groups(edge, terminals):
    """The terminal blocks of one edge as runs of positions: a reader port's reader line and button share a
    block on the bottom edge, elsewhere neighbouring terminals do."""
    on_edge = sorted((position, number) for number, (side, position) in terminals.items() if side == edge)
    runs = []
    for position, number in on_edge:
        previous = runs[-1][-1] if runs else None
        if edge == BOTTOM:
            joins = previous is not None and (previous[1] - 9) // 2 == (number - 9) // 2
        else:
            joins = previous is not None and position - previous[0] < GROUP_GAP
        if joins:
            runs[-1].append((position, number))
        else:
            runs.append([(position, number)])
    return [[position for position, _ in run] for run in runs]


def block_rect(edge, first, last, width, height):
    """The block of a run of terminals, flush with the board's edge."""
    start = first - SCREW_SIZE // 2 - 4
    length = last - first + SCREW_SIZE + 8
    if edge == TOP:
        return start, 0, length, DEPTH
    if edge == BOTTOM:
        return start, height - DEPTH, length, DEPTH
    if edge == LEFT:
        return 0, start, DEPTH, length
    return width - DEPTH, start, DEPTH, length


def screw_centre(edge, position, width, height):
    half = DEPTH // 2
    return {TOP: (position, half), BOTTOM: (position, height - half), LEFT: (half, position),
            RIGHT: (width - half, position)}[edge]


def draw(width, height, title, jack, terminals):
    canvas = Canvas(width, height)
    canvas.frame(0, 0, width, height, BOARD_EDGE, 2)
    # Chips and the network jack, for a board that looks like one.
    canvas.fill(width // 2 - 40, height // 2 - 30, 80, 60, CHIP)
    for pin in range(width // 2 - 34, width // 2 + 34, 8):
        canvas.fill(pin, height // 2 - 34, 3, 4, CHIP_PIN)
        canvas.fill(pin, height // 2 + 30, 3, 4, CHIP_PIN)
    canvas.fill(width // 2 + 70, height // 2 + 40, 40, 24, CHIP)
    canvas.fill(*jack, PORT)
    canvas.frame(*jack, BOARD_EDGE)
    x, y, w, h = title
    canvas.fill(x, y, w, h, LABEL)
    canvas.frame(x, y, w, h, LABEL_EDGE)
    for edge in (TOP, RIGHT, LEFT, BOTTOM):
        runs = groups(edge, terminals)
        for run in runs:
            rect = block_rect(edge, run[0], run[-1], width, height)
            canvas.fill(*rect, BLOCK)
            canvas.frame(*rect, BLOCK_EDGE)
        for position in (position for run in runs for position in run):
            cx, cy = screw_centre(edge, position, width, height)
            canvas.disc(cx, cy, SCREW_SIZE // 2 - 1, SCREW)
            slot_vertical = edge in (LEFT, RIGHT)
            canvas.fill(cx - 1 if slot_vertical else cx - 3, cy - 3 if slot_vertical else cy - 1,
                        2 if slot_vertical else 7, 7 if slot_vertical else 2, SCREW_SLOT)
    return canvas


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "images", "controllers")
    os.makedirs(folder, exist_ok=True)
    for name, (width, height, title, jack, terminals) in MODELS.items():
        path = os.path.join(folder, "schematics_%s.png" % name)
        with open(path, "wb") as out:
            out.write(draw(width, height, title, jack, terminals).png())
        print(path)


if __name__ == "__main__":
    main()
