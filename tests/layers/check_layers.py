#!/usr/bin/env python3
"""The house rules of src/, checked on every include (in the manner of Chromium's checkdeps):

- the layers link and include downward only: platform <- project <- discovery <- window; the patcher
  stands on the platform alone, the command line on everything but the window;
- no POSIX header outside the platform's OS files (*_posix.*, *_linux.*), so a Windows side needs
  nothing but those;
- no Qt below the window.

Usage: check_layers.py SRC-DIR. Prints every breach and exits 1 when there is one."""
import pathlib
import re
import sys

src = pathlib.Path(sys.argv[1])
allowed = {
    "platform": {"platform"},
    "project": {"platform", "project"},
    "discovery": {"platform", "project", "discovery"},
    "window": {"platform", "project", "discovery", "window", "patcher"},
    "patcher": {"platform", "patcher"},
    "cli": {"platform", "project", "discovery", "patcher", "cli"},
}
posix = re.compile(r"(unistd|fcntl|dirent|langinfo|locale|iconv|pwd|grp|spawn|signal|poll|termios|dlfcn|"
                   r"pthread|sys/[a-z_]+|netinet/[a-z_]+|arpa/[a-z_]+)\.h$")
include = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
breaches = []
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".cpp", ".c") or path.parent == src:
        continue
    layer = path.relative_to(src).parts[0]
    os_file = re.search(r"_(posix|linux)\.(h|cpp)$", path.name) is not None
    for kind, name in include.findall(path.read_text(encoding="utf-8", errors="replace")):
        where = "%s: %s" % (path.relative_to(src), name)
        if kind == '"' and "/" in name:
            target = name.split("/")[0]
            if target in allowed and target not in allowed.get(layer, set()):
                breaches.append("%s: %s may not include %s" % (where, layer, target))
        if kind == "<" and posix.search(name) and not os_file and layer in ("platform", "project", "discovery"):
            breaches.append("%s: a POSIX header outside the platform's OS files" % where)
        if kind == "<" and name.startswith("Q") and layer in ("platform", "project", "discovery"):
            breaches.append("%s: Qt below the window" % where)
for breach in breaches:
    print(breach)
sys.exit(1 if breaches else 0)
