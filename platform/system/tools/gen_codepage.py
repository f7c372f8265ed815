#!/usr/bin/python3
"""Writes CodePageTables.inc: CP850 <-> Windows-1252, the ANSI case tables, and the other code
pages tables may declare (437, 852, 1250, ISO-8859-1) <-> Windows-1252.

Exact pairs come from the Unicode mappings of the code pages; a character without an
equivalent gets the nearest plain character (box drawing to '+', '-', '|'), else '?'.
"""
import sys
import unicodedata

UNDEFINED_1252 = {0x81, 0x8D, 0x8F, 0x90, 0x9D}


def ansi_char(b):
    # The five holes of Windows-1252 stand for the C1 controls of the same number.
    return chr(b) if b in UNDEFINED_1252 else bytes([b]).decode('cp1252')


def oem_char(b):
    return bytes([b]).decode('cp850')


ANSI_BY_CHAR = {ansi_char(b): b for b in range(256)}
OEM_BY_CHAR = {oem_char(b): b for b in range(256)}

OEM_FALLBACK = {
    '\u2017': '_',  # double low line
    '\u0131': 'i',  # dotless i
    '\u25a0': '#',  # black square
}

ANSI_FALLBACK = {
    '\u20ac': 'E', '\u201a': ',', '\u201e': '"', '\u2026': '.', '\u2020': '+', '\u2021': '+',
    '\u02c6': '^', '\u2030': '%', '\u2039': '<', '\u2018': "'", '\u2019': "'", '\u201c': '"',
    '\u201d': '"', '\u2022': '\u00b7', '\u2013': '-', '\u2014': '-', '\u02dc': '~',
    '\u2122': 'T', '\u203a': '>', '\u0152': 'O', '\u0153': 'o', '\u0178': 'Y',
}


# Letters and signs of the other code pages that have no decomposition to a plain letter.
OTHER_FALLBACK = {
    '\u0141': 'L', '\u0142': 'l', '\u0110': 'D', '\u0111': 'd', '\u00d8': 'O', '\u00f8': 'o',
    '\u00d0': 'D', '\u00f0': 'd', '\u00de': 'T', '\u00fe': 't', '\u00c6': 'A', '\u00e6': 'a',
    '\u00a9': 'c', '\u00ae': 'r', '\u00a6': '|', '\u00a8': '"', '\u00af': '-', '\u00b4': "'",
    '\u00b8': ',', '\u00d7': 'x', '\u00ad': '-', '\u00a7': 'S', '\u00b6': 'P', '\u00a4': 'o',
    '\u00b5': 'u', '\u00df': 's', '\u02c7': '^', '\u02d8': '^', '\u02db': ',', '\u02dd': '"',
    '\u02d9': "'", '\u03b1': 'a', '\u0393': 'G', '\u03c0': 'p', '\u03a3': 'S', '\u03c3': 's',
    '\u03c4': 't', '\u03a6': 'F', '\u0398': 'T', '\u03a9': 'O', '\u03b4': 'd', '\u221e': '8',
    '\u03c6': 'f', '\u03b5': 'e', '\u2229': 'n', '\u2261': '=', '\u2265': '>', '\u2264': '<',
    '\u2320': '|', '\u2321': '|', '\u2248': '~', '\u2219': '.', '\u221a': 'v', '\u2310': '-',
    '\u00ac': '-', '\u00b0': 'o', '\u00b1': '+', '\u00b7': '.', '\u00f7': '/', '\u00a2': 'c',
    '\u00a3': 'L', '\u00a5': 'Y', '\u0192': 'f', '\u00ab': '<', '\u00bb': '>', '\u00a1': '!',
    '\u00bf': '?', '\u00aa': 'a', '\u00ba': 'o',
}


def best_fit(ch, fallback, other=False):
    if ch in fallback:
        return fallback[ch]
    name = unicodedata.name(ch, '')
    if name.startswith('BOX DRAWINGS'):
        if 'HORIZONTAL' in name and 'VERTICAL' not in name and 'AND' not in name:
            return '-'
        if 'VERTICAL' in name and 'HORIZONTAL' not in name and 'AND' not in name:
            return '|'
        return '+'
    if name.endswith('SHADE') or 'BLOCK' in name:
        return '#'
    base = unicodedata.normalize('NFKD', ch)[0]
    if base != ch and ord(base) < 0x80:
        return base
    if unicodedata.category(ch) == 'Cc':
        return '?'
    if other:
        return OTHER_FALLBACK.get(ch, '?')
    raise SystemExit('no best fit for U+%04X %s' % (ord(ch), name))


def convert(src_char, target, fallback, other=False):
    table = []
    for b in range(256):
        ch = src_char(b)
        if ch in target:
            table.append(target[ch])
        else:
            fit = best_fit(ch, fallback, other)
            while other and fit not in target:
                # The nearest plain form may itself be missing (a guillemet in 437 is not).
                fit = OTHER_FALLBACK.get(fit, '?') if fit in OTHER_FALLBACK else '?'
            table.append(target[fit])
    return table


# Code pages a table may declare besides 850, by their Python codec.
OTHER_PAGES = [('437', 'cp437'), ('852', 'cp852'), ('1250', 'cp1250'), ('Latin1', 'latin-1')]


def page_char(codec):
    def char(b):
        try:
            return bytes([b]).decode(codec)
        except UnicodeDecodeError:
            # A hole of a Windows code page stands for the C1 control of its number.
            return chr(b)
    return char


def case_table(fn):
    table = []
    for b in range(256):
        ch = ansi_char(b)
        mapped = fn(ch)
        table.append(ANSI_BY_CHAR[mapped] if len(mapped) == 1 and mapped in ANSI_BY_CHAR else b)
    return table


def emit(out, name, table):
    out.write('constexpr uint8_t %s[256] = {\n' % name)
    for row in range(0, 256, 12):
        out.write('    ' + ', '.join('0x%02X' % v for v in table[row:row + 12]) + ',\n')
    out.write('};\n\n')


def main():
    oem_to_ansi = convert(oem_char, ANSI_BY_CHAR, OEM_FALLBACK)
    ansi_to_oem = convert(ansi_char, OEM_BY_CHAR, ANSI_FALLBACK)
    upper = case_table(str.upper)
    lower = case_table(str.lower)
    alpha = [1 if ansi_char(b).isalpha() else 0 for b in range(256)]
    # Unicode code point of each ANSI byte, for the UTF-8 conversion.
    unicode = [ord(ansi_char(b)) for b in range(256)]

    out = sys.stdout
    out.write('// Generated by tools/gen_codepage.py from the Unicode mappings of CP850 and\n'
              '// Windows-1252. Do not edit by hand.\n\n')
    emit(out, 'kOemToAnsi', oem_to_ansi)
    emit(out, 'kAnsiToOem', ansi_to_oem)
    emit(out, 'kAnsiUpper', upper)
    emit(out, 'kAnsiLower', lower)
    emit(out, 'kAnsiAlpha', alpha)
    out.write('constexpr uint16_t kAnsiUnicode[256] = {\n')
    for row in range(0, 256, 8):
        out.write('    ' + ', '.join('0x%04X' % v for v in unicode[row:row + 8]) + ',\n')
    out.write('};\n')
    for name, codec in OTHER_PAGES:
        char = page_char(codec)
        by_char = {}
        for b in range(256):
            by_char.setdefault(char(b), b)
        out.write('\n')
        emit(out, 'k%sToAnsi' % name, convert(char, ANSI_BY_CHAR, OEM_FALLBACK, True))
        emit(out, 'kAnsiTo%s' % name, convert(ansi_char, by_char, ANSI_FALLBACK, True))


main()
