#!/usr/bin/env python3
"""Makes the kit's test archives in OUTDIR: real-tool archives of OUTDIR/src, and hand-built
ones for damaged and special cases.

usage: make_fixtures.py OUTDIR
"""
import bz2
import os
import random
import shutil
import struct
import subprocess
import sys
import time
import zipfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import tiny_pieces  # noqa: E402
from zipbuilder import (EOCD_FIELDS, Entry, build_zip, central_record,  # noqa: E402
                        aes_extra, end_records, local_record, unicode_path_extra)
import writers  # noqa: E402

PASSWORD = "secret"
# The tests' wrong password (damaged_test.cpp, extract_loop_test.cpp).
WRONG_PASSWORD = "wrong"
# What a non-ASCII password turns into on its way to the keys: password_test.cpp.
NON_ASCII_PASSWORDS = {"latin": "pässwörd", "cyrillic": "пароль", "cjk": "密码"}
# 2021-03-04 05:06:08 local time: even seconds, as DOS times store them. The hand-built
# archives carry it too.
SOURCE_TIME = (2021, 3, 4, 5, 6, 8)


def run(args, cwd, stdin=None, stdout=None):
    subprocess.run(args, cwd=cwd, check=True, stdin=stdin, stdout=stdout,
                   stderr=subprocess.DEVNULL if stdout is None else None)


def refutes(path, password):
    """True when the check byte of every encrypted entry of path refutes password, which a
    traditional PKWARE header made with random bytes lets through once in 256 times."""
    with zipfile.ZipFile(path) as z:
        for info in z.infolist():
            if info.flag_bits & 1:
                try:
                    z.open(info, pwd=password.encode()).close()
                    return False
                except RuntimeError:
                    pass
    return True


def pkware(path, make):
    """make() writes the PKWARE archive at path, again until the wrong password is refuted."""
    while True:
        if os.path.exists(path):
            os.remove(path)
        make()
        if refutes(path, WRONG_PASSWORD):
            return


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
    pkware(os.path.join(out, "zip_pkware.zip"), lambda: zip_cmd("zip_pkware.zip", "-P", PASSWORD))
    zip_cmd("zip_zip64.zip", "-fz")
    # Written to a pipe, zip cannot seek back and uses data descriptors.
    with open(os.path.join(out, "zip_streamed.zip"), "wb") as f:
        proc = subprocess.Popen(["zip", "-q", "-r", "-", "."], cwd=src, stdout=subprocess.PIPE)
        shutil.copyfileobj(proc.stdout, f)
        if proc.wait() != 0:
            raise SystemExit("zip to a pipe failed")
    streamed = os.path.join(out, "zip_streamed_pkware.zip")

    def streamed_pkware():
        with open(os.path.join(src, "hello.txt"), "rb") as f:
            run(["zip", "-q", "-P", PASSWORD, streamed, "-"], cwd=src, stdin=f)
    pkware(streamed, streamed_pkware)

    def sevenzip(name, *options):
        run(["7zz", "a", "-tzip", "-bso0", "-bsp0", os.path.join(out, name), *options, "."],
            cwd=src)

    sevenzip("7z_aes128.zip", "-p" + PASSWORD, "-mem=AES128")
    sevenzip("7z_aes192.zip", "-p" + PASSWORD, "-mem=AES192")
    sevenzip("7z_aes256.zip", "-p" + PASSWORD, "-mem=AES256")
    sevenzip("7z_aes256_stored.zip", "-p" + PASSWORD, "-mem=AES256", "-mx0")
    sevenzip("7z_bzip2.zip", "-mm=BZip2")
    sevenzip("7z_stored.zip", "-mx0")
    # 7-Zip's LZMA entries end with an end marker (general purpose bit 1) unless told not to.
    sevenzip("7z_lzma.zip", "-mm=LZMA")
    sevenzip("7z_lzma_no_marker.zip", "-mm=LZMA:eos=off")
    sevenzip("7z_xz.zip", "-mm=XZ")
    sevenzip("7z_deflate64.zip", "-mm=Deflate64")
    sevenzip("7z_aes256_lzma.zip", "-p" + PASSWORD, "-mem=AES256", "-mm=LZMA")
    sevenzip("7z_aes128_xz.zip", "-p" + PASSWORD, "-mem=AES128", "-mm=XZ")
    sevenzip("7z_pkware_deflate64.zip", "-p" + PASSWORD, "-mem=ZipCrypto", "-mm=Deflate64")
    zstd_archive(os.path.join(out, "zstd_tool.zip"), src)

    with zipfile.ZipFile(os.path.join(out, "py_lzma.zip"), "w", zipfile.ZIP_LZMA) as z:
        for root, _, names in os.walk(src):
            for name in sorted(names):
                path = os.path.join(root, name)
                z.write(path, os.path.relpath(path, src))
    with zipfile.ZipFile(os.path.join(out, "py_mixed.zip"), "w") as z:
        for root, _, names in os.walk(src):
            for name in sorted(names):
                path = os.path.join(root, name)
                arc = os.path.relpath(path, src)
                z.write(path, arc, zipfile.ZIP_DEFLATED if len(arc) % 2 else zipfile.ZIP_STORED)
    zipfile.ZipFile(os.path.join(out, "py_empty.zip"), "w").close()


def zstd_archive(path, src):
    """No tool of Debian 12 writes Zstandard entries (method 93): the zstd tool compresses each
    file, the builder wraps the frames."""
    entries = []
    for root, _, names in os.walk(src):
        for name in sorted(names):
            file = os.path.join(root, name)
            with open(file, "rb") as f:
                data = f.read()
            frame = subprocess.run(["zstd", "-q", "-19", "-c", file], check=True,
                                   capture_output=True).stdout
            entries.append(entry(os.path.relpath(file, src), data, method=93, compressed=frame,
                                 external=os.stat(file).st_mode << 16))
    with open(path, "wb") as f:
        f.write(build_zip(entries))


def damaged_stream(archive, name):
    """`archive` with the middle byte of entry `name`'s data flipped."""
    with zipfile.ZipFile(archive) as z:
        info = z.getinfo(name)
    with open(archive, "rb") as f:
        data = bytearray(f.read())
    name_len, extra_len = struct.unpack("<HH", data[info.header_offset + 26:info.header_offset + 30])
    data[info.header_offset + 30 + name_len + extra_len + info.compress_size // 2] ^= 0x55
    return bytes(data)


def time_archives(out):
    """Files of 1975 (before MS-DOS times begin) and 2021 with times in nanoseconds, archived in
    Japan's time zone by zip (extended timestamp) and 7-Zip (NTFS times): the extra fields give
    the times in UTC wherever the tests run. Their values: tool_archives_test.cpp."""
    src = os.path.join(out, "times")
    os.makedirs(src)
    for name, mtime_ns in (("1975.txt", 171000000 * 10**9 + 123456700),
                           ("2021.txt", 1614834368 * 10**9 + 987654300)):
        path = os.path.join(src, name)
        with open(path, "w") as f:
            f.write(name)
        os.utime(path, ns=(mtime_ns, mtime_ns))
    env = dict(os.environ, TZ="JST-9")
    files = ["1975.txt", "2021.txt"]
    subprocess.run(["zip", "-q", os.path.join(out, "zip_times_ut.zip"), *files], cwd=src, env=env,
                   check=True)
    subprocess.run(["7zz", "a", "-tzip", "-bso0", "-bsp0", "-mtc=on",
                    os.path.join(out, "7z_times_ntfs.zip"), *files], cwd=src, env=env, check=True)


def password_archives(out, src):
    """hello.txt encrypted under each non-ASCII password by zip and by 7-Zip, typed in a UTF-8
    locale. Where 7-Zip will not take the password, NAME.refused holds its message instead."""
    env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for tag, password in NON_ASCII_PASSWORDS.items():
        subprocess.run(["zip", "-q", "-P", password, os.path.join(out, "zip_pkware_%s.zip" % tag),
                        "hello.txt"], cwd=src, env=env, check=True)
        for cipher in ("ZipCrypto", "AES256"):
            name = os.path.join(out, "7z_%s_%s.zip" % (cipher.lower(), tag))
            result = subprocess.run(["7zz", "a", "-tzip", "-bso0", "-bsp0", "-p" + password,
                                     "-mem=" + cipher, name, "hello.txt"],
                                    cwd=src, env=env, capture_output=True)
            if result.returncode != 0:
                if os.path.exists(name):
                    os.remove(name)
                with open(name + ".refused", "wb") as f:
                    f.write(result.stdout + result.stderr)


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


# --- byte-level archives -----------------------------------------------------------------------

def entry(name, data=b"", host=3, external=0o100644 << 16, **fields):
    """An Entry as zip 3.0 on `host` makes it, with a UTF-8 name."""
    return Entry(name.encode() if isinstance(name, str) else name, data, date_time=SOURCE_TIME,
                 made_by=host << 8 | 30, external_attr=external, **fields)


def end_fields(archive):
    """The fields of archive's last end record."""
    at = archive.rindex(b"PK\x05\x06")
    names = [n for n, _ in EOCD_FIELDS]
    return dict(zip(names, struct.unpack("<IHHHHIIH", archive[at:at + 22])))


def two_entries():
    return [entry("a.txt", b"hello"), entry("b.txt", b"deflated " * 100, method=8)]


def built_archives(out):
    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    good = build_zip(two_entries())
    write("built_good.zip", good)
    image = program_image(5000)
    write("built_zip64_appended.zip", image + build_zip(two_entries(), zip64=True))
    write("built_zip64_adjusted.zip",
          image + build_zip(two_entries(), zip64=True, base=len(image)))
    write("built_empty.zip", build_zip([]))
    write("bad_no_archive.bin", program_image(3000))
    write("bad_stray_end_record.bin", program_image(3000, stray_end_record=True))
    write("bad_truncated_end.zip", good[:-5])
    write("bad_truncated_half.zip", good[:len(good) // 2])
    end = end_fields(good)
    write("bad_cd_outside.zip",
          build_zip(two_entries(), eocd={"cd_offset": end["cd_offset"] + 10000}))
    write("bad_cd_size_lies.zip",
          build_zip(two_entries(), eocd={"cd_size": end["cd_size"] + 10000}))
    write("bad_count_more.zip", build_zip(two_entries(), eocd={"entries": 3, "disk_entries": 3}))
    write("bad_count_less.zip", build_zip(two_entries(), eocd={"entries": 1, "disk_entries": 1}))
    write("bad_count_disk.zip", build_zip(two_entries(), eocd={"disk_entries": 1}))
    zip64 = build_zip(two_entries(), zip64=True)
    write("bad_zip64_record_missing.zip", image + zip64.replace(b"PK\x06\x06", b"PK\x06\x00"))
    write("bad_zip64_locator_lies.zip", image + build_zip(
        two_entries(), zip64=True, locator={"record_offset": zip64.index(b"PK\x06\x06") - 7}))

    local_sig = bytearray(good)
    local_sig[0] = ord("X")
    write("bad_local_signature.zip", bytes(local_sig))

    write("bad_local_offset.zip",
          build_zip([entry("far.txt", b"x", central={"offset": 0x7FFF0000})]))

    big = b"lying sizes " * 50
    write("bad_size_too_big.zip", build_zip([entry(
        "lie.txt", big, method=8, local={"usize": len(big) + 4}, central={"usize": len(big) + 4})]))
    write("bad_compressed_size.zip",
          build_zip([entry("lie.txt", big, method=8, central={"csize": 0x7FFF0000})]))
    write("bad_deflate_data.zip",
          build_zip([entry("lie.txt", big, method=8, compressed=b"\xff" * 64)]))
    write("bad_bzip2_data.zip",
          build_zip([entry("b.bz2", big, method=12, compressed=b"XYZh9" + b"\0" * 40)]))
    write("bad_crc.zip", build_zip([entry("crc.txt", big, method=8, crc=zlib.crc32(big) ^ 1)]))
    write("bad_unsupported_method.zip",
          build_zip([entry("ppmd.bin", b"x" * 10, method=98, compressed=b"\1" * 10)]))
    # Each decoder's damage: its stream cut short or garbled, its header wrong.
    lzma_header = b"\x10\x02\x05\x00\x5d\x00\x00\x01\x00"
    write("bad_lzma_properties.zip", build_zip([entry(
        "l.bin", big, method=14, compressed=b"\x10\x02\x04\x00\x5d\x00\x00\x01" + b"\0" * 40)]))
    write("bad_lzma_data.zip", build_zip([entry(
        "l.bin", big, method=14, compressed=lzma_header + b"\xff" * 64)]))
    write("bad_xz_data.zip", build_zip([entry("x.bin", big, method=95, compressed=b"\xfd7zXZ\0" + b"\0" * 40)]))
    write("bad_xz_format.zip", build_zip([entry("x.bin", big, method=95, compressed=b"\xff" * 64)]))
    write("bad_zstd_format.zip", build_zip([entry("z.bin", big, method=93, compressed=b"\xff" * 64)]))
    write("bad_deflate64_data.zip",
          build_zip([entry("d.bin", big, method=9, compressed=b"\xff" * 64)]))
    # A dictionary past the decoders' memory limit, which the declared size does not bound.
    huge = {"usize": 512 << 20}
    write("bad_lzma_dictionary.zip", build_zip([entry(
        "l.bin", big, method=14, compressed=b"\x10\x02\x05\x00\x5d\x00\x00\x00\x20" + b"\0" * 40,
        local=huge, central=huge)]))
    # The largest dictionary taken, and one byte more, each bounded by the declared size.
    for name, size in (("bad_lzma_dictionary_largest.zip", 256 << 20),
                       ("bad_lzma_dictionary_past.zip", (256 << 20) + 1)):
        declared = {"usize": size}
        write(name, build_zip([entry("l.bin", big, method=14, local=declared, central=declared,
                                     compressed=lzma_header[:5] + struct.pack("<I", size) + b"\xff" * 64)]))
    # No packed data at all behind a non-empty entry.
    for name, method in (("deflate", 8), ("deflate64", 9), ("bzip2", 12), ("lzma", 14), ("zstd", 93),
                         ("xz", 95)):
        write("bad_%s_empty.zip" % name, build_zip([entry("e.bin", big, method=method, compressed=b"")]))
    for method in ("lzma", "xz", "deflate64"):
        write("bad_%s_flipped.zip" % method,
              damaged_stream(os.path.join(out, "7z_%s.zip" % method), "docs/text.txt"))
    write("bad_zstd_flipped.zip", damaged_stream(os.path.join(out, "zstd_tool.zip"), "docs/text.txt"))

    dos_name = b"caf\x82.txt"  # "café" in code page 437
    write("names.zip", build_zip([
        entry(dos_name, b"1", host=0, external=0x20),
        entry("utf8-é.txt", b"2", host=0, flags=0x800, external=0x20),
        entry(dos_name, b"3", host=0, extra=unicode_path_extra(dos_name, "unicode-é.txt".encode())),
        entry(dos_name, b"4", host=0, extra=unicode_path_extra(b"other", "stale-é.txt".encode())),
        entry("unix/ü.txt", b"5", host=3),
        # Invalid UTF-8 from each origin: an overlong '/', a surrogate, a value past U+10FFFF.
        entry(b"unix/overlong-\xC0\xAF.txt", b"6", host=3),
        entry(b"flag-\xED\xA0\x80.txt", b"7", host=0, flags=0x800, external=0x20),
        entry(dos_name, b"8", host=0,
              extra=unicode_path_extra(dos_name, b"field-\xF4\x90\x80\x80.txt")),
        # UTF-8 without the flag, as minizip writes it; and bytes of code page 437 that are not.
        entry("unmarked/中文.txt", b"9", host=0, external=0x20),
        entry(b"\xc9\xcd\xbb \xe0.txt", b"10", host=0, external=0x20),
    ]))
    write("attributes.zip", build_zip([
        entry("dos_readonly.txt", b"a", host=0, external=0x01),
        entry("dos_folder", host=0, external=0x10),
        entry("ntfs_hidden_archive.txt", b"b", host=10, external=0x22),
        entry("vfat_plain.txt", b"c", host=14, external=0),
        entry("unix_file.txt", b"d", host=3, external=0o100644 << 16),
        entry("unix_readonly.txt", b"e", host=3, external=0o100444 << 16),
        entry("unix_folder/", host=3, external=0o040755 << 16 | 0x10),
        entry("mac_folder", host=19, external=0o040755 << 16),
        entry("unknown_folder/", host=5, external=0x01),
        entry("unknown_file.txt", b"f", host=5, external=0x01),
        entry("empty_attributes_folder/", host=0, external=0),
    ]))
    # What the extraction loop selects: the options file and a name leading out are passed over.
    write("loop.zip", build_zip([
        entry("sfx.ini", b"[Options]\r\n"),
        entry("../escape.txt", b"out"),
        entry("sub/", host=0, external=0x10),
        entry("sub/a.txt", b"a" * 5000, method=8),
        entry("b.txt", b"b" * 3000),
        entry("Setup.EXE", b"MZ"),
    ]))
    # An entry of several of the writer's 256 KB chunks between two small ones: where a stop
    # can fall.
    write("chunks.zip", build_zip([
        entry("first.txt", b"first"),
        entry("big.bin", random.Random(3).randbytes(700000)),
        entry("last.txt", b"last"),
    ]))
    # Several such entries, which several workers write at once.
    write("in_flight.zip", build_zip([entry("first.txt", b"first")] + [
        entry(f"big{i}.bin", random.Random(10 + i).randbytes(600000), method=8) for i in range(4)
    ] + [entry("last.txt", b"last")]))
    # Folders left and come back to, and names that share the start of a folder's name.
    write("folders.zip", build_zip([
        entry("a/b/one.txt", b"1"),
        entry("a/b/two.txt", b"2"),
        entry("a/c/three.txt", b"3"),
        entry("ab/four.txt", b"4"),
        entry("a/b/five.txt", b"5"),
        entry("e/", host=0, external=0x10),
        entry("e/f/six.txt", b"6"),
        entry("seven.txt", b"7"),
    ]))
    # Local headers in the other order than the central directory lists them.
    first, second = two_entries()
    body = local_record(first)
    cd = central_record(second, len(body)) + central_record(first, 0)
    body += local_record(second)
    write("order.zip", body + cd + end_records(2, len(cd), len(body)))


def writer_archives(out):
    """Archives of the writer libraries that programs use, each by the writer where one is packaged
    (writers.py), and as the builder makes the faults of the others: folders flagged as
    encrypted with bytes that are not there, empty files flagged with what needs data."""
    src = os.path.join(out, "writers")
    os.makedirs(os.path.join(src, "中文"))
    for name, data in (("中文/naïve.txt", b"minizip"), ("plain.txt", b"plain")):
        with open(os.path.join(src, name), "wb") as f:
            f.write(data)
    writers.minizip(os.path.join(out, "minizip_names.zip"), src, ["中文/naïve.txt", "plain.txt"])
    writers.go_zip(os.path.join(out, "go_no_time.zip"),
                   {"hello.txt": b"Hello, world!\r\n", "dir/": None, "dir/empty.txt": b""},
                   os.path.join(out, "go"))

    def encrypted_folder(name, csize, **fields):
        # The local header makes the same claim: the next header follows at once.
        return entry(name, host=3, external=0o040755 << 16 | 0x10, compressed=b"",
                     local={"csize": csize}, central={"csize": csize}, **fields)

    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    aes_flag = {"method": 99, "flags": 1}
    write("built_empty_entries.zip", build_zip([
        encrypted_folder("pkware_folder/", 12, flags=1),
        encrypted_folder("aes_folder/", 28, extra=aes_extra(3, 8), **aes_flag),
        encrypted_folder("ppmd_folder/", 100, method=98),
        entry("aes_empty.txt", extra=aes_extra(1, 0), **aes_flag),
        entry("pkware_empty.txt", flags=1),
        entry("ppmd_empty.txt", method=98),
        entry("strong_empty.txt", flags=0x41),
        entry("streamed_empty.txt", method=8, compressed=b"", flags=0x08),
        entry("after.txt", b"written after them all"),
    ]))
    write("bad_empty_local_disagrees.zip", build_zip([
        entry("empty.txt", method=8, compressed=b"", local={"csize": 12})]))
    write("dos_no_dates.zip", build_zip([
        Entry(b"zero.txt", b"z", date_time=(1980, 0, 0, 0, 0, 0)),
        Entry(b"month0.txt", b"m", date_time=(2010, 0, 14, 12, 30, 20)),
        Entry(b"day0.txt", b"d", date_time=(2010, 3, 0, 12, 30, 20)),
        Entry(b"first.txt", b"f", date_time=(1980, 1, 1, 0, 0, 0)),
        # An exact time counts before the MS-DOS fields: 2021-03-04 05:06:08 UTC.
        Entry(b"exact.txt", b"e", date_time=(1980, 0, 0, 0, 0, 0),
              extra=struct.pack("<HHBi", 0x5455, 5, 1, 1614834368)),
    ]))


def overlap_archives(out):
    """Entries whose data reaches into another entry or the directory, the way zip bombs
    multiply a small file, and a local header whose size disagrees with the central one."""
    def write(name, data):
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)

    inner = entry("inner.txt", b"inner data")
    inner_bytes = local_record(inner)
    # outer.txt is stored and its data is inner.txt's header and data.
    outer = entry("outer.txt", b"outer " + inner_bytes)
    body = local_record(outer)
    cd = central_record(outer, 0) + central_record(inner, len(body) - len(inner_bytes))
    write("overlap_into_next.zip", body + cd + end_records(2, len(cd), len(body)))

    # Two directory entries for one local header: the same data twice.
    one = entry("one.txt", b"shared " * 20, method=8)
    body = local_record(one)
    twin = entry("two.txt", b"shared " * 20, method=8)
    cd = central_record(one, 0) + central_record(twin, 0)
    write("overlap_shared_header.zip", body + cd + end_records(2, len(cd), len(body)))

    # The last entry's data runs into the directory; both headers tell the same size.
    first = entry("first.txt", b"first")
    body = local_record(first)
    last_at = len(body)
    spill = central_record(first, 0)[:16]
    last = entry("last.txt", b"last" + spill)
    body += local_record(last)[:-len(spill)]
    cd = central_record(first, 0) + central_record(last, last_at)
    write("overlap_into_directory.zip", body + cd + end_records(2, len(cd), len(body)))

    # The local header declares one byte less than the central one.
    plain = entry("plain.txt", b"plain text", local={"csize": len(b"plain text") - 1})
    body = local_record(plain)
    cd = central_record(plain, 0)
    write("bad_local_size.zip", body + cd + end_records(1, len(cd), len(body)))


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


BLOCK_MAGIC = format(0x314159265359, "048b")
END_MAGIC = format(0x177245385090, "048b")


def with_false_magic(stream):
    """`stream` (bzip2) with unused selectors after its second block's own that spell a block
    magic: still valid, but the magic turns up inside the block's data."""
    bits = bin(int.from_bytes(stream, "big"))[2:].zfill(len(stream) * 8)
    block = bits.index(BLOCK_MAGIC, 32 + 48)
    p = block + 48 + 32 + 1 + 24  # magic, CRC, randomised, origPtr
    p += 16 + 16 * bits[p:p + 16].count("1")  # the symbol map
    groups = int(bits[p:p + 3], 2)
    count_at = p + 3
    selectors = int(bits[count_at:count_at + 15], 2)
    p = count_at + 15
    for _ in range(selectors):
        p = bits.index("0", p) + 1  # a selector is its value in ones, then a zero
    extra = BLOCK_MAGIC + "0"
    assert max(len(run) for run in extra.split("0")) < groups
    end = bits.rindex(END_MAGIC) + 48 + 32
    out = (bits[:count_at] + format(selectors + extra.count("0"), "015b") + bits[count_at + 15:p] +
           extra + bits[p:end])
    out += "0" * (-len(out) % 8)
    return int(out, 2).to_bytes(len(out) // 8, "big")


def pieces_data():
    """8 MiB and more of random runs, words and repeats, with one 2 MiB run of zeros."""
    rnd = random.Random(12)
    words = [b"piece", b"block", b"magic", b"stream", b"thread", b"order"]
    data = bytearray()
    zeros = False
    while len(data) < 8 << 20:
        data += rnd.randbytes(rnd.randrange(1000, 60000))
        data += b" ".join(rnd.choice(words) for _ in range(rnd.randrange(100, 3000)))
        data += bytes([rnd.randrange(256)]) * rnd.randrange(1, 2000)
        if not zeros and len(data) > 3 << 20:
            zeros = True
            data += bytes(2 << 20)  # a block that unpacks to far more than its size
    return bytes(data)


def flipped(packed):
    damaged = bytearray(packed)
    damaged[len(packed) // 2] ^= 0x55
    return bytes(damaged)


def vli(value):
    out = bytearray()
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def xz_records_swapped(stream):
    """`stream` (one .xz stream) with its index's first and last records swapped, the index's CRC
    made again: the sizes still add up, the blocks disagree."""
    backward = (struct.unpack("<I", stream[-8:-4])[0] + 1) * 4
    index = stream[-12 - backward:-12]
    pos = 1
    def read():
        nonlocal pos
        value = shift = 0
        while True:
            byte = index[pos]
            pos += 1
            value |= (byte & 0x7F) << shift
            shift += 7
            if byte < 0x80:
                return value
    records = [(read(), read()) for _ in range(read())]
    assert records[0] != records[-1]
    records[0], records[-1] = records[-1], records[0]
    body = b"\0" + vli(len(records)) + b"".join(vli(u) + vli(n) for u, n in records)
    body += bytes(-len(body) % 4)
    assert len(body) + 4 == backward
    return stream[:-12 - backward] + body + struct.pack("<I", zlib.crc32(body)) + stream[-12:]


def zstd_frames(data, parts):
    """Zstandard frames of `data` cut in `parts`, each compressed alone by the zstd tool."""
    step = -(-len(data) // parts)
    return b"".join(subprocess.run(["zstd", "-q", "-3", "-c"], input=data[i:i + step], check=True,
                                   capture_output=True).stdout for i in range(0, len(data), step))


def pieces_archives(out):
    """Entries large enough to decode in pieces. bzip2 -1's blocks: as packed, with a magic inside
    a block, with a block damaged. XZ blocks of 1 MiB by xz on four threads (sizes in the block
    headers) and on one (none), damaged, and with an index that disagrees. Zstandard frames by
    pzstd (a skippable frame before each) and by zstd over parts, damaged."""
    data = pieces_data()
    stream = subprocess.run(["bzip2", "-1", "-c"], input=data, stdout=subprocess.PIPE,
                            check=True).stdout
    planted = with_false_magic(stream)
    assert bz2.decompress(planted) == data
    xz = ["xz", "-6", "-c", "--block-size=1MiB"]
    xz_mt = subprocess.run(xz + ["-T4"], input=data, capture_output=True, check=True).stdout
    xz_st = subprocess.run(xz + ["-T1"], input=data, capture_output=True, check=True).stdout
    pzstd = subprocess.run(["pzstd", "-q", "-p", "4", "-3", "-c"], input=data, capture_output=True,
                           check=True).stdout
    frames = zstd_frames(data, 8)
    for name, method, packed in (
            ("bzip2_pieces.zip", 12, stream), ("bzip2_pieces_false_magic.zip", 12, planted),
            ("bad_bzip2_pieces_flipped.zip", 12, flipped(stream)),
            ("xz_pieces_mt.zip", 95, xz_mt), ("xz_pieces_st.zip", 95, xz_st),
            ("bad_xz_pieces_flipped.zip", 95, flipped(xz_mt)),
            ("bad_xz_pieces_index.zip", 95, xz_records_swapped(xz_mt)),
            ("zstd_pieces_pzstd.zip", 93, pzstd), ("zstd_pieces_frames.zip", 93, frames),
            ("bad_zstd_pieces_flipped.zip", 93, flipped(frames))):
        assert len(packed) >= 4 << 20, name  # where decoding in pieces begins
        with open(os.path.join(out, name), "wb") as f:
            f.write(build_zip([entry("large.bin", data, method=method, compressed=packed)]))
    # Many one-byte frames and blocks behind a large one, and a stream CRC alone wrong.
    tail = random.Random(5).randbytes(100_000)
    whole = tiny_pieces.head_bytes() + tail
    for name, method, packed, unpacked in (
            ("zstd_pieces_tiny.zip", 93, tiny_pieces.zstd_frames(tail, True, skippable=True), whole),
            ("zstd_pieces_tiny_unsized.zip", 93, tiny_pieces.zstd_frames(tail, False), whole),
            ("xz_pieces_tiny.zip", 95, tiny_pieces.xz_blocks(tail[:50_000]), whole[:-50_000]),
            ("bad_bzip2_pieces_stream_crc.zip", 12, tiny_pieces.bzip2_stream_crc_wrong(stream), data)):
        assert len(packed) >= 4 << 20, name
        with open(os.path.join(out, name), "wb") as f:
            f.write(build_zip([entry("large.bin", unpacked, method=method, compressed=packed)]))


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
                       ("bzip2", ["-mm=BZip2"]), ("lzma", ["-mm=LZMA"]),
                       ("lzma_no_marker", ["-mm=LZMA:eos=off"]), ("xz", ["-mm=XZ"]),
                       ("deflate64", ["-mm=Deflate64"]), ("aes256_lzma", ["-ppass", "-mem=AES256", "-mm=LZMA"])):
        run(["7zz", "a", "-tzip", "-bso0", "-bsp0", os.path.join(seeds, "7z_%s.zip" % name), *args,
             "."], cwd=small)
    zstd_archive(os.path.join(seeds, "zstd.zip"), small)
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
    password_archives(out, src)
    time_archives(out)
    appended_archives(out)
    built_archives(out)
    writer_archives(out)
    overlap_archives(out)
    aes_variants(out, src)
    pieces_archives(out)
    fuzz_seeds(out)


if __name__ == "__main__":
    main()
