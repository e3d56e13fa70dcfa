"""ZIP archives built byte by byte for tests. Every header field can be overridden by name (see
the *_FIELDS lists), so that an archive lies in exactly the way a case needs."""

import bz2
import struct
import zlib

LOCAL_FIELDS = [("signature", "I"), ("version", "H"), ("flags", "H"), ("method", "H"),
                ("time", "H"), ("date", "H"), ("crc", "I"), ("csize", "I"), ("usize", "I"),
                ("name_len", "H"), ("extra_len", "H")]
CENTRAL_FIELDS = [("signature", "I"), ("made_by", "H"), ("version", "H"), ("flags", "H"),
                  ("method", "H"), ("time", "H"), ("date", "H"), ("crc", "I"), ("csize", "I"),
                  ("usize", "I"), ("name_len", "H"), ("extra_len", "H"), ("comment_len", "H"),
                  ("disk", "H"), ("internal_attr", "H"), ("external_attr", "I"),
                  ("offset", "I")]
EOCD_FIELDS = [("signature", "I"), ("disk", "H"), ("cd_disk", "H"), ("disk_entries", "H"),
               ("entries", "H"), ("cd_size", "I"), ("cd_offset", "I"), ("comment_len", "H")]
ZIP64_EOCD_FIELDS = [("signature", "I"), ("record_size", "Q"), ("made_by", "H"), ("version", "H"),
                     ("disk", "I"), ("cd_disk", "I"), ("disk_entries", "Q"), ("entries", "Q"),
                     ("cd_size", "Q"), ("cd_offset", "Q")]
LOCATOR_FIELDS = [("signature", "I"), ("record_disk", "I"), ("record_offset", "Q"),
                  ("disks", "I")]


def pack(fields, values):
    return struct.pack("<" + "".join(f for _, f in fields), *(values[n] for n, _ in fields))


def dos_datetime(dt):
    """(time, date) words of a DOS timestamp (year, month, day, hour, minute, second)."""
    return ((dt[3] << 11) | (dt[4] << 5) | (dt[5] // 2),
            ((dt[0] - 1980) << 9) | (dt[1] << 5) | dt[2])


def compress(data, method):
    """data as methods 8 (deflate) and 12 (bzip2) pack it; any other method stores it."""
    if method == 8:
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        return c.compress(data) + c.flush()
    if method == 12:
        return bz2.compress(data)
    return data


class Entry:
    """One archive member. A str name is encoded in code page 437. compressed and crc replace
    the real ones; local and central override header fields by name."""

    def __init__(self, name, data=b"", method=0, date_time=(2010, 3, 14, 12, 30, 20),
                 external_attr=0x20, made_by=0x0014, flags=0, extra=b"", compressed=None,
                 crc=None, local=None, central=None):
        self.name = name.encode("cp437") if isinstance(name, str) else name
        self.data = data
        self.method = method
        self.date_time = date_time
        self.external_attr = external_attr
        self.made_by = made_by
        self.flags = flags
        self.extra = extra
        self.payload = compress(data, method) if compressed is None else compressed
        self.crc = zlib.crc32(data) if crc is None else crc
        self.local = local or {}
        self.central = central or {}

    def _common(self):
        t, d = dos_datetime(self.date_time)
        return {"version": 20, "flags": self.flags, "method": self.method, "time": t, "date": d,
                "crc": self.crc, "csize": len(self.payload), "usize": len(self.data),
                "name_len": len(self.name), "extra_len": len(self.extra)}


def unicode_path_extra(stored_name, utf8_name):
    """Info-ZIP's Unicode Path extra field: utf8_name in place of stored_name, whose CRC-32 it
    carries."""
    body = struct.pack("<BI", 1, zlib.crc32(stored_name)) + utf8_name
    return struct.pack("<HH", 0x7075, len(body)) + body


def aes_extra(strength, method):
    """The WinZip AES extra field of an AE-2 entry: strength 1 to 3 (AES-128 to 256), the real
    method."""
    return struct.pack("<HHH2sBH", 0x9901, 7, 2, b"AE", strength, method)


def local_record(e):
    """e's local header, name, extra field and data."""
    fields = {**e._common(), "signature": 0x04034B50, **e.local}
    return pack(LOCAL_FIELDS, fields) + e.name + e.extra + e.payload


def central_record(e, offset, zip64=False):
    """e's directory entry for a local header at offset; zip64 moves sizes and offset into a
    Zip64 extra field."""
    extra = e.extra
    fields = {**e._common(), "signature": 0x02014B50, "made_by": e.made_by, "comment_len": 0,
              "disk": 0, "internal_attr": 0, "external_attr": e.external_attr, "offset": offset}
    if zip64:
        extra = struct.pack("<HHQQQ", 1, 24, len(e.data), len(e.payload), offset) + extra
        fields.update(csize=0xFFFFFFFF, usize=0xFFFFFFFF, offset=0xFFFFFFFF)
    fields.update(extra_len=len(extra), **e.central)
    return pack(CENTRAL_FIELDS, fields) + e.name + extra


def end_records(count, cd_size, cd_offset, zip64=False, eocd=None, zip64_eocd=None, locator=None,
                comment=b""):
    """The end record of a directory of count entries, cd_size bytes at cd_offset, and the
    comment; zip64 puts a Zip64 end record, right behind the directory, and its locator in
    front. eocd, zip64_eocd and locator override fields of the three."""
    end = {"signature": 0x06054B50, "disk": 0, "cd_disk": 0, "disk_entries": count,
           "entries": count, "cd_size": cd_size, "cd_offset": cd_offset,
           "comment_len": len(comment)}
    tail = b""
    if zip64:
        record = {"signature": 0x06064B50, "record_size": 44, "made_by": 45, "version": 45,
                  "disk": 0, "cd_disk": 0, "disk_entries": count, "entries": count,
                  "cd_size": cd_size, "cd_offset": cd_offset, **(zip64_eocd or {})}
        tail += pack(ZIP64_EOCD_FIELDS, record)
        tail += pack(LOCATOR_FIELDS, {"signature": 0x07064B50, "record_disk": 0,
                                      "record_offset": cd_offset + cd_size, "disks": 1,
                                      **(locator or {})})
        end.update(disk_entries=0xFFFF, entries=0xFFFF, cd_size=0xFFFFFFFF,
                   cd_offset=0xFFFFFFFF)
    end.update(eocd or {})
    return tail + pack(EOCD_FIELDS, end) + comment


def build_zip(entries, eocd=None, comment=b"", zip64=False, zip64_eocd=None, locator=None,
              base=0):
    """The bytes of an archive of the Entry objects, its offsets counted from base (for an
    archive behind base bytes of something else); the rest as for end_records."""
    body, central = [], []
    size = 0
    for e in entries:
        central.append(central_record(e, base + size, zip64))
        body.append(local_record(e))
        size += len(body[-1])
    central = b"".join(central)
    return b"".join(body) + central + end_records(len(entries), len(central), base + size, zip64,
                                                  eocd, zip64_eocd, locator, comment)
