#!/usr/bin/python3
"""Writes the seed corpora of the preset-file and ini fuzz targets (run once; the output is
committed). Files are laid out byte by byte: 256 plain bytes, then two alphabet symbols per
byte, then 2 trailer bytes."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ALPHABET = bytes([0x3C, 0x91, 0x05, 0xEE, 0x47, 0xB2, 0x68, 0xD9, 0x10, 0x7A,
                  0xC3, 0x2F, 0x84, 0x56, 0xFB, 0x99, 0x01, 0x02, 0x03, 0x04])


def crc16_modbus(data):
    crc = 0xFFFF
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def plain_image(count, per_preset, presets, names_len=None, names=b""):
    header = bytearray((i * 131 + 7) & 0xFF for i in range(512))
    header[20:40] = ALPHABET
    for off, v in ((256, 512), (266, count), (276, 0x1234), (286, 0), (301, 0), (306, 2024),
                   (311, 5), (316, 17), (321, 9), (326, 30), (331, 15), (341, per_preset),
                   (351, presets)):
        header[off:off + 4] = struct.pack("<i", v)
    header[296] = 0
    if names_len is not None:
        header[371:375] = struct.pack("<i", names_len)
    image = bytes(header) + b"".join(struct.pack("<H", (i * 40503) & 0xFFFF) for i in range(count))
    image += struct.pack("<I", crc16_modbus(image))
    if names_len is not None:
        image += bytes(96) + names
    return image


def store(plain):
    out = bytearray(plain[:256])
    sym = plain[20:36]
    for b in plain[256:]:
        out += bytes([sym[b >> 4], sym[b & 15]])
    return bytes(out) + b"\x5a\xa5"


def write(folder, name, data):
    path = os.path.join(HERE, "corpus", folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


scene = store(plain_image(4055, 4055, 1))
assert len(scene) == 16998
write("scene_file", "scene", scene)
write("scene_file", "small_count", store(plain_image(3, 4055, 1)))
write("scene_file", "truncated", scene[:700])
write("scene_file", "empty", b"")

names = bytes((0xB0 + i % 25) if i % 25 < 6 else 0 for i in range(175))
machine = store(plain_image(7 * 4055, 4055, 7, 175, names))
assert len(machine) == 114860
write("machine_file", "machine", machine)
write("machine_file", "small", store(plain_image(14, 2, 7, 3, b"abc")))
write("machine_file", "no_names", store(plain_image(14, 2, 7, 0)))
write("machine_file", "truncated", machine[:2000])
# The reader ignores the last (trailer) byte; the fuzz target takes the slot from its low bits.
small = store(plain_image(14, 2, 7, 3, b"abc"))
for name, last in (("small_slot0", 0x00), ("small_slot7", 0x02), ("small_slot_negative", 0x03)):
    write("machine_file", name, small[:-1] + bytes([last]))

write("ini_file", "language", b"[Orvan]\nLanguage=1\n")
write("ini_file", "crlf_sections", b"; settings\r\n[Other]\r\nx=1\r\n[ORVAN]\r\n language = 0x2 \r\nMore=\"a b\"\r\n")
write("ini_file", "no_section", b"Language=2\n[Orvan")
write("ini_file", "empty", b"")
