"""Reads a table with another program, for the interoperability tests; prints UTF-8.

dbfread PATH ENCODING: every live record's values joined by '|', one line each (dbfread).
gdal PATH: the records as GDAL reads them (ogr2ogr to CSV), one line each, fields joined by '|'.
soffice PATH OUTDIR: the records as LibreOffice Calc reads them, converted to CSV in OUTDIR.
"""
import csv
import io
import os
import subprocess
import sys


def show(rows):
    for row in rows:
        print('|'.join('' if v is None else str(v).rstrip() for v in row))


def read_dbfread(path, encoding):
    import dbfread
    table = dbfread.DBF(path, encoding=encoding, char_decode_errors='strict')
    show([list(record.values()) for record in table])


def read_gdal(path):
    out = subprocess.run(['ogr2ogr', '-f', 'CSV', '/vsistdout/', path], check=True,
                         capture_output=True).stdout.decode('utf-8')
    show(list(csv.reader(io.StringIO(out)))[1:])


def read_soffice(path, outdir):
    env = dict(os.environ, HOME=outdir)
    subprocess.run(['soffice', '--headless', '--convert-to', 'csv:Text - txt - csv (StarCalc):44,34,76',
                    '--outdir', outdir, path], check=True, capture_output=True, env=env)
    name = os.path.splitext(os.path.basename(path))[0] + '.csv'
    with open(os.path.join(outdir, name), encoding='utf-8') as f:
        show(list(csv.reader(f))[1:])


if __name__ == '__main__':
    command = sys.argv[1]
    if command == 'dbfread':
        read_dbfread(sys.argv[2], sys.argv[3])
    elif command == 'gdal':
        read_gdal(sys.argv[2])
    elif command == 'soffice':
        read_soffice(sys.argv[2], sys.argv[3])
