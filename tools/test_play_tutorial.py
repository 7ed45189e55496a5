#!/usr/bin/env python3
"""Tests of play_tutorial.py's moves against screens as `dump-ui` gives them, the guide's
steps included, with a stand-in for the game (the real game is played by a ctest of its own)."""

import io
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_tutorial  # noqa: E402


def screen(panels, *buttons, disabled=(), nodes=()):
    return {"panels": ["TopPanel", "BottomPanel", *panels],
            "buttons": [{"id": b, "enabled": True, "text": ""} for b in ("top.settings", *buttons)] +
                       [{"id": b, "enabled": False, "text": ""} for b in disabled],
            "texts": [], "nodes": list(nodes)}


def node(name, x, y):
    return {"name": name, "x": x, "y": y, "w": 100, "h": 100}


# The build puzzle: piece 0 already on its slot, piece 1 still on the tray.
PUZZLE = [node("Slot/0", 300, 300), node("Slot/1", 500, 300), node("Piece/0", 302, 301), node("Piece/1", 200, 1500)]


class FakeGame:
    """A tutorial that moves on only when the move its screen asks for is made."""

    def __init__(self, steps):
        self.steps = steps  # (screen, the move that leads on)
        self.at = 0
        self.moves = []
        self.state = {"tracking": False, "houseLevels": [], "wasBuildingDuringBreak": {}}

    def run(self, command):
        answer = self.send(command)
        return answer.get("result")

    def send(self, command):
        if command == "dump-ui -":
            return {"ok": True, "result": self.steps[min(self.at, len(self.steps) - 1)][0]}
        if command == "dump-state -":
            return {"ok": True, "result": self.state}
        if command.startswith("frames"):
            return {"ok": True}
        self.moves.append(command)
        if self.at < len(self.steps) and command == self.steps[self.at][1]:
            self.at += 1
            if command == "press consent.ok":
                self.state["tracking"] = True
            if self.at == len(self.steps):
                self.state["wasBuildingDuringBreak"] = {"0": True}
        return {"ok": True}


class NextMoveTest(unittest.TestCase):
    def test_the_screen_decides(self):
        cases = [
            (screen([], "consent.terms", "consent.privacy", "consent.ok"), False, "press consent.ok"),
            (screen(["Tutorial"], "tutorial.next"), False, "press tutorial.next"),
            (screen(["BuildPanel", "BuildHousePanel"], "build.house.0.video", "build.house.0",
                    disabled=["build.house.1", "build.close"]), False, "press build.house.0"),
            (screen([], "puzzle.skip", nodes=PUZZLE), False, "drag-node Piece/1 Slot/1 0.4"),
            (screen([], "puzzle.skip", nodes=PUZZLE[:3]), False, "wait 2"),
            (screen(["SpeedUpPanel"], "speedup.video", "speedup.diamonds"), False, "press speedup.diamonds"),
            (screen([]), False, "tap 540 960"),
            (screen([]), True, "tap-node HouseSlot/0"),
            (screen([], disabled=["consent.ok"]), False, "tap 540 960"),
        ]
        for ui, tapped, move in cases:
            with self.subTest(move=move, buttons=[b["id"] for b in ui["buttons"]]):
                self.assertEqual(play_tutorial.next_move(ui, tapped), move)


class PlayTest(unittest.TestCase):
    def test_follows_the_guide_to_the_first_house(self):
        town = screen([])
        game = FakeGame([
            (screen([], "consent.ok"), "press consent.ok"),
            (town, "tap 540 960"),                       # the guide waits for a tap
            (screen(["Tutorial"], "tutorial.next"), "press tutorial.next"),
            (town, "tap-node HouseSlot/0"),
            (screen(["BuildPanel"], "build.house.0", "build.house.0.video"), "press build.house.0"),
            (screen([], "puzzle.skip", nodes=PUZZLE), "drag-node Piece/1 Slot/1 0.4"),
        ])
        out = io.StringIO()
        self.assertTrue(play_tutorial.play(game, "first-house", out=out), out.getvalue())
        self.assertEqual(game.moves, ["press consent.ok", "tap 540 960", "press tutorial.next", "tap 540 960",
                                      "tap-node HouseSlot/0", "press build.house.0", "drag-node Piece/1 Slot/1 0.4"])

    def test_gives_up_on_a_screen_that_offers_nothing_new(self):
        game = FakeGame([(screen([], "consent.ok"), "press consent.ok"), (screen([]), "never")])
        out = io.StringIO()
        self.assertFalse(play_tutorial.play(game, "first-house", patience=4, out=out))
        self.assertIn("stuck before 'first-house'", out.getvalue())
        self.assertLess(len(game.moves), 10)

    def test_the_consent_goal_ends_at_the_consent(self):
        game = FakeGame([(screen([], "consent.ok"), "press consent.ok"), (screen([]), "never")])
        self.assertTrue(play_tutorial.play(game, "consent", out=io.StringIO()))
        self.assertEqual(game.moves, ["press consent.ok"])


if __name__ == "__main__":
    unittest.main()
