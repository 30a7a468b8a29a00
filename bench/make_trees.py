#!/usr/bin/env python3
"""Synthetic trees for the benchmarks: make_trees.py WORK-DIR EXE.

big/        one project of 200,000 files in 2,000 folders (the walk)
projects300/, projects3000/   that many project folders, each with RPG_RT.ini, RPG_RT.exe (EXE),
            RPG_RT.ldb and two maps (the scan, the list and the window's start)
media/      a project of 153 MB: 50 files of 3 MB that do not compress (as the games' music) and a
            2 MB database of text (the backup)
steam/      a home with 300 Proton prefixes of Steam, each with a 1 MB user.reg that holds neither
            editor's settings (default-dir's look at every prefix)
biggame/    a game of 500 maps of 50x50 tiles with 5,000 events, a database of 200 actors, monsters and
            common events, and 3,201 asset files that its data names (the check)
releasegame/ the same game with 150 MB of media: 45 sounds of 3 MB that do not compress and pictures of
            8 kB (the release)
jsongame/   the same kind of game with 623 maps of 47 events each: 121,525 references (check --json)
millionmap/ a game of one map with 1,000,000 events, each with a graphic and a picture shown (the check's
            memory and time on one huge map)
projects10000/, projects30000/   10,000 projects as above (the window's start), 30,000 with a settings
            file only, every tenth spelled rpg_rt.ini (the list's memory)
mixed/      a project of 100 MB: 60 % music that does not compress, 40 % files of text that do (the backup
            on two cores)
hugereg/    a Wine prefix whose user.reg holds 256 MB of other programs' keys with the editors' settings
            in the middle (default-dir's memory)
A tree that is already there is kept."""
import os
import random
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "games"))
import make_games as lcf  # the fixtures' writer of the games' data format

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


def fresh(root):
    """The temporary folder to build `root` in (renamed to it when done), or None when it is there."""
    if os.path.isdir(root):
        return None
    tmp = root + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    return tmp


def projects(root, count, full=True):
    """Project folders; without `full` a settings file alone, every tenth spelled rpg_rt.ini."""
    tmp = fresh(root)
    if tmp is None:
        return
    for i in range(count):
        p = os.path.join(tmp, "Game %04d" % i)
        os.makedirs(p)
        with open(os.path.join(p, "rpg_rt.ini" if not full and i % 10 == 0 else "RPG_RT.ini"), "wb") as f:
            f.write(b"[RPG_RT]\r\nGameTitle=Game number %d\r\nMapEditMode=1\r\nFullPackageFlag=%d\r\n" % (i, i % 2))
        if not full:
            continue
        shutil.copyfile(exe, os.path.join(p, "RPG_RT.exe"))
        open(os.path.join(p, "RPG_RT.ldb"), "wb").write(b"d" * 5000)
        open(os.path.join(p, "RPG_RT.lmt"), "wb").write(b"t" * 300)
        for m in (1, 2):
            open(os.path.join(p, "Map%04d.lmu" % m), "wb").write(b"m" * 1000)
    os.rename(tmp, root)


def biggame(root, maps=500, events=10, assets=1000, media=False):
    """The data of each event: a page graphic, a move route's graphic, a picture and a sound (4 references)."""
    if os.path.isdir(root):
        return
    tmp = root + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    kinds = [("Picture", b"pic%04d", ".png"), ("Sound", b"se%04d", ".wav"), ("CharSet", b"chr%04d", ".png")]
    rng = random.Random(2)
    for folder, pattern, ext in kinds:
        os.makedirs(os.path.join(tmp, folder))
        for i in range(assets):
            data = b"a" * 64
            # With media: 45 sounds of 3 MB that do not compress (as music does not) and pictures of 8 kB.
            if media and folder == "Sound" and i < 45:
                data = rng.randbytes(3 << 20)
            elif media and folder == "Picture":
                data = rng.randbytes(4 << 10) + b"\0" * (4 << 10)
            open(os.path.join(tmp, folder, (pattern % i).decode() + ext), "wb").write(data)
    os.makedirs(os.path.join(tmp, "Monster"))
    os.makedirs(os.path.join(tmp, "System"))
    for i in range(1, 201):
        open(os.path.join(tmp, "Monster", "mon%04d.png" % i), "wb").write(b"a" * 64)
    open(os.path.join(tmp, "System", "system.png"), "wb").write(b"a" * 64)
    chunk, array, cmd, commands, record = lcf.chunk, lcf.array, lcf.cmd, lcf.commands, lcf.record
    db = lcf.database([
        chunk(0x0B, array(*[(i, [chunk(0x01, b"Actor %d" % i), chunk(0x03, b"chr%04d" % i)]) for i in range(1, 201)])),
        chunk(0x0E, array(*[(i, [chunk(0x01, b"Monster %d" % i), chunk(0x02, b"mon%04d" % i)]) for i in range(1, 201)])),
        chunk(0x16, record(chunk(0x13, b"system"))),
        chunk(0x19, array(*[(i, [chunk(0x01, b"Common %d" % i), chunk(0x16, commands(
            *[cmd(11550, b"se%04d" % ((i * 7 + k) % assets), [100, 100, 50]) for k in range(20)]))])
            for i in range(1, 201)])),
    ])
    open(os.path.join(tmp, "RPG_RT.ldb"), "wb").write(db)
    tree = [(0, [chunk(0x01, b"Game")])] + [(m, [chunk(0x01, b"Map %d" % m), chunk(0x04, 1)]) for m in range(1, maps + 1)]
    open(os.path.join(tmp, "RPG_RT.lmt"), "wb").write(lcf.map_tree(tree))
    layer = bytes(range(256)) * (50 * 50 * 2 // 256) + b"\0" * (50 * 50 * 2 % 256)
    for m in range(1, maps + 1):
        evs = []
        for e in range(1, events + 1):
            n = m * events + e
            evs.append(lcf.event(e, b"EV%04d" % e, [lcf.page(1, b"chr%04d" % (n % assets), [(34, b"chr%04d" % ((n + 1) % assets), 0)],
                                                          commands(*[cmd(10110, b"A line of text for the message box %d" % k)
                                                                     for k in range(6)],
                                                                   cmd(11110, b"pic%04d" % (n % assets), [1, 0, 160, 120]),
                                                                   cmd(11550, b"se%04d" % (n % assets), [100, 100, 50])))]))
        data = lcf.map_unit([chunk(0x01, 1), chunk(0x02, 50), chunk(0x03, 50), chunk(0x47, layer), chunk(0x48, layer),
                             chunk(0x51, array(*evs))])
        open(os.path.join(tmp, "Map%04d.lmu" % m), "wb").write(data)
    open(os.path.join(tmp, "RPG_RT.ini"), "wb").write(b"[RPG_RT]\r\nGameTitle=Big game\r\nFullPackageFlag=1\r\n")
    os.rename(tmp, root)


def million_map(root, events=1000000):
    tmp = fresh(root)
    if tmp is None:
        return
    os.makedirs(os.path.join(tmp, "CharSet"))
    os.makedirs(os.path.join(tmp, "Picture"))
    os.makedirs(os.path.join(tmp, "System"))
    for i in range(100):
        open(os.path.join(tmp, "CharSet", "chr%02d.png" % i), "wb").write(b"a" * 64)
        open(os.path.join(tmp, "Picture", "pic%02d.png" % i), "wb").write(b"a" * 64)
    open(os.path.join(tmp, "System", "system.png"), "wb").write(b"a" * 64)
    chunk, cmd, commands, record = lcf.chunk, lcf.cmd, lcf.commands, lcf.record
    open(os.path.join(tmp, "RPG_RT.ldb"), "wb").write(lcf.database([chunk(0x16, record(chunk(0x13, b"system")))]))
    open(os.path.join(tmp, "RPG_RT.lmt"), "wb").write(
        lcf.map_tree([(0, [chunk(0x01, b"Game")]), (1, [chunk(0x01, b"Huge"), chunk(0x04, 1)])]))
    parts = []
    for e in range(1, events + 1):
        parts.append(lcf.vint(e) + lcf.record(chunk(0x01, b"EV%07d" % e), chunk(0x05, lcf.array(
            (1, [chunk(0x15, b"chr%02d" % (e % 100)),
                 chunk(0x34, commands(cmd(11110, b"pic%02d" % (e % 100), [1, 0, 160, 120])))])))))
    evs = lcf.vint(events) + b"".join(parts)
    data = lcf.map_unit([chunk(0x01, 1), chunk(0x02, 20), chunk(0x03, 15), chunk(0x51, evs)])
    open(os.path.join(tmp, "Map0001.lmu"), "wb").write(data)
    open(os.path.join(tmp, "RPG_RT.ini"), "wb").write(b"[RPG_RT]\r\nGameTitle=Huge map\r\nFullPackageFlag=1\r\n")
    os.rename(tmp, root)


def mixed(root):
    tmp = fresh(root)
    if tmp is None:
        return
    os.makedirs(os.path.join(tmp, "Music"))
    os.makedirs(os.path.join(tmp, "Text"))
    open(os.path.join(tmp, "RPG_RT.ini"), "wb").write(b"[RPG_RT]\r\nGameTitle=Mixed\r\n")
    rng = random.Random(2)
    for i in range(20):
        open(os.path.join(tmp, "Music", "Song%02d.ogg" % i), "wb").write(rng.randbytes(3 << 20))
    # Text that deflate works on: words drawn at random, as in scripts, logs and the editors' files.
    words = [bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9))) for _ in range(4000)]
    for i in range(20):
        out = bytearray()
        while len(out) < 2 << 20:
            out += b" ".join(rng.choice(words) for _ in range(12)) + b"\r\n"
        open(os.path.join(tmp, "Text", "Notes%02d.txt" % i), "wb").write(bytes(out[: 2 << 20]))
    os.rename(tmp, root)


def huge_registry(root, size=256 << 20):
    """A Wine prefix with a user.reg of `size` bytes (under the reader's limit of 256 MiB): other
    programs' keys, and the editors' settings in the middle."""
    tmp = fresh(root)
    if tmp is None:
        return
    os.makedirs(os.path.join(tmp, "dosdevices"))
    os.symlink("..", os.path.join(tmp, "dosdevices", "c:"))
    os.makedirs(os.path.join(tmp, "Projects"))
    block = "".join('[Software\\\\Vendor%d\\\\Program] 1700000000\n"Value"="some text to fill the file %d"\n' % (i, i)
                    for i in range(20000)).encode()
    editors = b'[Software\\\\Enterbrain\\\\RPG2003] 1700000000\n"ProjectBasePath"="C:\\\\Projects"\n'
    with open(os.path.join(tmp, "user.reg"), "wb") as reg:
        reg.write(b"WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21\n\n#arch=win32\n\n")
        written = 0
        budget = size - 4096 - len(editors)
        while written + len(block) <= budget:
            reg.write(block)
            written += len(block)
            if written >= budget // 2 and editors:
                reg.write(editors)
                editors = b""
    os.rename(tmp, root)


def media(root):
    if os.path.isdir(root):
        return
    tmp = root + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)
    open(os.path.join(tmp, "RPG_RT.ini"), "wb").write(b"[RPG_RT]\r\nGameTitle=Media\r\n")
    rng = random.Random(1)
    for i in range(50):
        open(os.path.join(tmp, "Music%02d.ogg" % i), "wb").write(rng.randbytes(3 << 20))
    open(os.path.join(tmp, "RPG_RT.ldb"), "wb").write((b"text of the database " * 100000)[: 2 << 20])
    os.rename(tmp, root)


def steam(root, prefixes=300):
    if os.path.isdir(root):
        return
    tmp = root + ".tmp"
    shutil.rmtree(tmp, ignore_errors=True)
    block = "".join('[Software\\\\Wine\\\\Key%d] 1700000000\n"Value%d"="some text to fill the file %d"\n' % (i, i, i)
                    for i in range(13000))[: 1 << 20]
    for app in range(1000, 1000 + prefixes):
        pfx = os.path.join(tmp, ".local/share/Steam/steamapps/compatdata/%d/pfx" % app)
        os.makedirs(pfx)
        open(os.path.join(pfx, "user.reg"), "w").write("WINE REGISTRY Version 2\n\n#arch=win64\n\n" + block)
    os.rename(tmp, root)


os.makedirs(work, exist_ok=True)
media(os.path.join(work, "media"))
steam(os.path.join(work, "steam"))
biggame(os.path.join(work, "biggame"))
biggame(os.path.join(work, "releasegame"), media=True)
big(os.path.join(work, "big"))
projects(os.path.join(work, "projects300"), 300)
projects(os.path.join(work, "projects3000"), 3000)
projects(os.path.join(work, "projects10000"), 10000)
projects(os.path.join(work, "projects30000"), 30000, full=False)
biggame(os.path.join(work, "jsongame"), maps=623, events=47)
million_map(os.path.join(work, "millionmap"))
mixed(os.path.join(work, "mixed"))
huge_registry(os.path.join(work, "hugereg"))
