# SPDX-License-Identifier: GPL-3.0-or-later
"""The desktop that the accessibility tests drive the program on.

A virtual screen of its own, the accessibility bus on the private session bus that
the calling script runs in (dbus-run-session), the program started in a folder, and
the AT-SPI helpers a screen reader's client uses: find an object by its name and
role, run its action, wait for a window. Used by atspi_series.py and
orca_speech.py.
"""
import os
import subprocess
import sys
import time

TIMEOUT = 20.0
_started = []  # processes to end, last first
app_process = None


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def step(message):
    print("- " + message, flush=True)


def cp1252_lines(*lines):
    return b"".join(line.encode("cp1252") + b"\r\n" for line in lines)


def classroom(folder, default_pupil=False):
    """A folder with one class, CP, and one pupil, Léa; with default_pupil, she is
    the default pupil, so that the levels are open at start."""
    os.makedirs(folder)
    with open(os.path.join(folder, "CLASSES.txt"), "wb") as f:
        f.write(cp1252_lines("CP"))
    with open(os.path.join(folder, "ELEVESCP.txt"), "wb") as f:
        f.write(cp1252_lines("Léa"))
    if default_pupil:
        with open(os.path.join(folder, "DEFAUT.txt"), "wb") as f:
            f.write(cp1252_lines("CP", "Léa"))


def start_screen():
    """A virtual screen: the server picks a free display and tells which, so that
    screens started at the same moment by other programs never collide, and it does
    not reset when its first client (the accessibility bus) leaves."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                             "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    _started.append(xvfb)
    with os.fdopen(read_end) as displayfd:
        display = displayfd.readline().strip()
    if not display:
        fail("the virtual screen did not start")
    os.environ["DISPLAY"] = ":" + display


def start_bus():
    """The accessibility bus, on the private session bus."""
    _started.append(subprocess.Popen([os.environ["AT_SPI_BUS_LAUNCHER"],
                                      "--launch-immediately"]))
    deadline = time.time() + TIMEOUT
    while True:
        probe = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"], capture_output=True)
        if probe.returncode == 0:
            break
        if time.time() > deadline:
            fail("the accessibility bus did not start")
        time.sleep(0.2)
    global pyatspi
    import pyatspi as client  # connects to the bus when imported
    pyatspi = client


def start(command, **kwargs):
    """Starts a helper process that stop_all() ends."""
    process = subprocess.Popen(command, **kwargs)
    _started.append(process)
    return process


def start_program(program, folder):
    global app_process
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    app_process = subprocess.Popen([program], cwd=folder, env=env)
    _started.append(app_process)
    return app_process


def stop_all():
    for process in reversed(_started):
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
    _started.clear()


def wait_for(what, probe, timeout=TIMEOUT):
    deadline = time.time() + timeout
    while True:
        try:
            found = probe()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        if app_process is not None and app_process.poll() is not None:
            fail("the program ended while waiting for " + what)
        if time.time() > deadline:
            fail("not found in time: " + what)
        time.sleep(0.1)


pyatspi = None  # the AT-SPI client, once start_bus() has made the bus


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def states(node):
    return node.getState()


def showing(node):
    s = states(node)
    return s.contains(pyatspi.STATE_SHOWING) and s.contains(pyatspi.STATE_VISIBLE)


def enabled(node):
    return states(node).contains(pyatspi.STATE_ENABLED)


def checked(node):
    return states(node).contains(pyatspi.STATE_CHECKED)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        try:
            pid = app.get_process_id()
        except Exception:
            pid = None
        if pid == app_process.pid:
            return app
    return None


def window(title):
    def probe():
        app = application()
        if app is None:
            return None
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.name == title and showing(w):
                return w
        return None
    return wait_for("the window " + repr(title), probe)


def find(root, name, roles=None, what=None):
    def probe():
        for node in walk(root):
            if node.name == name and (roles is None or node.getRole() in roles) and showing(node):
                return node
        return None
    return wait_for(what or repr(name), probe)


def act(node, *names):
    """Runs the first of the named actions that the object offers."""
    action = node.queryAction()
    offered = [action.getName(i) for i in range(action.nActions)]
    for wanted in names:
        for i, name in enumerate(offered):
            if name.lower() == wanted.lower():
                action.doAction(i)
                return
    fail("%r offers %s, none of %s" % (node.name, offered, list(names)))


def open_menu(root, name):
    """Opens the menu-bar entry of that name."""
    act(find(root, name, (pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM)),
        "ShowMenu", "Press", "Click", "Toggle")


def press(root, name):
    button = find(root, name, (pyatspi.ROLE_PUSH_BUTTON,), "the button " + repr(name))
    wait_for(repr(name) + " enabled", lambda: enabled(button))
    act(button, "Press", "Click", "activate")
    return button


def type_text(root, name, text):
    box = find(root, name, (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT),
               "the text box " + repr(name))
    box.queryEditableText().setTextContents(text)
    if box.getRole() != pyatspi.ROLE_PASSWORD_TEXT:  # a password reads as stars
        wait_for(repr(name) + " holding " + repr(text),
                 lambda: box.queryText().getText(0, -1) == text)


def gone(title):
    def probe():
        app = application()
        return app is not None and not any(
            w is not None and w.name == title and showing(w)
            for w in (app.getChildAtIndex(i) for i in range(app.childCount)))
    wait_for("the window " + repr(title) + " to close", probe)


def listen(*event_types):
    """Records the AT-SPI events of those types that the desktop's clients receive
    (kind, the source's role, any_data as text) while pump() runs the event loop."""
    heard = []

    def record(event):
        try:
            role = event.source.getRole()
        except Exception:
            role = None
        heard.append((event.type, role, str(event.any_data)))
    for event_type in event_types:
        pyatspi.Registry.registerEventListener(record, event_type)
    return heard


def pump(seconds):
    """Runs the client's event loop for a while, so that listeners hear events."""
    from gi.repository import GLib
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)
