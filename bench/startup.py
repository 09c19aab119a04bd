#!/usr/bin/env python3
"""Start-up times of whole commands, run in pairs so that a shared machine's
load falls on every command alike: each round runs every command once, back
to back, with its output thrown away. Prints the median and the fastest run
of each, and the ratio of medians to the first command.

    bench/startup.py ROUNDS -- COMMAND... [-- COMMAND...]...

The environment is passed on, e.g. VEK2_VIDEO=headless VEK2_SCRIPT=key.txt.
"""
import os
import statistics
import sys
import time


def main():
    if len(sys.argv) < 4 or sys.argv[2] != "--":
        sys.exit(__doc__)
    rounds = int(sys.argv[1])
    commands = []
    for word in sys.argv[2:]:
        if word == "--":
            commands.append([])
        else:
            commands[-1].append(word)
    quiet = os.open(os.devnull, os.O_WRONLY)
    actions = [(os.POSIX_SPAWN_DUP2, quiet, 1), (os.POSIX_SPAWN_DUP2, quiet, 2)]
    times = [[] for _ in commands]
    for _ in range(rounds):
        for command, spent in zip(commands, times):
            start = time.perf_counter()
            pid = os.posix_spawnp(command[0], command, os.environ, file_actions=actions)
            os.waitpid(pid, 0)
            spent.append((time.perf_counter() - start) * 1000)
    first = statistics.median(times[0])
    for command, spent in zip(commands, times):
        median = statistics.median(spent)
        print(f"{' '.join(command)}: median {median:.2f} ms, fastest {min(spent):.2f} ms, "
              f"{median / first:.2f} x the first")


if __name__ == "__main__":
    main()
