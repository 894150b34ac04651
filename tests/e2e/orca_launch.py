"""Starts Orca with its debug log written line by line, so that a test can read what Orca speaks while it
runs: orca_launch.py LOG PREFERENCES_DIR. It skips /usr/bin/orca's own start-up, which stops (or with
--replace kills) every other Orca of the same user: other sessions may run theirs on the same machine.
Orca 43 (Debian 12) names its settings manager's calls in camel case, Orca 48 (Debian 13) in snake case."""
import sys

sys.path[0:1] = ["/usr/lib/python3/dist-packages"]  # not this folder: Orca is the package "orca"
from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca, settings_manager  # noqa: E402


def call(owner, snake, camel):
    return getattr(owner, snake, None) or getattr(owner, camel)


manager = call(settings_manager, "get_manager", "getManager")()
manager.activate(sys.argv[2], {})
sys.path.insert(0, call(manager, "get_prefs_dir", "getPrefsDir")())
sys.exit(orca.main())
