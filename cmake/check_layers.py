#!/usr/bin/env python3
"""Checks every #include under src/ against the layer table (cmake/layers.txt).

Usage: check_layers.py SRC_DIR LAYERS_FILE

Prints one line per include that crosses a wall, naming the file, the line,
the include and the folders involved, and exits 1 when there is any; a file in
a folder the table does not list is an error too, so that a new folder gets
its line in the table. Exits 0 and prints a one-line summary otherwise.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_ENDINGS = ('.h', '.hpp', '.cpp', '.cc', '.inc')


def read_table(path):
    table = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.split('#', 1)[0].strip() if not line.lstrip().startswith('#') else ''
            if not line:
                continue
            folder, *allowed = line.split()
            if folder in table:
                raise SystemExit(f'{path}:{number}: {folder} is listed twice')
            table[folder] = set(allowed)
    return table


def folder_of(relative_dir, table):
    """The deepest listed folder holding relative_dir ('' for src itself)."""
    parts = relative_dir.split('/') if relative_dir else []
    for n in range(len(parts), 0, -1):
        candidate = '/'.join(parts[:n])
        if candidate in table:
            return candidate
    return None


def outside_library(name):
    """The table's name for an angle include, or None for the standard library."""
    if '/' in name:
        return name.split('/', 1)[0]
    if '.' in name:
        return name
    return None


def main(src, layers):
    table = read_table(layers)
    problems = []
    checked = 0
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.join(root, name)
            relative_dir = os.path.relpath(root, src).replace(os.sep, '/')
            relative_dir = '' if relative_dir == '.' else relative_dir
            own = folder_of(relative_dir, table)
            if own is None:
                problems.append(f'{path}: the folder src/{relative_dir} has no line in {layers}')
                continue
            allowed = table[own]
            with open(path, encoding='utf-8', errors='replace') as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    checked += 1
                    if '*' in allowed:
                        continue
                    kind, target = m.groups()
                    if kind == '<':
                        library = outside_library(target)
                        if library and f'<{library}>' not in allowed:
                            problems.append(f'{path}:{number}: {own} may not include <{target}>')
                        continue
                    # Quoted: beside the file first, then from src/.
                    if os.path.exists(os.path.join(root, target)):
                        resolved = os.path.relpath(os.path.join(root, target), src).replace(os.sep, '/')
                    else:
                        resolved = target
                    target_folder = folder_of(os.path.dirname(resolved), table)
                    if target_folder is None:
                        problems.append(f'{path}:{number}: "{target}" is in no folder of {layers}')
                    elif target_folder != own and target_folder not in allowed:
                        problems.append(f'{path}:{number}: {own} may not include "{target}" ({target_folder})')
    for p in problems:
        print(p)
    if problems:
        print(f'check_layers: {len(problems)} include(s) cross the layers of {layers}')
        return 1
    print(f'check_layers: {checked} includes follow the layers')
    return 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
