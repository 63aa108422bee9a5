#!/usr/bin/python3
"""Writes hand-made pictures into regressions/. hostile-*: headers that claim huge pictures, endlessly repeated
progressive scans, chunks that claim gigabytes, broken checksums; each must end in a Failure, quickly.
odd-*: strange but decodable."""
import io
import pathlib
import struct
import zlib

from PIL import Image

here = pathlib.Path(__file__).resolve().parent
root = here.parents[1]
out = here / "regressions"
out.mkdir(exist_ok=True)

source = Image.open(root / "assets/ship/map.jpg").convert("RGB").crop((300, 200, 332, 216))


def jpeg(**options):
    data = io.BytesIO()
    source.save(data, "JPEG", quality=75, **options)
    return data.getvalue()


def segments(data):
    """(offset, marker) of every marker segment before the first scan's data, and the SOS offsets."""
    found, i = [], 2
    while i < len(data) - 1:
        if data[i] != 0xFF:
            i += 1
            continue
        marker = data[i + 1]
        if marker in (0x00, 0xFF) or 0xD0 <= marker <= 0xD7:
            i += 2 if marker != 0xFF else 1
            continue
        found.append((i, marker))
        if marker == 0xD9:
            break
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        i += 2 + length
    return found


def with_size(data, width, height):
    for offset, marker in segments(data):
        if marker in (0xC0, 0xC2):
            patched = bytearray(data)
            patched[offset + 5:offset + 9] = struct.pack(">HH", height, width)
            return bytes(patched)
    raise SystemExit("no frame header")


baseline = jpeg()
(out / "hostile-jpeg-claims-65500x65500.jpg").write_bytes(with_size(baseline, 65500, 65500))
(out / "hostile-jpeg-claims-8192x2048-with-little-data.jpg").write_bytes(with_size(baseline, 8192, 2048))

# A progressive file whose last scan comes again and again, as a hostile encoder can write it.
progressive = jpeg(progressive=True)
scans = [offset for offset, marker in segments(progressive) if marker == 0xDA]
eoi = progressive.rindex(b"\xFF\xD9")
last_scan = progressive[scans[-1]:eoi]
(out / "hostile-jpeg-scan-repeated-300-times.jpg").write_bytes(progressive[:eoi] + last_scan * 300 + b"\xFF\xD9")


def chunk(kind, payload, crc=None):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", crc if crc is not None else zlib.crc32(body))


signature = b"\x89PNG\r\n\x1a\n"


def ihdr(width, height, depth=8, colour=2, interlace=0):
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, colour, 0, 0, interlace))


# Rows of zeros compress to almost nothing: a header within the caps with a tiny, truncated stream.
zeros = zlib.compress(b"\0" * (1 + 8192 * 3) * 16, 9)
(out / "hostile-png-claims-8192x2048-with-16-rows.png").write_bytes(
    signature + ihdr(8192, 2048) + chunk(b"IDAT", zeros) + chunk(b"IEND", b""))
(out / "hostile-png-claims-20000x20000.png").write_bytes(
    signature + ihdr(20000, 20000) + chunk(b"IDAT", zeros) + chunk(b"IEND", b""))
# An ancillary chunk that claims almost 2 GB, then the file ends.
(out / "hostile-png-chunk-claims-2gb.png").write_bytes(
    signature + ihdr(16, 16) + struct.pack(">I", 0x7FFFFFF0) + b"iCCP" + b"x" * 64)
row = b"\0" + b"\x80" * 48
(out / "hostile-png-bad-ihdr-crc.png").write_bytes(
    signature + chunk(b"IHDR", struct.pack(">IIBBBBB", 16, 16, 8, 2, 0, 0, 0), crc=0) +
    chunk(b"IDAT", zlib.compress(row * 16)) + chunk(b"IEND", b""))
# Palette indices far beyond the palette's two colours: libpng shows them black, a picture all the same.
(out / "odd-png-palette-index-out-of-range.png").write_bytes(
    signature + ihdr(8, 8, 8, 3) + chunk(b"PLTE", b"\0\0\0\xff\xff\xff") +
    chunk(b"IDAT", zlib.compress((b"\0" + bytes(range(200, 208))) * 8)) + chunk(b"IEND", b""))
