"""What Orca speaks for the running program, read from Orca's debug log while the window is
driven with the keyboard as a blind user drives it.

Checks, each within a few seconds and with no further key:
- the window's title and the focused radio button are spoken when the window appears;
- the review of the screen, line by line from the top of the window, speaks the figure's towns
  and link counts and reaches the first result line; on a link count, the object under the
  review cursor (the picture) is spoken with the link counts named by their links;
- Tab onto ed1 speaks its value "12" whole, and no cut value ("1");
- Up on the radio button checks "Straße BC benutzbar", and the new results are spoken;
- a changed driver count (Up on it) has the new results spoken;
- Return on "Berechnung" computes, and the results are spoken;
- the error box is spoken with its German message;
- moving by words in an edit (End, Ctrl+Left, Ctrl+Right) leaves the program answering.
Prints every step's speech.

  orca_check.py <process id of the program> <Orca's debug log>
"""

import os
import re
import subprocess
import sys
import time
import traceback

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The shared part beside this script; no compiled copy of it is left there.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
sys.dont_write_bytecode = True
from accessibility_bus import Failed, check, descendants, program_on_bus  # noqa: E402

SECONDS = 30  # for anything Orca is to say (each key goes through Orca before the window)
# A record of the debug log starts with its time; the lines it goes on with are indented.
RECORD = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.MULTILINE)
# A spoken text, and after it the voice it was spoken in, if the log names one: {...} where the
# text is spoken on its own, [{...}] where it is one of a list of texts (as in the review of the
# screen).
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)' ?(?:\[?\{.*\}\]?)?\s*", re.DOTALL)


class Speech:
    """What Orca has spoken, from its debug log, step by step."""

    def __init__(self, log):
        self.log = log
        self.mark = 0


    def utterances(self, since=None):
        with open(self.log, encoding="utf-8", errors="replace") as file:
            file.seek(self.mark if since is None else since)
            text = file.read()
        spoken = []
        for record in RECORD.split(text):
            said = SPOKEN.fullmatch(record.replace("\n" + " " * 18, "\n"))
            if said:
                spoken.append(said.group(1))
        return spoken

    def next_step(self):
        with open(self.log, "rb") as file:
            file.seek(0, 2)
            self.mark = file.tell()

    def wait_for(self, condition, what, seconds=SECONDS):
        """Waits until the speech of this step fulfils the condition; returns that speech."""
        end = time.monotonic() + seconds
        while True:
            spoken = self.utterances()
            if condition(spoken):
                return spoken
            if time.monotonic() > end:
                raise Failed(
                    f"waited {seconds} s in vain for Orca to speak {what}; it spoke {spoken}"
                )
            time.sleep(0.1)


def joined(spoken):
    return " | ".join(spoken)


def says(*parts):
    return lambda spoken: all(any(part in u for u in spoken) for part in parts)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "300", *keys], check=True, timeout=30)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "300", text], check=True, timeout=30)


def results_within(pressed, step, seconds=10):
    """The results were spoken within a few seconds of the key, with no further key."""
    took = time.monotonic() - pressed
    check(took < seconds, f"{step}: the results came {took:.1f} s after the key")
    print(f"{step}: results spoken {took:.1f} s after the key")


def settle(speech, seconds=1.5):
    """Lets Orca finish what the last step set off before the next one starts."""
    time.sleep(seconds)
    speech.next_step()


def main():
    pid = int(sys.argv[1])
    speech = Speech(sys.argv[2])
    Atspi.set_timeout(5000, 15000)

    def answering():
        """The program answers a question on the accessibility bus within the timeout."""
        app = program_on_bus(pid)
        return app is not None and app.get_child_count() >= 1

    def report(step, spoken):
        print(f"{step}:")
        for utterance in spoken:
            print("    " + utterance.replace("\n", " / "))

    # 1. The window appears: its title and the focused radio button.
    spoken = speech.wait_for(
        says("Braess-Paradoxon", "Straße BC gesperrt"), "the window's title and R2", 30
    )
    report("window shown", spoken)
    settle(speech)

    # 2. The review of the screen, from the top of the window line by line (Orca's flat review:
    # KP_Subtract, Insert+KP_Home, then KP_Page_Up for each next line), reaches the figure's
    # towns and link counts and then the first result line. Without BC 2750 drivers take ABD and
    # 3250 ACD, so the links carry 2750 and 3250.
    key("KP_Subtract")
    speech.wait_for(says("Entering flat review"), "the start of the review")
    settle(speech)
    key("Insert+KP_Home")
    lines = [joined(speech.wait_for(lambda spoken: spoken, "the window's top line"))]
    first_result = "auf ABD = 2750 (86 min)"
    # The explanation beside the figure names the towns too, but holds no number.
    counts = {"2750", "3250"}
    picture = None
    while not any(first_result in line for line in lines):
        check(len(lines) < 20, f"20 lines reviewed without the first result line: {lines}")
        settle(speech, 0.5)
        key("KP_Page_Up")
        lines.append(joined(speech.wait_for(lambda spoken: spoken, f"line {len(lines) + 1}")))
        words = set(re.findall(r"\w+", lines[-1]))
        if picture is None and {"B", "D"} <= words and words & counts:
            # On a link count: what it counts is said by the object under the review cursor
            # (Insert+KP_Begin), the picture, whose description names each count's link.
            settle(speech, 0.5)
            key("Insert+KP_Begin")
            picture = joined(speech.wait_for(says("auf AB = 2750"), "the picture described"))
    check(picture is not None,
          f"no line read the towns B and D with the link counts beside them: {lines}")
    words = set(re.findall(r"\w+", " ".join(lines[:-1])))
    check(counts <= words, f"the link counts were not read: {lines}")
    report("the review of the screen, from the top line down to the first result line", lines)
    report("the object under the review cursor on the row of B and D", [picture])
    settle(speech, 0.5)
    key("KP_Subtract")
    speech.wait_for(says("Leaving flat review"), "the end of the review")
    settle(speech)

    # 3. Tab onto ed1: its value whole.
    key("Tab")
    spoken = speech.wait_for(says("t(AB): Steigung", "12"), "ed1 with its value")
    time.sleep(1)
    spoken = speech.utterances()
    numbers = re.findall(r"\d+", joined(spoken))
    check("12" in numbers and "1" not in numbers, f"ed1 was read as {spoken}")
    report("Tab onto ed1", spoken)
    settle(speech)

    # The other controls are reached through the accessibility bus, as a quick way there; the
    # keys under test are pressed on them.
    def control(name):
        for node in descendants(program_on_bus(pid)):
            if node.get_name() == name and node.get_role() != Atspi.Role.LABEL:
                return node
        raise Failed(f"no control named {name!r}")

    def go_to(name):
        settle(speech, 0.5)
        Atspi.Component.grab_focus(control(name))
        speech.wait_for(says(name), name)
        settle(speech)

    # 4. Back on R2, Up checks R1: the new results are spoken without a further key.
    go_to("Straße BC gesperrt")
    pressed = time.monotonic()
    key("Up")
    spoken = speech.wait_for(
        says("Straße BC benutzbar", "auf ABCD = 2910 (100 min)"), "R1 and the results with BC"
    )
    results_within(pressed, "Up on R2")
    report("Up on R2 (R1 checked)", spoken)
    settle(speech)

    # 5. The driver count one step up: its value and the new results are spoken.
    go_to("t(BC): Konstante")
    key("Tab")
    speech.wait_for(says("Gesamtzahl der Autofahrer"), "the driver count")
    settle(speech)
    pressed = time.monotonic()
    key("Up")
    spoken = speech.wait_for(says("6050", "auf ABCD = "), "6050 drivers and their results")
    results_within(pressed, "Up on the driver count")
    report("Up on the driver count (6050)", spoken)
    settle(speech)

    # 6. ed2 = 18, then Return on "Berechnung": computed, the results spoken.
    go_to("t(AB): Konstante")
    key("ctrl+a")
    type_text("18")
    go_to("Berechnung")
    pressed = time.monotonic()
    key("Return")
    # The lines worked out by hand in screen_reader_check.py (t(AB) = 12x + 18, 6050 drivers).
    spoken = speech.wait_for(
        says("auf ABD = 1108 (103 min)", "auf ABCD = 1689 (103 min)"), "the computed results"
    )
    results_within(pressed, "Return on Berechnung")
    report("Return on Berechnung (t(AB) = 12x + 18)", spoken)
    settle(speech)

    # 7. An unreadable ed1 and Return on "Berechnung": the error box is spoken.
    go_to("t(AB): Steigung")
    key("ctrl+a")
    type_text("abc")
    go_to("Berechnung")
    key("Return")
    spoken = speech.wait_for(says("'abc' ist kein gültiger Gleitkommawert.", "OK"), "the box")
    report("Return on Berechnung with 'abc' in ed1", spoken)
    settle(speech)
    key("Return")  # its OK button
    speech.wait_for(says("Berechnung"), "the focus back on the push button")
    settle(speech)

    # 8. Words in an edit: End, Ctrl+Left, Ctrl+Right; the program keeps answering.
    go_to("t(AB): Steigung")
    key("ctrl+a")
    type_text("12")
    settle(speech)
    key("End", "ctrl+Left", "ctrl+Right")
    spoken = speech.wait_for(lambda spoken: len(spoken) >= 2, "the words moved over")
    time.sleep(1)
    check(answering(), "the program does not answer after moving by words")
    report("End, Ctrl+Left, Ctrl+Right in ed1 holding 12", speech.utterances())
    settle(speech)
    key("Tab")
    spoken = speech.wait_for(says("t(AB): Konstante"), "ed2 after the word moves")
    check(answering(), "the program does not answer")
    report("Tab onto ed2", spoken)


if __name__ == "__main__":
    try:
        main()
    except (Failed, GLib.Error, subprocess.SubprocessError) as failure:
        traceback.print_exc()
        print(f"FAILED: {failure}")
        sys.exit(1)
    print("Orca speaks what the window shows.")
