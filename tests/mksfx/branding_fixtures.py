"""What the branding tests of mksfx and of the stub under Wine share: the shipped stub, icon files
of several sizes and depths, test certificates made with openssl, and readers of a program's
resources through binutils (objdump, windres) and icoutils (wrestool).

PNG icons come from ImageMagick's convert.

Environment: SFX_STUB, the stub to brand (default build/release/sfx.exe).
"""

import http.server
import os
import re
import struct
import subprocess
import tempfile
import threading
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
STUB = Path(os.environ.get("SFX_STUB", REPO / "build" / "release" / "sfx.exe"))
OBJDUMP = "x86_64-w64-mingw32-objdump"
WINDRES = "x86_64-w64-mingw32-windres"
PASSWORD = "correct horse"

# The strings of --version, one of them beyond ASCII.
VERSION = {"ProductName": "Acme Räder", "FileDescription": "Acme installer",
           "CompanyName": "Acme Ltd", "LegalCopyright": "(c) 2026 Acme Ltd",
           "ProductVersion": "2.5", "FileVersion": "2.5.1.7 beta"}


def _bmp_image(size, bits):
    """An icon image as a bitmap: header (twice the height: colours, then mask), palette, rows."""
    colours = 1 << bits if bits <= 8 else 0
    row = (size * bits + 31) // 32 * 4
    mask_row = (size + 31) // 32 * 4
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0,
                         (row + mask_row) * size, 0, 0, colours, 0)
    palette = b"".join(struct.pack("<BBBB", i * 37 % 256, i * 91 % 256, i * 13 % 256, 0)
                       for i in range(colours))
    pixels = bytes((x * 7 + y * 3 + bits) % 256 for y in range(size) for x in range(row))
    mask = bytes((0xF0 if y % 2 else 0x0F) for y in range(size) for _ in range(mask_row))
    return header + palette + pixels + mask


def _png_image(size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes((x + y) % 256 for x in range(size * 4)) for y in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def icon_file(images=((16, 4), (32, 8), (48, 32), (256, "png"))):
    """The bytes of an .ico file with one image per (size, bits), bits "png" for a PNG image,
    and the images in order."""
    datas = [_png_image(size) if bits == "png" else _bmp_image(size, bits) for size, bits in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, bits), data in zip(images, datas):
        depth = 32 if bits == "png" else bits
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 1 << depth if depth < 8 else 0, 0,
                           1, depth, len(data), offset)
        offset += len(data)
    return out + b"".join(datas), datas


def png(folder, name, size):
    """A PNG picture of `size` ("64x48"), 32-bit RGBA, made by ImageMagick."""
    path = Path(folder) / name
    subprocess.run(["convert", "-size", size, "gradient:red-blue", f"PNG32:{path}"], check=True)
    return path


def openssl(*args, cwd):
    subprocess.run(["openssl", *map(str, args)], cwd=cwd, check=True, capture_output=True)


def certificate(folder, name, password=None):
    """A self-signed code-signing certificate and its key (encrypted with `password`), as PEM
    files NAME.crt and NAME.key in folder."""
    folder = Path(folder)
    secret = ["-passout", f"pass:{password}"] if password else ["-noenc"]
    openssl("req", "-x509", "-newkey", "rsa:2048", *secret, "-keyout", f"{name}.key",
            "-out", f"{name}.crt", "-days", "30", "-subj", f"/CN={name} publisher",
            "-addext", "extendedKeyUsage=codeSigning", cwd=folder)
    return folder / f"{name}.crt", folder / f"{name}.key"


def certificate_chain(folder, count):
    """A PEM file of `count` further certificates (one key for all), for a signature whose
    certificate table passes 64 KB."""
    folder = Path(folder)
    openssl("genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out",
            "chain.key", cwd=folder)
    pems = []
    for i in range(count):
        openssl("req", "-x509", "-key", "chain.key", "-subj", f"/CN=Intermediate {i}/O=Acme chain",
                "-days", "30", "-out", f"chain{i}.crt", cwd=folder)
        pems.append((folder / f"chain{i}.crt").read_bytes())
    (folder / "chain.pem").write_bytes(b"".join(pems))
    return folder / "chain.pem"


_TSA_CONFIG = """[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = {folder}/tsa.serial
signer_cert = {folder}/tsa.crt
signer_key = {folder}/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha1, sha256
accuracy = secs:1
ess_cert_id_alg = sha1
"""


class TimeStampServer:
    """An RFC 3161 time-stamp authority on the loopback address for one test: `openssl ts
    -reply` answers each query with its own test certificate (tsa.crt in folder). Use as a
    context manager; `url` is where to ask."""

    def __init__(self, folder):
        folder = Path(folder)
        openssl("req", "-x509", "-newkey", "rsa:2048", "-noenc", "-keyout", "tsa.key", "-out",
                "tsa.crt", "-days", "30", "-subj", "/CN=Test time stamps",
                "-addext", "extendedKeyUsage=critical,timeStamping", cwd=folder)
        (folder / "tsa.serial").write_text("01\n")
        config = folder / "tsa.cnf"
        config.write_text(_TSA_CONFIG.format(folder=folder))
        self.certificate = folder / "tsa.crt"
        self.queries = 0
        server = self

        class Reply(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                server.queries += 1
                query = self.rfile.read(int(self.headers["Content-Length"]))
                with tempfile.TemporaryDirectory() as scratch:
                    Path(scratch, "query").write_bytes(query)
                    openssl("ts", "-reply", "-config", config, "-queryfile", "query", "-out",
                            "reply", cwd=scratch)
                    body = Path(scratch, "reply").read_bytes()
                self.send_response(200)
                self.send_header("Content-Type", "application/timestamp-reply")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self._http = http.server.HTTPServer(("127.0.0.1", 0), Reply)
        self.url = f"http://127.0.0.1:{self._http.server_address[1]}/"

    def __enter__(self):
        self._thread = threading.Thread(target=self._http.serve_forever, daemon=True)
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self._http.shutdown()
        self._http.server_close()
        self._thread.join()


def signing_options(cert, key, password_file=None):
    options = ["--sign-cert", cert, "--sign-key", key]
    return options + (["--sign-pass-file", password_file] if password_file else [])


# ---- reading a program back ----

def pe_headers(data):
    """The fields a rewritten program must keep consistent: sections (name, virtual size,
    address, raw size, raw offset), data directories, alignments, image size, checksum."""
    pe = struct.unpack_from("<I", data, 60)[0]
    count, optional_size = struct.unpack_from("<H", data, pe + 6)[0], struct.unpack_from("<H", data, pe + 20)[0]
    opt = pe + 24
    directories_at = opt + (112 if struct.unpack_from("<H", data, opt)[0] == 0x20B else 96)
    sections = []
    for i in range(count):
        name, vsize, va, rsize, roff = struct.unpack_from("<8sIIII", data, opt + optional_size + 40 * i)
        sections.append((name.rstrip(b"\0").decode(), vsize, va, rsize, roff))
    return {
        "sections": sections,
        "directories": [struct.unpack_from("<II", data, directories_at + 8 * i) for i in range(16)],
        "section_alignment": struct.unpack_from("<I", data, opt + 32)[0],
        "file_alignment": struct.unpack_from("<I", data, opt + 36)[0],
        "image_size": struct.unpack_from("<I", data, opt + 56)[0],
        "checksum_at": opt + 64,
        "checksum": struct.unpack_from("<I", data, opt + 64)[0],
    }


def pe_checksum(data, field_at):
    """The PE checksum as Windows computes it: words summed with end-around carry, the checksum
    field taken as 0, plus the file's length."""
    padded = bytearray(data)
    padded[field_at:field_at + 4] = b"\0\0\0\0"
    if len(padded) % 2:
        padded.append(0)
    total = 0
    for (word,) in struct.iter_unpack("<H", padded):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def tool_output(*args):
    result = subprocess.run([str(a) for a in args], capture_output=True)
    if result.returncode != 0:
        raise AssertionError(f"{args[0]} failed ({result.returncode}): {result.stderr!r}")
    return result.stdout


def resource_list(program):
    """wrestool's list: {(type, name): size} (types and names as wrestool prints them)."""
    found = {}
    for line in tool_output("wrestool", "-l", program).decode().splitlines():
        m = re.match(r"--type=(\S+) --name=(\S+) .*size=(\d+)\]", line)
        found[(m.group(1), m.group(2))] = int(m.group(3))
    return found


def resource(program, kind, name):
    """A resource's bytes as wrestool extracts them raw."""
    return tool_output("wrestool", "-x", "--raw", f"--type={kind}", f"--name={name}", program)


def version_text(program):
    """The VERSIONINFO block of windres' decompiled resources, or "" when there is none."""
    text = tool_output(WINDRES, "-i", program, "-O", "rc").decode("latin-1")
    m = re.search(r"^1 VERSIONINFO\n.*?^END\n", text, re.M | re.S)
    return m.group(0) if m else ""


def signature_table(program):
    """(start, size) of the certificate table that the security directory names."""
    return pe_headers(Path(program).read_bytes())["directories"][4]


_ASM = "{urn:schemas-microsoft-com:asm.v1}"
_ASM3 = "{urn:schemas-microsoft-com:asm.v3}"
_COMPAT = "{urn:schemas-microsoft-com:compatibility.v1}"


def manifest_facts(data):
    """What Windows reads from a manifest: the assemblies it depends on (name, version, public
    key token), the supported systems' ids, the DPI settings and the execution level."""
    root = ET.fromstring(data)
    deps = [(a.get("name"), a.get("version"), a.get("publicKeyToken"))
            for a in root.iter(_ASM + "assemblyIdentity")]
    systems = [s.get("Id") for s in root.iter(_COMPAT + "supportedOS")]
    settings = {el.tag.split("}")[1]: el.text for ws in root.iter(_ASM3 + "windowsSettings") for el in ws}
    levels = [e.get("level") for e in root.iter(_ASM3 + "requestedExecutionLevel")]
    return {"dependencies": deps, "systems": systems, "settings": settings, "levels": levels}


def dialog_header(template):
    """(extended, style, point size, weight, italic, charset, face) of a dialog template."""
    def text(at):
        end = at
        while template[end:end + 2] != b"\0\0":
            end += 2
        return template[at:end].decode("utf-16-le"), end + 2

    def name_or_ordinal(at):
        if template[at:at + 2] == b"\xff\xff":
            return at + 4
        return text(at)[1]

    extended = template[:4] == b"\1\0\xff\xff"
    if extended:
        style, = struct.unpack_from("<I", template, 12)
        at = 26
    else:
        style, = struct.unpack_from("<I", template, 0)
        at = 18
    at = name_or_ordinal(name_or_ordinal(at))  # menu, class
    at = text(at)[1]  # caption
    if not style & 0x40:  # DS_SETFONT
        return extended, style, None, None, None, None, None
    if extended:
        size, weight, italic, charset = struct.unpack_from("<HHBB", template, at)
        face = text(at + 6)[0]
    else:
        size, = struct.unpack_from("<H", template, at)
        weight = italic = charset = None
        face = text(at + 2)[0]
    return extended, style, size, weight, italic, charset, face
