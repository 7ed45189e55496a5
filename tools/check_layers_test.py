#!/usr/bin/env python3
"""Tests of check_layers.py on small trees of its own: what it lets through and what it reports."""

import io
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

CMAKE_OK = """
brindle_library(platform_engine platform/engine)
brindle_library(platform_render platform/render platform_engine SDL2::SDL2)
brindle_library(brindle_toolkit toolkit brindle_platform)
brindle_library(brindle_services services brindle_toolkit)
brindle_library(brindle_town "town;town_features;tutorials;minigames" brindle_services)
"""


class Tree:
    def __init__(self, files, cmake=CMAKE_OK):
        self.dir = tempfile.TemporaryDirectory()
        os.makedirs(os.path.join(self.dir.name, "src"))
        for path, text in files.items():
            full = os.path.join(self.dir.name, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        with open(os.path.join(self.dir.name, "CMakeLists.txt"), "w", encoding="utf-8") as f:
            f.write(cmake)

    def check(self):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = check_layers.main(["--root", self.dir.name])
        self.dir.cleanup()
        return code, out.getvalue()


def includes(*headers):
    return "".join(f'#include "{h}"\n' for h in headers) + "#include <vector>\n"


class CheckLayersTest(unittest.TestCase):
    def test_calls_down_the_layers_pass(self):
        code, out = Tree({
            "platform/engine/node.h": "",
            "platform/render/sprite.h": includes("platform/engine/node.h"),
            "platform/anim/clip.h": includes("platform/render/sprite.h"),
            "toolkit/pool.h": includes("platform/engine/node.h", "platform/anim/clip.h"),
            "services/audio.cpp": includes("services/audio.h", "toolkit/pool.h", "platform/engine/node.h"),
            "town/controller.cpp": includes("tutorials/tutorial.h", "town_features/task.h", "services/audio.h"),
            "tutorials/tutorial.cpp": includes("town/controller.h", "town/panels/panel.h"),
            "shell/city/city.cpp": includes("shell/context.h", "ui/panel.h", "services/audio.h"),
            "app/main.cpp": includes("town/controller.h", "shell/city/city.h", "platform/engine/node.h"),
        }).check()
        self.assertEqual((code, out), (0, ""))

    def test_a_lower_layer_including_a_higher_one_is_reported_with_its_line(self):
        cases = [
            ("services/gdpr.cpp", "town/game_controler.h", "services includes town/game_controler.h of town"),
            ("plover/ads.cpp", "services/analytics.h", "plover includes services/analytics.h of services"),
            ("platform/engine/engine.cpp", "platform/render/sprite.h", "platform/engine includes"),
            ("platform/anim/clip.cpp", "toolkit/pool.h", "platform/anim includes toolkit/pool.h of toolkit"),
            ("toolkit/pool.cpp", "town/house.h", "toolkit includes town/house.h of town"),
            ("town/panel.cpp", "shell/core/context.h", "town includes shell/core/context.h of shell"),
            ("packing/state.cpp", "shell/context.h", "packing includes shell/context.h of shell"),
            ("ui/panel.cpp", "packing/grid.h", "ui includes packing/grid.h of packing"),
            ("ui/panel.cpp", "shell/context.h", "ui includes shell/context.h of shell"),
            ("shell/city/city.cpp", "shell/house/house.h", "shell/city includes shell/house/house.h"),
            ("shell/context.cpp", "town/controller.h", "shell includes town/controller.h of town"),
            ("packing/state.cpp", "app/driver.h", "packing includes app/driver.h of app"),
        ]
        for path, header, message in cases:
            with self.subTest(path=path, header=header):
                code, out = Tree({path: "// first line\n" + includes(header)}).check()
                self.assertEqual(code, 1)
                self.assertIn(f"src/{path}:2: ", out)
                self.assertIn(message, out)

    def test_folders_and_headers_of_no_layer_are_reported(self):
        code, out = Tree({"newthing/x.cpp": ""}).check()
        self.assertEqual(code, 1)
        self.assertIn("src/newthing/x.cpp: its folder is in no layer", out)
        code, out = Tree({"town/x.cpp": includes("mystery/y.h")}).check()
        self.assertEqual(code, 1)
        self.assertIn("src/town/x.cpp:1: includes mystery/y.h, which is in no layer", out)

    def test_a_library_linking_a_higher_one_is_reported(self):
        code, out = Tree({}, CMAKE_OK + "brindle_library(brindle_plover plover brindle_town)\n").check()
        self.assertEqual(code, 1)
        self.assertIn("brindle_plover (plover) links brindle_town (town), which is not below it", out)
        code, out = Tree({}, CMAKE_OK).check()
        self.assertEqual(code, 0)


if __name__ == "__main__":
    unittest.main()
