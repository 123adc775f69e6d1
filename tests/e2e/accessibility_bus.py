"""What the checkers that read the program through AT-SPI share: a failed check with its message,
the program found on the accessibility bus by its process, and the objects below a node.

  from accessibility_bus import Failed, check, descendants, program_on_bus
  app = program_on_bus(pid)  # None until the program is on the bus
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def descendants(node):
    """The node and every object below it, depth first."""
    yield node
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from descendants(child)


def program_on_bus(pid):
    """The application of process pid on the accessibility bus, or None if it is not there."""
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == pid:
            return app
    return None
