#!/usr/bin/env python3
"""Makes the kit's test archives in OUTDIR: real-tool archives of OUTDIR/src, and hand-built
ones for damaged and special cases.

usage: make_fixtures.py OUTDIR
"""
import os
import random
import shutil
import struct
import subprocess
import sys
import time
import zipfile
import zlib

PASSWORD = "secret"
# 2021-03-04 05:06:08 local time: even seconds, as DOS times store them.
SOURCE_TIME = (2021, 3, 4, 5, 6, 8)


def run(args, cwd, stdin=None, stdout=None):
    subprocess.run(args, cwd=cwd, check=True, stdin=stdin, stdout=stdout,
                   stderr=subprocess.DEVNULL if stdout is None else None)


def make_sources(src):
    rnd = random.Random(1)
    os.makedirs(os.path.join(src, "docs", "deep"))
    files = {
        "hello.txt": b"Hello, world!\r\n",
        "empty.txt": b"",
        "docs/text.txt": b"".join(b"line %d of a compressible text\n" % i for i in range(20000)),
        "docs/deep/random.bin": bytes(rnd.getrandbits(8) for _ in range(70000)),
        "readonly.txt": b"read only\n",
    }
    stamp = time.mktime(SOURCE_TIME + (0, 0, -1))
    for name, data in files.items():
        path = os.path.join(src, name)
        with open(path, "wb") as f:
            f.write(data)
        os.utime(path, (stamp, stamp))
    os.chmod(os.path.join(src, "readonly.txt"), 0o444)


def program_image(size, stray_end_record=False):
    """Random bytes with no "PK" in them, like a program file in front of an archive."""
    rnd = random.Random(size)
    data = bytearray(rnd.getrandbits(8) for _ in range(size))
    for i in range(len(data) - 1):
        if data[i] == 0x50 and data[i + 1] == 0x4B:
            data[i + 1] = 0x4C
    if stray_end_record:
        data[size // 2:size // 2 + 4] = b"PK\x05\x06"
    return bytes(data)


def tool_archives(out, src):
    def zip_cmd(name, *options):
        run(["zip", "-q", "-r", "-X", os.path.join(out, name), *options, "."], cwd=src)

    zip_cmd("zip_deflate.zip")
    zip_cmd("zip_bzip2.zip", "-Z", "bzip2")
    zip_cmd("zip_stored.zip", "-0")
    zip_cmd("zip_pkware.zip", "-P", PASSWORD)
    zip_cmd("zip_zip64.zip", "-fz")
    # Written to a pipe, zip cannot seek back and uses data descriptors.
    with open(os.path.join(out, "zip_streamed.zip"), "wb") as f:
        proc = subprocess.Popen(["zip", "-q", "-r", "-", "."], cwd=src, stdout=subprocess.PIPE)
        shutil.copyfileobj(proc.stdout, f)
        if proc.wait() != 0:
            raise SystemExit("zip to a pipe failed")
    with open(os.path.join(src, "hello.txt"), "rb") as f:
        run(["zip", "-q", "-P", PASSWORD, os.path.join(out, "zip_streamed_pkware.zip"), "-"],
            cwd=src, stdin=f)

    def sevenzip(name, *options):
        run(["7zz", "a", "-tzip", "-bso0", "-bsp0", os.path.join(out, name), *options, "."],
            cwd=src)

    sevenzip("7z_aes128.zip", "-p" + PASSWORD, "-mem=AES128")
    sevenzip("7z_aes192.zip", "-p" + PASSWORD, "-mem=AES192")
    sevenzip("7z_aes256.zip", "-p" + PASSWORD, "-mem=AES256")
    sevenzip("7z_aes256_stored.zip", "-p" + PASSWORD, "-mem=AES256", "-mx0")
    sevenzip("7z_bzip2.zip", "-mm=BZip2")
    sevenzip("7z_stored.zip", "-mx0")

    with zipfile.ZipFile(os.path.join(out, "py_mixed.zip"), "w") as z:
        for root, _, names in os.walk(src):
            for name in sorted(names):
                path = os.path.join(root, name)
                arc = os.path.relpath(path, src)
                z.write(path, arc, zipfile.ZIP_DEFLATED if len(arc) % 2 else zipfile.ZIP_STORED)
    zipfile.ZipFile(os.path.join(out, "py_empty.zip"), "w").close()


def appended_archives(out):
    """Archives behind a program image: simply concatenated, and with offsets adjusted."""
    for base in ("zip_deflate", "zip_zip64"):
        # zip -A cannot adjust Zip64 archives; the builder makes that case.
        adjust = base == "zip_deflate"
        with open(os.path.join(out, base + ".zip"), "rb") as f:
            archive = f.read()
        for suffix, image in (("", program_image(40000)),
                              ("_stray", program_image(40001, stray_end_record=True))):
            name = os.path.join(out, "sfx_%s%s.zip" % (base, suffix))
            with open(name, "wb") as f:
                f.write(image + archive)
            if adjust:
                adjusted = os.path.join(out, "sfx_%s%s_adjusted.zip" % (base, suffix))
                shutil.copyfile(name, adjusted)
                run(["zip", "-q", "-A", adjusted], cwd=out)


# --- byte-level builder -------------------------------------------------------------------------

class Entry:
    def __init__(self, name, data=b"", method=0, host=3, external=0o100644 << 16, flags=0,
                 extra=b"", dos_time=0x28C4, dos_date=0x5264, raw=None, version=20):
        self.name = name if isinstance(name, bytes) else name.encode()
        self.data = data
        self.method = method
        self.host = host
        self.external = external
        self.flags = flags
        self.extra = extra
        self.dos_time = dos_time
        self.dos_date = dos_date
        self.crc = zlib.crc32(data)
        self.raw = raw if raw is not None else compress(data, method)
        self.version = version


def compress(data, method):
    if method == 8:
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        return c.compress(data) + c.flush()
    if method == 12:
        import bz2
        return bz2.compress(data)
    return data


def local_header(e):
    return struct.pack("<IHHHHHIIIHH", 0x04034B50, e.version, e.flags, e.method, e.dos_time,
                       e.dos_date, e.crc, len(e.raw), len(e.data), len(e.name),
                       len(e.extra)) + e.name + e.extra


def central_header(e, offset, zip64=False):
    sizes = (len(e.raw), len(e.data), offset)
    extra = e.extra
    if zip64:
        extra = struct.pack("<HHQQQ", 1, 24, len(e.data), len(e.raw), offset) + extra
        sizes = (0xFFFFFFFF,) * 3
    return struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, e.host << 8 | 30, e.version, e.flags,
                       e.method, e.dos_time, e.dos_date, e.crc, sizes[0], sizes[1], len(e.name),
                       len(extra), 0, 0, 0, e.external, sizes[2]) + e.name + extra


def build(entries, zip64=False, count=None, disk_count=None, cd_size_delta=0, cd_offset_delta=0,
          locator_offset_delta=0, base=0):
    """An archive of `entries` whose offsets count from `base`; the other keyword arguments
    make its end records lie."""
    body = b""
    offsets = []
    for e in entries:
        offsets.append(base + len(body))
        body += local_header(e) + e.raw
    cd = b"".join(central_header(e, o, zip64) for e, o in zip(entries, offsets))
    n = len(entries) if count is None else count
    n_disk = n if disk_count is None else disk_count
    cd_offset = base + len(body) + cd_offset_delta
    cd_size = len(cd) + cd_size_delta
    tail = b""
    if zip64:
        record_pos = base + len(body) + len(cd)
        tail += struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, n_disk, n, cd_size,
                            cd_offset)
        tail += struct.pack("<IIQI", 0x07064B50, 0, record_pos + locator_offset_delta, 1)
        tail += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF,
                            0xFFFFFFFF, 0)
    else:
        tail += struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, n_disk, n, cd_size, cd_offset, 0)
    return body + cd + tail


def unicode_path_extra(stored_name, utf8_name):
    body = struct.pack("<BI", 1, zlib.crc32(stored_name)) + utf8_name
    return struct.pack("<HH", 0x7075, len(body)) + body


def patch_central(archive, field, value):
    """Overwrites a 32-bit field of the first central header."""
    at = archive.index(b"PK\x01\x02") + field
    return archive[:at] + struct.pack("<I", value) + archive[at + 4:]


def two_entries():
    return [Entry("a.txt", b"hello"), Entry("b.txt", b"deflated " * 100, method=8)]


def built_archives(out):
    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    good = build(two_entries())
    write("built_good.zip", good)
    image = program_image(5000)
    write("built_zip64_appended.zip", image + build(two_entries(), zip64=True))
    write("built_zip64_adjusted.zip", image + build(two_entries(), zip64=True, base=len(image)))
    write("built_empty.zip", build([]))
    write("bad_no_archive.bin", program_image(3000))
    write("bad_stray_end_record.bin", program_image(3000, stray_end_record=True))
    write("bad_truncated_end.zip", good[:-5])
    write("bad_truncated_half.zip", good[:len(good) // 2])
    write("bad_cd_outside.zip", build(two_entries(), cd_offset_delta=10000))
    write("bad_cd_size_lies.zip", build(two_entries(), cd_size_delta=10000))
    write("bad_count_more.zip", build(two_entries(), count=3))
    write("bad_count_less.zip", build(two_entries(), count=1))
    write("bad_count_disk.zip", build(two_entries(), disk_count=1))
    zip64 = build(two_entries(), zip64=True)
    write("bad_zip64_record_missing.zip", image + zip64.replace(b"PK\x06\x06", b"PK\x06\x00"))
    write("bad_zip64_locator_lies.zip",
          image + build(two_entries(), zip64=True, locator_offset_delta=-7))

    local_sig = bytearray(good)
    local_sig[0] = ord("X")
    write("bad_local_signature.zip", bytes(local_sig))

    write("bad_local_offset.zip", patch_central(build([Entry("far.txt", b"x")]), 42, 0x7FFF0000))

    def lying(content, **fields):
        e = Entry("lie.txt", content, method=8)
        for key, value in fields.items():
            setattr(e, key, value)
        return build([e])

    big = b"lying sizes " * 50
    write("bad_size_too_big.zip", lying(big, data=big + b"more"))
    write("bad_compressed_size.zip", patch_central(lying(big), 20, 0x7FFF0000))
    write("bad_deflate_data.zip", lying(big, raw=b"\xff" * 64))
    write("bad_bzip2_data.zip", build([Entry("b.bz2", big, method=12, raw=b"XYZh9" + b"\0" * 40)]))
    write("bad_crc.zip", build([Entry("crc.txt", big, method=8)])
          .replace(struct.pack("<I", zlib.crc32(big)), struct.pack("<I", zlib.crc32(big) ^ 1)))
    write("bad_unsupported_method.zip", build([Entry("lzma.bin", b"x" * 10, method=14, raw=b"\1" * 10)]))

    dos_name = b"caf\x82.txt"  # "café" in code page 437
    write("names.zip", build([
        Entry(dos_name, b"1", host=0, external=0x20),
        Entry("utf8-é.txt", b"2", host=0, flags=0x800, external=0x20),
        Entry(dos_name, b"3", host=0, extra=unicode_path_extra(dos_name, "unicode-é.txt".encode())),
        Entry(dos_name, b"4", host=0, extra=unicode_path_extra(b"other", "stale-é.txt".encode())),
        Entry("unix/ü.txt", b"5", host=3),
    ]))
    write("attributes.zip", build([
        Entry("dos_readonly.txt", b"a", host=0, external=0x01),
        Entry("dos_folder", host=0, external=0x10),
        Entry("ntfs_hidden_archive.txt", b"b", host=10, external=0x22),
        Entry("vfat_plain.txt", b"c", host=14, external=0),
        Entry("unix_file.txt", b"d", host=3, external=0o100644 << 16),
        Entry("unix_readonly.txt", b"e", host=3, external=0o100444 << 16),
        Entry("unix_folder/", host=3, external=0o040755 << 16 | 0x10),
        Entry("mac_folder", host=19, external=0o040755 << 16),
        Entry("unknown_folder/", host=5, external=0x01),
        Entry("unknown_file.txt", b"f", host=5, external=0x01),
        Entry("empty_attributes_folder/", host=0, external=0),
    ]))
    # Local headers in the other order than the central directory lists them.
    entries = two_entries()
    body = b""
    offsets = []
    for e in entries:
        offsets.append(len(body))
        body += local_header(e) + e.raw
    cd = central_header(entries[1], offsets[1]) + central_header(entries[0], offsets[0])
    write("order.zip", body + cd + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 2, 2, len(cd),
                                                len(body), 0))


def end_record(count, cd, cd_offset):
    return struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, len(cd), cd_offset, 0)


def overlap_archives(out):
    """Entries whose data reaches into another entry or the directory, the way zip bombs
    multiply a small file, and a local header whose size disagrees with the central one."""
    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    inner = Entry("inner.txt", b"inner data")
    inner_bytes = local_header(inner) + inner.raw
    # outer.txt is stored and its data is inner.txt's header and data.
    outer = Entry("outer.txt", b"outer " + inner_bytes)
    inner_at = len(local_header(outer)) + len(b"outer ")
    body = local_header(outer) + outer.raw
    cd = central_header(outer, 0) + central_header(inner, inner_at)
    write("overlap_into_next.zip", body + cd + end_record(2, cd, len(body)))

    # Two directory entries for one local header: the same data twice.
    one = Entry("one.txt", b"shared " * 20, method=8)
    body = local_header(one) + one.raw
    twin = Entry("two.txt", b"shared " * 20, method=8)
    cd = central_header(one, 0) + central_header(twin, 0)
    write("overlap_shared_header.zip", body + cd + end_record(2, cd, len(body)))

    # The last entry's data runs into the directory; both headers tell the same size.
    first = Entry("first.txt", b"first")
    last = Entry("last.txt", b"last")
    last.raw = b"last"
    body = local_header(first) + first.raw
    last_at = len(body)
    cd = central_header(first, 0) + central_header(last, last_at)
    last.raw = b"last" + cd[:16]
    last.data = last.raw
    last.crc = zlib.crc32(last.raw)
    body += local_header(last) + b"last"
    cd = central_header(first, 0) + central_header(last, last_at)
    write("overlap_into_directory.zip", body + cd + end_record(2, cd, len(body)))

    # The local header declares one byte less than the central one.
    plain = Entry("plain.txt", b"plain text")
    header = bytearray(local_header(plain))
    header[18:22] = struct.pack("<I", len(plain.raw) - 1)
    body = bytes(header) + plain.raw
    cd = central_header(plain, 0)
    write("bad_local_size.zip", body + cd + end_record(1, cd, len(body)))


def aes_variants(out, src):
    """7-Zip writes AE-2 (no CRC). AE-1 copies with the CRCs filled in, and damaged copies."""
    with open(os.path.join(out, "7z_aes256_stored.zip"), "rb") as f:
        ae2 = f.read()
    with zipfile.ZipFile(os.path.join(out, "7z_aes256_stored.zip")) as z:
        infos = z.infolist()

    flipped = bytearray(ae2)
    text = next(i for i in infos if i.filename == "docs/text.txt")
    name_len, extra_len = struct.unpack("<HH", ae2[text.header_offset + 26:text.header_offset + 30])
    flipped[text.header_offset + 30 + name_len + extra_len + 16 + 2 + 1000] ^= 0x40
    with open(os.path.join(out, "bad_aes_code.zip"), "wb") as f:
        f.write(flipped)

    def ae1(crc_mask):
        data = bytearray(ae2.replace(b"\x01\x99\x07\x00\x02\x00AE", b"\x01\x99\x07\x00\x01\x00AE"))
        crcs = {}
        for info in infos:
            if not info.is_dir():
                with open(os.path.join(src, info.filename), "rb") as f:
                    crcs[info.filename.encode()] = zlib.crc32(f.read()) ^ crc_mask
        for sig, crc_at, len_at, name_at in ((b"PK\x03\x04", 14, 26, 30),
                                             (b"PK\x01\x02", 16, 28, 46)):
            pos = data.find(sig)
            while pos >= 0:
                length = struct.unpack("<H", data[pos + len_at:pos + len_at + 2])[0]
                name = bytes(data[pos + name_at:pos + name_at + length])
                if name in crcs:
                    data[pos + crc_at:pos + crc_at + 4] = struct.pack("<I", crcs[name])
                pos = data.find(sig, pos + 4)
        return data

    for name, mask in (("7z_aes256_ae1.zip", 0), ("bad_aes_ae1_crc.zip", 1)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(ae1(mask))


def fuzz_seeds(out):
    """Small archives of every kind for the fuzzer: tool-made ones of a small folder, and every
    fixture that is small already."""
    seeds = os.path.join(out, "seeds")
    small = os.path.join(out, "small")
    os.makedirs(seeds)
    os.makedirs(os.path.join(small, "sub"))
    with open(os.path.join(small, "a.txt"), "wb") as f:
        f.write(b"small text, small text, small text\n" * 20)
    with open(os.path.join(small, "sub", "b.txt"), "wb") as f:
        f.write(b"b\n")
    for name, args in (("deflate", []), ("bzip2", ["-Z", "bzip2"]), ("stored", ["-0"]),
                       ("pkware", ["-P", "pass"]), ("zip64", ["-fz"])):
        run(["zip", "-q", "-r", os.path.join(seeds, "zip_%s.zip" % name), *args, "."], cwd=small)
    for name, args in (("aes128", ["-ppass", "-mem=AES128"]), ("aes256", ["-ppass", "-mem=AES256"]),
                       ("bzip2", ["-mm=BZip2"])):
        run(["7zz", "a", "-tzip", "-bso0", "-bsp0", os.path.join(seeds, "7z_%s.zip" % name), *args,
             "."], cwd=small)
    for name in os.listdir(out):
        path = os.path.join(out, name)
        if os.path.isfile(path) and os.path.getsize(path) < 65536:
            shutil.copyfile(path, os.path.join(seeds, name))


def main():
    out = os.path.abspath(sys.argv[1])
    shutil.rmtree(out, ignore_errors=True)
    src = os.path.join(out, "src")
    os.makedirs(src)
    make_sources(src)
    tool_archives(out, src)
    appended_archives(out)
    built_archives(out)
    overlap_archives(out)
    aes_variants(out, src)
    fuzz_seeds(out)


if __name__ == "__main__":
    main()
