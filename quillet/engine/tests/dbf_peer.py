"""Makes and reads tables with other programs, for the interoperability tests; prints UTF-8.

make MAKER DIR: writes DIR/t.dbf (two records, Müller 12.50 and Ärger 3.00, fields NAME and
  BETRAG) with gdal, gdal-utf8, soffice, soffice-ansi or pydbf (cp1252, with a memo field).
dbfread PATH ENCODING: every live record's name (and amount) joined by '|', one line each.
dbfread-memo PATH ENCODING: every live record's memo text, one line each.
gdal PATH: the same as GDAL reads them (ogr2ogr to CSV).
soffice PATH CHARSET DIR: the same as LibreOffice Calc reads them (CHARSET: ANSI, UTF8, IBM_850).
Amounts are printed as plain numbers (12.5), whatever their stored form.
"""
import csv
import io
import os
import subprocess
import sys


def number(value):
    try:
        return '%g' % float(value)
    except (TypeError, ValueError):
        return str(value)


def show(rows):
    for row in rows:
        print('|'.join([str(row[0]).rstrip()] + [number(v) for v in row[1:2]]))


CSV = 'NAME,BETRAG\nMüller,12.50\nÄrger,3.00\n'


def make(maker, directory):
    source = os.path.join(directory, 'quelle.csv')
    with open(source, 'w', encoding='utf-8') as f:
        f.write(CSV)
    target = os.path.join(directory, 't.dbf')
    if maker in ('gdal', 'gdal-utf8'):
        with open(os.path.join(directory, 'quelle.csvt'), 'w') as f:
            f.write('String(20),Real(8.2)\n')
        options = ['-lco', 'ENCODING=UTF-8'] if maker == 'gdal-utf8' else []
        subprocess.run(['ogr2ogr', '-f', 'ESRI Shapefile', target, source] + options,
                       check=True, capture_output=True)
    elif maker in ('soffice', 'soffice-ansi'):
        kind = 'dbf:dBase:ANSI' if maker == 'soffice-ansi' else 'dbf'
        env = dict(os.environ, HOME=directory)
        subprocess.run(['soffice', '--headless', '--infilter=CSV:44,34,76,1', '--convert-to', kind,
                        '--outdir', directory, source], check=True, capture_output=True, env=env)
        os.rename(os.path.join(directory, 'quelle.dbf'), target)
    elif maker == 'pydbf':
        import datetime
        import dbf
        table = dbf.Table(target, 'name C(20); betrag N(8,2); notiz M', codepage='cp1252',
                          dbf_type='db3')
        table.open(dbf.READ_WRITE)
        table.append(('Müller', 12.5, 'Stammkunde'))
        table.append(('Ärger', 3, 'Mahnung'))
        table.close()


def read_dbfread(path, encoding, memo=False):
    import dbfread
    table = dbfread.DBF(path, encoding=encoding, char_decode_errors='strict')
    for record in table:
        values = list(record.values())
        if memo:
            print(values[2])
        else:
            show([values])


def read_gdal(path):
    out = subprocess.run(['ogr2ogr', '-f', 'CSV', '/vsistdout/', path], check=True,
                         capture_output=True).stdout.decode('utf-8')
    show(list(csv.reader(io.StringIO(out)))[1:])


def read_soffice(path, charset, outdir):
    env = dict(os.environ, HOME=outdir)
    subprocess.run(['soffice', '--headless', '--infilter=dBase:' + charset, '--convert-to',
                    'csv:Text - txt - csv (StarCalc):44,34,76', '--outdir', outdir, path],
                   check=True, capture_output=True, env=env)
    name = os.path.splitext(os.path.basename(path))[0] + '.csv'
    with open(os.path.join(outdir, name), encoding='utf-8') as f:
        show(list(csv.reader(f))[1:])


if __name__ == '__main__':
    command = sys.argv[1]
    if command == 'make':
        make(sys.argv[2], sys.argv[3])
    elif command == 'dbfread':
        read_dbfread(sys.argv[2], sys.argv[3])
    elif command == 'dbfread-memo':
        read_dbfread(sys.argv[2], sys.argv[3], memo=True)
    elif command == 'gdal':
        read_gdal(sys.argv[2])
    elif command == 'soffice':
        read_soffice(sys.argv[2], sys.argv[3], sys.argv[4])
