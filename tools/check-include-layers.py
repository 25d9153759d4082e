#!/usr/bin/env python3
"""Checks that includes go down the layers and, inside the game, down its folders.

Layers, lowest first: engine < core < scene-components and game (neither includes the other) < launcher < app, as
the libraries link. Inside game/ the folders stand in the order of FOLDERS below: a file may include headers of its
own folder and of folders listed before it. An include that goes up is an error unless it is listed in
tools/include-layers-allowed.txt ("file included-header" per line): the circles that remain to be cut. A listed
include that no longer exists is an error too, so the list only shrinks. Tests, benchmarks and tools are not checked.

Usage: check-include-layers.py [ROOT]    exit status 0 when every include is in order, 1 otherwise.
"""
import os
import re
import sys

# What each layer may include besides itself.
LAYERS = {
    'engine': set(),
    'core': {'engine'},
    'scene-components': {'engine', 'core'},
    'game': {'engine', 'core'},
    'launcher': {'engine', 'core', 'game'},
    'app': {'engine', 'core', 'scene-components', 'game', 'launcher'},
}

# The game's folders, lowest first. A file belongs to the longest folder that holds it.
FOLDERS = [
    'game/common',
    'game/ui/layout',
    'game/flow/settings',
    'game/flow/saves',
    'game/flow/director',
    'game/flow/localisation',
    'game/ui/input',
    'game/flow/platform',
    'game/flow/tutorials',
    'game/characters/walker',
    'game/level/audio',
    'game/characters/sleepwalker',
    'game/flow/achievements',
    'game/characters/route',
    'game/level/effects',
    'game/level/mechanisms',
    'game/level/hazards',
    'game/level/scenery',
    'game/level/camera',
    'game/characters/creature',
    'game/ui/credits',
    'game/ui/splash',
    'game/ui/touch',
    'game/ui/cutscenes',
    'game/ui/hud',
    'game/level/credits',
    'game/ui/menus',
    'game/registration',
    'game',
]
RANK = {f: i for i, f in enumerate(FOLDERS)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    best = None
    for f in FOLDERS:
        if path == f or path.startswith(f + '/'):
            if best is None or len(f) > len(best):
                best = f
    return best


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..'))
    allowed_file = os.path.join(root, 'tools', 'include-layers-allowed.txt')
    allowed = set()
    if os.path.exists(allowed_file):
        for line in open(allowed_file, encoding='utf-8'):
            parts = line.split()
            if len(parts) == 2 and not line.startswith('#'):
                allowed.add((parts[0], parts[1]))
    errors = []
    used = set()
    for layer in LAYERS:
        for dirpath, dirs, files in os.walk(os.path.join(root, layer)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(('.h', '.cpp', '.inc')):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                text = open(os.path.join(root, path), encoding='utf-8', errors='replace').read()
                for included in INCLUDE.findall(text):
                    top = included.split('/')[0]
                    if top not in LAYERS or top == layer:
                        if top == 'game' and layer == 'game':
                            a, b = folder_of(path), folder_of(included)
                            if a and b and RANK[b] > RANK[a]:
                                if (path, included) in allowed:
                                    used.add((path, included))
                                else:
                                    errors.append(f'{path}: includes {included}, from {b}, which stands above {a}')
                        continue
                    if top not in LAYERS[layer]:
                        errors.append(f'{path}: includes {included}; the {layer} layer may not include {top}')
    for path, included in sorted(allowed - used):
        errors.append(f'{os.path.relpath(allowed_file, root)}: "{path} {included}" is no longer an upward include; '
                      'remove the line')
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} include(s) out of order (tools/check-include-layers.py)')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
