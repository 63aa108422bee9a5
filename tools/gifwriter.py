"""GIF89a writer that keeps every frame as given (no merging, no rewritten disposals) and a block reader to check it."""

import struct

DISPOSE_NONE = 1        # leave the frame in place
DISPOSE_BACKGROUND = 2  # restore the frame's area to the background


class Frame:
    """One image of an animation: palette indices (rows of ints) placed at left, top."""

    def __init__(self, indices, width, height, left=0, top=0, delay=10, disposal=DISPOSE_BACKGROUND):
        if len(indices) != width * height:
            raise ValueError("frame has %d indices, expected %d" % (len(indices), width * height))
        self.indices = bytes(indices)
        self.width, self.height = width, height
        self.left, self.top = left, top
        self.delay, self.disposal = delay, disposal


class _BitPacker:
    """Packs variable-width codes least significant bit first, as GIF wants."""

    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.bits = 0

    def write(self, code, width):
        self.acc |= code << self.bits
        self.bits += width
        while self.bits >= 8:
            self.out.append(self.acc & 0xFF)
            self.acc >>= 8
            self.bits -= 8

    def finish(self):
        if self.bits:
            self.out.append(self.acc & 0xFF)
        return bytes(self.out)


def lzw_encode(indices, min_code_size):
    """Variable-width LZW as GIF decoders expect it: clear first, reset when the table is full, end code last."""
    clear = 1 << min_code_size
    end = clear + 1
    packer = _BitPacker()
    width = min_code_size + 1
    next_code = end + 1
    table = {}
    packer.write(clear, width)
    if not indices:
        packer.write(end, width)
        return packer.finish()
    prefix = indices[0]
    for value in indices[1:]:
        key = (prefix << 8) | value
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        packer.write(prefix, width)
        table[key] = next_code
        next_code += 1
        if next_code > (1 << width) and width < 12:
            width += 1
        if next_code == 4096:
            # The decoder's table is full too: start over rather than rely on deferred clears.
            packer.write(clear, width)
            table = {}
            width = min_code_size + 1
            next_code = end + 1
        prefix = value
    packer.write(prefix, width)
    packer.write(end, width)
    return packer.finish()


def _sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def encode_gif(width, height, palette, frames, transparent_index, loop_count=0, background_index=None):
    """The bytes of an animated GIF89a with one global colour table; palette is a list of (r, g, b)."""
    size_bits = max(1, (len(palette) - 1).bit_length())
    entries = 1 << size_bits
    if len(palette) != entries or entries > 256:
        raise ValueError("palette must have a power of two entries up to 256, got %d" % len(palette))
    if not 0 <= transparent_index < entries:
        raise ValueError("transparent index outside the colour table")
    min_code_size = max(2, size_bits)
    background = transparent_index if background_index is None else background_index
    out = bytearray(b"GIF89a")
    # Global table present, 8 bits of colour resolution, table size 2^(n+1).
    out += struct.pack("<HHBBB", width, height, 0x80 | 0x70 | (size_bits - 1), background, 0)
    for r, g, b in palette:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", loop_count) + b"\x00"
    for frame in frames:
        if frame.left + frame.width > width or frame.top + frame.height > height:
            raise ValueError("frame reaches outside the logical screen")
        if max(frame.indices) >= entries:
            raise ValueError("frame uses an index outside the colour table")
        packed = (frame.disposal << 2) | 0x01
        out += b"\x21\xF9\x04" + struct.pack("<BHB", packed, frame.delay, transparent_index) + b"\x00"
        out += b"\x2C" + struct.pack("<HHHHB", frame.left, frame.top, frame.width, frame.height, 0)
        out.append(min_code_size)
        out += _sub_blocks(lzw_encode(frame.indices, min_code_size))
    out.append(0x3B)
    return bytes(out)


def read_frame_table(data):
    """The block structure of a GIF: screen, colour table size, loop count and, per frame, its place and controls."""
    if data[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError("not a GIF")
    width, height, packed, background, _ = struct.unpack_from("<HHBBB", data, 6)
    pos = 13
    table_size = 0
    if packed & 0x80:
        table_size = 1 << ((packed & 0x07) + 1)
        pos += 3 * table_size
    info = {"version": data[:6].decode("ascii"), "width": width, "height": height,
            "global_table_size": table_size, "background": background, "loop_count": None, "frames": []}
    control = None
    while True:
        kind = data[pos]
        pos += 1
        if kind == 0x3B:
            break
        if kind == 0x21:
            label = data[pos]
            pos += 1
            blocks = []
            while data[pos]:
                blocks.append(data[pos + 1:pos + 1 + data[pos]])
                pos += 1 + data[pos]
            pos += 1
            if label == 0xF9:
                flags, delay, transparent = struct.unpack("<BHB", blocks[0])
                control = {"disposal": (flags >> 2) & 0x07, "delay": delay,
                           "transparent": transparent if flags & 0x01 else None}
            elif label == 0xFF and blocks and blocks[0] == b"NETSCAPE2.0" and len(blocks) > 1:
                info["loop_count"] = struct.unpack("<H", blocks[1][1:3])[0]
        elif kind == 0x2C:
            left, top, w, h, flags = struct.unpack_from("<HHHHB", data, pos)
            pos += 9
            if flags & 0x80:
                pos += 3 * (1 << ((flags & 0x07) + 1))
            pos += 1  # LZW minimum code size
            while data[pos]:
                pos += 1 + data[pos]
            pos += 1
            frame = {"left": left, "top": top, "width": w, "height": h, "local_table": bool(flags & 0x80)}
            frame.update(control or {"disposal": 0, "delay": 0, "transparent": None})
            info["frames"].append(frame)
            control = None
        else:
            raise ValueError("unknown GIF block 0x%02X at %d" % (kind, pos - 1))
    return info


def check_frame_table(data, width, height, want):
    """Asserts that written bytes keep the structure asked for: a GIF89a of that size with a 256-colour table,
    an endless loop, and exactly the frames (left, top, width, height, delay, disposal, transparent, local table)."""
    info = read_frame_table(data)
    assert info["version"] == "GIF89a"
    assert (info["width"], info["height"]) == (width, height)
    assert info["global_table_size"] == 256
    assert info["loop_count"] == 0
    got = [(f["left"], f["top"], f["width"], f["height"], f["delay"], f["disposal"], f["transparent"],
            f["local_table"]) for f in info["frames"]]
    assert got == want, got
