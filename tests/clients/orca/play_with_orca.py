#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The GORLO developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays GORLO as a blind player does, with Debian's screen reader Orca, knowing only what Orca says.

Starts openbox, speech-dispatcher (espeak-ng, sound into ALSA's null device) and Orca on the display
and session bus it is given, then the game: first several times to the start dialog only, then once
for a won game and, after F2, a lost one. Every decision is taken from Orca's debug log, the lines
"SPEECH OUTPUT:"; the game's own accessibility events are only timed, to measure how soon Orca speaks
after a drawing has ended. Writes what it found to a JSON file: for each check the problems met (none
when it passed), the time of each letter, and the lines Orca spoke.

Needs an X display, a session bus with the accessibility bus on it, a French locale (fr_FR.UTF-8),
orca, speech-dispatcher, speech-dispatcher-espeak-ng, openbox and xdotool.
Usage: play_with_orca.py --game PROGRAM --starts N --result FILE
       play_with_orca.py --list-checks   (the checks' names, one a line, as the result names them)
"""

import argparse
import datetime
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FREQUENCY = "EASINTRULODCPMVQFBGHJXYZWK"  # French letters, most frequent first
DEADLINE = 30.0  # seconds for anything to be said, a whole drawing included: a deadline, never a wait
WON_WORD, LOST_WORD = "SOEUR", "JOYSTICK"  # won and lost with the letters above; the player knows neither

CHECKS = [
    "spoken with a French voice",
    "start-up: the dialog's name and the focused field, at every start",
    "game start: a new game and the word's length",
    "each letter: right or wrong, the word, the wrong letters, the errors",
    "missing letters said as a word",
    "the ending: won or lost, the word, F2",
    "keys the game ignores say nothing new",
    "Where am I reads the whole state",
    "menus by keyboard: F10, a lone Alt, and back to the game",
    "speech follows the drawing, never ahead",
    "a won game and a lost game",
]
problems = {check: [] for check in CHECKS}


def problem(check, text):
    problems[check].append(text)


class Abort(Exception):
    """The session cannot go on: what it was waiting for never came."""


def now():
    """Seconds since midnight, as Orca stamps its log lines."""
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


class OrcaLog:
    """Orca's debug log, read as it grows: every utterance, and whether it was a key's echo."""

    # The words end at the quote that the voice's settings follow, with a space after a key's echo.
    LINE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'( ?)(?:\{'.*)?$")

    def __init__(self, path):
        self.path = path
        self.file = None
        self.rest = ""
        self.speech = []  # (time, text, echo)
        self.text = []  # every line, for the report

    def poll(self):
        if self.file is None:
            if not os.path.exists(self.path):
                return
            self.file = open(self.path, encoding="utf-8", errors="replace")
        data = self.rest + self.file.read()
        lines = data.split("\n")
        self.rest = lines.pop()
        for line in lines:
            self.text.append(line)
            m = self.LINE.match(line)
            if m:
                h, mi, s, text, space = m.groups()
                # Orca logs a key's echo or a single character with a space before the voice settings.
                self.speech.append((int(h) * 3600 + int(mi) * 60 + float(s), text, space == " "))


class Session:
    def __init__(self, log):
        self.log = log
        self.cursor = 0  # speech before this index has been taken into account
        self.drawn = []  # times the notebook's description changed: the end of a drawing

    def wait(self, what, condition, timeout=DEADLINE):
        """Handles events and reads the log until `condition()` holds; fails at the deadline."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        while True:
            self.log.poll()
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Abort("timed out waiting for " + what)
            # Takes what has arrived on the bus, or wakes after 20 ms to read the log again.
            GLib.timeout_add(20, lambda: False)
            context.iteration(True)

    def spoken(self):
        """What Orca has said since the cursor, key echoes left out."""
        return [(t, text) for t, text, echo in self.log.speech[self.cursor:] if not echo]

    def said(self, what, predicate, timeout=DEADLINE):
        """Waits for an utterance matching `predicate` and moves the cursor past it.
        Returns its time, its text and what else was said before it since the cursor."""

        def find():
            for i in range(self.cursor, len(self.log.speech)):
                _, text, echo = self.log.speech[i]
                if not echo and predicate(text):
                    return i + 1
            return 0

        try:
            index = self.wait(what, find, timeout) - 1
        except Abort as e:
            heard = [text for _, text, _ in self.log.speech[self.cursor:]][-10:]
            raise Abort("%s; heard meanwhile: %r" % (e, heard))
        before = [text for _, text, echo in self.log.speech[self.cursor:index] if not echo]
        t, text, _ = self.log.speech[index]
        self.cursor = index + 1
        return t, text, before


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def prepare_environment(work):
    """A home of its own in `work`, so that nothing of the user's Orca or speech settings is used, and a
    French locale, whose language Orca speaks in."""
    home = os.path.join(work, "home")
    os.makedirs(home)
    os.environ.update(HOME=home, LANG="fr_FR.UTF-8", LANGUAGE="fr_FR:fr", LC_ALL="fr_FR.UTF-8",
                      XDG_CONFIG_HOME=os.path.join(home, ".config"),
                      XDG_DATA_HOME=os.path.join(home, ".local"),
                      XDG_CACHE_HOME=os.path.join(home, ".cache"))


def start_services(work):
    """openbox, speech-dispatcher and Orca, each waited for; their processes."""
    processes = []
    quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    processes.append(subprocess.Popen(["openbox", "--sm-disable"], **quiet))

    # Speech into ALSA's null device: with no sound card, speech-dispatcher stops answering after the
    # first utterances unless its output goes somewhere that accepts it.
    conf = os.path.join(work, "speechd")
    shutil.copytree("/etc/speech-dispatcher", conf)
    with open(os.path.join(conf, "speechd.conf"), "a") as f:
        f.write('\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n')
    with open(os.path.join(os.environ["HOME"], ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    socket = os.path.join(work, "speechd.sock")
    os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    processes.append(subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-S", socket,
                                       "-c", "unix_socket", "-L", work], **quiet))

    deadline = time.monotonic() + DEADLINE
    while not os.path.exists(socket) or not window_manager_running():
        if time.monotonic() > deadline:
            raise Abort("openbox or speech-dispatcher did not start")
        time.sleep(0.05)

    log = os.path.join(work, "orca.log")
    env = dict(os.environ, GTK_MODULES="gail:atk-bridge")
    processes.append(subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "orca_line_buffered.py"), log,
                                       "--user-prefs", os.path.join(work, "orca")], env=env, **quiet))
    return processes, log


def window_manager_running():
    result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True)
    return "window id" in result.stdout


def start_game(args, words):
    command = [args.game]
    for word in words:
        command += ["--word", word]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               PULSE_SERVER="unix:/nonexistent/gorlo-no-sound")
    return subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def starts(session, args):
    """Each start of the game: Orca names the dialog and then its focused field, the name field."""
    check = "start-up: the dialog's name and the focused field, at every start"
    for n in range(1, args.starts + 1):
        # Only what is said from this start on counts for it.
        session.cursor = len(session.log.speech)
        game = start_game(args, [])
        try:
            session.said("the start dialog's name (start %d)" % n, lambda t: "GORLO : joueur et niveau" in t)
            session.said("the name field (start %d)" % n, lambda t: t.startswith("Nom du joueur"))
        except Abort as e:
            problem(check, str(e))
            stop(game)
            continue
        # Closing the dialog before "Jouer" ends the program. By the window manager, as its close box
        # does: keys on their way through the accessibility bridge when the program ends are never
        # handed back, and a sanitized build reports them.
        subprocess.run(["wmctrl", "-c", ":ACTIVE:"], check=True)
        try:
            game.wait(timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            problem(check, "start %d: the program did not end when its dialog was closed" % n)
            stop(game)


class Player:
    """One game at a time, decided from Orca's words alone."""

    GAME = re.compile(r"Mot de (\d+) lettres : ((?:[A-Z]|tiret)(?: (?:[A-Z]|tiret))*)\. "
                      r"(?:Aucune lettre fausse|Lettres fausses : ([A-Z](?:, [A-Z])*))\. "
                      r"(\d+) erreurs? sur 7\.$")
    MOVE = re.compile(r"(Bonne|Mauvaise) lettre : ([A-Z])\. (.*)$")
    START = re.compile(r"Nouvelle partie\. Mot de (\d+) lettres : (tiret(?: tiret)*)\.$")

    def __init__(self, session):
        self.session = session
        self.timings = []
        self.outcomes = []

    def new_game(self, after):
        check = "game start: a new game and the word's length"
        _, text, before = self.session.said("the new game after " + after,
                                            lambda s: s.startswith("Nouvelle partie"))
        m = self.START.match(text)
        if not m or len(m.group(2).split(" ")) != int(m.group(1)):
            problem(check, "after %s: %r" % (after, text))
            raise Abort("the game's start is not understood: " + text)
        self.pattern = m.group(2).split(" ")
        self.wrong = []
        self.tried = []
        return before

    def play(self, expect, ignored_keys_once, where_am_i_once):
        while True:
            letter = next(l for l in FREQUENCY if l not in self.tried)
            if ignored_keys_once and self.tried:
                self.ignored_keys_then(letter)
                ignored_keys_once = False
            else:
                self.type(letter)
            ended = self.hear_move(letter)
            if ended:
                break
            if where_am_i_once and len(self.tried) >= 2:
                self.where_am_i()
                self.menus()
                where_am_i_once = False
        if self.outcomes[-1] != expect:
            problem("a won game and a lost game", "expected a %s, got a %s" % (expect, self.outcomes[-1]))

    def type(self, letter):
        self.tried.append(letter)
        self.typed_at = now()
        key(letter.lower())

    def ignored_keys_then(self, letter):
        # The first letter again in the other case, a digit, the space bar, and letters with Ctrl, Alt and
        # the logo key: all handled before `letter`, whose announcement must be the next thing said.
        self.ignored = True
        for name in [self.tried[0], "5", "space", "ctrl+z", "alt+z", "super+z"]:
            key(name)
        self.type(letter)

    def where_am_i(self):
        check = "Where am I reads the whole state"
        key("KP_Enter")
        try:
            _, text, _ = self.session.said("Where am I", lambda s: True)
        except Abort as e:
            problem(check, str(e))
            return
        if self.state not in text:
            problem(check, "Where am I said %r; the state is %r" % (text, self.state))

    def menus(self):
        """F10 opens the first menu on its first item, Escape closes it; a lone Alt selects the menu bar,
        Down opens a menu, Escape twice goes back. Each time Orca is back on the notebook, and the next
        letter counts (its announcement is awaited next)."""
        check = "menus by keyboard: F10, a lone Alt, and back to the game"
        steps = [("F10", "Aide"), ("Escape", "Cahier"),
                 ("alt", "?"), ("Down", "Aide"), ("Escape Escape", "Cahier")]
        try:
            for keys, heard in steps:
                for name in keys.split():
                    key(name)
                self.session.said("%r after %s" % (heard, keys), lambda s: s.startswith(heard))
        except Abort as e:
            problem(check, str(e))

    def hear_move(self, letter):
        """Hears the letter's announcement and checks it against what was known; True at an ending."""
        check = "each letter: right or wrong, the word, the wrong letters, the errors"
        t, text, before = self.session.said("the letter " + letter, lambda s: self.MOVE.match(s) is not None)
        drawn = [d for d in self.session.drawn if d >= self.typed_at]
        if drawn:
            self.timings.append({"letter": letter,
                                 "key_to_drawn_ms": round((drawn[0] - self.typed_at) * 1000),
                                 "drawn_to_speech_ms": round((t - drawn[0]) * 1000)})
            if t < drawn[0] - 0.005:
                problem("speech follows the drawing, never ahead",
                        "%s spoken %.0f ms before its drawing ended" % (letter, (drawn[0] - t) * 1000))
        else:
            problem("speech follows the drawing, never ahead", "%s spoken before its drawing ended" % letter)
        if getattr(self, "ignored", False):
            self.ignored = False
            if before:
                problem("keys the game ignores say nothing new", "before %s: %r" % (letter, before))
        m = self.MOVE.match(text)
        verdict, named, rest = m.groups()
        if named != letter:
            problem(check, "typed %s, heard %r" % (letter, text))
        if rest.startswith(("Gagné", "Perdu")):
            self.hear_ending(letter, verdict, rest)
            return True
        g = self.GAME.match(rest)
        if not g:
            problem(check, "not understood: %r" % text)
            raise Abort("a letter's announcement is not understood: " + text)
        length, pattern, wrong, errors = g.groups()
        pattern = pattern.split(" ")
        wrong = wrong.split(", ") if wrong else []
        right = letter in pattern
        # Only dashes where the letter now stands may change.
        expected = [letter if p == "tiret" and right and q == letter else p
                    for p, q in zip(self.pattern, pattern)]
        if int(length) != len(pattern) or len(pattern) != len(self.pattern) or pattern != expected:
            problem(check, "the word went from %s to %s with %s"
                    % (" ".join(self.pattern), " ".join(pattern), letter))
        if (verdict == "Bonne") != right:
            problem(check, "%s said %s in %r" % (letter, verdict, text))
        if wrong != self.wrong + ([] if right else [letter]) or int(errors) != len(wrong):
            problem(check, "wrong letters %s, %s errors after %s; before: %s"
                    % (wrong, errors, letter, self.wrong))
        self.pattern, self.wrong = pattern, wrong
        self.state = rest
        return False

    def hear_ending(self, letter, verdict, rest):
        check = "the ending: won or lost, the word, F2"
        won = re.match(r"Gagné ! Le mot était ([A-Z]+), trouvé avec (\d+) erreurs? sur 7\. "
                       r"F2 pour rejouer\.$", rest)
        lost = re.match(r"Perdu ! Le mot était ([A-Z]+)\. F2 pour rejouer\.$", rest)
        if won:
            word = won.group(1)
            fits = (verdict == "Bonne" and int(won.group(2)) == len(self.wrong)
                    and {c for p, c in zip(self.pattern, word) if p == "tiret"} == {letter})
            self.outcomes.append("win")
        elif lost:
            word = lost.group(1)
            fits = verdict == "Mauvaise" and len(self.wrong) == 6 and letter not in word
            self.outcomes.append("loss")
        else:
            problem(check, "not understood: %r" % rest)
            self.outcomes.append("?")
            return
        if not fits or len(word) != len(self.pattern) or any(
                p not in ("tiret", c) for p, c in zip(self.pattern, word)):
            problem(check, "%r does not fit %s, wrong %s, last letter %s"
                    % (rest, " ".join(self.pattern), self.wrong, letter))


def games(session, args):
    player = Player(session)
    game = start_game(args, [WON_WORD, LOST_WORD])
    try:
        session.said("the start dialog's name", lambda t: "GORLO : joueur et niveau" in t)
        session.said("the name field", lambda t: t.startswith("Nom du joueur"))
        # Tab to the level, Tab to "Jouer", and the space bar presses it.
        key("Tab")
        session.said("the level", lambda t: t.startswith("Facile"))
        key("Tab")
        session.said("Jouer", lambda t: t.startswith("Jouer"))
        key("space")
        player.new_game("Jouer")
        player.play("win", ignored_keys_once=True, where_am_i_once=True)

        # After the ending a letter does nothing; F2 starts the next game, which is the next thing said.
        key("z")
        key("F2")
        before = player.new_game("F2")
        if before:
            problem("keys the game ignores say nothing new", "after the ending: %r" % before)
        player.play("loss", ignored_keys_once=False, where_am_i_once=False)
    finally:
        stop(game)
    return player


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game")
    parser.add_argument("--starts", type=int, default=10)
    parser.add_argument("--result")
    parser.add_argument("--list-checks", action="store_true", help="print the checks, one a line, and end")
    args = parser.parse_args()
    if args.list_checks:
        print("\n".join(CHECKS))
        return 0
    if not args.game or not args.result:
        parser.error("--game and --result are required")

    work = tempfile.mkdtemp(prefix="gorlo-orca-")
    prepare_environment(work)

    # The end of a drawing, as the game tells it: the announcement's focus event, then the notebook's
    # description. Timed only, to compare with the moment Orca speaks.
    def on_drawn(event):
        t = now()
        try:
            source = event.source
            if event.type.startswith("object:property-change"):
                drawing_ended = source.name == "Cahier"
            else:
                drawing_ended = event.detail1 and source.parent is not None and source.parent.name == "Cahier"
            if drawing_ended:
                if not session.drawn or t - session.drawn[-1] > 0.05:
                    session.drawn.append(t)
        except Exception:
            pass

    locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if "fr_FR.utf8" not in locales:
        problem("spoken with a French voice",
                "the locale fr_FR.UTF-8 is not installed (scripts/setup.sh does it)")

    processes = []
    log = OrcaLog(os.path.join(work, "orca.log"))
    session = Session(log)
    fatal = None
    player = None
    try:
        processes, _ = start_services(work)
        session.wait("Orca's first words", lambda: session.spoken())
        session.cursor = len(log.speech)
        pyatspi.Registry.registerEventListener(on_drawn, "object:property-change:accessible-description",
                                               "object:state-changed:focused")
        starts(session, args)
        player = games(session, args)
    except Abort as e:
        fatal = str(e)
    finally:
        for process in reversed(processes):
            stop(process)
        log.poll()

    # Orca logs the voice of each utterance as it hands it to speech-dispatcher ("SD rate 2, pitch 10,
    # volume 100, language fr-fr"); for a few utterances its numbers come one place late, the language
    # then being no language code.
    languages = {m.group(1) for m in (re.search(r"^\s*SD .*language ([a-z]{2,3}(?:[-_]\w+)?)\s*$", line)
                                      for line in log.text) if m}
    if not languages or any(not language.startswith("fr") for language in languages):
        problem("spoken with a French voice", "languages asked of speech-dispatcher: %s" % sorted(languages))
    for t, text, echo in log.speech:
        if "_" in text or "soulign" in text:
            problem("missing letters said as a word", repr(text))
    if player is None or sorted(player.outcomes) != ["loss", "win"]:
        problem("a won game and a lost game", "games played: %s" % (player.outcomes if player else []))
    result = {
        "problems": problems,
        "fatal": fatal,
        "timings": player.timings if player else [],
        "speech": [("%.3f" % t, text) for t, text, echo in log.speech],
    }
    with open(args.result, "w", encoding="utf-8") as f:
        json.dump(result, f, ensure_ascii=False, indent=1)
    shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
