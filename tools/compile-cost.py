#!/usr/bin/env python3
"""Measures what each translation unit of a configured build tree costs to compile: wall seconds and peak memory.

Every command of BUILD/compile_commands.json runs again under /usr/bin/time, its object written to a scratch folder
(the tree's own objects and the compiler cache are left alone; the cache is not asked, the compiler runs itself).
Prints the files over the limits (and the TOP heaviest), heaviest first by CPU seconds (user + system), with wall
seconds beside them and the machine's load average before and after, since a shared machine's load stretches the
wall's seconds most (peak memory is steady).

Usage: compile-cost.py BUILD [--jobs N] [--match REGEX] [--repeat N] [--seconds S] [--megabytes M] [--top N]
  --match    only files whose path matches REGEX (e.g. 'tests/')
  --repeat   compile each matching file N times and keep the fastest (peak memory: the largest)
  --seconds, --megabytes   the limits a file is listed over (8 s and 400 MB unless told)
  --top      list the N heaviest by time as well, whatever the limits
Exit status 0 always; the table is the result.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile


def measure(entry, scratch, index):
    args = shlex.split(entry['command']) if 'command' in entry else list(entry['arguments'])
    # The object goes to the scratch folder, and no dependency file is written beside the tree's.
    out = os.path.join(scratch, '%d.o' % index)
    fixed = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ('-o', '-MF', '-MT', '-MQ'):
            skip = True
            if a == '-o':
                fixed += ['-o', out]
            continue
        if a in ('-MD', '-MMD'):
            continue
        fixed.append(a)
    timing = os.path.join(scratch, '%d.time' % index)
    env = dict(os.environ, CCACHE_DISABLE='1')
    run = subprocess.run(['/usr/bin/time', '-f', '%e %U %S %M', '-o', timing] + fixed, cwd=entry['directory'], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        os.unlink(out)
    except OSError:
        pass
    if run.returncode != 0:
        return entry['file'], None, None, run.stderr[-400:]
    wall, user, system, kilobytes = open(timing).read().split()[-4:]
    return entry['file'], (float(wall), float(user) + float(system)), int(kilobytes) / 1024.0, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('build')
    parser.add_argument('--jobs', type=int, default=3)
    parser.add_argument('--match', default='')
    parser.add_argument('--repeat', type=int, default=1)
    parser.add_argument('--seconds', type=float, default=8.0)
    parser.add_argument('--megabytes', type=float, default=400.0)
    parser.add_argument('--top', type=int, default=0)
    options = parser.parse_args()

    entries = json.load(open(os.path.join(options.build, 'compile_commands.json')))
    pattern = re.compile(options.match)
    entries = [e for e in entries if pattern.search(e['file'])]
    root = os.path.commonpath([e['file'] for e in entries]) if entries else ''
    print('load average before: %.2f %.2f %.2f' % os.getloadavg())
    best = {}
    failed = []
    with tempfile.TemporaryDirectory() as scratch, concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        jobs = [pool.submit(measure, e, scratch, i * options.repeat + r)
                for i, e in enumerate(entries) for r in range(options.repeat)]
        for job in concurrent.futures.as_completed(jobs):
            name, seconds, megabytes, error = job.result()
            if error is not None:
                failed.append((name, error))
                continue
            old = best.get(name)
            if old:
                seconds = (min(seconds[0], old[0][0]), min(seconds[1], old[0][1]))
                megabytes = max(megabytes, old[1])
            best[name] = (seconds, megabytes)
    print('load average after:  %.2f %.2f %.2f' % os.getloadavg())
    # Ranked and judged by CPU seconds (user + system), which a loaded machine stretches less than the wall's.
    ranked = sorted(best.items(), key=lambda item: -item[1][0][1])
    over = [(n, c) for n, c in ranked if c[0][1] > options.seconds or c[1] > options.megabytes]
    shown = {n for n, _ in over} | {n for n, _ in ranked[:options.top]}
    print('%d files measured, %d over %.0f s or %.0f MB' % (len(best), len(over), options.seconds, options.megabytes))
    overNames = {n for n, _ in over}
    print('%8s %8s %8s  %s' % ('cpu s', 'wall s', 'MB', 'file'))
    for name, ((wall, cpu), megabytes) in ranked:
        if name in shown:
            mark = ' *' if name in overNames else ''
            print('%8.1f %8.1f %8.0f  %s%s' % (cpu, wall, megabytes, os.path.relpath(name, root) if root else name, mark))
    for name, error in failed:
        print('FAILED %s\n%s' % (name, error), file=sys.stderr)
    return 0


if __name__ == '__main__':
    sys.exit(main())
