# SPDX-License-Identifier: GPL-3.0-or-later
"""What the desktop's screen reader says while the program is used with keys.

Arguments: the program and a work folder to create. Run by orca-speech.sh inside a
private session bus. Starts a virtual screen, the accessibility bus, the speech
server with its dummy output, Orca with its debug output in the work folder, then
the program in a classroom folder whose default pupil opens the levels. Keys are
typed into the virtual screen as a pupil types them, and what Orca speaks is read
from its debug output (its "SPEECH OUTPUT" lines) after each step:
- the password dialog: no typed character is spoken;
- a level-3 series: the instruction to count after Commencer and Suivant, the
  squares read with their state and colour by moving through them, "Juste" or
  "Faux" among the first two things said after Valider;
- a level-2 series: the number to colour after Commencer and Suivant, "Juste" or
  "Faux" among the first two things said after Valider.
Exits 77 (skipped) when Orca cannot start.
"""
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import act, fail, find, step, wait_for, walk, window  # noqa: E402

program, work = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
os.makedirs(work)
folder = os.path.join(work, "classe")
desktop.classroom(folder, default_pupil=True)


def skip(reason):
    print("SKIP: " + reason, file=sys.stderr)
    desktop.stop_all()
    sys.exit(77)


# The speech server with its dummy output module, writing to no sound card.
speechd_config = os.path.join(work, "speech-dispatcher")
os.makedirs(speechd_config)
with open(os.path.join(speechd_config, "speechd.conf"), "w") as f:
    f.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
            'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\nDefaultLanguage "fr"\n')
# Orca refuses to start beside another Orca of the same user (it asks pgrep), and
# other suites may run theirs at the same moment: this one asks a pgrep that sees none.
shims = os.path.join(work, "bin")
os.makedirs(shims)
with open(os.path.join(shims, "pgrep"), "w") as f:
    f.write("#!/bin/sh\nexit 1\n")
os.chmod(os.path.join(shims, "pgrep"), 0o755)
os.environ["PATH"] = shims + os.pathsep + os.environ["PATH"]

desktop.start_screen()
desktop.start_bus()
pyatspi = desktop.pyatspi
desktop.start(["speech-dispatcher", "-s", "-t", "0", "-C", speechd_config, "-L", work],
              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
log_path = os.path.join(work, "orca-debug.out")
# Orca writes its debug output through a buffer, so a line said in a quiet moment
# would reach the file only much later: its customizations (read from the settings
# folder at start) make the file write every line at once.
prefs = os.path.join(work, "orca-prefs")
os.makedirs(prefs)
with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
    f.write("from orca import debug\n"
            "if debug.debugFile:\n"
            "    debug.debugFile.reconfigure(line_buffering=True)\n")
with open(os.path.join(work, "orca.out"), "w") as orca_out:
    desktop.start(["orca", "-u", prefs, "--debug-file", log_path],
                  stdout=orca_out, stderr=subprocess.STDOUT)

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?) ?' ?\{")


def spoken():
    """Everything Orca has said so far, one item per utterance."""
    try:
        with open(log_path, encoding="utf-8", errors="replace") as f:
            return [m.group(1).strip() for m in map(SPOKEN.search, f) if m]
    except FileNotFoundError:
        return []


deadline = time.time() + 60
while not spoken():
    if time.time() > deadline:
        with open(os.path.join(work, "orca.out")) as f:
            skip("Orca did not start: " + " ".join(f.read().split()[-40:]))
    time.sleep(0.5)


def settle(before, quiet=1.2, longest=10.0):
    """What Orca said since `before` utterances, once it has said something (or for
    `longest` seconds when it says nothing) and then been quiet a moment."""
    deadline = time.time() + longest
    while len(spoken()) <= before and time.time() < deadline:
        time.sleep(0.1)
    count, since = len(spoken()), time.time()
    while time.time() < deadline:
        time.sleep(0.2)
        now = len(spoken())
        if now != count:
            count, since = now, time.time()
        elif time.time() - since >= quiet:
            break
    said = [s for s in spoken()[before:] if s]
    print("    Orca: " + " | ".join(said), flush=True)
    return said


def heard(before, words, what):
    """Waits until Orca has said something that holds one of the words."""
    def probe():
        return any(w in s for s in spoken()[before:] for w in words)
    wait_for(what, probe)
    return settle(before)


def keys(*names, until=None):
    """Types keys into the focused window and returns what Orca said about them; with
    `until`, once what it said passes that test (or after 20 s, Orca being slow on a
    busy machine)."""
    before = len(spoken())
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.15)
    deadline = time.time() + 20
    while until and not until([x for x in spoken()[before:] if x]) and time.time() < deadline:
        time.sleep(0.2)
    return settle(before)


def typed(text, longest=10.0):
    before = len(spoken())
    subprocess.run(["xdotool", "type", "--delay", "250", text], check=True)
    return settle(before, longest=longest)


def expect(said, what, test):
    if not test(said):
        fail("after %s Orca said %r" % (what, said))


def first_two_hold(words):
    return lambda said: any(w in s for s in said[:2] for w in words)


def told_numbers(said):
    """The numbers said alone (as a notification or not): the number to colour."""
    found = (re.fullmatch(r"(?:notification )?(\d+)\.?", x) for x in said)
    return [int(m.group(1)) for m in found if m]


def right(said):
    return first_two_hold(("Juste",))(said)


def wrong(said):
    return first_two_hold(("Faux",))(said)


def told_first(words, then):
    """The words are said, then the control that takes the focus (said as `then`)."""
    def test(said):
        told = [i for i, x in enumerate(said) if any(w in x for w in words)]
        focus = [i for i, x in enumerate(said) if then in x]
        return told and focus and told[0] < focus[-1]
    return test


desktop.start_program(program, folder)
try:
    main = window("COMPTELOT 1")
    heard(0, ("COMPTELOT 1",), "Orca to present the main window")

    step("the password dialog: nothing typed is spoken")
    desktop.open_menu(main, "MDP")
    before = len(spoken())
    act(find(main, "Saisie du mot de passe", (pyatspi.ROLE_MENU_ITEM,)), "Press", "Click")
    window("Mot de passe")
    heard(before, ("Mot de passe",), "Orca to present the password dialog")
    password = "KM47TWZQ"
    text_events = desktop.listen("object:text-changed", "object:property-change")
    said = typed(password, longest=4.0)  # it should say nothing
    for s in said:
        word = s.strip(" .").upper()
        if (word and word in password) or password in s.upper():
            fail("Orca spoke %r while the password was typed: %r" % (s, said))
    desktop.pump(0.5)
    told = [data for kind, role, data in text_events if role == pyatspi.ROLE_PASSWORD_TEXT]
    if any(c in data for data in told for c in password):
        fail("the typed password reached assistive technology: %r" % told)
    keys("Escape")

    def level(number):
        button = wait_for("the button of level %d" % number, lambda: next(
            (n for n in walk(main) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
             (n.name or "").startswith("Niveau %d" % number)), None))
        act(button, "Press", "Click")

    def squares(root):
        return [find(root, "Case %d" % k, None, "the square 'Case %d'" % k) for k in range(1, 21)]

    step("level 3, with keys")
    before = len(spoken())
    level(3)
    level3 = window("Ecrire le nombre de cases coloriées")
    heard(before, ("Nombres inférieurs",), "Orca to present level 3")
    keys("space")  # below 5
    instruction = told_first(("notification Ecrire le nombre de cases",), "cases texte")
    said = keys("Tab", "Return", until=instruction)
    expect(said, "Commencer", instruction)
    boxes = squares(level3)
    count = sum(1 for b in boxes if desktop.checked(b))
    said = keys("Tab", until=lambda s: any("jaune" in x for x in s))
    expect(said, "Tab into the squares", lambda s: any("Case 1" in x for x in s))
    expect(said, "Tab into the squares", lambda s: any("jaune" in x for x in s))
    said = keys("Right", until=lambda s: any("Case 2" in x for x in s))
    expect(said, "Right in the squares", lambda s: any("Case 2" in x for x in s))
    if count >= 2:
        expect(said, "Right to a yellow square", lambda s: any("jaune" in x for x in s))
    said = keys("End", until=lambda s: any("Case 20" in x for x in s))
    expect(said, "End in the squares",
           lambda s: any("Case 20" in x for x in s) and not any("jaune" in x for x in s))
    keys("shift+Tab")
    said = typed(str(count))
    said = keys("Return", until=lambda s: any("Juste" in x for x in s))
    expect(said, "Valider (right)", right)
    said = keys("Return", until=instruction)  # Suivant
    expect(said, "Suivant", instruction)
    count = sum(1 for b in boxes if desktop.checked(b))
    typed(str(count + 1))
    said = keys("Return", until=lambda s: any("Faux" in x for x in s))
    expect(said, "Valider (wrong)", wrong)
    keys("alt+F4")

    step("level 2, with keys")
    before = len(spoken())
    level(2)
    window("Colorier le nombre de cases indiqué sur l'écran")
    heard(before, ("Nombres inférieurs",), "Orca to present level 2")
    keys("space")
    said = keys("Tab", "Return", until=told_numbers)
    numbers = told_numbers(said)
    expect(said, "Commencer", lambda s: numbers)
    n = numbers[0]
    keys(*(["space", "Right"] * n))
    keys("Tab", until=lambda s: any("Valider" in x for x in s))
    said = keys("Return", until=lambda s: any("Juste" in x for x in s))
    expect(said, "Valider (right)", right)
    said = keys("Return", until=told_numbers)  # Suivant
    numbers = told_numbers(said)
    expect(said, "Suivant", lambda s: numbers)
    keys("Tab", until=lambda s: any("Valider" in x for x in s))  # nothing coloured
    said = keys("Return", until=lambda s: any("Faux" in x for x in s))
    expect(said, "Valider (wrong)", wrong)
    print("PASS: what Orca says for the password, level 3 and level 2")
finally:
    desktop.stop_all()
