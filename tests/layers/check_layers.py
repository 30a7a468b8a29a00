#!/usr/bin/env python3
"""The house rules of src/, checked on every include (in the manner of Chromium's checkdeps):

- the layers link and include downward only: platform <- formats <- project <- game <- discovery <- window;
  the patcher stands on the platform layer and the formats alone, the command line on everything but the
  window;
- no POSIX header outside the platform layer's OS files (*_posix.*, *_linux.*), so a Windows side needs
  nothing but those; no Windows header outside its OS files (*_win32.*); the formats have no OS files at
  all, since they call no system;
- nothing outside the OS files looks at the system's error numbers (errno, <cerrno>, E... constants):
  the platform layer hands every failure up as a portable kind;
- no Qt below the window.

Usage: check_layers.py SRC-DIR. Prints every breach and exits 1 when there is one.
       check_layers.py --expect SRC-DIR: the check of the check. Every file must be reported but those
       that begin with "// Allowed", which must not be; exits 0 then."""
import pathlib
import re
import sys

expect = sys.argv[1] == "--expect"
src = pathlib.Path(sys.argv[2] if expect else sys.argv[1])
allowed = {
    "platform": {"platform"},
    "formats": {"platform", "formats"},
    "project": {"platform", "formats", "project"},
    "game": {"platform", "formats", "project", "game"},
    "discovery": {"platform", "formats", "project", "game", "discovery"},
    "window": {"platform", "formats", "project", "game", "discovery", "window", "patcher"},
    "patcher": {"platform", "formats", "patcher"},
    "cli": {"platform", "formats", "project", "game", "discovery", "patcher", "cli"},
}
# Only the platform layer (and the programs' entry points) may hold OS files: a *_posix, *_linux or *_win32
# file elsewhere would be a system call outside the seam.
os_layers = {"platform", "cli"}
windows = re.compile(r"^(windows|winbase|winnt|windef|winuser|winreg|shlobj|shellapi|io|direct|process|"
                     r"knownfolders|shlwapi|winerror)\.h$", re.I)
errno_header = re.compile(r"^c?errno(\.h)?$")
# The names of the system's error numbers that a portable file could switch on.
errno_names = re.compile(r"\b(errno|E(NOENT|EXIST|ACCES|PERM|ROFS|NOSPC|DQUOT|NOTEMPTY|NAMETOOLONG|NOTDIR|ISDIR|"
                         r"LOOP|INTR|AGAIN|WOULDBLOCK|NOEXEC|INVAL|IO|BADF|XDEV|BUSY|FBIG|MFILE|NFILE|CHILD|"
                         r"TXTBSY))\b")
comment = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
posix = re.compile(r"(unistd|fcntl|dirent|langinfo|locale|iconv|pwd|grp|spawn|signal|poll|termios|dlfcn|"
                   r"pthread|sys/[a-z_]+|netinet/[a-z_]+|arpa/[a-z_]+)\.h$")
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
breaches = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp", ".c") or path.parent == src:
        continue
    layer = path.relative_to(src).parts[0]
    os_file = re.search(r"_(posix|linux)\.(h|cpp)$", path.name) is not None
    win32_file = re.search(r"_win32\.(h|cpp)$", path.name) is not None
    if (os_file or win32_file) and layer not in os_layers:
        breaches.append("%s: an OS file outside the platform layer" % path.relative_to(src))
        os_file = win32_file = False
    text = path.read_text(encoding="utf-8", errors="replace")
    if not os_file and not win32_file:
        code = comment.sub("", text)
        code = re.sub(r'"(\\.|[^"\\\n])*"', '""', code)
        for found in sorted(set(errno_names.findall(code))):
            breaches.append("%s: %s: a system error number outside the OS files" % (path.relative_to(src), found[0]))
    for kind, name in include.findall(text):
        where = "%s: %s" % (path.relative_to(src), name)
        if kind == '"' and "/" in name:
            target = name.split("/")[0]
            if target in allowed and target not in allowed.get(layer, set()):
                breaches.append("%s: %s may not include %s" % (where, layer, target))
        if kind == "<" and posix.search(name) and not os_file and not win32_file:
            breaches.append("%s: a POSIX header outside the platform layer's OS files" % where)
        if kind == "<" and windows.search(name) and not win32_file:
            breaches.append("%s: a Windows header outside the Windows files" % where)
        if kind == "<" and errno_header.search(name) and not os_file and not win32_file:
            breaches.append("%s: the system's error numbers outside the OS files" % where)
        if kind == "<" and name.startswith("Q") and layer in ("platform", "formats", "project", "game", "discovery"):
            breaches.append("%s: Qt below the window" % where)
for breach in breaches:
    print(breach)
if expect:
    missed = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".c"):
            continue
        name = str(path.relative_to(src))
        reported = any(b.startswith(name + ":") for b in breaches)
        allowed = path.read_text(encoding="utf-8").startswith("// Allowed")
        if reported == allowed:
            missed.append("%s: %s" % (name, "reported, but allowed" if allowed else "a breach not reported"))
    for line in missed:
        print("MISSED " + line)
    sys.exit(1 if missed else 0)
sys.exit(1 if breaches else 0)
