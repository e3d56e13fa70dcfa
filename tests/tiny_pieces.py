"""Streams of many tiny pieces by the real tools, each behind a large first piece so that the
whole is packed to more than 4 MB (where decoding in pieces begins), and a bzip2 stream whose
combined CRC alone is wrong."""

import random
import subprocess

HEAD = 3 << 20  # incompressible bytes in the first piece
SKIPPABLE = b"\x50\x2a\x4d\x18" + bytes(4)  # an empty skippable Zstandard frame


def head_bytes():
    return random.Random(35).randbytes(HEAD)


def zstd(data, sized):
    args = ["zstd", "-q", "-3", "-c"] + (["--stream-size=%d" % len(data)] if sized else [])
    return subprocess.run(args, input=data, capture_output=True, check=True).stdout


def zstd_frames(tail, sized, skippable=False):
    """head_bytes() + tail by the zstd tool, a frame for the head and one for each byte of tail,
    with or without their content size (and with an empty skippable frame before each)."""
    frames = {}  # a byte's frame is the same wherever it comes
    for byte in set(tail):
        frames[byte] = (SKIPPABLE if skippable else b"") + zstd(bytes([byte]), sized)
    return zstd(head_bytes(), sized) + b"".join(frames[byte] for byte in tail)


def xz_blocks(tail):
    """head_bytes() + tail by xz on one thread: a block for the head, then one for each byte."""
    return subprocess.run(["xz", "-T1", "-c", "--block-list=%d,1" % HEAD], input=head_bytes() + tail,
                          capture_output=True, check=True).stdout


def bzip2_stream_crc_wrong(stream):
    """A bzip2 stream with one bit of the combined CRC after its end magic flipped: every block
    intact."""
    bits = bin(int.from_bytes(stream, "big"))[2:].zfill(len(stream) * 8)
    at = bits.rindex(format(0x177245385090, "048b")) + 48
    bits = bits[:at] + ("1" if bits[at] == "0" else "0") + bits[at + 1:]
    return int(bits, 2).to_bytes(len(stream), "big")
