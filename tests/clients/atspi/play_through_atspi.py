#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays one whole game of GORLO as a blind player would: through the AT-SPI tree and its change
events only, with real X keys. Knows nothing of the word but what the notebook "Cahier" says: its
description, and the announcements it makes by moving the accessibility focus to one of its children.

Needs an X display and a session bus with the accessibility bus (org.a11y.Bus) reachable on it.
Usage: play_through_atspi.py --game PROGRAM [--word WORD ...] --expect win|loss|any --restart press|f2
Exit status 0 when the game was played to the expected ending and a new game started after it.
"""

import argparse
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

# French letters, most frequent first: the player's only strategy.
FREQUENCY = "EASINTRULODCPMVQFBGHJXYZWK"
DEADLINE = 60.0  # seconds for anything the game must do, drawing included: a deadline, never a wait

said = []  # every description the notebook took, in order
announced = []  # every announcement, in order


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def on_description(event):
    # Qt's event names the object, not the new text: read the text as the event arrives.
    if event.source is not None and event.source.name == "Cahier":
        said.append(event.source.description)


def on_focus(event):
    # An announcement: the accessibility focus moves to a child of the notebook, named with the words.
    try:
        if event.detail1 and event.source.parent is not None and event.source.parent.name == "Cahier":
            announced.append(event.source.name)
    except Exception:
        pass


def wait_for(what, condition, timeout=DEADLINE):
    """Runs the event loop until condition() holds; fails at the deadline."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        # Handles what has arrived, or wakes after 50 ms to check the deadline.
        if not context.pending():
            GLib.timeout_add(50, lambda: False)
        context.iteration(True)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find(root, predicate):
    try:
        return pyatspi.findDescendant(root, predicate)
    except Exception:
        return None


def find_all(root, predicate):
    try:
        return pyatspi.findAllDescendants(root, predicate)
    except Exception:
        return []


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            action.doAction(i)
            return
    fail("%s offers no Press action" % acc.name)


def actions_of(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def key(name, window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def read_game(text):
    """(pattern, wrong letters) from a running game's description, or None."""
    word = re.search(r"Mot de (\d+) lettres : ((?:[A-Z]|tiret)(?: (?:[A-Z]|tiret))*)\.", text)
    if not word:
        return None
    # A missing letter is said as the word "tiret", the dash that stands for it.
    pattern = ["_" if w == "tiret" else w for w in word.group(2).split(" ")]
    if len(pattern) != int(word.group(1)):
        fail("the word's length and its letters disagree: " + text)
    wrong = re.search(r"Lettres fausses : ([A-Z, ]+)\.", text)
    wrong_letters = wrong.group(1).split(", ") if wrong else []
    errors = re.search(r"(\d+) erreurs? sur 7\.", text)
    if text.startswith("Nouvelle partie.") and not wrong_letters:
        return pattern, wrong_letters
    if not errors or int(errors.group(1)) != len(wrong_letters):
        fail("the errors told do not count the wrong letters: " + text)
    return pattern, wrong_letters


def check_announcement(letter, now, before):
    """The announcement of a letter names it, right or wrong, then says what the notebook now says."""
    text = announced[-1]
    found = re.match(r"(Bonne|Mauvaise) lettre : ([A-Z])\. (.*)$", text)
    if not found or found.group(2) != letter or found.group(3) != now:
        fail("the letter %s is announced as %r, the notebook saying %r" % (letter, text, now))
    was = read_game(before)
    right = was is not None and letter not in was[1] and (
        now.startswith("Gagné") or (read_game(now) is not None and letter in read_game(now)[0]))
    if (found.group(1) == "Bonne") != right:
        fail("the letter %s is announced %s: %r" % (letter, found.group(1), text))


def play(args):
    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    command = [args.game]
    for word in args.word:
        command += ["--word", word]
    game = subprocess.Popen(command, env=env)
    try:
        play_game(game, args)
    finally:
        game.terminate()
        game.wait(timeout=30)


def play_game(game, args):
    app = wait_for("the game on the accessibility bus", lambda: application(game.pid))

    # The start dialog: its name field is named, and "Jouer" is pressed through its action.
    jouer = wait_for("the Jouer button", lambda: find(
        app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "Jouer" and showing(a)))
    field = find(app, lambda a: a.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and showing(a))
    if field is None or field.name != "Nom du joueur":
        fail("the name field is not named by its label: %r" % (field.name if field else None))
    press(jouer)

    cahier = wait_for("the notebook", lambda: find(app, lambda a: a.name == "Cahier" and showing(a)))
    if cahier.getRole() != pyatspi.ROLE_IMAGE:
        fail("the notebook is a %s, not a picture" % cahier.getRoleName())
    if not said and cahier.description != "La partie va commencer.":
        fail("before the first game the notebook says: " + cahier.description)
    wait_for("the notebook to take the focus", lambda: cahier.getState().contains(pyatspi.STATE_FOCUSED))
    frame = cahier
    while frame.getRole() != pyatspi.ROLE_FRAME:
        frame = frame.parent

    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^GORLO$"],
                            check=True, capture_output=True, text=True).stdout.split()[0]

    wait_for("the first game", lambda: any(t.startswith("Nouvelle partie.") for t in said))
    wait_for("the first game's announcement", lambda: said[-1] in announced)
    if announced != [said[-1]]:
        fail("the first game is announced as %r" % announced)
    heard = len(said)
    tried = []
    dropped_checked = False
    while True:
        text = said[-1]
        if text.startswith(("Gagné", "Perdu")):
            break
        game_so_far = read_game(text)
        if game_so_far is None:
            fail("the notebook says something unexpected: " + text)
        pattern, wrong = game_so_far
        if tried and tried[-1] not in pattern and tried[-1] not in wrong:
            fail("the last letter %s is neither found nor wrong: %s" % (tried[-1], text))
        letter = next(l for l in FREQUENCY if l not in tried)
        if tried and not dropped_checked:
            # A letter typed again and a digit are dropped: only the new letter is heard.
            key(tried[0].lower(), window)
            key("5", window)
            dropped_checked = True
        tried.append(letter)
        key(letter.lower(), window)
        wait_for("the notebook to tell the letter " + letter, lambda: len(said) > heard)
        heard += 1
        if len(said) != heard:
            fail("one letter, several descriptions: %r" % said[heard - 1:])
        wait_for("the announcement of the letter " + letter, lambda: len(announced) >= heard)
        check_announcement(letter, said[-1], said[-2])
        if len(announced) != heard:
            fail("one letter, several announcements: %r" % announced[heard - 1:])

    ending = said[-1]
    print("heard: " + ending, flush=True)
    last = read_game(said[-2])
    pattern, wrong = last
    match = re.match(r"(Gagné|Perdu) ! Le mot était ([A-Z]+)[.,]", ending)
    if not match or "F2 pour rejouer" not in ending:
        fail("the ending is not told: " + ending)
    outcome, word = match.groups()
    if len(word) != len(pattern) or any(p != "_" and p != c for p, c in zip(pattern, word)):
        fail("the word %s does not fit what was found: %s" % (word, " ".join(pattern)))
    if outcome == "Gagné":
        if set(c for p, c in zip(pattern, word) if p == "_") != {tried[-1]}:
            fail("the last letter did not complete the word " + word)
        if args.expect == "loss":
            fail("won, but a loss was expected")
    else:
        if len(wrong) != 6 or tried[-1] in word or any(w in word for w in wrong):
            fail("lost after %d wrong letters, the last %s: %s" % (len(wrong) + 1, tried[-1], ending))
        if args.expect == "win":
            fail("lost, but a win was expected")

    # "Nouveau jeu" is on screen and can be pressed; the button that is never shown stays hidden.
    nouveau = find(frame, lambda a: a.name == "Nouveau jeu" and a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    if nouveau is None or not showing(nouveau) or "Press" not in actions_of(nouveau):
        fail("Nouveau jeu is not offered after the ending")
    nameless = find_all(frame, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(a) and not a.name)
    if nameless:
        fail("%d nameless button(s) on screen" % len(nameless))

    if args.restart == "press":
        press(nouveau)
    else:
        key("F2", window)
    wait_for("a new game", lambda: len(said) > heard and len(announced) > heard)
    if not said[heard].startswith("Nouvelle partie.") or len(said) != heard + 1:
        fail("after the restart the notebook says: %r" % said[heard:])
    if announced[heard:] != said[heard:]:
        fail("the new game is announced as %r" % announced[heard:])
    if showing(nouveau) or actions_of(nouveau):
        fail("Nouveau jeu still offered during a game")
    print("played %s in %d letters (%s), then started a new game by %s"
          % (word, len(tried), outcome, args.restart), flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--word", action="append", default=[])
    parser.add_argument("--expect", choices=["win", "loss", "any"], required=True)
    parser.add_argument("--restart", choices=["press", "f2"], default="press")
    play(parser.parse_args())


if __name__ == "__main__":
    main()
