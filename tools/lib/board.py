"""The board and the window's design as the program's own facts give them:
board_facts (tests/ui/BoardFacts.cpp) prints what the rules make of the
built-in layout and where the window puts the board and the controls.

    board = Board.of("build/tests/ui/board_facts")
    board.cell_centre(row, column), board.centre("restart"), board.regions
"""

import json
import subprocess


def board_facts(program):
    """The facts as board_facts prints them; a web build's program
    (board_facts.js) runs under node."""
    command = [program]
    if program.endswith(".js"):
        command = ["/usr/bin/node", "--no-experimental-fetch", program]
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"{program} failed with status {run.returncode}: {run.stderr.strip()}")
    return json.loads(run.stdout)


class Board:
    def __init__(self, facts):
        design = facts["design"]
        self.size = design["boardSize"]  # cells a row and a column
        self.cell = design["cellSize"]  # a cell's width and height in pixels
        self.places = design  # each control's [left, top, width, height]
        self.mines = {tuple(cell) for cell in facts["mines"]}
        # The free regions, each a row-ordered list of its cells, in the
        # order of their first cells.
        self.regions = [[tuple(cell) for cell in region] for region in facts["regions"]]

    @classmethod
    def of(cls, program):
        return cls(board_facts(program))

    def pixels(self):
        """The board's width and height in pixels, from the window's corner."""
        return self.size * self.cell

    def cell_centre(self, row, column):
        """The window's pixel at the middle of the cell (both from 1)."""
        return (column - 1) * self.cell + self.cell // 2, (row - 1) * self.cell + self.cell // 2

    def centre(self, control):
        """The window's pixel at the middle of a button ("restart", "quit")."""
        left, top, width, height = self.places[control]
        return left + width // 2, top + height // 2
