"""Makes and reads tables with other programs, for the interoperability tests; prints UTF-8.

make MAKER DIR: writes DIR/t.dbf (two records, Müller 12.50 and Ärger 3.00, fields NAME and
  BETRAG) with gdal, gdal-utf8, soffice, soffice-ansi or pydbf (cp1252, with a memo field).
dbfread PATH ENCODING: every live record's name (and amount) joined by '|', one line each.
dbfread-memo PATH ENCODING: every live record's memo text, one line each.
gdal PATH: the same as GDAL reads them (ogr2ogr to CSV).
soffice PATH CHARSET DIR: the same as LibreOffice Calc reads them (CHARSET: ANSI, UTF8, IBM_850).
probe PEER DIR: whether pydbf, dbfread, gdal or soffice can do its job here, by letting it make
  or read a tiny table in DIR; prints why not and fails when it cannot.
Amounts are printed as plain numbers (12.5), whatever their stored form.
"""
import csv
import io
import os
import struct
import subprocess
import sys

# A peer that hangs (LibreOffice waiting on a locked profile) fails instead of stopping the tests.
TIMEOUT = 120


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
                       check=True, capture_output=True, timeout=TIMEOUT)
    elif maker in ('soffice', 'soffice-ansi'):
        kind = 'dbf:dBase:ANSI' if maker == 'soffice-ansi' else 'dbf'
        env = dict(os.environ, HOME=directory)
        done = subprocess.run(['soffice', '--headless', '--infilter=CSV:44,34,76,1', '--convert-to',
                               kind, '--outdir', directory, source], check=True,
                              capture_output=True, env=env, timeout=TIMEOUT)
        made = os.path.join(directory, 'quelle.dbf')
        # Without its dBase driver soffice reports the missing filter and still succeeds.
        if not os.path.exists(made):
            said = (done.stdout + done.stderr).decode('utf-8', 'replace').strip()
            raise RuntimeError('soffice wrote no dBase table: ' + (said or 'no output'))
        os.rename(made, target)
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
                         capture_output=True, timeout=TIMEOUT).stdout.decode('utf-8')
    show(list(csv.reader(io.StringIO(out)))[1:])


def read_soffice(path, charset, outdir):
    env = dict(os.environ, HOME=outdir)
    subprocess.run(['soffice', '--headless', '--infilter=dBase:' + charset, '--convert-to',
                    'csv:Text - txt - csv (StarCalc):44,34,76', '--outdir', outdir, path],
                   check=True, capture_output=True, env=env, timeout=TIMEOUT)
    name = os.path.splitext(os.path.basename(path))[0] + '.csv'
    with open(os.path.join(outdir, name), encoding='utf-8') as f:
        show(list(csv.reader(f))[1:])


def tiny_table():
    """A dBase III table of one record: NAME C(10) = 'Probe'."""
    header = struct.pack('<BBBBIHH20x', 3, 124, 1, 1, 1, 32 + 32 + 1, 1 + 10)
    field = struct.pack('<11sc4xBB14x', b'NAME', b'C', 10, 0)
    return header + field + b'\r' + b' Probe     ' + b'\x1a'


def is_dbase_table(path):
    with open(path, 'rb') as f:
        head = f.read(32)
    return len(head) == 32 and head[0] & 7 == 3


def probe(peer, directory):
    if peer in ('pydbf', 'gdal', 'soffice'):
        make(peer, directory)
        target = os.path.join(directory, 't.dbf')
        if not os.path.exists(target) or not is_dbase_table(target):
            raise RuntimeError(peer + ' wrote no dBase table')
        if peer == 'pydbf':
            import dbf
            table = dbf.Table(target)
            table.open(dbf.READ_ONLY)
            names = [record[0].rstrip() for record in table]
            table.close()
            if names != ['Müller', 'Ärger']:
                raise RuntimeError('python3-dbf read back %r' % names)
    elif peer == 'dbfread':
        import dbfread
        path = os.path.join(directory, 'probe.dbf')
        with open(path, 'wb') as f:
            f.write(tiny_table())
        names = [record['NAME'] for record in dbfread.DBF(path, encoding='ascii')]
        if names != ['Probe']:
            raise RuntimeError('dbfread read %r' % names)
    else:
        raise RuntimeError('no such peer: ' + peer)


def why_not(error):
    if isinstance(error, ImportError):
        return 'the Python module %s is not installed' % error.name
    if isinstance(error, FileNotFoundError) and error.filename and os.sep not in error.filename:
        return error.filename + ' is not installed'
    if isinstance(error, subprocess.TimeoutExpired):
        return '%s did not finish within %d s' % (error.cmd[0], TIMEOUT)
    if isinstance(error, subprocess.CalledProcessError):
        said = (error.stderr or b'').decode('utf-8', 'replace').strip().splitlines()
        return '%s failed (exit status %d)%s' % (error.cmd[0], error.returncode,
                                                  ': ' + said[-1] if said else '')
    return str(error)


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
    elif command == 'probe':
        try:
            probe(sys.argv[2], sys.argv[3])
        except Exception as error:  # every way a peer can fail is a reason to give
            print(why_not(error))
            sys.exit(1)
