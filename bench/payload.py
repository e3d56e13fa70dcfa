"""Deterministic benchmark payloads: N files of mixed text-like and incompressible data, and a
tree of many small text files. The same arguments always give the same bytes."""

import random
from pathlib import Path

WORDS = ("the of and to in is that for it as was with be by on not he this are or his from at "
         "which but have an they you were her she there been one all we their has would when if "
         "so no will more some out up can said what about other into time them only new could "
         "these two may first then do any like my now over such our man me even most made after "
         "also did many before must through back years where much your way well down should "
         "because each just those people how too little state good very make world still own see "
         "men work long get here between both life being under never day same another know while "
         "last might us great old year off come since against go came right used take three "
         "archive extract folder setup options window dialog password stream entry buffer").split()


def text_pool(seed, size):
    rng = random.Random(seed)
    weights = [1.0 / (rank + 1) for rank in range(len(WORDS))]
    out, length = [], 0
    while length < size:
        line = " ".join(rng.choices(WORDS, weights, k=rng.randint(4, 16)))
        line = line.capitalize() + (".\n" if rng.random() < 0.7 else ",\n")
        if rng.random() < 0.05:
            line = f"{rng.randint(0, 99999):05d}\t{line}"
        out.append(line)
        length += len(line)
    return "".join(out).encode()[:size]


def text_like(rng, pool, size, slice_size=65536):
    """Slices of the pool from random places: reads like text, no long-range repeats."""
    parts, length = [], 0
    while length < size:
        start = rng.randrange(0, len(pool) - slice_size)
        parts.append(pool[start:start + slice_size])
        length += slice_size
    return b"".join(parts)[:size]


def make_big(folder, total, files=64, seed=8):
    """`files` files of total/files bytes: even ones text-like, odd ones incompressible."""
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    rng = random.Random(seed)
    pool = text_pool(seed, 4 << 20)
    each = total // files
    for i in range(files):
        data = text_like(rng, pool, each) if i % 2 == 0 else rng.randbytes(each)
        sub = folder / f"part{i // 16}"
        sub.mkdir(exist_ok=True)
        (sub / f"file{i:02d}.{'txt' if i % 2 == 0 else 'bin'}").write_bytes(data)


def make_small(folder, count, seed=20):
    """`count` text files of 100 bytes to 16 KB in folders of 100."""
    folder = Path(folder)
    rng = random.Random(seed)
    pool = text_pool(seed, 1 << 20)
    for i in range(count):
        sub = folder / f"dir{i // 100:03d}"
        if i % 100 == 0:
            sub.mkdir(parents=True, exist_ok=True)
        size = rng.randint(100, 16384)
        start = rng.randrange(0, len(pool) - size)
        (sub / f"note{i:05d}.txt").write_bytes(pool[start:start + size])
