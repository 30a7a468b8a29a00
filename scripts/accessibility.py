#!/usr/bin/python3
"""Prints what a screen reader learns of the running Keldrin2000 through the accessibility bus (AT-SPI):
each object's role, name and description, and the label it is labelled by. Exits 1 when a control a
person uses (button, check box, text field, drop-down list, image) has no name, or a value label that
its caption labels is named after the caption instead of speaking its value.

Needs the accessibility bus of the session and Debian's python3-pyatspi (hence /usr/bin/python3)."""
import sys

import pyatspi

CONTROLS = {"push button", "check box", "text", "combo box", "image", "radio button"}


def walk(accessible, depth, problems):
    try:
        role, name, description = accessible.getRoleName(), accessible.name, accessible.description
    except Exception:
        return
    # Every label that names it (a value in a group box has the box and its caption).
    labels = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    labelled = ", ".join(repr(label) for label in labels)
    line = "%s[%s] %r" % ("  " * depth, role, name)
    if description:
        line += " — " + description
    if labelled:
        line += " (labelled by %s)" % labelled
    print(line)
    if role in CONTROLS and not (name or labelled):
        problems.append(line.strip())
    # A value ("27", "1,04 kB") is read by its own name; its caption reaches it through the relation.
    if role == "label" and labels and (not name or name in labels or name + ":" in labels):
        problems.append("VALUE NAMED AFTER ITS CAPTION: " + line.strip())
    if role == "list":
        return  # the entries of a list are its data
    for i in range(accessible.childCount):
        walk(accessible.getChildAtIndex(i), depth + 1, problems)


problems = []
found = False
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.name == "Keldrin2000":
        found = True
        walk(application, 0, problems)
if not found:
    print("Keldrin2000 is not on the accessibility bus")
    sys.exit(1)
for problem in problems:
    print("NO NAME: " + problem)
sys.exit(1 if problems else 0)
