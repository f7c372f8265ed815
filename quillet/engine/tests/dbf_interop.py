"""Reads and writes tables with python3-dbf, an independent dBase implementation.

write PATH: a table of code page 850 with fields C, N, D, L and M; record 2 is marked deleted.
read PATH: prints each record as name|betrag|datum|aktiv|deleted, UTF-8.
"""
import datetime
import sys

import dbf


def write(path):
    table = dbf.Table(path, 'name C(20); betrag N(8,2); datum D; aktiv L; notiz M',
                      codepage='cp850', dbf_type='db3')
    table.open(dbf.READ_WRITE)
    table.append(('Müller', 12.5, datetime.date(2024, 3, 1), True, 'Stammkunde'))
    table.append(('Gelöscht', 1, None, False, ''))
    table.append(('Ärger & Söhne', -3.25, datetime.date(1999, 12, 31), False, 'Mahnung'))
    dbf.delete(table[1])
    table.close()


def read(path):
    table = dbf.Table(path, codepage='cp850')
    table.open(dbf.READ_ONLY)
    for record in table:
        datum = record.datum.strftime('%Y%m%d') if record.datum else ''
        print('%s|%s|%s|%s|%s' % (record.name.rstrip(), record.betrag, datum, record.aktiv,
                                  dbf.is_deleted(record)))
    table.close()


if __name__ == '__main__':
    {'write': write, 'read': read}[sys.argv[1]](sys.argv[2])
