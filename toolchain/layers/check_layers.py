#!/usr/bin/env python3
"""Holds the tree's includes to the layer table of the top README.

Reads every compile command of a build (compile_commands.json), follows each
source's includes the way the compiler finds them (the including file's
folder for quoted names, then the command's -iquote, -I, -isystem and
-idirafter folders, in order; an include that names a macro takes the
header the command's -D definition of it gives) and reports every include
of non-test code that reaches a folder of its own layer or of a higher one,
unless the table allows it. Prints "file:line: ..." for each and exits 1
when there is any.
"""

import argparse
import json
import os
import re
import shlex
import sys

TABLE_HEADING = "## Layers"
# Code under these folders is not held to the table.
EXEMPT_PARTS = ("tests", "testing", "bench")
EXEMPT_TOP = ("peers",)

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# "#include NAME": the header a definition of NAME gives.
MACRO_INCLUDE = re.compile(r'^\s*#\s*include\s+([A-Za-z_]\w*)\s*(//.*)?$')
# A definition whose value is a header name: NAME="path" or NAME=<path>.
HEADER_DEFINITION = re.compile(r'^([A-Za-z_]\w*)=(?:"([^"]+)"|<([^>]+)>)$')
FOLDER = re.compile(r"`([^`]+)`")


class TableError(Exception):
    pass


class Unit:
    def __init__(self, pattern, layer, allowed):
        self.pattern = pattern  # "engine/" or "games/*/"
        self.layer = layer
        self.allowed = allowed  # patterns of its own layer it may include


def read_table(readme):
    """The units of the README's layer table, by pattern."""
    with open(readme, encoding="utf-8") as f:
        lines = f.read().splitlines()
    try:
        start = lines.index(TABLE_HEADING)
    except ValueError:
        raise TableError(f"{readme}: no section '{TABLE_HEADING}'")
    units = {}
    for line in lines[start + 1:]:
        if line.startswith("## "):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not cells[0].isdigit():
            continue
        layer = int(cells[0])
        allowed = FOLDER.findall(cells[2]) if len(cells) > 2 else []
        for pattern in FOLDER.findall(cells[1]):
            if not pattern.endswith("/"):
                raise TableError(f"{readme}: folder `{pattern}` of layer {layer} must end in '/'")
            units[pattern] = Unit(pattern, layer, allowed)
    if not units:
        raise TableError(f"{readme}: the section '{TABLE_HEADING}' has no table rows")
    for unit in units.values():
        for name in unit.allowed:
            if name not in units or units[name].layer != unit.layer:
                raise TableError(f"{readme}: `{name}` allowed to `{unit.pattern}` is no folder of layer {unit.layer}")
    return units


class Layers:
    def __init__(self, units):
        self.units = units
        self.cache = {}

    def unit_of(self, rel):
        """(unit name, Unit) of a path relative to the top, or (None, None)."""
        if rel in self.cache:
            return self.cache[rel]
        parts = rel.split("/")
        # The longest pattern wins; of two as long, the one without '*'.
        best = (None, None, (-1, -1))
        for pattern, unit in self.units.items():
            pieces = pattern.rstrip("/").split("/")
            if len(pieces) >= len(parts):
                continue
            if all(p == "*" or p == q for p, q in zip(pieces, parts)):
                score = (len(pieces), -pieces.count("*"))
                if score > best[2]:
                    best = ("/".join(parts[:len(pieces)]) + "/", unit, score)
        self.cache[rel] = best[:2]
        return self.cache[rel]

    def may_include(self, from_rel, to_rel):
        """None when allowed, else the reason."""
        from_name, from_unit = self.unit_of(from_rel)
        to_name, to_unit = self.unit_of(to_rel)
        if from_unit is None:
            return "its folder is in no row of the layer table"
        if to_unit is None:
            return f"{to_rel} is in no row of the layer table"
        if from_name == to_name or to_unit.layer < from_unit.layer:
            return None
        if to_unit.layer == from_unit.layer:
            if to_unit.pattern in from_unit.allowed:
                return None
            return f"sideways: {from_name} and {to_name} are both layer {to_unit.layer}"
        return f"upward: {from_name} is layer {from_unit.layer}, {to_name} is layer {to_unit.layer}"


def is_exempt(rel):
    parts = rel.split("/")
    return parts[0] in EXEMPT_TOP or any(p in EXEMPT_PARTS for p in parts[:-1])


def search_paths(entry):
    """(quote folders, angle folders, forced includes, header definitions) of
    one compile command; a header definition is (name, (quoted, header))."""
    args = entry.get("arguments") or shlex.split(entry["command"])
    cwd = entry["directory"]
    quote, angle, system, after, forced = [], [], [], [], []
    definitions = {}
    options = (("-iquote", quote), ("-isystem", system), ("-idirafter", after), ("-include", forced), ("-I", angle))
    i = 0
    while i < len(args):
        arg = args[i]
        if arg == "-D" and i + 1 < len(args):
            i += 1
            arg = "-D" + args[i]
        if arg.startswith("-D"):
            m = HEADER_DEFINITION.match(arg[2:])
            if m:
                definitions[m.group(1)] = (m.group(2) is not None, m.group(2) or m.group(3))
            else:
                definitions.pop(arg[2:].split("=", 1)[0], None)
            i += 1
            continue
        for option, into in options:
            if arg == option and i + 1 < len(args):
                into.append(os.path.normpath(os.path.join(cwd, args[i + 1])))
                i += 1
                break
            if arg.startswith(option) and len(arg) > len(option) and option != "-include":
                into.append(os.path.normpath(os.path.join(cwd, arg[len(option):])))
                break
        i += 1
    return tuple(quote), tuple(angle + system + after), tuple(forced), tuple(sorted(definitions.items()))


class Checker:
    def __init__(self, top, build, layers):
        self.top = os.path.realpath(top)
        self.build = os.path.realpath(build)
        self.layers = layers
        self.parsed = {}
        self.files = {}
        self.walked = set()
        self.faults = {}

    def is_file(self, path):
        if path not in self.files:
            self.files[path] = os.path.isfile(path)
        return self.files[path]

    def includes(self, path):
        if path not in self.parsed:
            found = []
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if m:
                            found.append((number, m.group(1) == '"', m.group(2)))
                            continue
                        m = MACRO_INCLUDE.match(line)
                        if m:
                            found.append((number, None, m.group(1)))
            except OSError:
                pass
            self.parsed[path] = found
        return self.parsed[path]

    def relative(self, path):
        """The path from the top for a source of the tree, else None
        (system headers, the build folders and what they generate)."""
        if not path.startswith(self.top + os.sep):
            return None
        if path == self.build or path.startswith(self.build + os.sep):
            return None
        rel = os.path.relpath(path, self.top)
        if rel.split(os.sep)[0].startswith("build"):
            return None
        return rel.replace(os.sep, "/")

    def candidates(self, includer, quoted, name, paths):
        quote, angle, definitions = paths
        if quoted is None:
            # An include that names a macro: the header its definition gives.
            header = dict(definitions).get(name)
            if header is None:
                return []
            quoted, name = header
        if os.path.isabs(name):
            return [os.path.normpath(name)] if self.is_file(name) else []
        folders = ((os.path.dirname(includer),) + quote if quoted else ()) + angle
        found = []
        for folder in folders:
            path = os.path.normpath(os.path.join(folder, name))
            if self.is_file(path) and path not in found:
                found.append(path)
        return found

    def walk(self, source, paths):
        stack = [source]
        while stack:
            path = stack.pop()
            if (path, paths) in self.walked:
                continue
            self.walked.add((path, paths))
            rel = self.relative(path)
            held = rel is not None and not is_exempt(rel)
            for number, quoted, name in self.includes(path):
                found = self.candidates(path, quoted, name, paths)
                if not found:
                    continue
                target = found[0]
                target_rel = self.relative(target)
                if target_rel is None:
                    continue
                if held:
                    self.judge(rel, number, target_rel, found[1:])
                stack.append(target)

    def judge(self, rel, number, target_rel, shadowed):
        reason = self.layers.may_include(rel, target_rel)
        if reason is None:
            return
        # A header that replaces one of the includer's own or lower folders
        # under the same name (a generation's build of shared sources) counts
        # as the one it replaces.
        for other in shadowed:
            other_rel = self.relative(other)
            if other_rel is not None and self.layers.may_include(rel, other_rel) is None:
                return
        key = (rel, number)
        if key not in self.faults:
            self.faults[key] = f"{rel}:{number}: includes {target_rel}: {reason}"

    def run(self, commands):
        for entry in commands:
            source = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            quote, angle, forced, definitions = search_paths(entry)
            for root in (source,) + forced:
                self.walk(os.path.realpath(root), (quote, angle, definitions))
        return [self.faults[k] for k in sorted(self.faults)]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--top", required=True, help="the tree's top folder (holds README.md)")
    parser.add_argument("--commands", required=True, help="compile_commands.json of a build")
    parser.add_argument("--readme", help="the README with the layer table (default: TOP/README.md)")
    args = parser.parse_args(argv)
    try:
        layers = Layers(read_table(args.readme or os.path.join(args.top, "README.md")))
    except (TableError, OSError) as e:
        print(f"layer check: {e}", file=sys.stderr)
        return 2
    try:
        with open(args.commands, encoding="utf-8") as f:
            commands = json.load(f)
    except (OSError, ValueError) as e:
        print(f"layer check: {args.commands}: {e}", file=sys.stderr)
        return 2
    checker = Checker(args.top, os.path.dirname(os.path.realpath(args.commands)), layers)
    faults = checker.run(commands)
    for line in faults:
        print(line)
    units = len(layers.units)
    if faults:
        print(f"layer check: {len(faults)} include(s) against the layer table of {units} folders", file=sys.stderr)
        return 1
    print(f"layer check: {len(commands)} compile commands, every include follows the layer table ({units} folders)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
