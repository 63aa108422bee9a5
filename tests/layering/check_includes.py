#!/usr/bin/env python3
"""Refuses every include that climbs out of its layer, however it is spelled.

Usage: check_includes.py SOURCE_ROOT      checks the tree against cmake/layers.txt
       check_includes.py --self-test      shows that each kind of stray include is refused

A quoted include is looked up beside the including file before the include path, so the build alone lets
"../shell/Shell.h" or a bare "Shell.h" through; this check reads the sources themselves. Every include of a project
header names its folder from the root ("toolkit/Form.h"), never "..", and only folders that the including folder's
library links (cmake/layers.txt, the table the README shows).
"""
import os
import re
import shutil
import sys
import tempfile

SOURCE_SUFFIXES = (".cpp", ".h", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SKIPPED = {".git", "regressions", "fixtures"}


def read_table(root):
    table = {}
    with open(os.path.join(root, "cmake", "layers.txt"), encoding="utf-8") as text:
        for line in text:
            line = line.split("#", 1)[0].split()
            if line:
                table[line[0]] = {f for f in line[1:] if f != "-"} | {line[0]}
    return table


def folder_of(relative, table):
    """The table's folder that holds a source file: the longest folder that is a prefix of its path."""
    best = None
    for folder in table:
        if relative.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def project_folder(include, table):
    """The table's folder an include names, or None for a system or library header."""
    for folder in sorted(table, key=len, reverse=True):
        if include.startswith(folder + "/"):
            return folder
    return None


def sources(root):
    for top in sorted(os.listdir(root)):
        if top.startswith("build") or top in SKIPPED or not os.path.isdir(os.path.join(root, top)):
            continue
        for here, folders, files in os.walk(os.path.join(root, top)):
            folders[:] = sorted(f for f in folders if f not in SKIPPED)
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    path = os.path.join(here, name)
                    yield os.path.relpath(path, root).replace(os.sep, "/"), path


def check(root):
    table = read_table(root)
    faults = []
    for relative, path in sources(root):
        folder = folder_of(relative, table)
        if folder is None:
            faults.append(f"{relative}: its folder is not in cmake/layers.txt")
            continue
        with open(path, encoding="utf-8", errors="replace") as text:
            body = text.read()
        for match in INCLUDE.finditer(body):
            kind, include = match.groups()
            line = body.count("\n", 0, match.start()) + 1
            where = f"{relative}:{line}: #include {kind}{include}{'>' if kind == '<' else kind}"
            if ".." in include.split("/"):
                faults.append(f"{where}: climbs with ..")
                continue
            named = project_folder(include, table)
            if kind == '"' and named is None:
                faults.append(f"{where}: a quoted include names its folder from the root")
            elif named is not None and named not in table[folder]:
                faults.append(f"{where}: {folder}/ does not link {named}/")
    return faults


def readme_shows_table(root):
    """The README carries the table's rows as they stand."""
    with open(os.path.join(root, "README.md"), encoding="utf-8") as text:
        readme = text.read()
    with open(os.path.join(root, "cmake", "layers.txt"), encoding="utf-8") as text:
        rows = [line.rstrip("\n") for line in text if line.strip() and not line.startswith("#")]
    return [f"README.md lacks the row: {row}" for row in rows if row not in readme]


def self_test():
    """Each stray include, planted in a copy of a small tree, is refused; the clean tree passes."""
    probes = [
        ("windows/Probe.cpp", '#include "../shell/Shell.h"\n', "climbs with .."),
        ("core/Probe.cpp", '#include "../toolkit/Dispatch.h"\n', "climbs with .."),
        ("pictureloader/PngDecoder.cpp", '#include "toolkit/Dispatch.h"\n', "pictureloader/ does not link toolkit/"),
        ("windows/Probe.cpp", '#include "Shell.h"\n', "names its folder from the root"),
        ("core/Probe.cpp", "#include <toolkit/Form.h>\n", "core/ does not link toolkit/"),
        ("tests/core/Probe.cpp", '#include "windows/Forms.h"\n', "tests/core/ does not link windows/"),
        ("newfolder/Probe.cpp", "int x;\n", "its folder is not in cmake/layers.txt"),
    ]
    failures = 0
    for planted, text, expected in [(None, None, None)] + probes:
        scratch = tempfile.mkdtemp(prefix="game-layers-")
        try:
            os.makedirs(os.path.join(scratch, "cmake"))
            shutil.copy(os.path.join(ROOT, "cmake", "layers.txt"), os.path.join(scratch, "cmake", "layers.txt"))
            for name, body in (("windows/Forms.cpp", '#include "windows/Forms.h"\n#include <QString>\n'),
                               ("core/GameRules.cpp", '#include "core/GameRules.h"\n#include <vector>\n')):
                os.makedirs(os.path.dirname(os.path.join(scratch, name)), exist_ok=True)
                with open(os.path.join(scratch, name), "w") as out:
                    out.write(body)
            if planted:
                os.makedirs(os.path.dirname(os.path.join(scratch, planted)), exist_ok=True)
                with open(os.path.join(scratch, planted), "w") as out:
                    out.write(text)
            faults = check(scratch)
            ok = not faults if planted is None else any(expected in f for f in faults)
            print(f"{'ok  ' if ok else 'FAIL'} {planted or 'the clean tree'}: {faults or 'no fault'}")
            failures += not ok
        finally:
            shutil.rmtree(scratch)
    return failures


ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

if __name__ == "__main__":
    if sys.argv[1:] == ["--self-test"]:
        sys.exit(1 if self_test() else 0)
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    found = check(sys.argv[1]) + readme_shows_table(sys.argv[1])
    for fault in found:
        print(fault)
    print(f"{len(found)} fault(s)" if found else "every include stays in its layer")
    sys.exit(1 if found else 0)
