#!/usr/bin/env python3
"""How long each level keeps a careful player waiting for a safe moment to let cars through.

Plays every level of the build list (or the scenes named) with `verkado-sim --autoplay` on a dozen
seeds. The look-ahead player holds whenever no black car or other road user is about to reach a
crossing with a white lane, so a stretch in which it does not hold is a stretch with no safe moment.
Prints, per level, the longest such stretch over all seeds and the seed it was on, and exits with 1
when one is longer than the goal:
    python3 tools/safe_moments.py [--sim build/verkado-sim] [--content content] [--seeds 12] [--goal 10]
                                  [--jobs 3] [Level4 ...]
"""
import argparse
import json
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# As long as the level tests give a level: every shipped level ends well within it.
SECONDS = 300


def longest_wait(events, start, end):
    """The longest stretch from the level's start or a release to the next press (or the run's end)."""
    waiting_since, longest, at = start, 0.0, start
    for time, event in events:
        if event == "press" and waiting_since is not None:
            if time - waiting_since > longest:
                longest, at = time - waiting_since, waiting_since
            waiting_since = None
        elif event == "release":
            waiting_since = time
    if waiting_since is not None and end - waiting_since > longest:
        longest, at = end - waiting_since, waiting_since
    return longest, at


def play(sim, content, scene, seed):
    with tempfile.TemporaryDirectory() as folder:
        script = Path(folder) / "played.txt"
        run = subprocess.run([sim, "--content", content, "--scene", scene, "--seed", str(seed), "--autoplay", "--seconds", str(SECONDS),
                              "--record", str(script), "--log-level", "error"],
                             capture_output=True, text=True, check=False)
        if run.returncode != 0:
            raise SystemExit(f"{scene} seed {seed}: verkado-sim failed: {run.stderr.strip()}")
        report = json.loads(run.stdout.strip().splitlines()[-1])
        events = []
        for line in script.read_text().splitlines():
            if line and not line.startswith("#"):
                time, event = line.split(maxsplit=1)
                events.append((float(time), event))
    start = next((time for time, event in events if event == "start"), 0.0)
    wait, at = longest_wait(events, start, report["game_seconds"])
    return scene, seed, wait, at, report["result"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sim", default=str(ROOT / "build" / "verkado-sim"))
    parser.add_argument("--content", default=str(ROOT / "content"))
    parser.add_argument("--seeds", type=int, default=12)
    parser.add_argument("--goal", type=float, default=10.0, help="seconds")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("scenes", nargs="*")
    args = parser.parse_args()
    project = json.loads((Path(args.content) / "project.json").read_text())
    scenes = args.scenes or [scene["name"] for scene in project["scenes"][1:]]

    with ThreadPoolExecutor(args.jobs) as pool:
        runs = list(pool.map(lambda job: play(args.sim, args.content, *job),
                             [(scene, seed) for scene in scenes for seed in range(1, args.seeds + 1)]))
    failed = False
    print(f"{'level':8} {'longest wait (s)':>17} {'seed':>5} {'from (s)':>9}  results")
    for scene in scenes:
        mine = [run for run in runs if run[0] == scene]
        _, seed, wait, at, _ = max(mine, key=lambda run: run[2])
        results = ", ".join(f"{sum(run[4] == r for run in mine)} {r}" for r in sorted({run[4] for run in mine}))
        over = wait > args.goal
        failed |= over
        print(f"{scene:8} {wait:17.2f} {seed:5} {at:9.2f}  {results}{'  over the goal' if over else ''}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
