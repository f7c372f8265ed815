#!/usr/bin/python3
"""Writes the demo tables of Quillet: KUNDEN.DBF with KUNDEN.DBT, and BUCHUNG.DBF.

Plain struct packing, so the bytes are exactly the dBase III+ layout and the output is the
same on every run (fixed seed, fixed header date). Run from anywhere:
    /usr/bin/python3 samples/make_samples.py
"""
import datetime
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER_DATE = (26, 1, 15)  # year modulo 100, as Quillet writes it
MEMO_BLOCK = 512


def field(name, ftype, length, decimals=0):
    return (name, ftype, length, decimals)


def encode_value(f, value):
    name, ftype, length, decimals = f
    if ftype == 'C':
        raw = value.encode('cp850')
        return raw[:length].ljust(length, b' ')
    if ftype == 'N':
        if value is None:
            return b' ' * length
        text = f'{value:.{decimals}f}' if decimals else str(int(value))
        return text.rjust(length).encode('ascii')
    if ftype == 'D':
        return (value or '').ljust(8).encode('ascii')
    if ftype == 'L':
        return value.encode('ascii')
    if ftype == 'M':
        return (str(value) if value else '').rjust(10).encode('ascii')
    raise ValueError(ftype)


def write_table(path, fields, rows, version):
    """rows: (deleted, [values])"""
    record_length = 1 + sum(f[2] for f in fields)
    header_length = 32 * len(fields) + 33
    with open(path, 'wb') as out:
        out.write(struct.pack('<B3BIHH20x', version, *HEADER_DATE, len(rows), header_length,
                              record_length))
        for name, ftype, length, decimals in fields:
            out.write(struct.pack('<11sc4xBB14x', name.encode('ascii'), ftype.encode('ascii'),
                                  length, decimals if ftype == 'N' else 0))
        out.write(b'\x0d')
        for deleted, values in rows:
            record = b'*' if deleted else b' '
            record += b''.join(encode_value(f, v) for f, v in zip(fields, values))
            assert len(record) == record_length
            out.write(record)
        out.write(b'\x1a')


def write_memo_file(path, texts):
    """dBase III memo file: block 0 holds the next free block; each text ends in two 0x1A."""
    blocks = []
    numbers = []
    next_block = 1
    for text in texts:
        data = text.encode('cp850') + b'\x1a\x1a'
        count = (len(data) + MEMO_BLOCK - 1) // MEMO_BLOCK
        blocks.append(data.ljust(count * MEMO_BLOCK, b'\x00'))
        numbers.append(next_block)
        next_block += count
    with open(path, 'wb') as out:
        head = bytearray(MEMO_BLOCK)
        struct.pack_into('<I', head, 0, next_block)
        head[16] = 0x03
        out.write(head)
        for b in blocks:
            out.write(b)
    return numbers


CUSTOMERS = [
    # name, first name, street, zip, city, turnover, since, active, memo
    ('Müller', 'Hans', 'Hauptstraße 12', '80331', 'München', 12450.50, '19920314', 'T',
     'Stammkunde seit der Eröffnung. Bestellt jedes Frühjahr Gartenmöbel.'),
    ('Schäfer', 'Jürgen', 'Bahnhofstr. 3', '50667', 'Köln', 830.00, '19950702', 'T', None),
    ('Weiß', 'Günther', 'Am Markt 7', '01067', 'Dresden', 2311.75, '19890111', 'T', None),
    ('Öztürk', 'Aylin', 'Lindenallee 44', '10115', 'Berlin', 560.20, '19980923', 'T',
     'Wünscht Rechnungen per Post, nicht per Fax.'),
    ('Großmann', 'Käthe', 'Königsweg 1', '24103', 'Kiel', 0.00, '', 'F', None),
    ('Bäcker', 'Uwe', 'Mühlenweg 9', '28195', 'Bremen', 4120.00, '19910605', 'T', None),
    ('Fuchs', 'Sabine', 'Schloßplatz 2', '70173', 'Stuttgart', 19876.40, '19870228', 'T',
     'Großkundin: Rabatt 5 %, Zahlungsziel 30 Tage.'),
    ('Köhler', 'Björn', 'Gartenstraße 18', '04109', 'Leipzig', 345.90, '19990412', 'F', None),
    ('Schmidt', 'Anna', 'Rosenstr. 5', '20095', 'Hamburg', 7215.00, '19940817', 'T', None),
    ('Hoffmann', 'Jörg', 'Eichendorffweg 21', '60311', 'Frankfurt', 1290.10, '19960101', 'T',
     None),
    ('Lämmle', 'Rüdiger', 'Kirchgasse 4', '89073', 'Ulm', 88.80, '20000229', 'T', None),
    ('Wagner', 'Monika', 'Industriestr. 77', '44135', 'Dortmund', 5020.00, '19930930', 'F', None),
    ('Bräuer', 'Dörte', 'Seestraße 13', '18055', 'Rostock', 640.00, '19971111', 'T', None),
    ('Zimmermann', 'Ulf', 'Waldweg 2', '99084', 'Erfurt', 3010.55, '19900505', 'T', None),
    ('Günes', 'Mehmet', 'Talstraße 30', '66111', 'Saarbrücken', 1450.00, '19981224', 'T', None),
    ('Krüger', 'Heike', 'Feldstraße 6', '30159', 'Hannover', 9999.99, '19860720', 'T',
     'Achtung: neue Lieferadresse ab März (Lager Süd).'),
    ('Schröder', 'Maximilian', 'Parkallee 100', '53111', 'Bonn', 250.00, '19950315', 'F', None),
    ('Jäger', 'Ute', 'Brückenstr. 8', '90402', 'Nürnberg', 3380.00, '19920808', 'T', None),
    ('Neumann', 'Klaus', 'Uferweg 3', '39104', 'Magdeburg', 15.00, '19991001', 'T', None),
    ('Weber', 'Gisela', 'Sonnenhang 12', '79098', 'Freiburg', 7110.30, '19880606', 'T', None),
    ('Dreßler', 'Till', 'Ahornweg 5', '34117', 'Kassel', 980.00, '19960418', 'F', None),
    ('Becker', 'Jürgen', 'Marktplatz 1', '55116', 'Mainz', 2675.25, '19930212', 'T', None),
    ('Ströbel', 'Anke', 'Hügelstraße 27', '72070', 'Tübingen', 430.00, '19971203', 'T', None),
    ('Schulze', 'Frank', 'Ringstr. 40', '06108', 'Halle', 12.50, '19980630', 'T', None),
    ('Löwe', 'Bärbel', 'Fährstraße 2', '23552', 'Lübeck', 5600.00, '19900909', 'T', None),
    ('Hartmann', 'Sören', 'Bergstraße 15', '69117', 'Heidelberg', 1999.00, '19941020', 'F',
     None),
    ('Kuhn', 'Petra', 'Am Weiher 3', '86150', 'Augsburg', 815.45, '19960707', 'T', None),
    ('Grün', 'Olaf', 'Tannenweg 8', '48143', 'Münster', 3300.00, '19911212', 'T', None),
    ('Vogel', 'Jens', 'Lerchenweg 19', '93047', 'Regensburg', 720.00, '19990105', 'T', None),
    ('Ernst', 'Susanne', 'Schillerstr. 11', '65183', 'Wiesbaden', 14300.00, '19870415', 'T',
     'Zahlt immer pünktlich.'),
]
DELETED_CUSTOMER = 8  # Schmidt, the ninth record


def make_customers():
    fields = [
        field('KUNDENNR', 'N', 6),
        field('NAME', 'C', 20),
        field('VORNAME', 'C', 12),
        field('STRASSE', 'C', 22),
        field('PLZ', 'C', 5),
        field('ORT', 'C', 16),
        field('UMSATZ', 'N', 10, 2),
        field('SEIT', 'D', 8),
        field('AKTIV', 'L', 1),
        field('NOTIZ', 'M', 10),
    ]
    memos = [c[8] for c in CUSTOMERS if c[8]]
    numbers = iter(write_memo_file(os.path.join(HERE, 'KUNDEN.DBT'), memos))
    rows = []
    for i, (name, first, street, zipc, city, turnover, since, active, memo) in \
            enumerate(CUSTOMERS):
        rows.append((i == DELETED_CUSTOMER,
                     [10001 + i, name, first, street, zipc, city, turnover, since, active,
                      next(numbers) if memo else None]))
    write_table(os.path.join(HERE, 'KUNDEN.DBF'), fields, rows, 0x83)


BOOKING_TEXTS = ['Miete', 'Strom', 'Büromaterial', 'Porto', 'Reisekosten', 'Bewirtung',
                 'Telefon', 'Wartung', 'Gehälter', 'Zinsen', 'Versicherung', 'Fortbildung',
                 'Kfz-Kosten', 'Werbung', 'Fachliteratur', 'Gebühren']
BOOKINGS = 50000


def make_bookings():
    rnd = random.Random(1992)
    fields = [
        field('NR', 'N', 6),
        field('DATUM', 'D', 8),
        field('TEXT', 'C', 20),
        field('BETRAG', 'N', 10, 2),
        field('GEBUCHT', 'L', 1),
    ]
    rows = []
    for i in range(BOOKINGS):
        day = datetime.date(1990, 1, 1) + datetime.timedelta(days=i * 7300 // BOOKINGS)
        text = rnd.choice(BOOKING_TEXTS) + f' {rnd.randint(1, 999):03d}'
        amount = round(rnd.uniform(-2500, 9000), 2)
        rows.append((rnd.random() < 0.01,
                     [i + 1, day.strftime('%Y%m%d'), text, amount,
                      rnd.choice('TTTF')]))
    write_table(os.path.join(HERE, 'BUCHUNG.DBF'), fields, rows, 0x03)


if __name__ == '__main__':
    make_customers()
    make_bookings()
