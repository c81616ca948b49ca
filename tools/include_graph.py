#!/usr/bin/env python3
"""Prints the include graph of a source folder (and its sub-folders) by units, a unit being a
header with its source file: how many units, how many include arrows between them, on how many
levels they stand, and which arrows run back up (a unit that includes one that includes it,
directly or through others). Exits with 1 when any arrow runs back up.

    tools/include_graph.py [folder under src/, default ui/screens/challenge] [--list]"""
import pathlib
import re
import sys

root = pathlib.Path(__file__).resolve().parent.parent
src = root / 'src'
args = [a for a in sys.argv[1:] if not a.startswith('--')]
folder = args[0] if args else 'ui/screens/challenge'
listing = '--list' in sys.argv

units = {}  # 'ui/screens/challenge/run/run_controller' -> set of units it includes
from_header = set()  # the arrows a header draws (a source file's own may run back up)
for path in sorted((src / folder).rglob('*')):
    if path.suffix in ('.h', '.cpp'):
        units.setdefault(path.relative_to(src).with_suffix('').as_posix(), set())
for unit in units:
    for suffix in ('.h', '.cpp'):
        path = src / (unit + suffix)
        if not path.exists():
            continue
        for line in path.read_text().splitlines():
            match = re.match(r'\s*#\s*include\s+"([^"]+)\.h"', line)
            if match and match.group(1) in units and match.group(1) != unit:
                units[unit].add(match.group(1))
                if suffix == '.h':
                    from_header.add((unit, match.group(1)))


def reach(start):
    seen, todo = set(), list(units[start])
    while todo:
        current = todo.pop()
        if current not in seen:
            seen.add(current)
            todo.extend(units[current])
    return seen


reaches = {unit: reach(unit) for unit in units}
arrows = [(a, b) for a, included in units.items() for b in sorted(included)]
# Of two units on one loop, the arrow that only a source file draws runs back up (its header
# stands above); an arrow on a longer loop with no arrow straight back runs back up itself.
on_loop = [(a, b) for a, b in arrows if a in reaches[b]]
back_up = [(a, b) for a, b in on_loop
           if (b, a) not in on_loop or (a, b) not in from_header and ((b, a) in from_header or a < b)]
down = {unit: [b for b in included if (unit, b) not in back_up] for unit, included in units.items()}
level = {}


def level_of(unit, path=()):
    if unit in level:
        return level[unit]
    below = [b for b in down[unit] if b not in path]
    level[unit] = 1 + max((level_of(b, path + (unit,)) for b in below), default=0)
    return level[unit]


levels = max((level_of(unit) for unit in units), default=0)
folders = {unit.rsplit('/', 1)[0] for unit in units}
crossing = sum(1 for a, b in arrows if a.rsplit('/', 1)[0] != b.rsplit('/', 1)[0])
print(f'{folder}: {len(units)} units in {len(folders)} folders, {len(arrows)} include arrows '
      f'({crossing} between folders), {levels} levels, {len(back_up)} arrows back up')
for a, b in back_up:
    print(f'  back up: {a} -> {b}')
if listing:
    for unit in sorted(units, key=lambda u: (level[u], u)):
        print(f'  {level[unit]:2} {unit}')
sys.exit(1 if back_up else 0)
