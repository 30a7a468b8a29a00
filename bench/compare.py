#!/usr/bin/env python3
"""Process against process: each program beside its yardstick, run in rounds.

Each round runs every command once, in random order, on a warm cache; the figure of a pair is the median
of its per-round ratios, with the lowest and highest ratio as its spread. System calls come from one
`strace -f -c` run of each program. Usage (compare.sh passes these):

  compare.py BUILD-DIR WORK-DIR [--rounds N] [--busy K] [--only TEXT] [--baseline BUILD-DIR]

--busy K keeps K processes spinning through the rounds, to measure on a machine under load.
--baseline B also runs each of our programs from build B in the same rounds, each pair then adding the
ratio of this build to that one ("new / before"), and both programs' peak memory."""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

parser = argparse.ArgumentParser()
parser.add_argument("build")
parser.add_argument("work")
parser.add_argument("--rounds", type=int, default=11)
parser.add_argument("--busy", type=int, default=0)
parser.add_argument("--only", help="the pairs whose name holds this text (or any of several, split by |), "
                                   "without the other figures")
parser.add_argument("--baseline", help="a build of before a change, run beside this one")
args = parser.parse_args()

keldrin = os.path.join(args.build, "src/cli/keldrin")
window = os.path.join(args.build, "src/window/Keldrin2000")
floor = os.path.join(args.build, "bench/list_floor")
hello = os.path.join(args.build, "bench/hello_window")
work = args.work
big = os.path.join(work, "big")
biggame = os.path.join(work, "biggame")
# What the check must read at the least: the game's data files, once.
def data_files(game):
    return [os.path.join(game, name) for name in sorted(os.listdir(game)) if name.endswith((".ldb", ".lmt", ".lmu"))]


game_data = data_files(biggame) if os.path.isdir(biggame) else []  # (--only may run without it)
jsongame, millionmap = os.path.join(work, "jsongame"), os.path.join(work, "millionmap")


def prefix_for(projects):
    """A Wine prefix whose RPG Maker 2003 settings name the folder `projects` (on drive C:)."""
    pfx = os.path.join(work, "pfx-" + os.path.basename(projects))
    if not os.path.isdir(pfx):
        os.makedirs(os.path.join(pfx, "dosdevices"))
        os.symlink(work, os.path.join(pfx, "dosdevices", "c:"))
        with open(os.path.join(pfx, "user.reg"), "w") as reg:
            reg.write('WINE REGISTRY Version 2\n\n#arch=win32\n\n[Software\\\\Enterbrain\\\\RPG2003] 1700000000\n'
                      '"ProjectBasePath"="C:\\\\%s"\n' % os.path.basename(projects))
    return pfx


def big_ini():
    """A project whose RPG_RT.ini is 60 MB, for the memory of reading and writing it."""
    project = os.path.join(work, "bigini")
    if not os.path.isdir(project):
        os.makedirs(project)
        line = b"Key%07d=" + b"v" * 40 + b"\r\n"
        with open(os.path.join(project, "RPG_RT.ini"), "wb") as ini:
            ini.write(b"[RPG_RT]\r\nGameTitle=Big\r\n")
            for i in range(60 * 1024 * 1024 // len(line % 0)):
                ini.write(line % i)
    return project


def run(command, env=None):
    """Wall seconds and peak memory (kB) of one whole process, and the seconds up to its first paint
    where it is a window that prints that moment (see QuitAfterFirstPaint.h), else None."""
    window = "DISPLAY" in (env or {})  # the others' output goes to /dev/null, as the yardsticks' does
    with tempfile.TemporaryFile("w+") as out:
        start = time.monotonic()  # the clock the windows print
        process = subprocess.Popen(command, stdout=out if window else subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, env=dict(os.environ, **(env or {})))
        _, status, usage = os.wait4(process.pid, 0)
        elapsed = time.monotonic() - start
        if status != 0:
            sys.exit("failed (%d): %s" % (status, " ".join(command)))
        out.seek(0)
        painted = re.search(r"^first paint ([0-9.]+)$", out.read(), re.M)
    return elapsed, usage.ru_maxrss, float(painted.group(1)) - start if painted else None


def syscalls(command, env=None):
    """The number of system calls of one run, threads included."""
    with tempfile.NamedTemporaryFile("r") as out:
        subprocess.run(["strace", "-f", "-c", "-o", out.name] + command, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, env=dict(os.environ, **(env or {})), check=True)
        total = [line for line in out.read().splitlines() if line.rstrip().endswith("total")]
        return int(total[-1].split()[3])


def count_files(tree):
    return sum(len(files) for _, _, files in os.walk(tree))


p300, p3000 = os.path.join(work, "projects300"), os.path.join(work, "projects3000")
p10000, p30000 = os.path.join(work, "projects10000"), os.path.join(work, "projects30000")
mixed, hugereg = os.path.join(work, "mixed"), os.path.join(work, "hugereg")
p0 = os.path.join(work, "projects0")  # a folder without projects: the window's fixed costs
os.makedirs(p0, exist_ok=True)
media, steam = os.path.join(work, "media"), os.path.join(work, "steam")
releasegame = os.path.join(work, "releasegame")
sh = shutil.which("sh")
out = os.path.join(work, "out")
os.makedirs(out, exist_ok=True)
display = ":%d" % (150 + os.getpid() % 100)
xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
busy = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(args.busy)]
try:
    time.sleep(1)
    gui = {"DISPLAY": display, "QT_QPA_PLATFORM": "xcb"}
    pairs = {
        "info, big tree (200,000 files) / du -s --apparent-size -B1":
            (([keldrin, "info", big], None), (["du", "-s", "--apparent-size", "-B1", big], None)),
        "check, 500 maps, 5,000 events / cat of the game's data files":
            (([keldrin, "check", biggame], None), (["cat"] + game_data, None)),
        "list, 3,000 projects / one fstatat + one read per project":
            (([keldrin, "list", p3000], None), ([floor, p3000], None)),
        "list, 300 projects / one fstatat + one read per project":
            (([keldrin, "list", p300], None), ([floor, p300], None)),
        "window to first paint, no project / Qt hello-world window":
            (([window, "--quit-after-first-paint"], dict(gui, WINEPREFIX=prefix_for(p0))),
             ([hello], gui)),
        "window to first paint, 300 projects / Qt hello-world window":
            (([window, "--quit-after-first-paint"], dict(gui, WINEPREFIX=prefix_for(p300))),
             ([hello], gui)),
        "window to first paint, 3,000 projects / Qt hello-world window":
            (([window, "--quit-after-first-paint"], dict(gui, WINEPREFIX=prefix_for(p3000))),
             ([hello], gui)),
        "window to first paint, 10,000 projects / Qt hello-world window":
            (([window, "--quit-after-first-paint"], dict(gui, WINEPREFIX=prefix_for(p10000))),
             ([hello], gui)),
        "check --json, 623 maps, 121,525 references / cat of the game's data files":
            (([keldrin, "check", "--json", jsongame], None), (["cat"] + data_files(jsongame), None)),
        "check, one map of 1,000,000 events / cat of its data files":
            (([keldrin, "check", millionmap], None), (["cat"] + data_files(millionmap), None)),
        "check --json, one map of 1,000,000 events / cat of its data files":
            (([keldrin, "check", "--json", millionmap], None), (["cat"] + data_files(millionmap), None)),
        "list, 30,000 projects / one fstatat + one read per project":
            (([keldrin, "list", p30000], None), ([floor, p30000], None)),
        "backup, 100 MB: 60 % compressed media, 40 % text / bsdtar -a -cf, then -xOf":
            (([sh, "-c", 'rm -f "$1/m.zip" && exec "$2" backup "$3" -o "$1/m.zip"', "sh", out, keldrin, mixed], None),
             ([sh, "-c", 'rm -f "$1/n.zip" && bsdtar -a -cf "$1/n.zip" -C "$2" mixed && exec bsdtar -xOf "$1/n.zip"',
               "sh", out, work], None)),
        "default-dir, a 256 MB user.reg / grep -c -F of the editors' key":
            (([keldrin, "default-dir"], {"WINEPREFIX": hugereg}),
             (["grep", "-c", "-F", "\\\\RPG2003]", os.path.join(hugereg, "user.reg")], None)),
        "backup, 153 MB of mostly compressed media / bsdtar -a -cf, then -xOf":
            (([sh, "-c", 'rm -f "$1/k.zip" && exec "$2" backup "$3" -o "$1/k.zip"', "sh", out, keldrin, media], None),
             ([sh, "-c", 'rm -f "$1/b.zip" && bsdtar -a -cf "$1/b.zip" -C "$2" media && exec bsdtar -xOf "$1/b.zip"',
               "sh", out, work], None)),
        "release --target windows, 150 MB game / cp -r of its files, then bsdtar -a -cf of the copy":
            (([sh, "-c", 'rm -rf "$1/rel" && exec "$2" release "$3" --target windows -o "$1/rel"', "sh", out, keldrin,
               releasegame], None),
             ([sh, "-c", 'rm -rf "$1/cp" "$1/cp.zip" && cp -r "$2" "$1/cp" && exec bsdtar -a -cf "$1/cp.zip" -C "$1" cp',
               "sh", out, releasegame], None)),
        "default-dir, 300 Steam prefixes of 1 MB / grep -r -l -i -F":
            (([keldrin, "default-dir"], {"HOME": steam, "WINEPREFIX": ""}),
             ([sh, "-c", 'grep -r -l -i -F "$1" "$2"; exit 0', "sh", "\\\\RPG2000]", steam], None)),
    }
    if args.only:
        pairs = {name: pair for name, pair in pairs.items() if any(text in name for text in args.only.split("|"))}
    if args.baseline:
        # Each pair of ours beside the same command of the other build.
        ours = {keldrin: os.path.join(args.baseline, "src/cli/keldrin"),
                window: os.path.join(args.baseline, "src/window/Keldrin2000")}
        for name, (a, b) in list(pairs.items()):
            command, env = a
            # The builds before streaming took a minute and gigabytes there: measured apart, once.
            if "1,000,000" in name or "256 MB" in name:
                continue
            before = [ours.get(word, word) for word in command]
            if before != command:
                pairs[name.split(" / ")[0] + " / the same, before"] = (a, (before, env))
    commands = {}
    for a, b in pairs.values():
        for command, env in (a, b):
            commands[tuple(command) + tuple(sorted((env or {}).items()))] = (command, env)
    for command, env in commands.values():  # the warm-up: caches, and any failure before the rounds
        run(command, env)
    times = {key: [] for key in commands}
    memory = {key: [] for key in commands}
    painted = {key: [] for key in commands}
    for _ in range(args.rounds):
        order = list(commands)
        random.shuffle(order)
        for key in order:
            elapsed, peak, paint = run(*commands[key])
            times[key].append(elapsed)
            memory[key].append(peak)
            painted[key].append(paint)

    def key_of(pair):
        command, env = pair
        return tuple(command) + tuple(sorted((env or {}).items()))

    with open("/proc/loadavg") as load:
        loadavg = load.read().split()[0]
    print("%d rounds, %d spinning processes, %d cores, load average %s at the end" %
          (args.rounds, args.busy, os.cpu_count(), loadavg))
    print("%-68s %9s %9s %s" % ("pair", "A ms", "B ms", "A/B median (min-max)"))
    def report(name, ta, tb):
        ratios = sorted(x / y for x, y in zip(ta, tb))
        print("%-68s %9.1f %9.1f %.2fx (%.2f-%.2f)" % (name, statistics.median(ta) * 1000,
                                                     statistics.median(tb) * 1000, statistics.median(ratios),
                                                     ratios[0], ratios[-1]))

    for name, (a, b) in pairs.items():
        report(name, times[key_of(a)], times[key_of(b)])
    # The windows again, from the start to the first paint only: a program's end (the kernel closing a
    # watch on files can take 15 ms) is no part of what a user waits for.
    for name, (a, b) in pairs.items():
        if painted[key_of(a)][0] is not None and painted[key_of(b)][0] is not None:
            report(name.replace("window to first paint", "window, start to first paint alone"),
                   painted[key_of(a)], painted[key_of(b)])
    def peak_kb(command, env=None):
        """The peak of the program itself: a child's maxrss through wait4 would include the forked Python."""
        out = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True, env=dict(os.environ, **(env or {}))).stderr
        return int(out.strip().splitlines()[-1])

    # The peak memory of each of our programs in the pairs (one run each), of the build before too.
    seen = set()
    for name, (a, b) in pairs.items():
        for command, env in (a, b):
            if key_of((command, env)) in seen or not any(word in (keldrin, window) or
                                                         (args.baseline and word.startswith(args.baseline))
                                                         for word in command):
                continue
            seen.add(key_of((command, env)))
            if command[0] == window:
                continue  # a window's memory is Qt's
            shown = " ".join(os.path.basename(w) if w.startswith("/") else w for w in command)
            if args.baseline and command[0].startswith(args.baseline):
                shown = "(before) " + shown
            print("peak memory %-64s %8.1f MB" % (shown[:64], peak_kb(command, env) / 1024))

    if any(name.startswith("release") for name in pairs):
        shutil.rmtree(os.path.join(out, "rel"), ignore_errors=True)
        print("peak memory, release --target windows of the 150 MB game: %.1f MB" % (
            peak_kb([keldrin, "release", releasegame, "--target", "windows", "-o", os.path.join(out, "rel")]) / 1024))
    if args.busy or args.only:
        sys.exit(0)
    files = count_files(big)
    print("system calls: info %.2f per file (du %.2f); list %.2f per project (floor %.2f)" % (
        syscalls([keldrin, "info", big]) / files, syscalls(["du", "-s", "--apparent-size", "-B1", big]) / files,
        syscalls([keldrin, "list", p3000]) / 3000, syscalls([floor, p3000]) / 3000))

    largest = max(os.path.getsize(path) for path in game_data)
    print("peak memory, check of %d data files (%.1f MB, the largest %.0f kB): %.1f MB (the program alone %.1f MB)" % (
        len(game_data), sum(os.path.getsize(p) for p in game_data) / 1e6, largest / 1e3,
        peak_kb([keldrin, "check", biggame]) / 1024, peak_kb([keldrin, "--version"]) / 1024))
    # A user.reg of mostly blank lines: the reader's memory must follow the file, not its line count.
    blank = os.path.join(work, "pfx-blank")
    if not os.path.isdir(blank):
        os.makedirs(blank)
        with open(os.path.join(blank, "user.reg"), "wb") as reg:
            reg.write(b'WINE REGISTRY Version 2\n\n[Software\\\\Enterbrain\\\\RPG2003] 1\n"ProjectBasePath"="C:\\\\P"\n')
            reg.write(b"\n" * (64 << 20))
    print("peak memory, default-dir with a %.0f MB user.reg of blank lines: %.0f MB" % (
        os.path.getsize(os.path.join(blank, "user.reg")) / 1e6,
        peak_kb(["env", "WINEPREFIX=" + blank, keldrin, "default-dir"]) / 1024))
    ini = big_ini()
    size_mb = os.path.getsize(os.path.join(ini, "RPG_RT.ini")) / 1e6
    _, info_peak, _ = run([keldrin, "info", ini])
    _, title_peak, _ = run([keldrin, "set-title", ini, "Big %d" % os.getpid()])  # a new title: a real write
    _, idle_peak, _ = run([keldrin, "--version"])
    print("peak memory, %.0f MB RPG_RT.ini: info %.0f MB, set-title %.0f MB (the program alone: %.0f MB)" % (
        size_mb, info_peak / 1024, title_peak / 1024, idle_peak / 1024))
finally:
    for process in busy + [xvfb]:
        process.kill()
