#!/usr/bin/env python3
"""The layer check over a small tree: what it reports, what it lets through."""

import io
import json
import os
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

README = """# tree

## Layers

| layer | folders | also may include (same layer) |
|---|---|---|
| 1 | `low/` | |
| 2 | `mid/a/`, `mid/b/`, `mid/c/`, `top/shared/` | `mid/c/` |
| 3 | `top/*/` | |

## Next section

| 9 | `ignored/` | |
"""

FILES = {
    "low/include/low/base.h": "#pragma once\n",
    "low/include/low/made.h": "#pragma once\n",
    "low/src/base.cpp": '#include "low/base.h"\n#include <vector>\n\n#include "top/one/one.h"\n',
    "low/tests/base_test.cpp": '#include "top/one/one.h"\n',
    "low/src/made.cpp": '#include "low/made.h"\n',
    "mid/a/a.cpp": '#include "low/base.h"\n#include "mid/c/c.h"\n#include "mid/b/b.h"\n',
    "mid/b/b.h": "#pragma once\n",
    "mid/c/c.h": '#pragma once\n#include "mid/a/a.h"\n',
    "mid/a/a.h": "#pragma once\n",
    "top/one/one.h": '#pragma once\n#include "top/two/two.h"\n#include "top/shared/shared.h"\n',
    "top/one/one.cpp": '#include "one.h"\n#include "mid/a/a.h"\n',
    "top/two/two.h": "#pragma once\n",
    "top/shared/shared.h": "#pragma once\n",
    "top/two/gen/low/made.h": "#pragma once\n",
    "stray/s.cpp": '#include "low/base.h"\n',
    "build/unity.cxx": "",
}

INCLUDES = ["-Ilow/include", "-I."]


class LayerCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        top = self.top = os.path.realpath(self.folder.name)
        for rel, text in FILES.items():
            os.makedirs(os.path.dirname(os.path.join(top, rel)), exist_ok=True)
            with open(os.path.join(top, rel), "w") as f:
                f.write(text)
        with open(os.path.join(top, "build/unity.cxx"), "w") as f:
            f.write(f'#include "{top}/low/src/base.cpp"\n')
        with open(os.path.join(top, "README.md"), "w") as f:
            f.write(README)
        command = lambda source, extra=(): {  # noqa: E731
            "directory": top, "file": source,
            "command": " ".join(["g++", *extra, *INCLUDES, "-c", source]),
        }
        self.commands = [
            # low/src/base.cpp is compiled only through the unity source.
            command("low/tests/base_test.cpp"),
            command("mid/a/a.cpp"),
            command("top/one/one.cpp"),
            command("stray/s.cpp"),
            command("build/unity.cxx"),
            # A generation's build: its own header replaces one of low/.
            command("low/src/made.cpp", ["-Itop/two/gen"]),
        ]
        with open(os.path.join(top, "build/compile_commands.json"), "w") as f:
            json.dump(self.commands, f)

    def tearDown(self):
        self.folder.cleanup()

    def run_check(self):
        out, err = io.StringIO(), io.StringIO()
        with redirect_stdout(out), redirect_stderr(err):
            code = check_layers.main(["--top", self.top, "--commands", os.path.join(self.top, "build/compile_commands.json")])
        return code, out.getvalue().splitlines(), err.getvalue()

    def test_reports_each_include_against_the_table_by_file_and_line(self):
        code, lines, _ = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "low/src/base.cpp:4: includes top/one/one.h: upward: low/ is layer 1, top/one/ is layer 3",
            "mid/a/a.cpp:3: includes mid/b/b.h: sideways: mid/a/ and mid/b/ are both layer 2",
            "mid/c/c.h:2: includes mid/a/a.h: sideways: mid/c/ and mid/a/ are both layer 2",
            "stray/s.cpp:1: includes low/include/low/base.h: its folder is in no row of the layer table",
            "top/one/one.h:2: includes top/two/two.h: sideways: top/one/ and top/two/ are both layer 3",
        ])

    def test_a_tree_that_follows_the_table_passes(self):
        for rel in ("low/src/base.cpp", "mid/a/a.cpp", "mid/c/c.h", "top/one/one.h"):
            with open(os.path.join(self.top, rel), "w") as f:
                f.write('#include "low/base.h"\n')
        with open(os.path.join(self.top, "build/compile_commands.json"), "w") as f:
            json.dump([c for c in self.commands if c["file"] != "stray/s.cpp"], f)
        code, lines, _ = self.run_check()
        self.assertEqual((code, lines[-1:]), (0, [
            "layer check: 5 compile commands, every include follows the layer table (6 folders)"]))

    def test_a_header_named_by_a_definition_is_followed(self):
        # A source that includes its build's header through a macro; the
        # header it names reaches up a layer.
        files = {
            "mid/a/adapter.h": "#pragma once\n#include ADAPTER_HEADER\n#include UNDEFINED_HEADER\n",
            "mid/a/profile.h": '#pragma once\n#include "low/base.h"\n#include "top/one/one.h"\n',
            "mid/a/adapted.cpp": '#include "mid/a/adapter.h"\n',
            "mid/b/direct.cpp": "#include PROFILE // the build's\n",
        }
        for rel, text in files.items():
            with open(os.path.join(self.top, rel), "w") as f:
                f.write(text)
        commands = [
            {"directory": self.top, "file": "mid/a/adapted.cpp",
             "command": f'g++ -DADAPTER_HEADER=\\"{self.top}/mid/a/profile.h\\" -DPLAIN=1 -Ilow/include -I. '
                        "-c mid/a/adapted.cpp"},
            {"directory": self.top, "file": "mid/b/direct.cpp",
             "command": "g++ -D PROFILE=<top/two/two.h> -Ilow/include -I. -c mid/b/direct.cpp"},
        ]
        with open(os.path.join(self.top, "build/compile_commands.json"), "w") as f:
            json.dump(commands, f)
        code, lines, _ = self.run_check()
        self.assertEqual(code, 1)
        self.assertEqual(lines, [
            "mid/a/profile.h:3: includes top/one/one.h: upward: mid/a/ is layer 2, top/one/ is layer 3",
            "mid/b/direct.cpp:1: includes top/two/two.h: upward: mid/b/ is layer 2, top/two/ is layer 3",
            "top/one/one.h:2: includes top/two/two.h: sideways: top/one/ and top/two/ are both layer 3",
        ])

    def test_a_broken_table_is_refused(self):
        cases = [
            ("no section", "# tree\n"),
            ("no rows", "## Layers\n\ntext\n"),
            ("folder without slash", "## Layers\n| 1 | `low` | |\n"),
            ("allowed of another layer", "## Layers\n| 1 | `low/` | `mid/` |\n| 2 | `mid/` | |\n"),
        ]
        for name, text in cases:
            with open(os.path.join(self.top, "README.md"), "w") as f:
                f.write(text)
            code, _, err = self.run_check()
            self.assertEqual(code, 2, name)
            self.assertIn("layer check:", err, name)


if __name__ == "__main__":
    unittest.main()
