#!/usr/bin/env python3
"""Kills `keldrin` at every system call that can change a file, and counts the files it leaves torn.

    bench/killpoints.py [--keldrin build/default/src/cli/keldrin] [--work DIR] [--only TEXT]

Each case runs a write command on a fresh copy of a small project; strace counts the calls of each kind
that a whole run makes, then the command runs again once per call, killed (SIGKILL) right at that call.
After each kill, `keldrin --version` starts (every start undoes a write that a killed run left half
done), and the file must be exactly the old or the new one; for `standalone`, every file in the project
must be whole (its hidden temporary files aside) and a second `standalone` must complete the game,
taking them away. Prints per case and per kind of call the kill points tried, the torn files found, and
the kills that the next run did not make good: temporary files that the next write in the folder did not
take away, or a second `standalone` that did not complete the game. --calls and --repeat narrow and
repeat the sweep. Takes minutes: strace and a process per kill point.
"""
import argparse
import filecmp
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
FIXTURES = ROOT / "tests" / "fixtures"
CALLS = ["openat", "write", "pwrite64", "fsync", "ftruncate", "fallocate", "rename", "renameat2", "link",
         "linkat", "unlink", "unlinkat", "mkdir", "fchmod", "flock"]

INI = b"[RPG_RT]\r\nGameTitle=Old title\r\nFullPackageFlag=0\r\n" + b"; filler\r\n" * 200


def make_project(work, linked):
    project = work / "Game"
    shutil.copytree(FIXTURES / "games" / "Game2000", project)
    (project / "RPG_RT.ini").write_bytes(INI)
    shutil.copy(FIXTURES / "exe" / "icons.exe", project / "RPG_RT.exe")
    if linked:
        os.link(project / "RPG_RT.ini", work / "other.ini")
        os.link(project / "RPG_RT.exe", work / "other.exe")
    # What standalone needs: every file found somewhere.
    for name in ["FaceSet/Gone.png", "Backdrop/Castle.png", "CharSet/People2.png", "CharSet/Monster1.png",
                 "Sound/Hit.wav", os.fsdecode(b"Picture/Bad\x81.png")]:
        (project / name).parent.mkdir(parents=True, exist_ok=True)
        (project / name).write_bytes(b"x")
    return project


def cases():
    rtp = str(FIXTURES / "games" / "rtp2000")
    for linked in (False, True):
        how = "in place" if linked else "replaced"
        yield f"set-title ({how})", linked, ["set-title", "{p}", "A new and longer title"], "RPG_RT.ini"
        yield f"rtp ({how})", linked, ["rtp", "{p}", "no"], "RPG_RT.ini"
        yield f"encoding ({how})", linked, ["encoding", "{p}", "932"], "RPG_RT.ini"
        yield f"patch ({how})", linked, ["patch", "{p}/RPG_RT.exe"], "RPG_RT.exe"
    yield "standalone", False, ["standalone", "{p}", "--rtp", rtp], None


def run(keldrin, args, env, inject=None, count_log=None):
    command = [keldrin] + args
    if inject or count_log:
        trace = ["strace", "-f", "-qq", "-e", "trace=" + ",".join(CALLS), "-o", count_log or os.devnull]
        if inject:
            trace += ["-e", f"inject={inject[0]}:signal=KILL:when={inject[1]}"]
        command = trace + command
    return subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def is_temporary(path):
    return pathlib.PurePath(path).name.startswith(".") and ".keldrin-" in path


def snapshot(project):
    return {str(p.relative_to(project)): p.read_bytes() for p in project.rglob("*") if p.is_file()}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--keldrin", default=str(ROOT / "build" / "default" / "src" / "cli" / "keldrin"))
    parser.add_argument("--work")
    parser.add_argument("--only", default="")
    parser.add_argument("--calls", default="", help="only these kinds of call, separated by commas")
    parser.add_argument("--repeat", type=int, default=1, help="kill at each point this many times")
    options = parser.parse_args()
    base = pathlib.Path(options.work or tempfile.mkdtemp(prefix="killpoints-"))
    total_tried = total_torn = total_left = 0
    for name, linked, args, target in cases():
        if options.only not in name:
            continue
        tried = torn = left = temporaries = 0

        def fresh():
            work = base / "run"
            shutil.rmtree(work, ignore_errors=True)
            work.mkdir(parents=True)
            (work / "state").mkdir(mode=0o700)
            env = {"HOME": str(work), "XDG_STATE_HOME": str(work / "state"), "LC_ALL": "C",
                   "PATH": "/usr/bin:/bin", "WINEPREFIX": str(work / "pfx")}
            return work, make_project(work, linked), env

        work, project, env = fresh()
        old = snapshot(project)
        log = base / "calls.log"
        full = [a.replace("{p}", str(project)) for a in args]
        if run(options.keldrin, full, env, count_log=str(log)).returncode != 0:
            print(f"{name}: the command fails even without a kill", file=sys.stderr)
            continue
        new = snapshot(project)
        counts = {}
        for line in log.read_text().splitlines():
            call = line.split(None, 1)[1].split("(", 1)[0] if " " in line else ""
            if call in CALLS:
                counts[call] = counts.get(call, 0) + 1
        kinds = [c for c in options.calls.split(",") if c]
        # Per kind of call: kill points tried, torn files, and kills that the next run did not make good
        # (leftovers beside the file after its next write; for standalone, a second run that did not
        # complete the game).
        stats = {}
        for call, count in sorted(counts.items()):
            if kinds and call not in kinds:
                continue
            for when in [w for w in range(1, count + 1) for _ in range(options.repeat)]:
                work, project, env = fresh()
                full = [a.replace("{p}", str(project)) for a in args]
                run(options.keldrin, full, env, inject=(call, when))
                run(options.keldrin, ["--version"], env)
                tried += 1
                kind = stats.setdefault(call, [0, 0, 0])
                kind[0] += 1
                now = snapshot(project)
                if target:
                    if now.get(target) not in (old[target], new[target]):
                        torn += 1
                        kind[1] += 1
                        print(f"  {name}: killed at {call} #{when}: torn {target}")
                    # The next write in the folder takes away what a killed writer left there.
                    run(options.keldrin, ["set-title", str(project), "After"], env)
                    leftovers = [p for p in snapshot(project) if is_temporary(p)]
                    if leftovers:
                        left += 1
                        kind[2] += 1
                        print(f"  {name}: killed at {call} #{when}: left {', '.join(leftovers)}")
                else:
                    # Hidden temporary files of the killed run are no files of the game: the second run
                    # must take them away (the comparison with `new` below says whether it did).
                    broken = [p for p, data in now.items()
                              if not is_temporary(p) and data not in (old.get(p), new.get(p))]
                    temporaries += any(is_temporary(p) for p in now)
                    again = run(options.keldrin, full, env)
                    done = snapshot(project)
                    if broken:
                        torn += 1
                        kind[1] += 1
                        print(f"  {name}: killed at {call} #{when}: torn {', '.join(broken)}")
                    if again.returncode != 0 or done != new:
                        left += 1
                        kind[2] += 1
                        extra = sorted(set(done) - set(new))
                        print(f"  {name}: killed at {call} #{when}: a second run did not complete it"
                              f"{' (left ' + ', '.join(extra) + ')' if extra else ''}")
        verdict = "not completed by a second run" if not target else "with leftovers after the next write"
        print(f"{name}: {tried} kill points, {torn} torn, {left} {verdict}"
              f"{f' ({temporaries} left hidden temporary files until then)' if not target else ''}", flush=True)
        for call, (n, t, l) in sorted(stats.items()):
            print(f"    {call}: {n} tried, {t} torn, {l} {'not completed' if not target else 'left over'}")
        total_tried += tried
        total_torn += torn
        total_left += left
    print(f"all: {total_tried} kill points, {total_torn} torn, {total_left} not made good by the next run")
    return 1 if total_torn or total_left else 0


if __name__ == "__main__":
    sys.exit(main())
