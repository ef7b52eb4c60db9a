#!/usr/bin/env python3
"""The file work of a batch alone: every .mem and .map in FOLDER replaced by the same bytes, the
way brivox-asm replaces a batch's outputs, one file after another, with no assembling at all.
Prints the seconds it took, and the seconds it then took to let the old files go.

    lote_piso.py FOLDER

For each file: a temporary created beside it, the bytes written, the old file held open (as a path
only) past the rename, the old file's mode given to the new one, the temporary closed and renamed over the old file. The old files are let go after the clock
stops, since brivox-asm lets them go on threads of its own while it goes on. What is timed is then
what the thread that replaces the files must do itself, and most of it holds the folder (creating
a name, renaming onto one), so more threads do not shorten it: a run of brivox-asm over the folder
cannot take less. Python adds a few microseconds a call to what the kernel takes.
"""

import os
import resource
import sys
import time


def main():
    pasta = sys.argv[1]
    # One descriptor for each old file held.
    _, maximo = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (maximo, maximo))
    nomes = sorted(n for n in os.listdir(pasta) if n.endswith((".mem", ".map")))
    conteudos = {}
    for n in nomes:
        with open(os.path.join(pasta, n), "rb") as f:
            conteudos[n] = f.read()
    antigos = []
    inicio = time.perf_counter()
    for n in nomes:
        alvo = os.path.join(pasta, n)
        temporario = os.path.join(pasta, "." + n + ".piso")
        fd = os.open(temporario, os.O_RDWR | os.O_CREAT | os.O_EXCL | os.O_CLOEXEC, 0o600)
        os.write(fd, conteudos[n])
        antigo = os.open(alvo, os.O_PATH | os.O_CLOEXEC)
        antigos.append(antigo)
        os.fchmod(fd, os.fstat(antigo).st_mode & 0o7777)
        os.close(fd)
        os.rename(temporario, alvo)
    substituir = time.perf_counter() - inicio
    inicio = time.perf_counter()
    for antigo in antigos:
        os.close(antigo)
    soltar = time.perf_counter() - inicio
    print(f"{substituir:.4f} {soltar:.4f}")


if __name__ == "__main__":
    main()
