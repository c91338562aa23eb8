"""Writes a prefs.db the game cannot use as it is: "foreign" holds a prefs table of another
shape, "damaged" is the game's own schema with its second page overwritten."""
import sqlite3
import sys

kind, path = sys.argv[1], sys.argv[2]
db = sqlite3.connect(path)
if kind == "foreign":
    db.execute("CREATE TABLE prefs(id INTEGER PRIMARY KEY, name TEXT)")
    db.execute("INSERT INTO prefs VALUES(1, 'x')")
else:
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID")
    db.executemany("INSERT INTO prefs VALUES(?, 0, ?)", [("key%d" % i, i) for i in range(20)])
db.commit()
db.close()
if kind == "damaged":
    with open(path, "r+b") as f:
        f.seek(4096)
        f.write(b"\xa5" * 512)
