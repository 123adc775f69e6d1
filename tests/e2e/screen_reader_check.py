"""What a screen reader meets in the running program, read and done through AT-SPI.

Finds the program on the accessibility bus by its process, prints its tree as a screen reader
gets it, and checks:
- every input control is there once, with its role, its German name and its default text, and
  the radio buttons report which one is checked; the driver count's name is met on its spin
  button alone (beside the label above it);
- the edits read their value whole (one run of attributes) and answer every text question (the
  piece at, before and after every offset, for every boundary) at once;
- the picture offers everything it shows as text, in reading order, and every character of its
  link counts and result lines where the screen shows it: its extents hold dark pixels of the
  screen, and the point in their middle is that character again; each link count's run of
  attributes names its link (with the defaults and with BC usable);
- Tab walks the focus through the controls in the window's tab order, and each control reports
  the focus (its state and a focus event) as it gets it;
- checking R1 by its action, writing ed2's text through the editable-text interface and pressing
  D5 by its action, and stepping Rx5 up by its action do what a click, typing or the arrow key
  does: the picture on the screen changes, and the picture area's description (its result
  lines, then its link counts named by their links) with it; each change is announced once by a notification appearing with the new lines,
  and the focus stays where it was;
- a failing refresh brings up an alert whose text is the German message, and the picture's
  description stays;
- a failed repaint (a window laid over the picture and taken away) leaves the picture described
  as showing no result, until the next good picture brings its lines back (announced again).

With a layout (ratio-2: Qt's scale factor 2; maximised: the window maximised by a window
manager), only the picture's words are checked where they stand, with the defaults and with BC
usable.

  screen_reader_check.py <process id of the program> <X window id of its window> [layout]
"""

import hashlib
import os
import re
import struct
import subprocess
import sys
import time
import traceback
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The shared part beside this script; no compiled copy of it is left there.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
sys.dont_write_bytecode = True
from accessibility_bus import Failed, check, descendants, program_on_bus  # noqa: E402

# Debian 12's library marks get_action_name deprecated without offering its successor yet.
warnings.filterwarnings("ignore", category=DeprecationWarning)

R = Atspi.Role
# The input controls in tab order: control, role, name a screen reader says, default text.
CONTROLS = [
    ("R1", R.RADIO_BUTTON, "Straße BC benutzbar", None),
    ("R2", R.RADIO_BUTTON, "Straße BC gesperrt", None),
    ("ed1", R.TEXT, "t(AB): Steigung", "12"),
    ("ed2", R.TEXT, "t(AB): Konstante", "0"),
    ("ed3", R.TEXT, "t(AC): Steigung", "1"),
    ("ed4", R.TEXT, "t(AC): Konstante", "50"),
    ("ed5", R.TEXT, "t(BD): Steigung", "1"),
    ("ed6", R.TEXT, "t(BD): Konstante", "50"),
    ("ed7", R.TEXT, "t(CD): Steigung", "10"),
    ("ed8", R.TEXT, "t(CD): Konstante", "0"),
    ("ed9", R.TEXT, "t(BC): Steigung", "1"),
    ("ed10", R.TEXT, "t(BC): Konstante", "0"),
    ("Rx5", R.SPIN_BUTTON, "Gesamtzahl der Autofahrer", "6000"),
    ("D5", R.PUSH_BUTTON, "Berechnung", None),
]
PICTURE_NAME = "Straßennetz mit Ergebnis"

# The result lines the picture shows, worked out by hand from the equilibrium conditions.
CLOSED = ["Autos ohne Benutzung BC", "auf ABD = 2750 (86 min)", "auf ACD = 3250 (86 min)"]
USABLE = CLOSED + [
    "Autos mit Benutzung BC",
    "auf ABD = 1174 (100 min)",
    "auf ACD = 1916 (100 min)",
    "auf ABCD = 2910 (100 min)",
]
# With 18 as the constant of t(AB): BC closed, 13s + 68 = 11(6 - s) + 50 gives s = 2 (94 min);
# BC usable, y = 466/167 and z = 288/167 thousand cars, 4100/167 + 78 = 102.55 min on every route.
CONSTANT_18 = [
    "Autos ohne Benutzung BC",
    "auf ABD = 2000 (94 min)",
    "auf ACD = 4000 (94 min)",
    "Autos mit Benutzung BC",
    "auf ABD = 1066 (103 min)",
    "auf ACD = 3210 (103 min)",
    "auf ABCD = 1725 (103 min)",
]

# One step of Rx5 up from there, 6.05 thousand drivers: BC closed, s = (11 N - 18) / 24;
# BC usable, 13y + z = 11 N - 28.5 and 11y - 12z = 10.5, 102.67 min on every route.
STEPPED_UP = [
    "Autos ohne Benutzung BC",
    "auf ABD = 2023 (94 min)",
    "auf ACD = 4027 (94 min)",
    "Autos mit Benutzung BC",
    "auf ABD = 1108 (103 min)",
    "auf ACD = 3253 (103 min)",
    "auf ABCD = 1689 (103 min)",
]

# Everything the picture shows, row by row from the top (688 x 613: the AC count above its arc;
# the AB count, B, the CD count and D; A and C; the BD count; the caption beside the first line).
CLOSED_ROW = "Autos ohne Benutzung BC auf ABD = 2750 (86 min)\n"
CLOSED_TEXT = "3250\n2750 B 3250 D\nA C\n2750\n" + CLOSED_ROW + "auf ACD = 3250 (86 min)"
CLOSED_LINKS = {"AB": "2750", "BD": "2750", "CD": "3250", "AC": "3250"}
USABLE_LINKS = {"AB": "4084", "AC": "1916", "BD": "1174", "BC": "2910", "CD": "4826"}

# The picture's description: its result lines, then the link counts it shows, by link.
BY_LINK = "Autos je Straße"


def described(lines, links):
    order = ["AB", "AC", "BD", "CD", "BC"]
    named = [f"auf {link} = {links[link]}" for link in order if link in links]
    return "\n".join(lines + [BY_LINK] + named)


NO_RESULT = "Kein Ergebnis: die Eingaben ließen sich nicht berechnen."
ANNOUNCER = "Neues Ergebnis"
DRIVERS = "Gesamtzahl der Autofahrer"

TAB = 0xFF09  # the X key symbol
FOCUSED = Atspi.StateType.FOCUSED
SECONDS = 20  # for anything the program is to do


focus_events = []
# Every object that appeared (object:state-changed:showing, 1): role, name, description.
appeared = []


def pump():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def wait_for(condition, what, seconds=SECONDS):
    end = time.monotonic() + seconds
    while True:
        pump()
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failed(f"waited {seconds} s in vain for {what}")
        time.sleep(0.05)


def role_of_window(window):
    # A box can close between the application listing its windows and being asked its role:
    # then it is gone, which is no role.
    try:
        return window.get_role()
    except GLib.Error as error:
        if "No such object" in error.message:
            return None
        raise


def has_state(node, state):
    return node.get_state_set().contains(state)


def has(node, interface):
    return interface in node.get_interfaces()


def text_of(node):
    return Atspi.Text.get_text(node, 0, -1) if has(node, "Text") else None


def value_of(node, which="current"):
    return getattr(Atspi.Value, f"get_{which}_value")(node)


def describe(node):
    """One line of the printed tree: role, name and what a screen reader reads beside them."""
    parts = [node.get_role_name(), repr(node.get_name())]
    if node.get_role() != R.LABEL and text_of(node):
        parts.append(f"text={text_of(node)!r}")
    if has(node, "Value"):
        parts.append(f"value={value_of(node):g}")
    if node.get_description():
        parts.append(f"description={node.get_description()!r}")
    shown = [
        nick
        for nick, state in (
            ("checked", Atspi.StateType.CHECKED),
            ("focused", Atspi.StateType.FOCUSED),
            ("focusable", Atspi.StateType.FOCUSABLE),
        )
        if has_state(node, state)
    ]
    if shown:
        parts.append("[" + ", ".join(shown) + "]")
    if has(node, "Action") and action_names(node):
        parts.append("actions: " + ", ".join(action_names(node)))
    return " ".join(parts)


def print_tree(node, depth=0):
    print("  " * depth + describe(node))
    for index in range(node.get_child_count()):
        print_tree(node.get_child_at_index(index), depth + 1)


def action_names(node):
    return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]


def action(node, name):
    """Does the named action of the node, as a screen reader's command does."""
    names = action_names(node)
    check(name in names, f"{node.get_name()!r} has no action {name!r}, only {names}")
    check(Atspi.Action.do_action(node, names.index(name)), f"{node.get_name()!r} refused {name!r}")


def window_dump(window_id):
    """The window's pixels as xwd dumps them, 32 bits each (blue, green, red, unused), and the
    bytes of one row."""
    dump = subprocess.run(
        ["xwd", "-silent", "-id", window_id], check=True, capture_output=True, timeout=20
    ).stdout
    header = struct.unpack(">25I", dump[:100])
    header_size, bits_per_pixel, bytes_per_line = header[0], header[11], header[12]
    colours = header[19]
    check(bits_per_pixel == 32, f"xwd gave {bits_per_pixel} bits per pixel")
    return dump[header_size + 12 * colours :], bytes_per_line


def picture_pixels(window_id, picture):
    """A hash of the picture area's pixels on the X screen (xwd's dump of the window)."""
    pixels, bytes_per_line = window_dump(window_id)
    box = Atspi.Component.get_extents(picture, Atspi.CoordType.WINDOW)
    digest = hashlib.sha1()
    for y in range(box.y, box.y + box.height):
        row = y * bytes_per_line
        digest.update(pixels[row + 4 * box.x : row + 4 * (box.x + box.width)])
    return digest.hexdigest()


def text_questions(node, key):
    """Asks the node's text for the piece at, before and after every offset from 0 to one past
    the end, for every boundary; checks each answer is a piece of the text. A question that gets
    no answer fails on the accessibility bus's own time-out."""
    text = text_of(node)
    length = len(text)
    asked = 0
    slowest = 0.0
    B = Atspi.TextBoundaryType
    for boundary in (
        B.CHAR,
        B.WORD_START,
        B.WORD_END,
        B.SENTENCE_START,
        B.SENTENCE_END,
        B.LINE_START,
        B.LINE_END,
    ):
        for offset in range(length + 2):
            for ask in (
                Atspi.Text.get_text_before_offset,
                Atspi.Text.get_text_at_offset,
                Atspi.Text.get_text_after_offset,
            ):
                start = time.monotonic()
                piece = ask(node, offset, boundary)
                took = time.monotonic() - start
                slowest = max(slowest, took)
                asked += 1
                what = f"{key} {ask.__name__}({offset}, {boundary.value_nick})"
                if offset > length:
                    continue
                check(
                    0 <= piece.start_offset <= piece.end_offset <= length
                    and piece.content == text[piece.start_offset : piece.end_offset],
                    f"{what} gave {piece.content!r} at {piece.start_offset}..{piece.end_offset}",
                )
    return asked, slowest


def attribute_runs(node):
    """The runs of attributes a screen reader splits the text into, from each offset."""
    return {
        (run.start_offset, run.end_offset)
        for run in (
            Atspi.Text.get_attribute_run(node, offset, False)
            for offset in range(len(text_of(node)) + 1)
        )
    }

def window_pixels(window_id):
    """The window's pixels as xwd dumps them: a function from (x, y) in the window to (red,
    green, blue)."""
    pixels, bytes_per_line = window_dump(window_id)

    def pixel(x, y):
        at = y * bytes_per_line + 4 * x
        blue, green, red = pixels[at], pixels[at + 1], pixels[at + 2]
        return red, green, blue

    return pixel


def dark(rgb):
    red, green, blue = rgb
    return 0.299 * red + 0.587 * green + 0.114 * blue < 128


def check_characters_on_screen(window_id, picture, result_lines, links, scale=1):
    """Every character of the result lines and of the link counts: its extents hold dark pixels
    of the window (the text drawn there), and the point in their middle is that character again.
    Qt gives all extents in the device-independent pixels of its widgets, a window's and a
    character's alike; scale is the window's device pixels to one of those (2 with Qt's scale
    factor 2)."""
    text = text_of(picture)
    pixel = window_pixels(window_id)
    frame = picture
    while frame.get_role() != R.FRAME:
        frame = frame.get_parent()
    window = Atspi.Component.get_extents(frame, Atspi.CoordType.SCREEN)
    asked = []
    for line in result_lines:
        start = text.find(line)
        check(start >= 0, f"the picture's text has no {line!r}: {text!r}")
        asked += [(f"{line!r}", start + i) for i in range(len(line)) if line[i] != " "]
    # The link counts: the numbers of the figure's rows, above the first caption.
    figure = text[: text.find("Autos ohne Benutzung BC")]
    counts = [(m.group(0), m.start()) for m in re.finditer(r"\d+", figure)]
    check(
        sorted(c for c, _ in counts) == sorted(links.values()),
        f"the figure's rows read {figure!r}, not the counts {links}",
    )
    for count, start in counts:
        asked += [(f"count {count}", start + i) for i in range(len(count))]
    for what, offset in asked:
        box = Atspi.Text.get_character_extents(picture, offset, Atspi.CoordType.SCREEN)
        check(box.width > 0 and box.height > 0, f"{what}[{offset}] has extents {box.width}x{box.height}")
        left, top = (box.x - window.x) * scale, (box.y - window.y) * scale
        ink = sum(
            dark(pixel(x, y))
            for y in range(top, top + box.height * scale)
            for x in range(left, left + box.width * scale)
        )
        check(ink > 0, f"{what}: no dark pixel within the extents of {text[offset]!r} at {offset}")
        middle_x, middle_y = box.x + box.width // 2, box.y + box.height // 2
        back = Atspi.Text.get_offset_at_point(picture, middle_x, middle_y, Atspi.CoordType.SCREEN)
        check(back == offset, f"{what}: the point ({middle_x}, {middle_y}) is {back}, not {offset}")
    print(f"{len(asked)} characters of {len(result_lines)} result lines and {len(counts)} link "
          f"counts lie on their pixels and are found at their points")


def picture_words(pid, window_id, layout):
    """The picture's words where the picture stands in the window laid out otherwise."""
    app = wait_for(lambda: program_on_bus(pid), "the program on the accessibility bus")
    nodes = wait_for(
        lambda: [n for n in descendants(app) if n.get_name() == PICTURE_NAME], "the picture"
    )
    picture = nodes[0]
    check(
        picture.get_description() == described(CLOSED, CLOSED_LINKS),
        f"the picture is described as {picture.get_description()!r}",
    )
    if layout == "maximised":
        # The picture area takes all the width the input panel (225 pixels) leaves.
        wait_for(
            lambda: Atspi.Component.get_extents(picture, Atspi.CoordType.SCREEN).width == 1280 - 225,
            "the picture area laid out for the maximised window",
        )
        time.sleep(0.5)  # the refresh for the new size, and its repaint
        pump()
    print(f"{layout}: the picture area is at {describe_extents(picture)} on the screen")
    scale = 2 if layout == "ratio-2" else 1
    check_characters_on_screen(window_id, picture, CLOSED[1:], CLOSED_LINKS, scale)
    r1 = next(
        n for n in descendants(app)
        if n.get_role() == R.RADIO_BUTTON and n.get_name() == CONTROLS[0][2]
    )
    action(r1, "Toggle")
    wait_for(
        lambda: picture.get_description() == described(USABLE, USABLE_LINKS),
        "the picture with BC usable",
    )
    time.sleep(0.3)  # its repaint
    pump()
    check_characters_on_screen(window_id, picture, USABLE[1:3] + USABLE[4:], USABLE_LINKS, scale)


def describe_extents(node):
    box = Atspi.Component.get_extents(node, Atspi.CoordType.SCREEN)
    return f"{box.x},{box.y} {box.width} x {box.height}"


def main():
    pid = int(sys.argv[1])
    window_id = sys.argv[2]
    Atspi.set_timeout(5000, 15000)
    if len(sys.argv) > 3:
        picture_words(pid, window_id, sys.argv[3])
        return

    app = wait_for(lambda: program_on_bus(pid), "the program on the accessibility bus")
    frame = wait_for(
        lambda: next(
            (
                w
                for w in descendants(app)
                if w.get_role() == R.FRAME and w.get_name() == "Braess-Paradoxon"
            ),
            None,
        ),
        'a frame named "Braess-Paradoxon"',
    )
    listener = Atspi.EventListener.new(
        lambda event: focus_events.append(event.source) if event.detail1 == 1 else None
    )
    listener.register("object:state-changed:focused")

    def note_appearance(event):
        if event.detail1 == 1:
            source = event.source
            appeared.append((source.get_role(), source.get_name(), source.get_description()))

    showing = Atspi.EventListener.new(note_appearance)
    showing.register("object:state-changed:showing")

    print("The window as a screen reader gets it:")
    print_tree(app)
    print()

    # 1. The controls: each once, with its role, its name and its default text.
    nodes = list(descendants(frame))
    control = {}
    for key, role, name, text in CONTROLS:
        # Labels and the panels holding controls (fillers) are not controls themselves.
        found = [
            n for n in nodes if n.get_name() == name and n.get_role() not in (R.LABEL, R.FILLER)
        ]
        check(len(found) == 1, f"{key}: {len(found)} controls named {name!r}")
        node = found[0]
        check(node.get_role() == role, f"{key}: role {node.get_role_name()}, not {role.value_nick}")
        check(has_state(node, Atspi.StateType.FOCUSABLE), f"{key} cannot take the focus")
        if text is not None:
            check(text_of(node) == text, f"{key} reads {text_of(node)!r}, not {text!r}")
        control[key] = node
        holding = f" holding {text!r}" if text else ""
        print(f"{key:5} {node.get_role_name():13} {name!r}{holding}")
    spin = control["Rx5"]
    check(value_of(spin) == 6000, "Rx5's value is not 6000")
    check(
        (value_of(spin, "minimum"), value_of(spin, "maximum"))
        == (50, 20000) and Atspi.Value.get_minimum_increment(spin) == 50,
        "Rx5 does not say 50 to 20000 in steps of 50",
    )

    def checked():
        return [k for k in ("R1", "R2") if has_state(control[k], Atspi.StateType.CHECKED)]

    check(checked() == ["R2"], f"checked at start: {checked()}")

    # The driver count's name on its spin button alone: the field around it has none. (The
    # label above it shows the same words, as a label.)
    named = [n for n in nodes if n.get_name() == DRIVERS and n.get_role() != R.LABEL]
    check(
        [n.get_role() for n in named] == [R.SPIN_BUTTON],
        f"named {DRIVERS!r}: {[n.get_role_name() for n in named]}",
    )
    labels = [n for n in nodes if n.get_name() == DRIVERS and n.get_role() == R.LABEL]
    print(f"named {DRIVERS!r}: the spin button, and {len(labels)} label above it")

    # Values read whole: one run of attributes over the whole text, from every offset.
    for key in ("ed1", "ed2", "ed4", "Rx5"):
        node = control[key]
        runs = attribute_runs(node)
        check(runs == {(0, len(text_of(node)))}, f"{key} reads in runs {sorted(runs)}")
    print("ed1, ed2, ed4 and Rx5 read as one run of attributes each")

    # Every text question answered, the word at the end of "12" among them.
    for key in ("ed1", "Rx5"):
        asked, slowest = text_questions(control[key], key)
        print(f"{key}: {asked} text questions answered, the slowest in {slowest * 1000:.0f} ms")
    word = Atspi.Text.get_text_at_offset(control["ed1"], 2, Atspi.TextBoundaryType.WORD_START)
    check(word.content == "12", f"the word at the end of ed1 is {word.content!r}")

    pictures = [n for n in nodes if n.get_role() == R.IMAGE and n.get_name() == PICTURE_NAME]
    check(len(pictures) == 1, f"{len(pictures)} images named {PICTURE_NAME!r}")
    picture = pictures[0]

    def description_is(lines):
        """The description holds these result lines, then the link counts by link."""
        description = picture.get_description()
        return description.startswith("\n".join(lines) + f"\n{BY_LINK}\n")

    check(
        picture.get_description() == described(CLOSED, CLOSED_LINKS),
        f"picture described as {picture.get_description()!r}",
    )
    check(text_of(picture) == CLOSED_TEXT, f"the picture's text is {text_of(picture)!r}")
    line = Atspi.Text.get_text_at_offset(picture, 30, Atspi.TextBoundaryType.LINE_START)
    check(line.content == CLOSED_ROW, f"the picture's fifth line is {line.content!r}")
    check_characters_on_screen(window_id, picture, CLOSED[1:], CLOSED_LINKS)

    # 2. The focus walk: the window has the focus (as a window manager would give it), R2 holds
    # it, and Tab goes on through the tab order and round to R2.
    wait_for(lambda: has_state(control["R2"], FOCUSED), "R2 to hold the focus")
    # Of the radio buttons only the checked one is a tab stop.
    for key in [k for k, *_ in CONTROLS[2:]] + ["R2"]:
        focus_events.clear()
        Atspi.generate_keyboard_event(TAB, None, Atspi.KeySynthType.SYM)
        wait_for(
            lambda: has_state(control[key], FOCUSED) and control[key] in focus_events,
            f"Tab to bring the focus to {key}",
        )
        others = [k for k, node in control.items() if k != key and has_state(node, FOCUSED)]
        check(not others, f"with {key} focused, {others} say they are focused too")
        print(f"Tab -> {key} focused")

    # 3. Actions through AT-SPI, each changing the picture on the screen and its description,
    # each announced once by the notification appearing with the new lines, the focus staying.
    def focused():
        return [k for k, node in control.items() if has_state(node, FOCUSED)]

    def announced(lines, what, focus):
        wait_for(
            lambda: (R.NOTIFICATION, ANNOUNCER, "\n".join(lines)) in appeared,
            f"the announcement of {what}",
        )
        time.sleep(0.3)  # time for a second one to come, which must not
        pump()
        news = [a for a in appeared if a[0] == R.NOTIFICATION]
        check(len(news) == 1, f"{what}: {len(news)} announcements {news}")
        check(focused() == focus, f"{what} moved the focus from {focus} to {focused()}")
        appeared.clear()
        print(f"announced: {ANNOUNCER} - " + " / ".join(lines))

    pump()
    appeared.clear()
    focus = focused()
    shown = picture_pixels(window_id, picture)
    action(control["R1"], "Toggle")
    wait_for(lambda: checked() == ["R1"], "R1 checked and R2 unchecked")
    wait_for(lambda: description_is(USABLE), "the picture with BC usable")
    announced(USABLE, "BC usable", focus)
    check(
        picture.get_description() == described(USABLE, USABLE_LINKS),
        f"picture described as {picture.get_description()!r}",
    )
    check(picture_pixels(window_id, picture) != shown, "checking R1 left the picture as it was")
    shown = picture_pixels(window_id, picture)
    print("R1 checked by its action: picture with BC usable")
    check_characters_on_screen(window_id, picture, USABLE[1:3] + USABLE[4:], USABLE_LINKS)

    Atspi.EditableText.set_text_contents(control["ed2"], "18")
    wait_for(lambda: text_of(control["ed2"]) == "18", "ed2 to hold 18")
    pump()
    check(description_is(USABLE), "writing ed2 refreshed the picture")
    action(control["D5"], "Press")
    wait_for(lambda: description_is(CONSTANT_18), "the picture with 18 as constant of t(AB)")
    announced(CONSTANT_18, "t(AB) = 12x + 18", focus)
    check(picture_pixels(window_id, picture) != shown, "pressing D5 left the picture as it was")
    shown = picture_pixels(window_id, picture)
    print("ed2 written, D5 pressed by its action: picture with t(AB) = 12x + 18")

    action(control["Rx5"], "Increase")
    wait_for(lambda: text_of(control["Rx5"]) == "6050", "Rx5 to step up to 6050")
    wait_for(lambda: description_is(STEPPED_UP), "the picture with 6050 drivers")
    announced(STEPPED_UP, "6050 drivers", focus)
    check(picture_pixels(window_id, picture) != shown, "stepping Rx5 left the picture as it was")
    print("Rx5 stepped up by its action: 6050 drivers")

    # 4. A failing refresh: an alert with the German message; the description stays.
    def boxes():
        windows = [app.get_child_at_index(i) for i in range(app.get_child_count())]
        return [w for w in windows if w is not None and role_of_window(w) in (R.ALERT, R.DIALOG)]

    Atspi.EditableText.set_text_contents(control["ed1"], "abc")
    focus_events.clear()
    action(control["D5"], "Press")
    message = "'abc' ist kein gültiger Gleitkommawert."
    alert = wait_for(lambda: next(iter(boxes()), None), "an alert")
    texts = [n.get_name() for n in descendants(alert) if n.get_role() == R.LABEL]
    check(message in texts, f"the alert says {texts}, not {message!r}")
    print(f"alert {alert.get_name()!r} says {message!r}")
    # (The box stands over the picture on the screen: only the description tells what stays.)
    check(description_is(STEPPED_UP), "the failed refresh changed the description")
    ok = [n for n in descendants(alert) if n.get_role() == R.PUSH_BUTTON and n.get_name() == "OK"]
    check(len(ok) == 1, "the alert has no OK button")
    # A screen reader reads the alert out when the focus comes into it.
    wait_for(lambda: ok[0] in focus_events, "the focus to go to the alert's OK button")
    action(ok[0], "Press")
    wait_for(lambda: not boxes(), "the alert to close")
    print("alert closed by its OK button")
    pump()
    check(not [a for a in appeared if a[0] == R.NOTIFICATION], "a failed refresh was announced")

    # 5. A failed repaint: a window laid over the picture and taken away makes the area repaint;
    # with ed1 unreadable the refresh fails, the part uncovered turns white, the area is described
    # as showing no result and reads only the texts it still shows, and a box says why. The next good picture brings the lines back, announced.
    Atspi.EditableText.set_text_contents(control["ed1"], "xyz")
    wait_for(lambda: text_of(control["ed1"]) == "xyz", "ed1 to hold xyz")
    area = Atspi.Component.get_extents(picture, Atspi.CoordType.SCREEN)
    cover = subprocess.Popen(
        ["xlogo", "-geometry", f"200x150+{area.x + 100}+{area.y + 100}"],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
    )
    try:
        wait_for(
            lambda: "IsViewable"
            in subprocess.run(
                ["xwininfo", "-name", "xlogo"], capture_output=True, text=True, timeout=10
            ).stdout,
            "a window over the picture",
        )
    finally:
        cover.terminate()
        cover.wait(timeout=10)
    wait_for(lambda: picture.get_description() == NO_RESULT, "the picture to show no result")
    print(f"failed repaint: picture described as {picture.get_description()!r}")
    alert = wait_for(lambda: next(iter(boxes()), None), "the failed repaint's alert")
    texts = [n.get_name() for n in descendants(alert) if n.get_role() == R.LABEL]
    message = "'xyz' ist kein gültiger Gleitkommawert."
    check(message in texts, f"the alert says {texts}, not {message!r}")
    ok = [n for n in descendants(alert) if n.get_role() == R.PUSH_BUTTON and n.get_name() == "OK"]
    action(ok[0], "Press")
    wait_for(lambda: not boxes(), "the alert to close")
    time.sleep(0.3)  # the box's place is repainted, and fails again, quietly
    pump()
    check(picture.get_description() == NO_RESULT, "the picture is described with a result")
    # The texts the white covers are read no more (town A stood under the window laid over it);
    # those still shown are.
    left = text_of(picture)
    check(left != NO_RESULT and "A" not in left.split(), f"the picture's text is {left!r}")
    for offset, character in enumerate(left):
        if character.isspace():
            continue
        box = Atspi.Text.get_character_extents(picture, offset, Atspi.CoordType.SCREEN)
        check(
            box.x + box.width <= area.x + 100
            or box.x >= area.x + 300
            or box.y + box.height <= area.y + 100
            or box.y >= area.y + 250,
            f"{character!r} at {offset} is read where the picture was whitened",
        )
    print(f"failed repaint: the picture reads what it still shows, {left!r}")
    check(not [a for a in appeared if a[0] == R.NOTIFICATION], "no result was announced")

    Atspi.EditableText.set_text_contents(control["ed1"], "12")
    wait_for(lambda: text_of(control["ed1"]) == "12", "ed1 to hold 12")
    appeared.clear()
    focus = focused()
    action(control["D5"], "Press")
    wait_for(lambda: description_is(STEPPED_UP), "the picture's lines back")
    announced(STEPPED_UP, "the results after none", focus)
    print("good picture again: its lines described and announced")


if __name__ == "__main__":
    try:
        main()
    except (Failed, GLib.Error) as failure:
        # Where it failed, since an AT-SPI error alone does not say which question it answered.
        traceback.print_exc()
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("What a screen reader meets is all there.")
