# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole level-2 series played through AT-SPI alone, as a screen reader would.

Arguments: the program, a folder to create, and "open" (stop once level 2 is open)
or "series" (the default). Run by atspi-series.sh inside a private session bus.
Starts its own virtual screen and the accessibility bus, then the program in a
fresh folder that holds one class and one pupil; chooses them through the class and
pupil dialogs, works the calculator, opens level 2 with the level button named after
its description, chooses a range, starts, colours the squares found by their names
("Case 1" ...) with their actions, reads their checked states back, answers wrong
once and right otherwise, asks for help, goes on to the next exercise and closes the
level. Every step is an AT-SPI action or text edit; nothing is clicked and no key is
sent.
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import (act, checked, enabled, fail, find, gone, open_menu, press,  # noqa: E402
                     showing, states, step, type_text, wait_for, walk, window)

program, folder = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
# "open" stops once level 2 is open; "series" plays the whole series.
mode = sys.argv[3] if len(sys.argv) > 3 else "series"

# The folder of a classroom: one class, one pupil, nothing chosen yet.
desktop.classroom(folder)
desktop.start_screen()
desktop.start_bus()
pyatspi = desktop.pyatspi
desktop.start_program(program, folder)

try:
    step("the main window")
    main = window("COMPTELOT 1")

    def check_named(root):
        """Every control of the window that takes the focus has a name."""
        for node in walk(root):
            if states(node).contains(pyatspi.STATE_FOCUSABLE) and not (node.name or "").strip():
                fail("a %s of %r has no name" % (node.getRoleName(), root.name))
    check_named(main)

    step("the class, through its dialog")
    open_menu(main, "Elèves")
    item = find(main, "Entrée et choix de la classe", (pyatspi.ROLE_MENU_ITEM,))
    act(item, "ShowMenu", "Press", "Click", "Toggle")
    dialog = window("Entrée et choix de la classe")
    check_named(dialog)
    type_text(dialog, "Cliquez ici sur le nom de la classe ; au besoin, faites défiler la liste "
              "en utilisant les flèches.", "CP")
    press(dialog, "OK")
    gone("Entrée et choix de la classe")

    step("the pupil, through its dialog")
    open_menu(main, "Elèves")
    act(find(main, "Entrée et choix des noms d'élèves", (pyatspi.ROLE_MENU_ITEM,)),
        "ShowMenu", "Press", "Click", "Toggle")
    dialog = window("Entrée et choix des élèves     CP")
    type_text(dialog, "Cliquez ici sur le nom de l'élève. Au besoin, faites défiler la liste en "
              "utilisant les flèches.", "Léa")
    press(dialog, "OK")
    gone("Entrée et choix des élèves     CP")
    find(main, "Léa", (pyatspi.ROLE_LABEL,), "the pupil's name on the main window")

    step("the calculator: 3 X 4 = told as a notification")
    act(find(main, "Calculatrice", (pyatspi.ROLE_MENU_ITEM,)), "Press", "Click", "Toggle")
    calc = window("Calculatrice")
    for key in ("3", "Multiplié par", "4", "Égal"):
        press(calc, key)
    # The notification stands on its own, outside the window (and the screen).
    wait_for("the notification of the result", lambda: any(
        n.getRole() == pyatspi.ROLE_NOTIFICATION and n.name == "12"
        for n in walk(desktop.application())))
    press(calc, "Fermer")
    gone("Calculatrice")

    step("the About box")
    open_menu(main, "?")
    act(find(main, "A propos de Comptelot 1", (pyatspi.ROLE_MENU_ITEM,)), "Press", "Click")
    about = window("A propos ")
    if "COMPTELOT 1" not in (about.description or ""):
        fail("the About box is described as %r" % about.description)
    press(about, "OK")
    gone("A propos ")

    step("the password, then the class's results for a level")
    open_menu(main, "MDP")
    act(find(main, "Saisie du mot de passe", (pyatspi.ROLE_MENU_ITEM,)), "Press", "Click")
    dialog = window("Mot de passe")
    check_named(dialog)
    # Nothing typed into the password box reaches a client of the desktop: no text
    # event carries one of its characters, and the box reads no character.
    text_events = desktop.listen("object:text-changed", "object:text-caret-moved",
                                 "object:property-change")
    type_text(dialog, "Tapez le mot de passe", "KM47TWZQ")
    desktop.pump(1.0)
    password_box = find(dialog, "Tapez le mot de passe", (pyatspi.ROLE_PASSWORD_TEXT,))
    told = [data for kind, role, data in text_events if role == pyatspi.ROLE_PASSWORD_TEXT]
    told.append(password_box.queryText().getText(0, -1))
    if any(c in data for data in told for c in "KM47TWZQ"):
        fail("the password reached assistive technology: %r" % told)
    press(dialog, "OK")
    gone("Mot de passe")
    open_menu(main, "Elèves")
    item = find(main, "Lecture des résultats de tous les élèves pour le niveau choisi",
                (pyatspi.ROLE_MENU_ITEM,))
    wait_for("the teacher item enabled", lambda: enabled(item))
    act(item, "Press", "Click")
    results_window = window("Lecture des résultats des élèves pour le niveau choisi")
    check_named(results_window)
    type_text(results_window, "Tapez le niveau (Ex : 4)", "2")
    press(results_window, "Afficher")
    rows = find(results_window, "Niveau, Score, Date, Critère", None, "the list of results")
    wait_for("the pupil listed", lambda: any(n.name == "Léa" for n in walk(rows)))
    press(results_window, "Fermer")
    gone("Lecture des résultats des élèves pour le niveau choisi")

    step("level 2, from the button named after its description")
    press(main, "Niveau 2 : Colorier le nombre de cases indiquées sur l'écran")
    level = window("Colorier le nombre de cases indiqué sur l'écran")
    if mode == "open":
        find(level, "Commencer", (pyatspi.ROLE_PUSH_BUTTON,), "the button 'Commencer'")
        print("PASS: the dialogs, the calculator and level 2 used through AT-SPI alone")
        sys.exit(0)

    step("the range, then Commencer")
    act(find(level, "Nombres inférieurs à 10", None, "the range label 'Nombres inférieurs à 10'"),
        "Press", "Toggle", "Click", "Check")
    press(level, "Commencer")

    squares = [find(level, "Case %d" % k, None, "the square 'Case %d'" % k) for k in range(1, 21)]

    def question():
        """The number to colour: the tallest label that shows a number alone."""
        best, height = None, -1
        for node in walk(level):
            if node.getRole() == pyatspi.ROLE_LABEL and re.fullmatch(r"\d+", node.name or "") \
                    and showing(node):
                h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).height
                if h > height:
                    best, height = node, h
        return int(best.name) if best else None

    def colour(wanted):
        """Makes exactly the first `wanted` squares coloured, by their actions."""
        for k, square in enumerate(squares):
            if checked(square) != (k < wanted):
                act(square, "Toggle", "Press", "Click", "Check", "Uncheck")
                wait_for("'Case %d' %s" % (k + 1, "coloured" if k < wanted else "white"),
                         lambda s=square, on=(k < wanted): checked(s) == on)
        read = [checked(s) for s in squares]
        if read != [k < wanted for k in range(20)]:
            fail("the squares read back %s, not the first %d coloured" % (read, wanted))

    for exercise in range(1, 6):
        n = wait_for("the number to colour", question)
        if exercise == 1:
            step("exercise 1: %d asked, %d coloured (wrong), help, then right" % (n, n + 1))
            colour(n + 1)
            press(level, "Valider")
            press(level, "Aide")
            find(level, "Tu as colorié trop de cases !", (pyatspi.ROLE_LABEL,), "the help text")
            colour(n)
        else:
            step("exercise %d: %d asked and coloured" % (exercise, n))
            colour(n)
        press(level, "Valider")
        if exercise < 5:
            press(level, "Suivant")
            wait_for("the squares white again",
                     lambda: not any(checked(s) for s in squares))

    step("the results line written")
    results = os.path.join(folder, "Léa.txt")

    def line():
        if not os.path.exists(results):
            return None
        with open(results, "rb") as f:
            data = f.read().decode("cp1252")
        return data.split("\r\n")[0] or None
    written = wait_for("the results file", line)
    fields = written.split()
    if fields[:2] != ["2", "92"]:
        fail("the results line reads %r, not level 2 with 92" % written)

    step("Fermer")
    press(level, "Fermer")
    gone("Colorier le nombre de cases indiqué sur l'écran")
    print("PASS: a level-2 series played through AT-SPI alone: " + written.strip())
finally:
    desktop.stop_all()
