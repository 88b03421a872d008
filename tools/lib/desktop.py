"""The scripts' desktop: tools/desktop hold, Xvfb with openbox on a free
display, for as long as a with block or until stop.

    with Desktop() as desktop:
        subprocess.run(program, env=dict(os.environ, DISPLAY=desktop.display))

The helper stops both once its standard input, a pipe from here, closes:
when stop is called, and when this process ends in any way.
"""

import os
import subprocess

TOOL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop")


class Desktop:
    def __init__(self, screen="1600x1000x24", bare=False, deadline=30):
        command = [TOOL, "hold", "--screen", screen, "--deadline", str(deadline)]
        if bare:
            command.append("--bare")
        # The helper prints the display once the desktop is ready, or ends
        # past its deadline with what it saw on standard error.
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        self.display = self.process.stdout.readline().strip()
        if not self.display:
            self.process.stdin.close()
            self.process.stdout.close()
            raise RuntimeError(f"tools/desktop started no desktop (exit {self.process.wait()}); "
                               "its messages above say why")

    def stop(self):
        """Ends openbox and Xvfb and waits until they are gone."""
        if self.process.returncode is None:
            self.process.stdin.close()
            try:
                self.process.wait(timeout=60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
                raise RuntimeError(f"tools/desktop did not stop the desktop on {self.display} "
                                   "within 60 s")
        self.process.stdout.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()
