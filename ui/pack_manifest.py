#!/usr/bin/env python3
"""Writes the manifest as the stub carries it: comments and the blanks between elements and
attributes dropped (its size counts against the stub's). Usage: pack_manifest.py IN OUT"""
import re
import sys

text = open(sys.argv[1], encoding="utf-8").read()
text = re.sub(r"<!--.*?-->", "", text, flags=re.S)
text = re.sub(r">\s+<", "><", text.strip())
text = re.sub(r"\s+", " ", text)
open(sys.argv[2], "w", encoding="utf-8", newline="").write(text)
