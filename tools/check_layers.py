#!/usr/bin/env python3
"""Checks that the game's code calls only down its layers.

Every file of src/ may include the headers of its own folder and of the folders its folder may
call, as the table below says (the layer diagram of docs/DESIGN.md). A file of a folder the
table does not know, an include of a folder it does not know, or an include of a folder that
is not below is reported with its line; so is a library of CMakeLists.txt that links one it
may not call. Exit status 0 when all is well, 1 otherwise.

    tools/check_layers.py [--root DIR]
"""

import argparse
import os
import re
import sys

# Who may call whom: each folder of src/ and the folders it may include besides its own. What
# those may include is allowed too. The most specific folder that holds a file is its folder.
ALLOWED = {
    # The engine layer: knows no game. Its modules follow their libraries' link order.
    "platform/engine": [],
    "platform/storage": ["platform/engine"],
    "platform/net": ["platform/engine"],
    "platform/text": ["platform/storage"],
    "platform/render": ["platform/engine"],
    "platform/input": ["platform/engine"],
    "platform/physics": ["platform/engine"],
    "platform/audio": ["platform/engine"],
    "platform/ui": ["platform/render", "platform/input", "platform/text"],
    "platform/tween": ["platform/ui", "platform/render"],
    "platform/anim": ["platform/tween", "platform/ui", "platform/render", "platform/storage"],
    "platform/sdk": ["platform/ui", "platform/tween", "platform/storage", "platform/audio"],
    # Any other engine module may use the engine layer, never the game.
    "platform/*": ["platform"],
    # Generic building blocks on the engine.
    "toolkit": ["platform"],
    # The packing puzzle stands on the UI framework; the services and the advertising SDK on
    # the toolkit alone.
    "packing": ["ui"],
    "services": ["toolkit"],
    "plover": ["toolkit"],
    # The town layer: one library whose parts call each other through headers.
    "town": ["town_features", "tutorials", "minigames", "packing", "services", "plover"],
    "town_features": ["town", "tutorials", "minigames", "packing", "services", "plover"],
    "tutorials": ["town", "town_features", "minigames", "packing", "services", "plover"],
    "minigames": ["town", "town_features", "tutorials", "packing", "services", "plover"],
    # The service shell: its framework (ZOR), the shell, and its two scenes on top.
    "ui": ["toolkit"],
    "shell": ["ui", "packing", "services"],
    "shell/city": ["shell"],
    "shell/house": ["shell"],
    # The application starts either game.
    "app": ["town", "shell/city", "shell/house"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".inl")
LIBRARY = re.compile(r"^\s*brindle_library\(\s*(\S+)\s+(\"[^\"]*\"|[^\s)]+)((?:\s+[^\s)]+)*)\s*\)", re.M)


def folder_of(path, known):
    """The most specific folder of the table that holds `path` (a path below src/), or None."""
    parts = path.split("/")[:-1]
    for n in range(len(parts), 0, -1):
        candidate = "/".join(parts[:n])
        if candidate in known:
            return candidate
    if len(parts) >= 2 and parts[0] == "platform" and "platform/*" in known:
        return "platform/" + parts[1]
    return None


def closure(table):
    """Every folder each folder may include: its own, the table's, and theirs in turn."""
    known = set(table)

    def expand(name):
        if name in known:
            return [name]
        # A group ("platform") stands for every folder below it.
        return [k for k in known if k.startswith(name + "/")]

    reach = {}
    for start in table:
        seen, todo = set(), [start]
        while todo:
            f = todo.pop()
            if f in seen:
                continue
            seen.add(f)
            for d in table.get(f if f in table else "platform/*", []):
                todo.extend(expand(d))
        reach[start] = seen
    return reach


def key_of(folder, known):
    """The table's entry for a folder: its own, or "platform/*" for an engine module it lacks."""
    return folder if folder in known else "platform/*"


def allowed_for(folder, reach):
    return reach[key_of(folder, reach)] | {folder}


def may_include(mine, theirs, reach):
    return theirs == mine or key_of(theirs, reach) in allowed_for(mine, reach)


def check_includes(src, table):
    known = set(table)
    reach = closure(table)
    problems = []
    for dirpath, dirnames, filenames in os.walk(src):
        dirnames.sort()
        for name in sorted(filenames):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(full, src).replace(os.sep, "/")
            mine = folder_of(rel, known)
            if mine is None:
                problems.append(f"src/{rel}: its folder is in no layer (add it to tools/check_layers.py)")
                continue
            may = allowed_for(mine, reach)
            with open(full, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    header = m.group(1)
                    theirs = folder_of(header, known)
                    if theirs is None:
                        problems.append(f"src/{rel}:{number}: includes {header}, which is in no layer")
                    elif not may_include(mine, theirs, reach):
                        below = ", ".join(sorted(may - {mine, "platform/*"})) or "nothing"
                        problems.append(
                            f"src/{rel}:{number}: {mine} includes {header} of {theirs}, "
                            f"which is not below it ({mine} may include {below})")
    return problems


def check_links(cmake_text, table):
    """The libraries of CMakeLists.txt link only libraries their folders may call."""
    known = set(table)
    reach = closure(table)
    libraries = {}
    for m in LIBRARY.finditer(cmake_text):
        name, dirs, deps = m.group(1), m.group(2).strip('"'), m.group(3).split()
        libraries[name] = ([d for d in dirs.split(";") if d], deps)
    problems = []
    for name, (dirs, deps) in libraries.items():
        for dep in deps:
            if dep not in libraries:
                continue  # an outside library or an aggregate of the engine layer
            for d in dirs:
                mine = folder_of(d + "/x", known)
                if mine is None:
                    problems.append(f"CMakeLists.txt: {name} builds src/{d}, which is in no layer")
                    continue
                for theirs in libraries[dep][0]:
                    t = folder_of(theirs + "/x", known)
                    if t is not None and not may_include(mine, t, reach):
                        problems.append(f"CMakeLists.txt: {name} ({d}) links {dep} ({theirs}), which is not below it")
    return problems


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the repository (default: the one holding this script)")
    args = parser.parse_args(argv)
    src = os.path.join(args.root, "src")
    if not os.path.isdir(src):
        print(f"check_layers: no src/ folder in {args.root}", file=sys.stderr)
        return 2
    problems = check_includes(src, ALLOWED)
    cmake = os.path.join(args.root, "CMakeLists.txt")
    if os.path.isfile(cmake):
        with open(cmake, encoding="utf-8") as f:
            problems += check_links(f.read(), ALLOWED)
    for p in problems:
        print(p)
    if problems:
        print(f"check_layers: {len(problems)} call(s) against the layers", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
