#!/usr/bin/env python3
"""Plays the first steps of Brindle's tutorial through the interactive driver.

It starts the game headless with --interactive, sends one driver command a line and reads the
JSON answer of each, and decides every move from what `dump-ui -` shows: the consent dialog,
the guide's next button (or a tap anywhere when the guide asks for one), the first plot, the
build offer, the build puzzle (each piece dragged to its slot), the speed-up. It stops once the goal is reached, or when the
screen has offered nothing new for a while, and says what it saw.

    tools/play_tutorial.py --game build/release/brindle [--goal first-house] [--data-dir DIR]

Only Python's standard library is used, so it runs wherever the game does.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

GOALS = ("consent", "first-house")


class DriverError(Exception):
    pass


class Game:
    """The game behind the interactive driver: a command goes in, its answer comes back."""

    def __init__(self, binary, data_dir, log, extra=()):
        command = [binary, "--interactive", "--data-dir", data_dir, "--fresh-data", *extra]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=log, text=True, bufsize=1)
        self.sent = 0

    def send(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        self.sent += 1
        line = self.process.stdout.readline()
        if not line:
            raise DriverError(f"the game ended without answering '{command}'")
        answer = json.loads(line)
        if answer.get("line") != self.sent:
            raise DriverError(f"'{command}' was line {self.sent}, answered as line {answer.get('line')}")
        return answer

    def run(self, command):
        """Sends a command that must succeed and returns its result (None when it has none)."""
        answer = self.send(command)
        if not answer["ok"]:
            raise DriverError(f"line {answer['line']}: {answer['error']}")
        return answer.get("result")

    def close(self):
        self.process.stdin.close()
        return self.process.wait(timeout=60)


# The buttons that move the tutorial on, most specific first: what the screen offers decides.
PRESS_FIRST = ("consent.ok", "tutorial.next", "speedup.diamonds")


def puzzle_move(nodes):
    """In the build puzzle, the first piece not yet on its slot goes there, as a finger drags it."""
    def centre(n):
        return (n["x"] + n["w"] / 2, n["y"] + n["h"] / 2)
    slots = {n["name"].split("/")[1]: centre(n) for n in nodes if n["name"].startswith("Slot/")}
    for n in sorted((n for n in nodes if n["name"].startswith("Piece/")), key=lambda n: int(n["name"].split("/")[1])):
        k = n["name"].split("/")[1]
        if k in slots:
            (px, py), (sx, sy) = centre(n), slots[k]
            if abs(px - sx) > 10 or abs(py - sy) > 10:
                return f"drag-node Piece/{k} Slot/{k} 0.4"
    # Every piece is on its slot: the finished building celebrates, then the town comes back.
    return "wait 2" if slots else None


def next_move(ui, tapped_anywhere):
    """The driver command for the next move on a screen as `dump-ui` gives it.

    `tapped_anywhere` says whether the last move was already a tap anywhere on this screen, so
    that a guide who waits for a tap gets one, and then the first plot is tried."""
    enabled = [b["id"] for b in ui["buttons"] if b["enabled"]]
    move = puzzle_move(ui.get("nodes", []))
    if move:
        return move
    for wanted in PRESS_FIRST:
        if wanted in enabled:
            return "press " + wanted
    if "BuildPanel" in ui["panels"]:
        # The build offer: the first house paid in coins (the tutorial allows only that one).
        houses = [i for i in enabled if i.startswith("build.house.") and not i.endswith(".video")]
        if houses:
            return "press " + houses[0]
    if not tapped_anywhere:
        return "tap 540 960"
    return "tap-node HouseSlot/0"


def reached(goal, state):
    if goal == "consent":
        return state.get("tracking") is True
    timers = state.get("wasBuildingDuringBreak", {})
    levels = state.get("houseLevels", [])
    return timers.get("0") is True or (len(levels) > 0 and levels[0] >= 1)


def play(game, goal, patience=8, out=sys.stdout):
    """Plays until `goal` is reached (True) or `patience` moves in a row change nothing (False)."""
    game.run("frames 30")
    seen = set()
    idle = 0
    last = None
    while idle < patience:
        state = game.run("dump-state -")
        if reached(goal, state):
            print(f"reached the goal '{goal}'", file=out)
            return True
        ui = game.run("dump-ui -")
        screen = json.dumps([ui["panels"], [b["id"] for b in ui["buttons"]], state.get("tutorialStage")])
        idle = idle + 1 if screen in seen else 0
        seen.add(screen)
        move = next_move(ui, tapped_anywhere=last == "tap 540 960")
        print(f"panels {', '.join(ui['panels'])}: {move}", file=out)
        answer = game.send(move)
        if not answer["ok"]:
            print(f"  the game said: {answer['error']}", file=out)
        game.run("frames 40")  # a popup opens over 0.3 s, a puzzle scene loads behind a fade
        last = move
    print(f"stuck before '{goal}': the last screen showed {screen}", file=out)
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the brindle executable")
    parser.add_argument("--goal", choices=GOALS, default="first-house")
    parser.add_argument("--data-dir", help="data folder to play in (default: a temporary one)")
    parser.add_argument("--log", help="where the game's log goes (default: discarded)")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        if args.log:
            os.makedirs(os.path.dirname(os.path.abspath(args.log)), exist_ok=True)
        log = open(args.log, "w") if args.log else subprocess.DEVNULL
        game = Game(args.game, args.data_dir or tmp, log, ["--clock", "2027-03-01T10:00:00", "--seed", "1"])
        try:
            ok = play(game, args.goal)
        except DriverError as e:
            print(f"play_tutorial: {e}", file=sys.stderr)
            ok = False
        finally:
            code = game.close()
        if code != 0:
            print(f"play_tutorial: the game exited with {code}", file=sys.stderr)
        return 0 if ok and code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
