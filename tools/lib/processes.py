"""What the scripts do with the helper processes they start."""

import subprocess


def stop(process):
    """Ends a helper process, by force if it does not end within 5 s of
    being asked."""
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
