#!/usr/bin/env python3
"""Writes MUSTER.BIN, the binary sample Vexel opens when started without a file: a small
header, German text in Windows-1252 (umlauts, ß), zero runs, every byte value once, some
little-endian numbers, and a last line shorter than sixteen bytes."""
import os
import struct

here = os.path.dirname(os.path.abspath(__file__))

def sample() -> bytes:
    out = bytearray()
    out += b"VXL\x1a" + struct.pack("<HHI", 1, 0, 0x12345678)
    out += bytes(4)
    text = ("Grüße aus Köln! Die Straße führt über die Brücke zum Flußufer. "
            "Äpfel, Öl und Übergrößen: Müller & Söhne, Zürich. ")
    out += text.encode("cp1252") * 4
    out += bytes(256)                      # a run of zeros
    out += bytes(range(256))               # every byte value once
    for n in range(64):                    # numbers a hex dump shows well
        out += struct.pack("<IhH", n * 1000, -n, 0xFFFF - n)
    out += "Datensatz für Vexel – Suchen nach »für« findet auch FÜR.\r\n".encode("cp1252") * 8
    out += bytes(512)
    out += "Ende der Musterdatei. ÄÖÜäöüß\r\n".encode("cp1252")
    while len(out) % 16 == 0 or len(out) < 3000:
        out += b"\x00"
    return bytes(out)

if __name__ == "__main__":
    with open(os.path.join(here, "MUSTER.BIN"), "wb") as f:
        f.write(sample())
