#!/usr/bin/env python3
"""The town's performance table: every figure measured on this machine, each next to its own
baseline from the same run (a fresh town, a bare SDL program, a raw write + fsync), and, with
--base, next to the same figure of another build (e.g. main) measured alternately in the same
run. Medians of --runs runs; measured processes are pinned with taskset to --cores.

  bench/report.py [--now build/bench] [--base DIR | --base-ref REF] [--runs 5] [--cores 12-14]
                  [--out docs/performance.md]
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def log(*a):
    print(*a, file=sys.stderr, flush=True)


class Build:
    def __init__(self, name, path):
        self.name = name
        self.path = os.path.abspath(path)
        self.game = os.path.join(self.path, "brindle")
        for exe in (self.game, self.bench("make_record")):
            if not os.access(exe, os.X_OK):
                sys.exit(f"report: {exe} is missing; build the bench preset first")

    def bench(self, name):
        return os.path.join(self.path, "bench", "bench_" + name)


def build_ref(ref, jobs):
    """Builds the benchmarks of commit REF (its sources, with this tree's bench/ folder) under
    build/base/<sha>, so that the same measures run against it."""
    sha = subprocess.check_output(["git", "-C", ROOT, "rev-parse", ref], text=True).strip()
    src = os.path.join(ROOT, "build", "base", sha[:12])
    if not os.path.isdir(src):
        os.makedirs(src)
        archive = subprocess.Popen(["git", "-C", ROOT, "archive", sha], stdout=subprocess.PIPE)
        subprocess.check_call(["tar", "-x", "-C", src], stdin=archive.stdout)
        archive.wait()
    shutil.rmtree(os.path.join(src, "bench"), ignore_errors=True)
    shutil.copytree(os.path.join(ROOT, "bench"), os.path.join(src, "bench"))
    env = dict(os.environ, CCACHE_BASEDIR=src, CCACHE_NOHASHDIR="true")
    subprocess.check_call(["cmake", "--preset", "bench"], cwd=src, env=env, stdout=subprocess.DEVNULL)
    subprocess.check_call(["cmake", "--build", "--preset", "bench", "-j", str(jobs)], cwd=src, env=env,
                          stdout=subprocess.DEVNULL)
    return os.path.join(src, "build", "bench")


class Runner:
    def __init__(self, cores, runs):
        self.cores = cores
        self.runs = runs
        self.tmp = tempfile.mkdtemp(prefix="brindle_report_")
        self.env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.xvfb = None
        if not self.env.get("DISPLAY") and shutil.which("Xvfb"):
            # One X server for every run, so its own start-up is not counted.
            # Xvfb picks a free display and names it on the pipe.
            r, w = os.pipe()
            self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-nolisten", "tcp", "-screen", "0",
                                          "1280x1024x24"], pass_fds=(w,), stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
            os.close(w)
            with os.fdopen(r) as f:
                display = f.readline().strip()
            if display:
                self.env["DISPLAY"] = ":" + display
        self.windowed = bool(self.env.get("DISPLAY"))

    def close(self):
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def pinned(self, cmd):
        return (["taskset", "-c", self.cores] if self.cores else []) + cmd

    def run(self, cmd, timeout=600):
        """Runs one process; returns (wall seconds to its exit, peak resident MB, exit code,
        seconds to the frame it says it showed, "shown at N ns (wall clock)", or nan)."""
        launched = time.time_ns()
        t0 = time.perf_counter()
        p = subprocess.Popen(self.pinned(cmd), env=self.env, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL)
        out = p.stdout.read()
        p.stdout.close()
        _, status, usage = os.wait4(p.pid, 0)
        wall = time.perf_counter() - t0
        m = re.search(rb"shown at (\d+) ns \(wall clock\)", out)
        shown = (int(m.group(1)) - launched) / 1e9 if m else float("nan")
        return wall, usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status), shown

    def record(self, build, biomes, finished_build=False):
        """A fresh copy of the generated record (0 biomes: an empty data folder)."""
        key = f"{biomes}{'b' if finished_build else ''}"
        master = os.path.join(self.tmp, "records", key)
        if not os.path.isdir(master):
            os.makedirs(master)
            if biomes > 0:
                cmd = [build.bench("make_record"), str(biomes), master]
                if finished_build:
                    cmd.append("--finished-build")
                subprocess.check_call(cmd)
        work = tempfile.mkdtemp(prefix="data_", dir=self.tmp)
        shutil.rmtree(work)
        shutil.copytree(master, work)
        return work

    def script(self, text):
        path = os.path.join(self.tmp, f"script_{abs(hash(text))}.txt")
        with open(path, "w") as f:
            f.write(text)
        return path


def median(xs):
    return statistics.median(xs) if xs else float("nan")


def alternately(runner, builds):
    """Every build once a run, --runs times, the order reversed every other run."""
    for i in range(runner.runs):
        yield from (builds if i % 2 == 0 else list(reversed(builds)))


def paired(runner, builds, measure):
    """measure(build) -> value (None: no value), run alternately for every build, --runs times; medians."""
    def one(b):
        v = measure(b)
        return (float("nan") if v is None else v,)
    medians = paired_many(runner, builds, one, 1)
    return {k: v[0] for k, v in medians.items()}


def paired_many(runner, builds, measure, count):
    """As paired, for a measure that returns `count` values at once; a list of medians per build."""
    values = {b.name: [[] for _ in range(count)] for b in builds}
    for b in alternately(runner, builds):
        for slot, v in zip(values[b.name], measure(b)):
            if v == v:  # not nan
                slot.append(v)
    return {k: [median(v) for v in slots] for k, slots in values.items()}


def google_benchmark(runner, build, name, filt, reps):
    out = os.path.join(runner.tmp, f"{name}_{build.name}.json")
    cmd = [build.bench(name), f"--benchmark_filter={filt}", f"--benchmark_repetitions={reps}",
           "--benchmark_report_aggregates_only=true", f"--benchmark_out={out}", "--benchmark_out_format=json"]
    subprocess.run(runner.pinned(cmd), env=dict(runner.env, BRINDLE_BENCH_DIR=runner.tmp),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    results = {}
    try:
        with open(out) as f:
            data = json.load(f)
    except (OSError, ValueError):
        return results
    for r in data.get("benchmarks", []):
        if r.get("aggregate_name") == "median" and not r.get("error_occurred"):
            unit = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[r.get("time_unit", "ns")]
            results[r["run_name"]] = r["real_time"] * unit
    return results


def paired_benchmark(runner, builds, name, filt, reps):
    """google_benchmark for every build, alternately, --runs times: per build, each result's
    median over the runs (a shared machine drifts; back-to-back runs of one build would carry it)."""
    runs = {b.name: [] for b in builds}
    for b in alternately(runner, builds):
        runs[b.name].append(google_benchmark(runner, b, name, filt, reps))
    return {k: {key: median([r[key] for r in rs if key in r]) for key in set().union(*rs)} for k, rs in runs.items()}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--now", default=os.path.join(ROOT, "build", "bench"))
    ap.add_argument("--base", help="build folder of the build to compare with")
    ap.add_argument("--base-ref", help="git commit to build and compare with (e.g. main)")
    ap.add_argument("--runs", type=int, default=int(os.environ.get("RUNS", "5")))
    ap.add_argument("--cores", default=os.environ.get("BENCH_CORES", ""))
    ap.add_argument("--jobs", type=int, default=3)
    ap.add_argument("--out", help="also write the table to this markdown file")
    ap.add_argument("--hour-runs", type=int, default=int(os.environ.get("HOUR_RUNS", "3")))
    a = ap.parse_args()

    builds = [Build("now", a.now)]
    if a.base_ref:
        log(f"report: building {a.base_ref} with this bench folder")
        a.base = build_ref(a.base_ref, a.jobs)
    if a.base:
        builds.insert(0, Build("base", a.base))
    runner = Runner(a.cores, a.runs)
    rows = []  # (measure, baseline of the run, {build: value}, target)
    fmt_ms = lambda s: f"{s * 1000:.0f} ms"
    fmt_us = lambda s: f"{s * 1e6:.0f} µs"
    try:
        now = builds[-1]
        bare = now.bench("bare_window")

        # Hour of play, headless.
        hour = runner.script("wait 3600\nquit\n")
        for biomes in (1, 10, 40):
            log(f"report: hour of play at {biomes} biomes")
            saved_runs = runner.runs
            runner.runs = a.hour_runs
            v = paired(runner, builds, lambda b: runner.run(
                [b.game, "--headless", "--seed", "7", "--script", hour, "--data-dir", runner.record(b, biomes)])[0])
            runner.runs = saved_runs
            rows.append((f"an hour of play headless, {biomes} biomes", "",
                         {k: f"{s:.2f} s: {3600 / s:.0f}× real time" for k, s in v.items()},
                         "≥ 1500× real time (≤ 2.4 s)" if biomes == 40 else ""))

        # Frames, in process.
        log("report: town frames")
        frames = paired_benchmark(runner, builds, "town_frame", "BM_TownFrameHeadless", 5)
        for biomes in (1, 10, 40):
            rows.append((f"headless frame, {biomes} biomes",
                         "fresh town " + fmt_us(frames[now.name].get("BM_TownFrameHeadless/0", float("nan"))),
                         {k: fmt_us(f.get(f"BM_TownFrameHeadless/{biomes}", float("nan"))) for k, f in frames.items()},
                         "≤ 40 µs, flat beyond the sections near the camera"))

        # Start to the first frame that shows the town.
        for mode in (["--headless"], []) if runner.windowed else (["--headless"],):
            label = "headless" if mode else "in a window (Xvfb)"
            log(f"report: start-up {label}")
            # To the frame shown (what the targets mean), and to the end of the process, which
            # adds the shutdown; builds from before the game said when it showed the town have
            # only the second.
            def shown_at(cmd):
                wall, _, _, shown = runner.run(cmd)
                return shown, wall
            floor_shown, floor_exit = paired_many(runner, builds[-1:], lambda b: shown_at([bare] + mode), 2)["now"]
            for biomes in (0, 1, 40):
                v = paired_many(runner, builds, lambda b: shown_at(
                    [b.game, "--until-town", "--seed", "7", "--data-dir", runner.record(b, biomes)] + mode), 2)
                town = "fresh town" if biomes == 0 else f"{biomes} biomes"
                target = "≤ 150 ms" if mode else f"≤ 1.5× bare SDL ({fmt_ms(1.5 * floor_shown)})"
                rows.append((f"start to the first town frame {label}, {town}", f"bare SDL {fmt_ms(floor_shown)}",
                             {k: fmt_ms(s[0]) if s[0] == s[0] else "not reported" for k, s in v.items()},
                             target))
                rows.append((f"start to the end of the process {label}, {town}", f"bare SDL {fmt_ms(floor_exit)}",
                             {k: fmt_ms(s[1]) for k, s in v.items()}, ""))

        # Peak memory over ten seconds of play.
        for mode in ([], ["--headless"]) if runner.windowed else (["--headless"],):
            label = "headless" if mode else "in a window"
            log(f"report: peak memory {label}")
            floor = paired(runner, builds[-1:], lambda b: runner.run([bare] + mode)[1])["now"]
            for biomes in (0, 40):
                v = paired(runner, builds, lambda b: runner.run(
                    [b.game, "--frames", "600", "--seed", "7", "--data-dir", runner.record(b, biomes)] + mode)[1])
                town = "fresh town" if biomes == 0 else f"{biomes} biomes"
                rows.append((f"peak memory {label}, {town}", f"bare SDL {floor:.0f} MB",
                             {k: f"{m:.0f} MB" for k, m in v.items()},
                             "≤ 130 MB" if biomes == 40 and not mode else ""))

        # Saves and loads, in process, against one raw write + fsync of the same bytes.
        log("report: saves")
        saves = paired_benchmark(runner, builds, "town_save", "BM_Save|BM_Plain|BM_Load", 9)
        for biomes in (1, 40):
            raw = saves[now.name].get(f"BM_PlainFwriteFsync/{biomes}/1/real_time", float("nan"))
            rows.append((f"one durable save of the record, {biomes} biomes", f"write + fsync {raw * 1000:.2f} ms",
                         {k: f"{s.get(f'BM_Save/{biomes}/real_time', float('nan')) * 1000:.2f} ms"
                          for k, s in saves.items()}, f"≤ 1.5× that write ({raw * 1500:.2f} ms)"))
        # What no torn file costs at the least: the same write into a temporary, renamed over the
        # target, the folder synced.
        replace = saves[now.name].get("BM_PlainDurableReplace/40/real_time", float("nan"))
        rows.append(("floor of a durable replace (temporary, fsync, rename, folder fsync), 40 biomes", "",
                     {now.name: f"{replace * 1000:.2f} ms"}, ""))
        for biomes in (1, 40):
            rows.append((f"one load of the record, {biomes} biomes", "",
                         {k: fmt_us(s.get(f"BM_Load/{biomes}", float("nan"))) for k, s in saves.items()}, ""))

        # How many times the record is written: renames onto the save file, seen by strace.
        if shutil.which("strace"):
            log("report: save counts")
            settle = runner.script("wait 5\nquit\n")

            def count(b, finished_build):
                trace = os.path.join(runner.tmp, f"trace_{b.name}.txt")
                data = runner.record(b, 40, finished_build)
                subprocess.run(["strace", "-f", "-qq", "-e", "trace=rename,renameat,renameat2", "-o", trace,
                                b.game, "--headless", "--seed", "7", "--script", settle, "--data-dir", data],
                               env=runner.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                with open(trace) as f:
                    return sum(1 for line in f if '/BrindleSave.bsv"' in line and "= 0" in line)

            at_start = {b.name: count(b, False) for b in builds}
            with_build = {b.name: count(b, True) for b in builds}
            rows.append(("saves at each start, 40 biomes", "", {k: str(v) for k, v in at_start.items()}, "1"))
            rows.append(("saves when a build completes", "",
                         {k: str(with_build[k] - at_start[k]) for k in at_start}, "1"))

        # Frames in a window.
        if runner.windowed:
            log("report: window frames")
            win = paired_benchmark(runner, builds, "town_frame", "BM_TownFrameWindow", 5)
            fresh = win[now.name].get("BM_TownFrameWindow/0/real_time", float("nan"))
            rows.append(("windowed frame, 40 biomes (software GL under Xvfb)", f"fresh town {fresh * 1000:.1f} ms",
                         {k: f"{w.get('BM_TownFrameWindow/40/real_time', float('nan')) * 1000:.1f} ms"
                          for k, w in win.items()}, f"≤ fresh town + 10% ({fresh * 1100:.1f} ms)"))
    finally:
        runner.close()

    names = [b.name for b in builds]
    header = "| measure | baseline in this run | " + " | ".join(
        {"base": "before", "now": "now"}[n] for n in names) + " | target |"
    lines = [header, "|" + "---|" * (3 + len(names))]
    for measure, floor, values, target in rows:
        lines.append(f"| {measure} | {floor} | " + " | ".join(values.get(n, "") for n in names) + f" | {target} |")
    table = "\n".join(lines)
    print(table)
    if a.out:
        with open(a.out, "w") as f:
            f.write("# Performance\n\nThe latest output of `bench/report.py` (run by `./dev bench`): medians of paired "
                    "runs on one machine, each next to its baseline from the same run.\n\n")
            f.write(f"Runs: {a.runs} (hour of play: {a.hour_runs}); cores: {a.cores or 'any'}; "
                    f"{time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}.\n\n")
            f.write(table + "\n")


if __name__ == "__main__":
    main()
