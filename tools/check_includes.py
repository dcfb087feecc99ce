#!/usr/bin/env python3
"""Checks the include graph of src/, tests/ and bench/ against the layer table, and against what each
library links.

    tools/check_includes.py [--libraries build/verkado_libraries.txt]

The table (tools/include_layers.txt) has one row per folder, bottom layer first, naming the folders it
may include. The check runs in three steps:
1. Read the table and refuse it if an edge points up (a row names itself or a row below it) or the
   engine names a game folder: the table itself can then hold no cycle.
2. Resolve every #include "..." as the compiler does (the including file's folder, then tests/ for
   tests, then src/), place both files in their rows (the longest row that is a prefix of the path) and
   report every edge the table does not allow. Source files may include what their row names; tests
   and benchmarks what their row reaches through the table, and tests/support.
3. With the build's library table (each library's folder and its PUBLIC and PRIVATE links, written by
   CMake), compare the libraries each library's files include with those it links: an include of a
   library it does not link, a library included by a header but linked PRIVATE, a PUBLIC link only .cpp
   files need, and a link nothing includes are each reported.
Every fault is one line naming the file and the line. The exit status is 1 when there is any fault.
"""

import argparse
import os
import re
import sys

ENGINE = "platform"
TEST_SUPPORT = "tests/support"
SCANNED_ROOTS = ("src", "tests", "bench", "fuzz")
CPP_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
# Test data (scenes, scripts, the check's own sample trees) lives in these folders.
DATA_FOLDER = "fixtures"
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class Table:
    def __init__(self, path, name):
        self.path = path
        self.name = name
        self.rows = {}  # folder -> the folders it may include, expanded
        self.faults = []
        self._read()

    def _read(self):
        with open(self.path, encoding="utf-8") as table:
            for number, line in enumerate(table, 1):
                words = line.split("#", 1)[0].split()
                if not words:
                    continue
                folder, named = words[0], words[1:]
                where = f"{self.name}:{number}"
                if folder in self.rows:
                    self.faults.append(f"{where}: {folder} has a row already")
                    continue
                engine_rows_so_far = [row for row in self.rows if is_engine(row)]
                if is_engine(folder) and len(engine_rows_so_far) < len(self.rows):
                    self.faults.append(f"{where}: engine row {folder} comes after the game's rows")
                allowed = set()
                for dependency in named:
                    if dependency == ENGINE:
                        allowed.update(engine_rows_so_far)
                    elif is_engine(folder) and not is_engine(dependency):
                        self.faults.append(
                            f"{where}: the engine folder {folder} may not include the game's {dependency}"
                        )
                    elif dependency not in self.rows:
                        self.faults.append(
                            f"{where}: {folder} may only name rows above it, and {dependency} is not one"
                        )
                    else:
                        allowed.add(dependency)
                self.rows[folder] = allowed

    def row_of(self, path):
        """The longest row that is a prefix of path (components, separated by '/'), or None."""
        parts = path.split("/")
        for length in range(len(parts), 0, -1):
            candidate = "/".join(parts[:length])
            if candidate in self.rows:
                return candidate
        return None

    def reach(self, folder):
        reached, pending = set(), [folder]
        while pending:
            for dependency in self.rows[pending.pop()]:
                if dependency not in reached:
                    reached.add(dependency)
                    pending.append(dependency)
        return reached


def is_engine(folder):
    return folder == ENGINE or folder.startswith(ENGINE + "/")


class SourceFile:
    def __init__(self, root, path):
        self.root = root  # "src", "tests" or "bench"
        self.path = path  # inside root, with '/'
        self.is_header = not path.endswith((".cpp", ".cc"))

    @property
    def name(self):
        return f"{self.root}/{self.path}"


def row_of_file(table, file):
    """src/ files sit in the row of their path; tests/ and bench/ files first look for a row of their
    own (tests/support), then tests/ files take the row of the source folder they mirror."""
    if file.root == "src":
        return table.row_of(file.path)
    own = table.row_of(f"{file.root}/{file.path}")
    if own is not None or file.root != "tests":
        return own
    return table.row_of(file.path)


def scan(source_dir):
    files = []
    for root in SCANNED_ROOTS:
        top = os.path.join(source_dir, root)
        for folder, subfolders, names in os.walk(top):
            subfolders[:] = sorted(sub for sub in subfolders if sub != DATA_FOLDER)
            for filename in sorted(names):
                if filename.endswith(CPP_SUFFIXES):
                    path = os.path.relpath(os.path.join(folder, filename), top).replace(os.sep, "/")
                    files.append(SourceFile(root, path))
    return files


def include_roots(file):
    return ["tests", "src"] if file.root == "tests" else ["src"]


def includes_of(source_dir, file):
    """(line number, written name, resolved SourceFile or None) for every quoted include."""
    search = [os.path.dirname(file.name)] + include_roots(file)
    # Only the include lines matter, and they are plain ASCII; a stray byte elsewhere is no fault.
    with open(os.path.join(source_dir, file.name), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            written = match.group(1)
            resolved = None
            for folder in search:
                candidate = os.path.normpath(os.path.join(folder, written)).replace(os.sep, "/")
                if os.path.isfile(os.path.join(source_dir, candidate)):
                    root, _, path = candidate.partition("/")
                    resolved = SourceFile(root, path)
                    break
            yield number, written, resolved


class Libraries:
    """The build's library table: one line per library, `name folder PUBLIC links... PRIVATE links...`.
    Links that are no library of this table (glm::glm, PkgConfig::SDL2) are left out."""

    def __init__(self, path):
        self.folder = {}
        self.public = {}
        self.private = {}
        lines = []
        with open(path, encoding="utf-8") as table:
            for number, line in enumerate(table, 1):
                words = line.split()
                if len(words) == 1:
                    raise ValueError(f"{path}:{number}: a library line needs the library and its folder")
                if words:
                    lines.append(words)
        for name, folder, *_ in lines:
            self.folder[name] = folder
        for name, _, *links in lines:
            kind = None
            self.public[name], self.private[name] = set(), set()
            for word in links:
                if word in ("PUBLIC", "PRIVATE"):
                    kind = word
                elif word in self.folder and kind == "PUBLIC":
                    self.public[name].add(word)
                elif word in self.folder and kind == "PRIVATE":
                    self.private[name].add(word)

    def library_of(self, path):
        """The library whose folder is the longest prefix of a src/ path, or None (main() files)."""
        best = None
        for name, folder in self.folder.items():
            if path.startswith(folder + "/") and (best is None or len(folder) > len(self.folder[best])):
                best = name
        return best


def check_layers(table, source_dir, files):
    """Reports includes the table does not allow; answers the allowed ones between src/ files."""
    faults, edges = [], []
    for file in files:
        row = row_of_file(table, file)
        if row is None:
            faults.append(f"{file.name}: no row of the layer table covers its folder")
            continue
        if file.root == "src":
            allowed = table.rows[row]
        else:
            allowed = table.reach(row) | ({TEST_SUPPORT} if file.root == "tests" else set())
        for number, written, included in includes_of(source_dir, file):
            where = f"{file.name}:{number}"
            if included is None:
                roots = " nor ".join(f"{root}/" for root in include_roots(file))
                faults.append(f'{where}: "{written}" is neither beside the file nor under {roots}')
                continue
            target = row_of_file(table, included)
            if target is None:
                faults.append(f'{where}: "{written}" is in a folder the layer table does not cover')
            elif target != row and target not in allowed:
                faults.append(f'{where}: {row} may not include {target} ("{written}")')
            elif file.root == "src" and included.root == "src":
                edges.append((file, number, included))
    return faults, edges


def check_links(libraries, edges, cmake_lists):
    """Compares, per library, the libraries its files include with those it links."""
    first_use, first_header_use = {}, {}  # (library, included library) -> (file, line) of the first include
    for file, number, included in edges:
        pair = (libraries.library_of(file.path), libraries.library_of(included.path))
        if None in pair or pair[0] == pair[1]:
            continue
        first_use.setdefault(pair, (file.name, number))
        if file.is_header:
            first_header_use.setdefault(pair, (file.name, number))

    faults = []
    for (library, target), (name, number) in sorted(first_use.items(), key=lambda item: item[1]):
        linked_public = target in libraries.public[library]
        if not linked_public and target not in libraries.private[library]:
            faults.append(f"{name}:{number}: {library} includes {target} but does not link it")
        elif not linked_public and (library, target) in first_header_use:
            header, line = first_header_use[(library, target)]
            faults.append(f"{header}:{line}: {library}'s header includes {target}, so it must link it PUBLIC")

    for library in sorted(libraries.folder):
        where = cmake_lists.where(library)
        for target in sorted(libraries.public[library] | libraries.private[library]):
            if (library, target) not in first_use:
                folder = libraries.folder[library]
                faults.append(f"{where}: {library} links {target}, but nothing in src/{folder} includes it")
            elif target in libraries.public[library] and (library, target) not in first_header_use:
                only_sources = "only .cpp files include it: make it PRIVATE"
                faults.append(f"{where}: {library} links {target} PUBLIC, but {only_sources}")
    return faults


class CMakeLists:
    """Finds the line that defines a library, for the faults a link list has."""

    def __init__(self, source_dir):
        self.name = "CMakeLists.txt"
        path = os.path.join(source_dir, self.name)
        self.lines = []
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as text:
                self.lines = text.readlines()

    def where(self, library):
        definition = re.compile(r"^\s*verkado_module\(\s*" + re.escape(library) + r"\s")
        for number, line in enumerate(self.lines, 1):
            if definition.match(line):
                return f"{self.name}:{number}"
        return self.name


def count(items, noun):
    return f"{len(items)} {noun}" + ("" if len(items) == 1 else "s")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source-dir", default=os.path.dirname(here), help="the tree to check")
    parser.add_argument("--table", default=os.path.join(here, "include_layers.txt"), help="the layer table")
    parser.add_argument("--libraries", help="the build's library table (build/verkado_libraries.txt)")
    args = parser.parse_args()

    try:
        table = Table(args.table, os.path.relpath(args.table, os.path.dirname(here)))
        libraries = Libraries(args.libraries) if args.libraries else None
    except (OSError, ValueError) as error:
        print(f"include check failed: {error}")
        return 1
    if table.faults:
        print("\n".join(table.faults))
        print(f"include check failed: {count(table.faults, 'fault')} in the layer table")
        return 1

    files = scan(args.source_dir)
    if not files:
        print(f"include check failed: no C++ files under {args.source_dir}/src")
        return 1
    faults, edges = check_layers(table, args.source_dir, files)
    if libraries:
        faults += check_links(libraries, edges, CMakeLists(args.source_dir))
    if faults:
        print("\n".join(faults))
        print(f"include check failed: {count(faults, 'fault')}")
        return 1
    print(f"include check passed: {len(files)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
