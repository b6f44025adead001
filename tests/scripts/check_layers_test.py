#!/usr/bin/env python3
"""scripts/check_layers.py against violations planted in scratch copies of the tree: each case edits a
fresh copy and expects the check to fail with its line.

Usage: check_layers_test.py [source root]   (default: the folder two above this one)
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
CONN = "plugins/tessrin/connection/"
CMAKE = (CONN + "CMakeLists.txt", "Threads::Threads)\n")
KICK = (CONN + "ClientHandlers.cpp", "m_pHost->TellKickedOut();\n")
LINK = "target_link_libraries(tessrin_connection PRIVATE {})\n"

# case -> ([(file, the text the addition follows ("" for the end), the addition)], a line the check prints)
CASES = {
    "toolkit_header": (
        [(CONN + "Client.cpp", '#include "connection/Client.h"\n', "#include <gtk/gtk.h>\n")],
        "connection includes gtk/gtk.h, a header of the GUI toolkit",
    ),
    "yield_for": (
        [KICK + ("wxEventLoopBase::GetActive()->YieldFor(1);\n",)],
        "connection uses YieldFor: waits in a loop of its own",
    ),
    "safe_yield": ([KICK + ("wxSafeYield();\n",)], "connection uses wxSafeYield: waits in a loop of its own"),
    "found_toolkit_library": (
        [CMAKE + ("find_library(SOME_GTK NAMES gtk-3 REQUIRED)\n" + LINK.format("${SOME_GTK}"),)],
        "tessrin_connection links gtk-3, which is not window-free",
    ),
    "generator_expression": (
        [CMAKE + (LINK.format("$<$<CONFIG:Debug>:tessrin_panes>"),)],
        "tessrin_connection links tessrin_panes",
    ),
    "alias": (
        [
            ("plugins/tessrin/panes/CMakeLists.txt", "", "add_library(tessrin::panes ALIAS tessrin_panes)\n"),
            CMAKE + (LINK.format("tessrin::panes"),),
        ],
        "tessrin_connection links tessrin_panes",
    ),
    "forward_declaration": (
        [
            (CONN + "Client.h", "class IConnectionHost;\n", "class SymbolPane;\n"),
            (CONN + "Client.h", "IConnectionHost* m_pHost;", "\n    SymbolPane* m_pane = nullptr;"),
        ],
        "connection declares class SymbolPane of plugins/tessrin/panes",
    ),
}

# A loop of its own made of wxBase's steps.
for step in ("Dispatch", "Pending", "ProcessPendingEvents"):
    CASES["loop_step_" + step] = (
        [KICK + (f"wxEventLoopBase::GetActive()->{step}();\n",)],
        f"connection uses {step}: waits in a loop of its own",
    )


def run_check(root):
    check = os.path.join(ROOT, "scripts", "check_layers.py")
    result = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


class PlantedViolations(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="check_layers_")
        cls.clean = os.path.join(cls.scratch, "clean")
        shutil.copytree(ROOT, cls.clean, ignore=shutil.ignore_patterns("build*", ".*"))
        rc, output = run_check(cls.clean)
        assert rc == 0, f"the copy fails before anything is planted:\n{output}"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def plant(self, name, edits):
        tree = os.path.join(self.scratch, name)
        shutil.copytree(self.clean, tree)
        for relative, anchor, added in edits:
            with open(os.path.join(tree, relative), encoding="utf-8") as stream:
                text = stream.read()
            self.assertIn(anchor, text, f"{relative} no longer holds {anchor!r}")
            at = text.index(anchor) + len(anchor) if anchor else len(text)
            with open(os.path.join(tree, relative), "w", encoding="utf-8") as stream:
                stream.write(text[:at] + added + text[at:])
        return tree


def make_case(name, edits, expected):
    def test(self):
        rc, output = run_check(self.plant(name, edits))
        self.assertEqual(rc, 1, output)
        self.assertIn(expected, output)

    return test


for case, (edits, expected) in CASES.items():
    setattr(PlantedViolations, "test_" + case, make_case(case, edits, expected))

if __name__ == "__main__":
    unittest.main()
