#!/usr/bin/python3
"""The site's program carries the browser's host alone: none of the
stand-ins for the browser that the unit tests under node run over.

usage: site_test.py SITE_PROGRAM TEST_PROGRAM

TEST_PROGRAM is a unit test's program, which shows what the stand-ins
leave in a program that has them."""

import sys
import unittest

# The library object the stand-ins live in, as Emscripten writes it out.
STAND_INS = "MinyStandIn"


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


class Site(unittest.TestCase):
    def test_the_program_has_no_stand_in_of_the_browser(self):
        site, tests = sys.argv[1:3]
        self.assertIn(STAND_INS, read(tests), "the stand-ins go by another name now")
        program = read(site)
        self.assertIn("new FontFace(", program, "the browser's host")
        self.assertNotIn(STAND_INS, program)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(Site)
    sys.exit(0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1)
