"""Walks the running editor through the AT-SPI bus as a screen reader would.

Every page is chosen from the tree by the keyboard; every control that takes
the focus must have a name that is unique on its page and a role. Then the
hour editor's pop-up, opened with F4, must list "Any" and 00 to 23, and
choosing 07 through the item's accessible action must reach the configuration
(the Edit menu then offers to undo exactly that change).

Exit status: 0 passed, 1 failed, 3 the editor ended before it showed up.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def fail(text):
    failures.append(text)
    print("FAIL: " + text)


def wait_for(what, probe, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = probe()
        except Exception:  # an object went away while it was read
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit(print("FAIL: timed out waiting for " + what) or 1)


def children(node):
    return [c for c in node if c is not None]


def find_all(node, test, out=None):
    out = [] if out is None else out
    for child in children(node):
        if test(child):
            out.append(child)
        find_all(child, test, out)
    return out


def find(node, test):
    found = find_all(node, test)
    return found[0] if found else None


def role(node):
    return node.getRoleName()


def has(node, state):
    return node.getState().contains(state)


def key(name):
    subprocess.run(["xdotool", "key", name], check=True)


def editor_app():
    for app in children(pyatspi.Registry.getDesktop(0)):
        if app.name == "Tcx4611":
            return app
    return None


editor_pid = int(sys.argv[1])


def editor_running():
    try:
        os.kill(editor_pid, 0)
        return True
    except OSError:
        return False


end = time.time() + 60
app = None
while app is None and time.time() < end and editor_running():
    app = editor_app()
    time.sleep(0.2)
if not editor_running():
    sys.exit(3)  # the session says why
if app is None:
    print("FAIL: the editor runs but never appeared on the accessibility bus")
    sys.exit(1)

# The first start without a password offers to set one: Cancel goes on.
cancel = wait_for("the password dialog's Cancel",
                  lambda: find(app, lambda o: role(o) == "push button" and o.name == "Cancel"))
cancel.queryAction().doAction(0)
frame = wait_for("the main window", lambda: find(app, lambda o: role(o) == "frame"
                                                 and o.name.startswith("Tcx4611")))
# Without a window manager the window takes the keyboard only when told to.
window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Tcx4611"],
                        capture_output=True, text=True).stdout.split()
subprocess.run(["xdotool", "windowfocus", "--sync", window[-1]], check=False)

tree = wait_for("the navigation tree", lambda: find(frame, lambda o: role(o) == "tree"))
if not tree.name:
    fail("the navigation tree has no name")
pages = [c.name for c in children(tree) if role(c) == "table cell"]
if len(pages) < 20:
    fail("the tree lists %d pages" % len(pages))
tree.queryComponent().grabFocus()
wait_for("the tree to take the focus", lambda: has(tree, pyatspi.STATE_FOCUSED))
key("Home")


def selected_page():
    for cell in children(tree):
        if role(cell) == "table cell" and has(cell, pyatspi.STATE_SELECTED):
            return cell.name
    return None


def page_area():
    # The page sits in the splitter beside the tree, below the banner.
    splitter = tree.parent
    return [c for c in children(splitter) if c != tree][0]


controls_seen = 0
for index, page in enumerate(pages):
    if index > 0:
        key("Down")
    wait_for("page " + page, lambda: selected_page() == page)

    def settled_controls(last=[None]):
        # The same controls twice in a row: the page has been built.
        now = find_all(page_area(), lambda o: has(o, pyatspi.STATE_FOCUSABLE)
                       and has(o, pyatspi.STATE_SHOWING))
        names = [c.name for c in now]
        same, last[0] = names == last[0], names
        time.sleep(0.2)
        return [now] if same else None

    controls = wait_for("page %s to settle" % page, settled_controls)[0]
    names = {}
    for control in controls:
        controls_seen += 1
        if not control.name.strip():
            fail("%s: a %s without a name" % (page, role(control)))
        if role(control) in ("unknown", "invalid", "filler"):
            fail("%s: %r has no role" % (page, control.name))
        names.setdefault(control.name, 0)
        names[control.name] += 1
    for name, count in names.items():
        if count > 1 and name.strip():
            fail("%s: %d controls are named %r" % (page, count, name))
if controls_seen < 300:
    fail("only %d controls on all pages" % controls_seen)

# The hour editor's pop-up, from the keyboard, read and chosen from outside.
target = "Time events setup"
tree.queryComponent().grabFocus()
wait_for("the tree to take the focus", lambda: has(tree, pyatspi.STATE_FOCUSED))
key("End")
while selected_page() != target:
    key("Up")
    time.sleep(0.2)
hour = wait_for("an hour field", lambda: find(page_area(), lambda o: role(o) == "text"
                                              and "Hour" in o.name))
hour.queryComponent().grabFocus()
wait_for("the hour field to take the focus", lambda: has(hour, pyatspi.STATE_FOCUSED))
# A pop-up is no child of the window: a screen reader meets it through the
# focus moving to its current item.
focused = []
pyatspi.Registry.registerEventListener(
    lambda event: focused.append(event.source) if event.detail1 else None,
    "object:state-changed:focused")
key("F4")


def focused_menu():
    GLib.MainContext.default().iteration(False)
    for item in focused:
        if role(item) == "menu item" and item.parent is not None \
                and role(item.parent) == "popup menu":
            return item.parent
    return None


popup = wait_for("the hour menu to take the focus", focused_menu)
offered = [c.name for c in children(popup)
           if role(c) == "menu item" and has(c, pyatspi.STATE_ENABLED)]
wanted = ["Any"] + ["%02d" % h for h in range(24)]
missing = [w for w in wanted if w not in offered]
if missing:
    fail("the hour menu lacks %s (offers %s)" % (missing, offered))
seven = [c for c in children(popup) if c.name == "07"][0]
seven.queryAction().doAction(0)
wait_for("the menu to close", lambda: not has(popup, pyatspi.STATE_SHOWING))
shown = hour.queryText().getText(0, -1)
if shown not in ("07", "7"):
    fail("the hour field shows %r after 07 was chosen" % shown)
undo = wait_for("the Undo item", lambda: find(frame, lambda o: role(o) == "menu item"
                                              and o.name.startswith("Undo")))
if not re.search(r"Hour: .* → 0?7\b", undo.name):
    fail("the configuration did not take the choice: the Edit menu offers %r" % undo.name)

print("walked %d pages, %d controls" % (len(pages), controls_seen))
sys.exit(1 if failures else 0)
