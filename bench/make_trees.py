#!/usr/bin/env python3
"""Synthetic trees for the benchmarks: make_trees.py WORK-DIR EXE.

big/        one project of 200,000 files in 2,000 folders (the walk)
projects300/, projects3000/   that many project folders, each with RPG_RT.ini, RPG_RT.exe (EXE),
            RPG_RT.ldb and two maps (the scan, the list and the window's start)
A tree that is already there is kept."""
import os
import shutil
import sys

work, exe = sys.argv[1], sys.argv[2]


def big(root, folders=2000, per=100):
    if os.path.isdir(root):
        return
    os.makedirs(root + ".tmp", exist_ok=True)
    tmp = root + ".tmp"
    open(os.path.join(tmp, "RPG_RT.ini"), "w").write("[RPG_RT]\r\nGameTitle=Bench\r\n")
    open(os.path.join(tmp, "RPG_RT.ldb"), "wb").write(b"d" * 200000)
    for d in range(folders):
        sub = os.path.join(tmp, "f%02d" % (d % 40), "d%04d" % d)
        os.makedirs(sub, exist_ok=True)
        for f in range(per):
            name = "Map%04d.lmu" % f if d == 0 else "file%03d.dat" % f
            with open(os.path.join(sub, name), "wb") as out:
                out.write(b"x" * ((d * 7 + f * 13) % 5000))
    os.rename(tmp, root)


def projects(root, count):
    if os.path.isdir(root):
        return
    tmp = root + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    for i in range(count):
        p = os.path.join(tmp, "Game %04d" % i)
        os.makedirs(p)
        with open(os.path.join(p, "RPG_RT.ini"), "wb") as f:
            f.write(b"[RPG_RT]\r\nGameTitle=Game number %d\r\nMapEditMode=1\r\nFullPackageFlag=%d\r\n" % (i, i % 2))
        shutil.copyfile(exe, os.path.join(p, "RPG_RT.exe"))
        open(os.path.join(p, "RPG_RT.ldb"), "wb").write(b"d" * 5000)
        open(os.path.join(p, "RPG_RT.lmt"), "wb").write(b"t" * 300)
        for m in (1, 2):
            open(os.path.join(p, "Map%04d.lmu" % m), "wb").write(b"m" * 1000)
    os.rename(tmp, root)


os.makedirs(work, exist_ok=True)
big(os.path.join(work, "big"))
projects(os.path.join(work, "projects300"), 300)
projects(os.path.join(work, "projects3000"), 3000)
