"""Prints a table as python3-dbf, an independent dBase implementation, reads it.

One line per record, UTF-8: the fields separated by '|' (texts without trailing blanks, numbers,
dates as YYYY-MM-DD, logicals as True/False/None, blank values as None), then 'deleted' or 'live'.
"""
import sys

import dbf


def show(value):
    if isinstance(value, str):
        return value.rstrip()
    return str(value)


table = dbf.Table(sys.argv[1], codepage='cp850')
table.open(dbf.READ_ONLY)
print(len(table))
for record in table:
    fields = '|'.join(show(value) for value in record)
    print('%s|%s' % (fields, 'deleted' if dbf.is_deleted(record) else 'live'))
table.close()
