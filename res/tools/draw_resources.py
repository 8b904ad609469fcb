#!/usr/bin/env python3
"""Draws the program's pictures and writes them next to this folder, in res/:

  toolbar.bmp    six 16 x 15 button pictures side by side, 4 bits per pixel
  edittools.bmp  the editing tools' five button pictures, drawn the same way
  mainframe.ico  the program's icon, 32 x 32, 16 colours
  mapdoc.ico     the map document's icon, 32 x 32 and 16 x 16, 16 colours
  eraser.cur     the delete-mode cursor, 32 x 32, 16 colours, hot spot at the rubbing corner
  icons/hicolor/SIZE/apps/APP_ID.png   the program's icon for the desktop, 16 to 256 px
  icons/hicolor/scalable/apps/APP_ID.svg   the same as squares of the 32 px drawing

Standard library only. Run it by hand after changing a picture and commit what it writes;
the build does not run it. The output is the same, byte for byte, on every run.

    python3 res/tools/draw_resources.py [--out DIR]
"""

import argparse
import os
import struct
import zlib

# The standard 16-colour palette, in the order the palette index uses.
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver: the toolbar's background, shown as the button face
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]

# One letter per palette colour for the pixel art below; ' ' is transparent (icons, cursor).
INK = {
    'K': 0, 'm': 1, 'g': 2, 'o': 3, 'n': 4, 'p': 5, 't': 6, '.': 7,
    'G': 8, 'r': 9, 'l': 10, 'y': 11, 'b': 12, 'f': 13, 'a': 14, 'w': 15,
    ' ': None,
}
BLACK, SILVER, GREY, WHITE = 0, 7, 8, 15

BUTTON_W, BUTTON_H = 16, 15


class Canvas:
    """A grid of palette indices; None marks a transparent pixel."""

    def __init__(self, width, height, fill=None):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    @classmethod
    def from_art(cls, rows, width, height):
        if len(rows) != height or any(len(row) != width for row in rows):
            raise ValueError('pixel art must be %d x %d' % (width, height))
        canvas = cls(width, height)
        for y, row in enumerate(rows):
            canvas.pixels[y] = [INK[ch] for ch in row]
        return canvas

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def paste(self, other, left, top):
        for y in range(other.height):
            for x in range(other.width):
                self.put(left + x, top + y, other.pixels[y][x])


# ---------------------------------------------------------------------------------------------
# Toolbar pictures. Both folders share one drawing; only what sticks out of them differs.

OPEN_FOLDER = [
    '................',
    '................',
    '................',
    '................',
    '................',
    '.KKKK...........',
    'KwyyyK..........',
    'KyyyyyKKKKKKKK..',
    'KyyyyyyyyyyyyK..',
    'KyyyKKKKKKKKKKKK',
    'KyyKyyyyyyyyyyyK',
    'KyKyyyyyyyyyyyK.',
    'KyKyyyyyyyyyyK..',
    'KKyyyyyyyyyyK...',
    'KKKKKKKKKKKKK...',
]

# The part of the folder's front flap that hides what sticks out of the folder.
FOLDER_FRONT_TOP = 9

BUTTON_ART = {
    'tile_mark': [
        '................',
        '................',
        '.......KKKKKKK..',
        '.......KbbKbbK..',
        '.......KbbKbbK..',
        '.......KKKKKKK..',
        '.......KbbKbbK..',
        '.......KbbKbbK..',
        '.......KKKKKKK..',
    ],
    'page': [
        '......KKKKKK....',
        '......KwwwwKK...',
        '......KwGGwKwK..',
        '......KwwwwKKKK.',
        '......KwGGGGGwK.',
        '......KwwwwwwwK.',
        '......KwGGGGGwK.',
        '......KwwwwwwwK.',
        '......KwGGGGGwK.',
    ],
    'floppy': [
        '.KKKKKKKKKKKKK..',
        '.KnKwwwwwwwKnnK.',
        '.KnKwwwwKKwKnnK.',
        '.KnKwwwwKKwKnnK.',
        '.KnKwwwwwwwKnnK.',
        '.KnnKKKKKKKnnnK.',
        '.KnnnnnnnnnnnnK.',
        '.KnnnnnnnnnnnnK.',
        '.KnKKKKKKKKKKnK.',
        '.KnKwwwwwwwwKnK.',
        '.KnKwKKKKKKwKnK.',
        '.KnKwwwwwwwwKnK.',
        '.KnKwKKKKKKwKnK.',
        '.KnKwwwwwwwwKnK.',
        '.KKKKKKKKKKKKKK.',
    ],
    'frame': [
        '................',
        '.KKKK......KKKK.',
        '.K............K.',
        '.K............K.',
        '.K............K.',
        '.....KKKKKK.....',
        '.....KbbbbK.....',
        '.....KbbbbK.....',
        '.....KbbbbK.....',
        '.....KbbbbK.....',
        '.....KKKKKK.....',
        '.K............K.',
        '.K............K.',
        '.K............K.',
        '.KKKK......KKKK.',
    ],
    'xy': [
        '................',
        '................',
        'nn...nn.mm...mm.',
        'nn...nn.mm...mm.',
        '.nn.nn...mm.mm..',
        '.nn.nn...mm.mm..',
        '..nnn.....mmm...',
        '..nnn.....mmm...',
        '.nn.nn....mmm...',
        '.nn.nn....mmm...',
        'nn...nn...mmm...',
        'nn...nn...mmm...',
        '................',
        '................',
        '................',
    ],
}


def folder_with(art_on_top):
    """An open folder with something standing in it, the front flap drawn over it."""
    canvas = Canvas.from_art(OPEN_FOLDER, BUTTON_W, BUTTON_H)
    for y, row in enumerate(art_on_top):
        for x, ch in enumerate(row):
            if ch != '.' and y < FOLDER_FRONT_TOP:
                canvas.put(x, y, INK[ch])
    # Redraw the front flap so that it covers what sticks out of the folder.
    for y in range(FOLDER_FRONT_TOP, BUTTON_H):
        for x, ch in enumerate(OPEN_FOLDER[y]):
            if ch != '.':
                canvas.put(x, y, INK[ch])
    return canvas


def draw_box(canvas, left, bottom, width, height, depth, split, faces):
    """A block seen from the front, above and the right, drawn with black edges.

    The front face spans `width` x `height` pixels with its lower-left corner at (left, bottom);
    the top and right faces recede `depth` pixels up and to the right at 45 degrees. A dividing
    edge runs `split` pixels from the left across the front and top faces. `faces` gives the
    colours (left top, left front, right top, right front, right side).
    """
    left_top, left_front, right_top, right_front, side = faces
    right = left + width - 1
    top = bottom - height + 1
    for y in range(top - depth, bottom + 1):
        for x in range(left, right + depth + 1):
            colour = box_pixel(x, y, left, right, top, bottom, depth, split, faces)
            if colour is not None:
                canvas.put(x, y, colour)


def box_pixel(x, y, left, right, top, bottom, depth, split, faces):
    left_top, left_front, right_top, right_front, side = faces
    divider = left + split
    if left <= x <= right and top <= y <= bottom:
        if x in (left, right, divider) or y in (top, bottom):
            return BLACK
        return left_front if x < divider else right_front
    if top - depth <= y < top:
        shift = top - y
        if left + shift <= x <= right + shift:
            if y == top - depth or x in (left + shift, right + shift, divider + shift):
                return BLACK
            return left_top if x < divider + shift else right_top
    if right < x <= right + depth:
        shift = x - right
        if top - shift <= y <= bottom - shift:
            if x == right + depth or y in (top - shift, bottom - shift):
                return BLACK
            return side
    return None


# A pink rubber in a blue sleeve, lit from above: top faces light, front mid, side dark.
ERASER_FACES = (INK['f'], INK['p'], INK['a'], INK['b'], INK['n'])


def draw_eraser_button():
    canvas = Canvas(BUTTON_W, BUTTON_H, SILVER)
    draw_box(canvas, left=1, bottom=12, width=11, height=6, depth=4, split=5, faces=ERASER_FACES)
    return canvas


def button_strip(buttons):
    strip = Canvas(BUTTON_W * len(buttons), BUTTON_H, SILVER)
    for i, button in enumerate(buttons):
        strip.paste(button, i * BUTTON_W, 0)
    return strip


def draw_toolbar():
    return button_strip([
        folder_with(BUTTON_ART['tile_mark']),
        folder_with(BUTTON_ART['page']),
        Canvas.from_art(BUTTON_ART['floppy'], BUTTON_W, BUTTON_H),
        draw_eraser_button(),
        Canvas.from_art(BUTTON_ART['frame'], BUTTON_W, BUTTON_H),
        Canvas.from_art(BUTTON_ART['xy'], BUTTON_W, BUTTON_H),
    ])


# The editing tools: the pointer on a tile (the plain click), a brush leaving a row of painted
# cells, painted cells inside the red dashed outline the map view draws while a rectangle is
# dragged, a paint bucket running over, and the select tool's dotted outline around two
# cells with the pointer that dragged it.
EDIT_TOOL_ART = {
    'click': [
        '................',
        '.KKKKKKKK.......',
        '.KbbbbbbK.......',
        '.KbbbbbbK.......',
        '.KbbbbbbK.......',
        '.KbbbbbbK.......',
        '.KbbbbKbK.......',
        '.KbbbbKKK.......',
        '.KKKKKKwK.......',
        '......KwwK......',
        '......KwwwK.....',
        '......KwwwwK....',
        '......KwwKKKK...',
        '......KwK.KwK...',
        '......KK...KK...',
    ],
    'brush': [
        '................',
        '............KK..',
        '...........KooK.',
        '..........KooK..',
        '.........KooK...',
        '........KooK....',
        '.......KGGK.....',
        '......KGGGK.....',
        '.....KbbGK......',
        '....KbbbK.......',
        '...KbbbK........',
        '..KbbKK.........',
        '..KKK...........',
        '.bb.bb.bb.......',
        '.bb.bb.bb.......',
    ],
    'rectangle': [
        '................',
        '................',
        '.rr.rr.rr.rr.rr.',
        '.r............r.',
        '....bbbnbbbb....',
        '.r..bbbnbbbb..r.',
        '.r..bbbnbbbb..r.',
        '....nnnnnnnn....',
        '.r..bbbnbbbb..r.',
        '.r..bbbnbbbb..r.',
        '....bbbnbbbb....',
        '.r............r.',
        '.rr.rr.rr.rr.rr.',
        '................',
        '................',
    ],
    'region': [
        '................',
        '.....KKK........',
        '....K...K.......',
        '....K...K.......',
        '..KKKKKKKKK.....',
        '.KwwwwwwwwwK....',
        '.KGwwwwwwwGKb...',
        '..KGwwwwwGKbbb..',
        '..KGwwwwwGKbbb..',
        '...KGGGGGK.bbb..',
        '...KKKKKKK.bbb..',
        '...........bbb..',
        '.bbbbbbbbbbbbbb.',
        '.bbbbbbbbbbbbbb.',
        '................',
    ],
    'select': [
        '................',
        '.KwKwKwKwKwKw...',
        '.w..........K...',
        '.K.bbbb.bbb.w...',
        '.w.bbbb.bbb.K...',
        '.K.bbbb.bbb.w...',
        '.w.bbbb.bbb.K...',
        '.K..........w...',
        '.wKwKwKwKKwKK...',
        '.........KwK....',
        '.........KwwK...',
        '.........KwwwK..',
        '.........KwwKKK.',
        '.........KwK....',
        '.........KK.....',
    ],
}


def draw_edit_tools():
    return button_strip([Canvas.from_art(EDIT_TOOL_ART[name], BUTTON_W, BUTTON_H)
                         for name in ('click', 'brush', 'rectangle', 'region', 'select')])


# ---------------------------------------------------------------------------------------------
# Icons: a 5 x 5 map grid, alone (the program) or on a sheet with a folded corner (a map file).

def grid_cell_colour(row, col):
    if (row, col) == (0, 0):
        return INK['r']
    if (row, col) == (3, 4):
        return INK['g']
    if row == 2 and col in (1, 3):
        return GREY
    return WHITE if (row + col) % 2 == 0 else SILVER


def draw_grid(canvas, left, top, cell):
    """Five by five cells of `cell` pixels between one-pixel black lines."""
    step = cell + 1
    for row in range(5):
        for col in range(5):
            x0, y0 = left + col * step + 1, top + row * step + 1
            canvas.rect(x0, y0, x0 + cell - 1, y0 + cell - 1, grid_cell_colour(row, col))
    end = 5 * step
    for i in range(6):
        canvas.rect(left + i * step, top, left + i * step, top + end, BLACK)
        canvas.rect(left, top + i * step, left + end, top + i * step, BLACK)


def draw_program_icon():
    canvas = Canvas(32, 32)
    canvas.rect(1, 1, 31, 31, GREY)  # shadow, one pixel down and right
    draw_grid(canvas, 0, 0, 5)
    return canvas


def draw_desktop_icon(size):
    """The program icon at a desktop size: 32 px and its multiples are the 32 px drawing with
    each pixel made a square; 16 and 48 px draw the grid at their own cell size, which keeps
    the lines one pixel wide where scaling by 1.5 or 0.5 would make them uneven."""
    if size % 32 == 0:
        return scaled(draw_program_icon(), size // 32)
    canvas = Canvas(size, size)
    if size == 48:
        canvas.rect(2, 2, 47, 47, GREY)  # shadow, two pixels down and right
        draw_grid(canvas, 0, 0, 8)
    elif size == 16:
        draw_grid(canvas, 0, 0, 2)
    else:
        raise ValueError('no drawing for %d px' % size)
    return canvas


def scaled(canvas, factor):
    out = Canvas(canvas.width * factor, canvas.height * factor)
    for y in range(out.height):
        for x in range(out.width):
            out.pixels[y][x] = canvas.pixels[y // factor][x // factor]
    return out


def draw_sheet(canvas, left, top, right, bottom):
    """A white sheet with black edges."""
    canvas.rect(left, top, right, bottom, BLACK)
    canvas.rect(left + 1, top + 1, right - 1, bottom - 1, WHITE)


def fold_corner(canvas, right, bottom, fold):
    """Folds the lower-right corner over by `fold` pixels: the corner is cut off along the
    diagonal and the turned-over flap, a triangle with black edges, lies on the sheet."""
    for y in range(bottom - fold, bottom + 1):
        for x in range(right - fold, right + 1):
            from_corner = (right - x) + (bottom - y)
            from_flap_corner = (x - (right - fold)) + (y - (bottom - fold))
            if from_corner < fold:
                canvas.put(x, y, None)
            elif from_flap_corner == fold or x == right - fold or y == bottom - fold:
                canvas.put(x, y, BLACK)
            else:
                canvas.put(x, y, SILVER)


def draw_document_icon(size):
    canvas = Canvas(size, size)
    if size == 32:
        draw_sheet(canvas, 2, 0, 28, 31)
        draw_grid(canvas, 5, 3, 3)
        fold_corner(canvas, 28, 31, 6)
    else:
        # Too small for a margin: the grid's outer lines are the sheet's edges.
        draw_grid(canvas, 0, 0, 2)
        fold_corner(canvas, 15, 15, 3)
    return canvas


def draw_eraser_cursor():
    canvas = Canvas(32, 32)
    draw_box(canvas, left=1, bottom=30, width=16, height=10, depth=9, split=8, faces=ERASER_FACES)
    return canvas


ERASER_HOT_SPOT = (1, 30)  # the front face's lower-left corner, which rubs out


# ---------------------------------------------------------------------------------------------
# File formats: a Windows bitmap, and the icon and cursor directories around device-independent
# bitmaps. All numbers little-endian; rows bottom-up, each padded to four bytes.

def packed_rows_4bpp(canvas, transparent_index):
    stride = (canvas.width * 4 + 31) // 32 * 4
    rows = []
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            index = canvas.pixels[y][x]
            if index is None:
                index = transparent_index
            row[x // 2] |= index << (4 if x % 2 == 0 else 0)
        rows.append(bytes(row))
    return b''.join(rows)


def packed_mask_rows(canvas):
    stride = (canvas.width + 31) // 32 * 4
    rows = []
    for y in reversed(range(canvas.height)):
        row = bytearray(stride)
        for x in range(canvas.width):
            if canvas.pixels[y][x] is None:
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return b''.join(rows)


def palette_bytes():
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)


def info_header(width, height, image_size):
    return struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, image_size, 0, 0, 16, 0)


def bmp_bytes(canvas):
    if any(p is None for row in canvas.pixels for p in row):
        raise ValueError('a toolbar bitmap has no transparent pixels')
    pixels = packed_rows_4bpp(canvas, BLACK)
    offset = 14 + 40 + len(PALETTE) * 4
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    return header + info_header(canvas.width, canvas.height, len(pixels)) + palette_bytes() + pixels


def dib_bytes(canvas):
    """An icon or cursor image: header with doubled height, palette, colour bits, AND mask."""
    colour = packed_rows_4bpp(canvas, BLACK)  # transparent pixels: black under a set mask bit
    mask = packed_mask_rows(canvas)
    header = info_header(canvas.width, canvas.height * 2, len(colour) + len(mask))
    return header + palette_bytes() + colour + mask


def directory_bytes(kind, images):
    """`images` holds (canvas, field4, field6) per entry: planes and bit count for an icon,
    the hot spot for a cursor."""
    dibs = [dib_bytes(canvas) for canvas, _, _ in images]
    out = struct.pack('<HHH', 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for (canvas, field4, field6), dib in zip(images, dibs):
        out += struct.pack('<BBBBHHII', canvas.width % 256, canvas.height % 256, 16, 0,
                           field4, field6, len(dib), offset)
        offset += len(dib)
    return out + b''.join(dibs)


def ico_bytes(canvases):
    return directory_bytes(1, [(canvas, 1, 4) for canvas in canvases])


def cur_bytes(canvas, hot_spot):
    return directory_bytes(2, [(canvas, hot_spot[0], hot_spot[1])])


def png_bytes(canvas):
    """An 8-bit RGBA PNG; transparent pixels are transparent black."""
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = bytearray()
    for row in canvas.pixels:
        raw.append(0)  # no filter
        for index in row:
            raw += bytes(PALETTE[index]) + b'\xff' if index is not None else b'\0\0\0\0'
    header = struct.pack('>IIBBBBB', canvas.width, canvas.height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def svg_bytes(canvas):
    """One rectangle per run of equal pixels in a row, on a canvas.width-unit square."""
    rects = []
    for y, row in enumerate(canvas.pixels):
        x = 0
        while x < canvas.width:
            end = x
            while end < canvas.width and row[end] == row[x]:
                end += 1
            if row[x] is not None:
                rects.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>'
                             % ((x, y, end - x) + PALETTE[row[x]]))
            x = end
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'shape-rendering="crispEdges">\n%s\n</svg>\n'
            % (canvas.width, canvas.height, canvas.width, canvas.height,
               '\n'.join(rects))).encode('ascii')


# The reverse-DNS id the desktop entry, the icon and the metadata share.
APP_ID = 'io.github.tessary2d.Tessary2D'
DESKTOP_ICON_SIZES = (16, 32, 48, 64, 128, 256)


def desktop_icon_files():
    files = {}
    for size in DESKTOP_ICON_SIZES:
        name = 'icons/hicolor/%dx%d/apps/%s.png' % (size, size, APP_ID)
        files[name] = png_bytes(draw_desktop_icon(size))
    files['icons/hicolor/scalable/apps/%s.svg' % APP_ID] = svg_bytes(draw_program_icon())
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description='Draws the toolbar strip, icons and cursor.')
    parser.add_argument('--out', default=os.path.dirname(here), help='folder to write to')
    out = parser.parse_args().out
    files = {
        'toolbar.bmp': bmp_bytes(draw_toolbar()),
        'edittools.bmp': bmp_bytes(draw_edit_tools()),
        'mainframe.ico': ico_bytes([draw_program_icon()]),
        'mapdoc.ico': ico_bytes([draw_document_icon(32), draw_document_icon(16)]),
        'eraser.cur': cur_bytes(draw_eraser_cursor(), ERASER_HOT_SPOT),
    }
    files.update(desktop_icon_files())
    for name, data in files.items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(data)
        print('wrote %s (%d bytes)' % (name, len(data)))


if __name__ == '__main__':
    main()
