"""Archives by the ZIP writer libraries that programs use, each run as its users run it: Go's
archive/zip (golang-go), Debian's minizip tool, and the npm packages archiver and
archiver-zip-encrypted (installed under a folder the caller names, never into the tree)."""

import base64
import json
import os
import subprocess
import unittest
from pathlib import Path

# Go's zip.Create, which users call without a time: date and time 0, host MS-DOS, no extra field.
GO_WRITER = r"""package main

import (
	"archive/zip"
	"encoding/json"
	"os"
)

func main() {
	var files []struct {
		Name string
		Data []byte
	}
	if json.NewDecoder(os.Stdin).Decode(&files) != nil {
		os.Exit(2)
	}
	out, err := os.Create(os.Args[1])
	if err != nil {
		os.Exit(1)
	}
	w := zip.NewWriter(out)
	for _, f := range files {
		entry, err := w.Create(f.Name)
		if err != nil {
			os.Exit(1)
		}
		entry.Write([]byte(f.Data))
	}
	if w.Close() != nil || out.Close() != nil {
		os.Exit(1)
	}
}
"""

# archiver with its zip-encrypted plug-in, the folder given as its users give it.
NODE_WRITER = r"""
const fs = require("fs");
const archiver = require("archiver");
archiver.registerFormat("zip-encrypted", require("archiver-zip-encrypted"));
const [output, folder, method, password] = process.argv.slice(2);
const archive = archiver.create("zip-encrypted", {encryptionMethod: method, password: password});
archive.on("error", (error) => { throw error; });
archive.pipe(fs.createWriteStream(output));
archive.directory(folder, false);
archive.finalize();
"""
NODE_PACKAGES = ["archiver@7.0.1", "archiver-zip-encrypted@2.0.0"]


def _run(args, cwd, env=None, input=None):
    subprocess.run([str(a) for a in args], cwd=cwd, check=True, env=env, input=input,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def go_zip(archive, files, work):
    """archive made by Go's zip.Create from {name: bytes} (a name ending in "/" is a folder),
    Go's caches under work."""
    work = Path(work)
    work.mkdir(parents=True, exist_ok=True)
    (work / "writer.go").write_text(GO_WRITER)
    env = dict(os.environ, GOCACHE=str(work / "cache"), GOPATH=str(work / "path"), GOPROXY="off",
               GO111MODULE="off")
    listing = json.dumps([{"Name": n, "Data": base64.b64encode(d or b"").decode()} for n, d in files.items()])
    _run(["go", "run", work / "writer.go", Path(archive).resolve()], work, env, listing.encode())


def minizip(archive, cwd, names):
    """archive made by `minizip -o ARCHIVE NAMES` in cwd: names as the file system gives them
    (UTF-8 here), no UTF-8 flag, "made on MS-DOS"."""
    _run(["minizip", "-o", Path(archive).resolve(), *names], cwd,
         dict(os.environ, LC_ALL="C.UTF-8"))


def node_zip_encrypted(archive, folder, method, password, prefix):
    """archive of everything in folder by archiver-zip-encrypted ("zip20" for traditional PKWARE,
    "aes256"), its packages installed under prefix once."""
    prefix = Path(prefix)
    if not (prefix / "node_modules" / "archiver-zip-encrypted").exists():
        # The packages come from the npm registry at test time: a machine that cannot reach it
        # (or does not trust its certificate) skips, the kit's own fixtures of these archives
        # still run (tests/unit/writer_archives_test.cpp).
        installed = subprocess.run(["npm", "install", "--prefix", str(prefix), "--no-save", "--no-audit",
                                    "--no-fund", *NODE_PACKAGES], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, text=True)
        if installed.returncode != 0:
            lines = installed.stderr.strip().splitlines() or [""]
            reason = next((line for line in lines if "ERR" in line or "error" in line), lines[-1])
            raise unittest.SkipTest(f"npm cannot install {' '.join(NODE_PACKAGES)}: {reason}")
    script = prefix / "writer.js"
    script.write_text(NODE_WRITER)
    _run(["node", script, Path(archive).resolve(), Path(folder).resolve(), method, password], prefix)
