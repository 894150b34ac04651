"""Starts Orca with its debug log written line by line, so that a test can read what Orca speaks while it
runs: orca_launch.py LOG PREFERENCES_DIR. It skips /usr/bin/orca's own start-up, which stops (or with
--replace kills) every other Orca of the same user: other sessions may run theirs on the same machine."""
import sys

sys.path[0:1] = ["/usr/lib/python3/dist-packages"]  # not this folder: Orca is the package "orca"
from orca import debug  # noqa: E402

debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv[1], "w", buffering=1)

from orca import orca  # noqa: E402

manager = orca.getSettingsManager()
manager.activate(sys.argv[2], {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
