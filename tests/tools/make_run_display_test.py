#!/usr/bin/env python3
"""`make run` on an X display it is given, as a user starts it there: tools/wine/run.sh on an
Xvfb without a window manager and on one with a manager (Debian's openbox), each a display
of its own. The program is driven with the X server's own pointer (xdotool), which reaches the
window the display shows under it, and read back from pictures of the display: the time to
the main window, the settings window over its shade with the floating strips under the shade
and deaf to the pointer, and the time to the end after a click on the close button; the first
screen as a machine without the browser runtime shows it (the chart over the whole width, the
side panel opened by its button saying why it is empty); `make run` beside
`make run-korvane` on one display, both windows up at once; and each window of the two
programs that comes in front of the chart (the store window, the version box, the print and
settings windows, the file dialogs after the save question, a period window) over the
floating strips, as the X server stacks them.
    make_run_display_test.py BUILD_DIR"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image

from wine_test_env import wine_test_environment

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools", "wine")
BUILD = os.path.abspath(sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "build"))

# What a user waits for at most; without a manager Wine used to take 45-95 s to show the main
# window and about 40 s to end when it waited for a manager that never came.
START_BOUND = 30
EXIT_BOUND = 15
# The sample profile's chart comes up with its window 900 x 700 at (100, 100): the title bar's
# tabs do not fit and the ≡ button stands for them; the navigator strip (296 x 36) floats over
# the chart, the period switcher beside it (185 x 31) or, where the chart is too narrow for
# both (the side browser open), folded to its 32 x 32 menu button below it.
NAVIGATOR = (296, 36)
FOLDED = (32, 32)
SWITCHERS = ((185, 31), FOLDED)
MENU_ROW_PITCH = 36  # the rounded menu's rows, 32 high with 4 between
# The ≡ menu of the groups is 220 pixels wide, a group's menu of items 270 (ファイル without
# recent files, 設定): the one rounded menu shows either, so that the two menus of five rows
# (≡ and ファイル) are told apart by their width.
GROUPS_MENU_WIDTH = 220
ITEMS_MENU_WIDTH = 270


def environment(display):
    return wine_test_environment("-display", display)


def wait_for(what, bound, step=0.2):
    """`what()` polled until it gives something true, for at most `bound` seconds; its last
    answer."""
    end = time.monotonic() + bound
    while True:
        answer = what()
        if answer or time.monotonic() > end:
            return answer
        time.sleep(step)


class Display:
    """An Xvfb display of its own, with openbox running on it when `manager` is set."""

    def __init__(self, manager):
        self.manager = None
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(write,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.env = environment(self.name)
        if manager:
            self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            if not wait_for(self.has_manager, 20):
                self.close()
                raise RuntimeError("openbox did not start")

    def has_manager(self):
        return subprocess.run([os.path.join(TOOLS, "window-manager.sh")], env=self.env).returncode == 0

    def x(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30).stdout

    def windows(self):
        """The program's viewable windows: (left, top, width, height) by X window."""
        found = {}
        for wid in self.x("xdotool", "search", "--onlyvisible", "--class", "velkarta.exe").split():
            shell = dict(line.split("=", 1) for line in self.x("xdotool", "getwindowgeometry", "--shell", wid).split())
            if "WIDTH" in shell:
                found[wid] = tuple(int(shell[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        return found

    def named(self, name):
        ids = set(self.x("xdotool", "search", "--onlyvisible", "--name", "^%s$" % name).split())
        return [r for wid, r in self.windows().items() if wid in ids]

    def click(self, x, y, until=None, bound=5):
        """A click at (x, y) as a hand gives it: the pointer is brought there, rests, and the
        button is pressed and released. With `until`, clicked again while what the click does
        has not come within `bound` seconds, three times at most (under a window manager a
        menu just opened may miss a click that comes too soon); `until`'s last answer."""
        for _ in range(3 if until else 1):
            self.x("xdotool", "mousemove", str(x), str(y), "sleep", "0.3", "click", "1")
            if not until:
                return None
            answer = wait_for(until, bound)
            if answer:
                return answer
        return answer

    def picture(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "display.png")
            subprocess.run(["import", "-window", "root", path], env=self.env, check=True, timeout=60)
            return Image.open(path).convert("RGB")

    def close(self):
        for p in (self.manager, self.xvfb):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()


def box(rect):
    left, top, width, height = rect
    return (left, top, left + width, top + height)


def share(picture, rect, colour):
    """The share of pixels of `colour` in `rect` (left, top, width, height)."""
    pixels = list(picture.crop(box(rect)).getdata())
    return sum(1 for p in pixels if p == colour) / max(1, len(pixels))


def masked(picture, rect, holes):
    """The pixels of `rect`, with the `holes` (screen rectangles) blacked out."""
    part = picture.crop(box(rect))
    for hole in holes:
        left, top = hole[0] - rect[0], hole[1] - rect[1]
        part.paste((0, 0, 0), (left, top, left + hole[2], top + hole[3]))
    return part.tobytes()


class MakeRun:
    """tools/wine/run.sh started on a display, in a prefix of its own with a fresh profile."""

    def __init__(self, display):
        self.display = display
        env = display.env
        prefix = env["ZSUITE_WINEPREFIX"]
        subprocess.run([os.path.join(TOOLS, "wine-prefix.sh")], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        profile = os.path.join(prefix, "drive_c", "users", env["ZSUITE_WINE_USER"], "AppData", "Roaming", "Velkarta")
        shutil.rmtree(profile, ignore_errors=True)
        self.log = tempfile.TemporaryFile()
        self.started = time.monotonic()
        self.process = subprocess.Popen([os.path.join(TOOLS, "run.sh"), os.path.join(BUILD, "bin")], env=env,
                                        stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)

    def main_window(self):
        shown = [r for r in self.display.named("Velkarta") if r[2] >= 600]
        return shown[0] if shown else None

    def strips(self):
        """The navigator and the period switcher, each as a strip or, where the chart is too
        narrow for them beside the code's name, folded to its 32 x 32 button."""
        rects = list(self.display.windows().values())
        sizes = {r[2:]: r for r in rects}
        switcher = next((sizes[s] for s in SWITCHERS if s in sizes), None)
        if NAVIGATOR in sizes and switcher:
            return sizes[NAVIGATOR], switcher
        buttons = sorted(r for r in rects if r[2:] == FOLDED)
        return (buttons[0], buttons[1]) if len(buttons) >= 2 else None

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def stop(self):
        """Ends what is left: the prefix's Wine server and every program in it, after which
        run.sh stops what it started."""
        if self.process.poll() is None:
            subprocess.run(["wineserver", "-k"], env=dict(self.display.env, WINEPREFIX=self.display.env["ZSUITE_WINEPREFIX"]))
            try:
                self.process.wait(30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if not self.log.closed:
            self.log.close()


SHADE = (0, 0, 0)  # the shade is black; Xvfb composes no transparency
STRIP = (76, 76, 76)  # the strips' back colour in the light theme


@unittest.skipUnless(os.path.exists(os.path.join(BUILD, "bin", "Velkarta.exe")), "Velkarta.exe is not built")
class MakeRunOnAGivenDisplay(unittest.TestCase):
    def test_without_a_window_manager(self):
        self.run_on(manager=False)

    def test_with_a_window_manager(self):
        self.run_on(manager=True)

    def run_on(self, manager):
        kind = "with a manager" if manager else "without a manager"
        display = Display(manager)
        self.addCleanup(display.close)
        run = MakeRun(display)
        self.addCleanup(run.stop)

        main = wait_for(run.main_window, START_BOUND + 60)
        started = time.monotonic() - run.started
        self.assertIsNotNone(main, "no main window:\n" + run.output())
        print("\n%s: the main window showed %.1f s after the command" % (kind, started), file=sys.stderr)
        self.assertLess(started, START_BOUND, "the main window comes in time")
        left, top, width, height = main
        strips = wait_for(run.strips, 30)
        self.assertIsNotNone(strips, "the navigator and the folded period switcher are shown")
        navigator = strips[0]
        self.assertTrue(wait_for(lambda: all(share(display.picture(), s, STRIP) > 0.6 for s in strips), 15),
                        "the strips float over the chart")
        # The chart as it stands, the pointer away from the window: the picture to come back to.
        display.x("xdotool", "mousemove", "5", "5")
        chart = (left, top + 40, width, height - 80)
        shown = masked(display.picture(), chart, strips)

        # ≡ → 設定 → カラーテーマ, each row chosen with the pointer.
        def menu(rows):
            return [r for r in display.windows().values()
                    if r not in strips and r[2] < 400 and rows * MENU_ROW_PITCH <= r[3] < height]

        def dialogs():
            return [r for r in display.windows().values() if r[2] >= 400 and r[3] >= 400 and r[2:] != main[2:]]
        for _ in range(3):
            groups = display.click(left + 54, top + 18, lambda: menu(5))
            self.assertTrue(groups, "the ≡ button opens its menu")
            settings = display.click(groups[0][0] + 60, groups[0][1] + 3 * MENU_ROW_PITCH + MENU_ROW_PITCH // 2,
                                     lambda: menu(8))
            if settings or not manager:
                break
            # Under a manager, Wine can be left holding a pop-up it activated just after
            # moving it where it lay before the move (seen: the menu shown at the ≡ button
            # while Wine took it to lie at the screen's corner and gave the clicks on its
            # rows to the chart): the menu is closed with a click on the title bar, and
            # opened again.
            display.click(left + width // 2, top + 18, lambda: not menu(5))
        self.assertTrue(settings, "設定 opens the settings menu")
        dialog = display.click(settings[0][0] + 60, settings[0][1] + 7 * MENU_ROW_PITCH + MENU_ROW_PITCH // 2,
                               dialogs)
        self.assertTrue(dialog, "カラーテーマ opens the settings window")
        dialog = dialog[0]

        # The settings window shows over the shade that darkens the main window, and the
        # strips lie under the shade with the main window.
        corner = (left + 10, top + height - 60, 80, 40)

        def over_its_shade():
            picture = display.picture()
            return (share(picture, dialog, SHADE) < 0.5 and share(picture, corner, SHADE) == 1.0
                    and all(share(picture, s, SHADE) == 1.0 for s in strips))
        wait_for(over_its_shade, 15)
        picture = display.picture()
        os.makedirs(os.path.join(BUILD, "gallery"), exist_ok=True)
        picture.save(os.path.join(BUILD, "gallery", "make_run_settings_%s.png" % ("managed" if manager else "bare")))
        self.assertLess(share(picture, dialog, SHADE), 0.5, "the settings window at %s shows over its shade; "
                        "the program's windows, the top one first: %s" % (dialog, program_stack(display)))
        self.assertEqual(share(picture, corner, SHADE), 1.0, "the shade darkens the main window")
        for s in strips:
            self.assertEqual(share(picture, s, SHADE), 1.0, "the strip at %s lies under the shade" % (s,))

        # A click where the navigator's "次へ" lies goes to the shade: no code is loaded, and
        # the settings window stays in front, closed by its own × as the user goes on.
        display.click(navigator[0] + 100, navigator[1] + 18)
        self.assertTrue(display.click(dialog[0] + dialog[2] - 27, dialog[1] + 18, lambda: not dialogs()),
                        "the settings window stays over its shade and closes by its ×")
        display.x("xdotool", "mousemove", "5", "5")
        self.assertTrue(wait_for(lambda: masked(display.picture(), chart, strips) == shown, 15),
                        "the main window shows the chart it showed before: the click on the strip did nothing")
        self.assertTrue(wait_for(lambda: all(share(display.picture(), s, STRIP) > 0.6 for s in strips), 15),
                        "the strips float over the chart again")
        # Now the strip takes the same click: the next code's chart comes.
        self.assertTrue(display.click(navigator[0] + 100, navigator[1] + 18,
                                      lambda: masked(display.picture(), chart, strips) != shown),
                        "次へ on the navigator shows the next code")

        # The close button ends the program, and `make run` with it.
        display.x("xdotool", "mousemove", str(left + width - 22), str(top + 19), "sleep", "0.3", "click", "1")
        clicked = time.monotonic()
        try:
            run.process.wait(EXIT_BOUND + 60)
        except subprocess.TimeoutExpired:
            pass
        ended = time.monotonic() - clicked
        self.assertIsNotNone(run.process.poll(), "the program ends after its close button")
        print("%s: the program ended %.1f s after its close button" % (kind, ended), file=sys.stderr)
        self.assertLess(ended, EXIT_BOUND, "the program ends in time")


def profile_folder(env, program):
    """The program's folder in the roaming profile of the prefix `env` names."""
    return os.path.join(env["ZSUITE_WINEPREFIX"], "drive_c", "users", env["ZSUITE_WINE_USER"], "AppData", "Roaming",
                        program)


def saved_side_view(env):
    """The saved side-panel setting of the chart program's profile (None when not stored)."""
    path = os.path.join(profile_folder(env, "Velkarta"), "settei.db")
    if not os.path.exists(path):
        return None
    db = sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=10)
    try:
        row = db.execute("SELECT value FROM koumokutb WHERE koumoku='adpanel_view_type'").fetchone()
    except sqlite3.OperationalError:
        row = None
    finally:
        db.close()
    return row[0] if row else None


def rgb(colour):
    """A COLORREF (0x00BBGGRR) as the picture's (R, G, B)."""
    return (colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF)


CHART_BACK = rgb(0xFCFCFC)  # the chart's ground in the light theme
PANEL_EDGE = rgb(0xDED7D0)  # the theme's frame colour, the side panel's edge without a browser
SIDE_WIDTH = 400  # the side panel's width as the sample profile saves it
TITLE_HEIGHT = 38
STATUS_HEIGHT = 22


def side_view_button(main):
    left, top, width, _ = main
    return left + width - 146, top + 18


def close_and_wait(test, display, run, main):
    """The close button ends the program, and `make run` with it."""
    left, top, width, _ = main
    display.x("xdotool", "mousemove", str(left + width - 22), str(top + 19), "sleep", "0.3", "click", "1")
    try:
        run.process.wait(EXIT_BOUND + 60)
    except subprocess.TimeoutExpired:
        pass
    test.assertIsNotNone(run.process.poll(), "the program ends after its close button")


def gallery(picture, name):
    os.makedirs(os.path.join(BUILD, "gallery"), exist_ok=True)
    picture.save(os.path.join(BUILD, "gallery", name + ".png"))


@unittest.skipUnless(os.path.exists(os.path.join(BUILD, "bin", "Velkarta.exe")), "Velkarta.exe is not built")
class FirstScreenWithoutABrowser(unittest.TestCase):
    """`make run` shows what a machine without the browser runtime shows: the chart over the
    whole width for the session, the saved side-panel setting kept; the side-view button opens
    the panel, which says inside its edge that the browser cannot be shown here."""

    def test_without_a_window_manager(self):
        self.first_screen(manager=False)

    def test_with_a_window_manager(self):
        self.first_screen(manager=True)

    def first_screen(self, manager):
        kind = "managed" if manager else "bare"
        display = Display(manager)
        self.addCleanup(display.close)
        run = MakeRun(display)
        self.addCleanup(run.stop)
        main = wait_for(run.main_window, START_BOUND + 60)
        self.assertIsNotNone(main, "no main window:\n" + run.output())
        left, top, width, height = main
        self.assertIsNotNone(wait_for(run.strips, 30), "the navigator and the period switcher are shown")
        saved = saved_side_view(display.env)
        self.assertIn(saved, (None, "ADPANEL_WIDTH_TYPE_VIEW"), "the sample profile shows the side panel")

        def navigator_centred_on(chart_width):
            strips = run.strips()
            return strips and abs(strips[0][0] + NAVIGATOR[0] // 2 - (left + chart_width // 2)) <= 2

        def navigator_over_chart_left_of_panel():
            # Beside the sample code's name the narrowed chart has no room for the whole strip,
            # which then folds to its button at the chart's right end, clear of the name.
            strips = run.strips()
            return strips and left < strips[0][0] and strips[0][0] + strips[0][2] <= left + width - SIDE_WIDTH
        self.assertTrue(wait_for(lambda: navigator_centred_on(width), 15),
                        "the chart takes the whole width: the navigator is centred on the window, not on the "
                        "left %d pixels (it is at %s)" % (width - SIDE_WIDTH, run.strips()))
        display.x("xdotool", "mousemove", "5", "5")
        wait_for(lambda: all(share(display.picture(), s, STRIP) > 0.6 for s in run.strips() or []), 15)
        gallery(display.picture(), "make_run_first_screen_" + kind)

        # The side-view button opens the panel as saved, 400 pixels on the right.
        self.assertTrue(display.click(*side_view_button(main), until=navigator_over_chart_left_of_panel),
                        "the side-view button opens the side panel: the navigator lies over the chart left "
                        "of it (it is at %s)" % (run.strips(),))
        display.x("xdotool", "mousemove", "5", "5")
        # The panel's rows, clear of the title bar above and the status bar below.
        panel_top, panel_bottom = top + TITLE_HEIGHT + 8, top + height - STATUS_HEIGHT - 8
        middle = (panel_top + panel_bottom) // 2

        def drawn():
            """The picture, the share of the panel's rows whose pixel is the edge colour in
            the column where the panel's left edge lies (about 400 pixels from the window's
            right), and the pixels of the line across the panel's middle."""
            picture = display.picture()
            near = [x for x in range(left + width - SIDE_WIDTH - 10, left + width - SIDE_WIDTH + 10)
                    if picture.getpixel((x, middle)) == PANEL_EDGE]
            if not near:
                return picture, 0.0, 0
            edge_x = near[0]
            column = [picture.getpixel((edge_x, y)) for y in range(panel_top, panel_bottom)]
            band = picture.crop((edge_x + 10, middle - 15, edge_x + SIDE_WIDTH - 10, middle + 15))
            ink = sum(1 for p in band.getdata() if max(abs(a - b) for a, b in zip(p, CHART_BACK)) > 60)
            return picture, column.count(PANEL_EDGE) / len(column), ink
        wait_for(lambda: drawn()[1] > 0.9 and drawn()[2] > 100, 15)
        picture, edge, ink = drawn()
        gallery(picture, "make_run_side_panel_without_a_browser_" + kind)
        self.assertGreater(edge, 0.9, "the panel's edge is drawn down its left side")
        self.assertGreater(ink, 100, "the panel says in a line across its middle why it is empty")
        self.assertEqual(saved_side_view(display.env), saved, "the saved setting is left as it was")
        close_and_wait(self, display, run, main)
        self.assertEqual(saved_side_view(display.env), saved, "the saved setting is left as it was")


class StoreRun:
    """tools/wine/run-korvane.sh started on a display, in the prefix `make run` uses there: the
    store program in the notification area, its window opened from its icon."""

    def __init__(self, display):
        self.display = display
        env = display.env
        subprocess.run([os.path.join(TOOLS, "wine-prefix.sh")], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([os.path.join(TOOLS, "run-korvane.sh"), BUILD], env=env,
                                        stdin=subprocess.DEVNULL, stdout=self.log, stderr=subprocess.STDOUT)

    def windows(self):
        """The store program's viewable windows, (left, top, width, height) each."""
        found = []
        for wid in self.display.x("xdotool", "search", "--onlyvisible", "--class", "korvane.exe").split():
            shell = dict(line.split("=", 1)
                         for line in self.display.x("xdotool", "getwindowgeometry", "--shell", wid).split())
            if "WIDTH" in shell:
                found.append(tuple(int(shell[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")))
        return found

    def main_window(self):
        shown = [r for r in self.windows() if r[2] >= 400 and r[3] >= 300]
        return shown[0] if shown else None

    def main_x_window(self):
        """The X window of the store program's main window while it is shown, or None."""
        for wid in self.display.x("xdotool", "search", "--onlyvisible", "--class", "korvane.exe").split():
            r = geometry(self.display, wid)
            if r and r[2] >= 400 and r[3] >= 300:
                return int(wid)
        return None

    def tray(self):
        """The icon's place in Wine's own notification area (its "Wine System Tray" window)."""
        for wid in self.display.x("xdotool", "search", "--onlyvisible", "--name", "^Wine System Tray$").split():
            shell = dict(line.split("=", 1)
                         for line in self.display.x("xdotool", "getwindowgeometry", "--shell", wid).split())
            if "WIDTH" in shell and int(shell["WIDTH"]) > 0:
                return int(shell["X"]), int(shell["Y"]), int(shell["WIDTH"]), int(shell["HEIGHT"])
        return None

    def icon(self):
        """Where the program's green icon shows in or about that window, or None while it shows
        none. Found by its colour: a manager's frame moves the window from where its geometry
        says, and the frame's caption and Wine's glass in it are blue and red."""
        tray = self.tray()
        if not tray:
            return None
        area = (0, 0, min(1280, tray[0] + tray[2] + 60), min(1024, tray[1] + tray[3] + 60))
        picture = self.display.picture().crop(area)
        green = [i for i, (r, g, b) in enumerate(picture.getdata()) if g > r + 60 and g > b + 40]
        if len(green) < 20:
            return None
        xs = [i % area[2] for i in green]
        ys = [i // area[2] for i in green]
        return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.process.poll() is None:
            subprocess.run(["wineserver", "-k"],
                           env=dict(self.display.env, WINEPREFIX=self.display.env["ZSUITE_WINEPREFIX"]))
            try:
                self.process.wait(60)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if not self.log.closed:
            self.log.close()


def store_window_opened(test, manager):
    """A display of its own with `make run-korvane` started on it and the store program's
    window opened by a click on its icon: the display, the run and the window's place."""
    display = Display(manager)
    test.addCleanup(display.close)
    store = StoreRun(display)
    test.addCleanup(store.stop)
    icon = wait_for(store.icon, START_BOUND + 60, step=1)
    test.assertIsNotNone(icon, "the store program's icon comes into the notification area:\n" + store.output())
    opened = display.click(*icon, until=store.main_window, bound=15)
    test.assertTrue(opened, "a click on the icon opens the store program's window")
    return display, store, opened


@unittest.skipUnless(os.path.exists(os.path.join(BUILD, "bin", "Korvane.exe")), "Korvane.exe is not built")
class BesideTheStoreProgram(unittest.TestCase):
    """`make run` while `make run-korvane` runs on the same display: the chart comes in its
    usual time with the store program's window still up, and its end leaves the store
    program running."""

    def test_without_a_window_manager(self):
        self.side_by_side(manager=False)

    def test_with_a_window_manager(self):
        self.side_by_side(manager=True)

    def side_by_side(self, manager):
        kind = "managed" if manager else "bare"
        display, store, opened = store_window_opened(self, manager)
        # Dragged by its title bar down and to the right, out from where the chart's window comes.
        left, top = opened[0], opened[1]
        display.x("xdotool", "mousemove", str(left + 600), str(top + 18), "sleep", "0.3", "mousedown", "1",
                  "sleep", "0.3", "mousemove", str(left + 700), str(top + 100), "sleep", "0.3",
                  "mousemove", str(left + 850), str(top + 218), "sleep", "0.5", "mouseup", "1")
        moved = wait_for(lambda: store.main_window() != opened and store.main_window(), 10)
        self.assertTrue(moved, "the store program's window follows its title bar")
        display.x("xdotool", "mousemove", "5", "500")
        # A part of it that the chart's window (900 x 700 at 100, 100) leaves uncovered.
        beside = (1010, moved[1] + 150, moved[0] + moved[2] - 1020, 250)
        before = display.picture().crop(box(beside)).tobytes()

        run = MakeRun(display)
        self.addCleanup(run.stop)
        main = wait_for(run.main_window, START_BOUND + 60)
        started = time.monotonic() - run.started
        self.assertIsNotNone(main, "the chart program starts while the store program runs:\n" + run.output())
        print("\n%s: beside the store program the main window showed %.1f s after the command" % (kind, started),
              file=sys.stderr)
        self.assertLess(started, START_BOUND, "the main window comes in time")
        self.assertTrue(store.running() and wait_for(store.main_window, 10),
                        "the store program's window is still up (its windows: %s)" % (store.windows(),))
        self.assertIsNotNone(wait_for(run.strips, 30), "the chart's strips are shown")
        if manager:
            # With the store program up, the chart program's start once left about one time in
            # four a blank entry (its print dialog's hidden settings strip) in the task list.
            self.assertEqual(ProgramWindows(run).task_list_besides_main(), [],
                             "beside the store program, the task list holds the chart program's main window only")
        display.x("xdotool", "mousemove", "5", "500")
        self.assertTrue(wait_for(lambda: display.picture().crop(box(beside)).tobytes() == before, 15),
                        "the store program's window shows beside the chart's")
        gallery(display.picture(), "make_run_beside_make_run_korvane_" + kind)

        close_and_wait(self, display, run, main)
        self.assertTrue(wait_for(lambda: store.running() and store.main_window(), 5),
                        "the store program runs on after the chart program's end:\n" + store.output())


def chart_over_the_store_window(test, manager):
    """`make run` started once the store program's window is open (store_window_opened): the
    display, the store run, where the store's window first opened, its X window, and the
    chart program's windows, whose main window has come over the store's."""
    display, store, opened = store_window_opened(test, manager)
    store_window = wait_for(store.main_x_window, 10)
    run = MakeRun(display)
    test.addCleanup(run.stop)
    chart = ProgramWindows(run)
    test.assertTrue(wait_for(lambda: stacked_over(display, chart.main, store_window), 15),
                    "the chart's window comes over the store's")
    return display, store, opened, store_window, chart


@unittest.skipUnless(os.path.exists(os.path.join(BUILD, "bin", "Korvane.exe")), "Korvane.exe is not built")
class TheStoreWindowComesInFront(unittest.TestCase):
    """The store program's window first opens elsewhere than the chart program's, and a click
    on its notification-area icon shows it in front: also once the chart's window has come
    over it, and restored when it was minimised (by the window manager's own means)."""

    def test_without_a_window_manager(self):
        self.in_front(manager=False)

    def test_with_a_window_manager(self):
        self.in_front(manager=True)

    def in_front(self, manager):
        kind = "managed" if manager else "bare"
        display, store, opened, store_window, chart = chart_over_the_store_window(self, manager)
        chart_rect = chart.rect()
        self.assertNotEqual(opened[:2], chart_rect[:2],
                            "the store program's window first opens elsewhere than the chart's (%s, %s)"
                            % (opened, chart_rect))
        icon = wait_for(store.icon, 10)
        self.assertTrue(display.click(*icon, until=lambda: stacked_over(display, store_window, chart.main), bound=10),
                        "a click on the icon brings the store's window in front of the chart's (%s)" % kind)
        display.x("xdotool", "mousemove", "5", "500")
        gallery(display.picture(), "make_run_store_in_front_of_the_chart_" + kind)
        if not manager:
            return
        display.x("xdotool", "windowminimize", str(store_window))
        self.assertTrue(wait_for(lambda: store.main_x_window() is None, 10), "the manager minimises the window")
        self.assertTrue(display.click(*wait_for(store.icon, 10),
                                      until=lambda: store.main_x_window() and stacked_over(display, store_window,
                                                                                            chart.main), bound=10),
                        "a click on the icon restores the minimised window, in front of the chart's")


# ---- The stacking of the program's windows as the X server holds it ----------------------

def root_stack(display):
    """The root window's children as the X server stacks them, the top one first."""
    out = display.x("xwininfo", "-root", "-children")
    return [int(line.split()[0], 16) for line in out.splitlines() if line.strip().startswith("0x")]


def program_stack(display):
    """The program's viewable windows larger than a parked pop-up's point, as the X server
    stacks them, the top one first, with their places: what a check of what lies over what
    tells when it fails."""
    order = root_stack(display)
    shown = {wid: r for wid, r in display.windows().items() if r[2] > 1 and r[3] > 1}
    place = {wid: root_child(display, int(wid)) for wid in shown}
    stacked = sorted((order.index(top), wid) for wid, top in place.items() if top in order)
    return [(hex(int(wid)), shown.get(wid)) for _, wid in stacked]


def root_child(display, window):
    """The root's child that holds X window `window`: a manager's frame, or the window itself
    on a display without a manager."""
    for _ in range(8):
        out = display.x("xwininfo", "-children", "-id", str(window))
        parent = [line for line in out.splitlines() if "Parent window id:" in line]
        if not parent or "(the root window)" in parent[0]:
            return window
        window = int(parent[0].split()[3], 16)
    return window


def stacked_over(display, upper, lower):
    """X window `upper` lies over X window `lower` on the screen."""
    order = root_stack(display)
    a, b = root_child(display, upper), root_child(display, lower)
    return a in order and b in order and order.index(a) < order.index(b)


def geometry(display, window):
    shell = dict(line.split("=", 1) for line in display.x("xdotool", "getwindowgeometry", "--shell",
                                                           str(window)).split())
    return tuple(int(shell[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")) if "WIDTH" in shell else None


def task_list(display, program_class):
    """What a window manager's task list (openbox's Alt+Tab) shows of a program's windows:
    its windows the manager manages (_NET_CLIENT_LIST), less the helper kinds it leaves out
    (utility, menu, tool bar, splash) and normal windows that ask to be left out of the
    taskbar; a dialog is shown whatever it asks. Each entry (X window, name, geometry)."""
    listed = display.x("xprop", "-root", "_NET_CLIENT_LIST").partition("#")[2]
    found = []
    for wid in (w.strip() for w in listed.split(",") if w.strip()):
        props = display.x("xprop", "-id", wid, "WM_CLASS", "WM_NAME", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE")
        if program_class not in props:
            continue
        helper = any(kind in props for kind in ("TYPE_UTILITY", "TYPE_MENU", "TYPE_TOOLBAR", "TYPE_SPLASH"))
        normal_left_out = "TYPE_NORMAL" in props and "SKIP_TASKBAR" in props
        if not helper and not normal_left_out:
            name = [line.partition("=")[2].strip() for line in props.splitlines() if line.startswith("WM_NAME")]
            found.append((int(wid, 16), name[0] if name else "", geometry(display, int(wid, 16))))
    return found


class ProgramWindows:
    """The main window and the two strips of a `make run` by their X windows, which stay the
    same whatever the user does, and the shade and the dialog found by their place."""

    def __init__(self, run):
        self.display = run.display
        main = wait_for(run.main_window, START_BOUND + 60)
        strips = wait_for(run.strips, 30)
        if not main or not strips:
            raise AssertionError("no main window or no strips:\n" + run.output())
        # The three X windows are named from one reading of the display: the main window
        # may still move (to its saved place, or by the manager) after it was first seen.
        found = wait_for(self.program_windows, 30)
        if not found:
            raise AssertionError("the main window and the strips were not seen at once:\n" + run.output())
        self.main, self.navigator, self.switcher = found

    def program_windows(self):
        """The main window, the navigator and the period switcher as one reading of the
        display shows them, or None while it does not show all three."""
        shown = self.display.windows()
        named = set(self.display.x("xdotool", "search", "--onlyvisible", "--name", "^Velkarta$").split())
        mains = [int(w) for w, r in shown.items() if w in named and r[2] >= 600]
        sizes = {r[2:]: int(w) for w, r in shown.items()}
        switcher = next((sizes[s] for s in SWITCHERS if s in sizes), None)
        if mains and NAVIGATOR in sizes and switcher:
            return mains[0], sizes[NAVIGATOR], switcher
        return None

    def rect(self):
        return geometry(self.display, self.main)

    def task_list_besides_main(self):
        """The task list's entries of the program other than its main window and its two
        floating strips (pop-ups of their own that a manager on X manages, so that it stacks
        what opens later over them)."""
        own = (self.main, self.navigator, self.switcher)
        return [e for e in task_list(self.display, "velkarta.exe") if e[0] not in own]

    def strips_over_main(self):
        return all(stacked_over(self.display, s, self.main) for s in (self.navigator, self.switcher))

    def shade(self):
        """The shown window that covers the main window exactly, the main window aside."""
        main = self.rect()
        found = [int(w) for w, r in self.display.windows().items() if r == main and int(w) != self.main]
        return found[0] if found else None

    def dialog(self, width, height):
        found = [int(w) for w, r in self.display.windows().items()
                 if r[2:] == (width, height) and int(w) not in (self.main, self.shade())]
        return found[0] if found else None

    def menu(self, rows, width=None):
        """A shown menu of at least `rows` rows (and `width` pixels wide, when given)."""
        height = self.rect()[3]
        strips = (self.navigator, self.switcher)
        found = [r for w, r in self.display.windows().items()
                 if int(w) not in strips and r[2] < 400 and rows * MENU_ROW_PITCH <= r[3] < height
                 and width in (None, r[2])]
        return found[0] if found else None

    def lit_row(self, menu):
        """The one row of the shown `menu` that shows lit, or None. Read near the menu's right
        edge, where no caption reaches: each row's commonest colour there, the lit row's
        unlike the others'."""
        picture = self.display.picture()
        colours = []
        for row in range(menu[3] // MENU_ROW_PITCH):
            edge = (menu[0] + menu[2] - 36, menu[1] + row * MENU_ROW_PITCH + 10, 24, MENU_ROW_PITCH - 20)
            pixels = list(picture.crop(box(edge)).getdata())
            colours.append(max(set(pixels), key=pixels.count))
        ground = max(set(colours), key=colours.count)
        lit = [row for row, colour in enumerate(colours) if colour != ground]
        return lit[0] if len(lit) == 1 else None

    def pointed(self, menu, row):
        """The pointer brought onto `row` of the shown `menu`: true once the menu lights that
        row. Under a manager Wine can be left holding a menu where it lay before it moved (see
        MakeRunOnAGivenDisplay): it then lights, and gives the click to, another row, or
        none."""
        self.display.x("xdotool", "mousemove", str(menu[0] + 60),
                       str(menu[1] + row * MENU_ROW_PITCH + MENU_ROW_PITCH // 2))
        return wait_for(lambda: self.lit_row(menu) == row, 3)

    def choose(self, group_row, item_rows, item_row):
        """≡ → the group in `group_row` → the item in `item_row` of its menu of `item_rows`,
        each row chosen with the pointer and clicked once the menu lights it. The group's
        menu is taken for open only once the menu of its items has replaced the ≡ menu (both
        can have five rows: told apart by their width), and the item as chosen once the menus
        have closed; a click that comes too soon after a menu opened is missed and is given
        again. A menu that lights no row, or another, under the pointer (Wine holding it where
        it lay before it moved) is closed with a click on the title bar and opened again,
        three times at most."""
        for _ in range(3):
            left, top, width = self.rect()[:3]
            groups = self.display.click(left + 54, top + 18, lambda: self.menu(5, GROUPS_MENU_WIDTH))
            items = groups and self.pointed(groups, group_row) and self.display.click(
                groups[0] + 60, groups[1] + group_row * MENU_ROW_PITCH + MENU_ROW_PITCH // 2,
                lambda: self.menu(item_rows, ITEMS_MENU_WIDTH))
            if items and self.pointed(items, item_row) and self.display.click(
                    items[0] + 60, items[1] + item_row * MENU_ROW_PITCH + MENU_ROW_PITCH // 2,
                    lambda: not self.menu(5)):
                return True
            self.display.click(left + width // 2, top + 18, lambda: not self.menu(5))
        return False


# How often the program is started for the menus' first openings: a menu placed where the
# display did not draw it took the click on another row in 2 of 11 starts under openbox.
FIRST_OPENING_STARTS = 4


@unittest.skipUnless(os.path.exists(os.path.join(BUILD, "bin", "Velkarta.exe")), "Velkarta.exe is not built")
class MenusOnTheirFirstOpening(unittest.TestCase):
    """The rows of the ≡ menu and of a group's menu take a click as a hand gives it, once and
    without waiting for the row to light, on their first openings after a start: ≡, then
    ファイル in its menu, then 印刷 in the file menu that replaces it, each clicked once as
    soon as its menu shows; the print window comes, and never another row's window (the
    update question of ヘルプ's second row), over several starts."""

    def test_without_a_window_manager(self):
        self.first_openings(manager=False)

    def test_with_a_window_manager(self):
        self.first_openings(manager=True)

    def first_openings(self, manager):
        kind = "managed" if manager else "bare"
        display = Display(manager)
        self.addCleanup(display.close)
        for start in range(FIRST_OPENING_STARTS):
            run = MakeRun(display)
            try:
                self.print_by_one_click_each(ProgramWindows(run), "%s, start %d" % (kind, start + 1))
            finally:
                run.stop()

    def print_by_one_click_each(self, w, what):
        left, top = w.rect()[:2]
        w.display.x("xdotool", "mousemove", "5", "5")
        w.display.click(left + 54, top + 18)
        groups = wait_for(lambda: w.menu(5, GROUPS_MENU_WIDTH), 10)
        self.assertTrue(groups, "≡ opens its menu (%s)" % what)
        w.display.click(groups[0] + 60, groups[1] + MENU_ROW_PITCH // 2)
        items = wait_for(lambda: w.menu(5, ITEMS_MENU_WIDTH), 10)
        self.assertTrue(items, "ファイル opens its menu in place of the ≡ menu (%s)" % what)
        w.display.click(items[0] + 60, items[1] + MENU_ROW_PITCH + MENU_ROW_PITCH // 2)
        if not wait_for(lambda: w.dialog(*PRINT_SIZE), 15):
            gallery(w.display.picture(), "make_run_first_menu_openings_%s" % what.split(",")[0])
            self.fail("印刷, clicked once, opens the print window (%s; shown instead: %s)" % (what, dialogs_of(w)))


def dialogs_of(w):
    """What the program shows besides its main window, the strips and the shade."""
    fixed = {w.main, w.navigator, w.switcher, w.shade()}
    return [r for wid, r in w.display.windows().items() if int(wid) not in fixed and r[2] > 1 and r[3] > 1]


# What the user does over the chart; after each the navigator and the period switcher still
# lie over the main window. The title bar's buttons stand at the main window's right edge:
# the side panel's 150 pixels from it, maximise 65; the search box 440 from its left.
def click_side_panel_button(w):
    left, top, width = w.rect()[:3]
    w.display.click(left + width - 150, top + 21)


def draw_a_line(w):
    left, top = w.rect()[:2]
    if not w.choose(1, 10, 5):  # 描画 → 直線
        raise AssertionError("描画 → 直線 is chosen")
    w.display.x("xdotool", "mousemove", str(left + 120), str(top + 300), "sleep", "0.3", "mousedown", "1",
                "mousemove", str(left + 200), str(top + 260), "sleep", "0.3", "mousemove", str(left + 260),
                str(top + 240), "sleep", "0.3", "mouseup", "1")


def click_in_the_search_box(w):
    left, top = w.rect()[:2]
    w.display.click(left + 440, top + 21)


def maximise(w):
    left, top, width = w.rect()[:3]
    w.display.click(left + width - 65, top + 21, lambda: w.rect()[2] > width)


STRIP_ACTIONS = (
    ("a click on the side-panel button", click_side_panel_button),
    ("a drawing", draw_a_line),
    ("a click in the search box", click_in_the_search_box),
    ("a maximise", maximise),
)


# The dialogs over their shade: opened from the menus, and after an Alt+Tab. Each row: what
# is done, the dialog's size, and how it is opened (None: it is open already).
def open_print(w):
    return w.choose(0, 5, 1)  # ファイル → 印刷


def open_colour_theme(w):
    return w.choose(3, 8, 7)  # 設定 → カラーテーマ


def alt_tab(w):
    w.display.x("xdotool", "key", "alt+Tab")
    return True


PRINT_SIZE = (900, 700)  # the main window's size, 30 pixels right of and below it
SETTINGS_SIZE = (520, 450)
SHADE_ROWS = (
    ("the print window", PRINT_SIZE, open_print),
    ("Alt+Tab over the print window", PRINT_SIZE, alt_tab),
    ("the カラーテーマ settings window", SETTINGS_SIZE, open_colour_theme),
    ("Alt+Tab over the settings window", SETTINGS_SIZE, alt_tab),
)


@unittest.skipUnless(os.path.exists(os.path.join(BUILD, "bin", "Velkarta.exe")), "Velkarta.exe is not built")
class StackingOnAGivenDisplay(unittest.TestCase):
    """The X stacking of `make run`'s windows after what a user does: the strips never under
    the main window, a dialog never under the shade that dims the main window for it, and the
    dialog takes the next click."""

    def test_without_a_window_manager(self):
        self.stack_on(manager=False)

    def test_with_a_window_manager(self):
        self.stack_on(manager=True)

    def stack_on(self, manager):
        kind = "managed" if manager else "bare"
        display = Display(manager)
        self.addCleanup(display.close)
        run = MakeRun(display)
        self.addCleanup(run.stop)
        w = ProgramWindows(run)
        self.assertTrue(wait_for(w.strips_over_main, 15), "the strips start over the main window")
        self.task_list_of_its_windows(w, "after the start")
        self.dialogs_over_their_shade(w, kind)
        self.strips_over_the_main_window(w, kind)
        self.task_list_of_its_windows(w, "after the dialogs, a drawing and a maximise")

    def task_list_of_its_windows(self, w, when):
        """A window manager's task list holds the main window and no pop-up that waits,
        hidden or at an empty size, to be used (the lists of combo boxes, menus, the
        loading pop-ups: seen as about twenty blank and "ZComboPopup" entries under
        openbox). A display without a manager has no task list."""
        if not w.display.has_manager():
            return
        self.assertEqual(w.task_list_besides_main(), [], "the task list holds the main window only, %s" % when)

    def strips_over_the_main_window(self, w, kind):
        for what, act in STRIP_ACTIONS:
            act(w)
            over = wait_for(w.strips_over_main, 15)
            w.display.x("xdotool", "mousemove", "5", "5")
            w.display.picture().save(os.path.join(BUILD, "gallery", "make_run_strips_%s.png" % kind))
            self.assertTrue(over, "after %s the strips lie over the main window (%s)" % (what, kind))

    def dialogs_over_their_shade(self, w, kind):
        os.makedirs(os.path.join(BUILD, "gallery"), exist_ok=True)
        for what, size, act in SHADE_ROWS:
            gallery = os.path.join(BUILD, "gallery", "make_run_shade_%s_%d.png"
                                   % (kind, SHADE_ROWS.index((what, size, act))))
            self.assertTrue(act(w), "%s is opened (%s)" % (what, kind))
            asked = time.monotonic()
            dialog = wait_for(lambda: w.dialog(*size), 15)
            print("\n%s: %s showed %.1f s after it was chosen" % (kind, what, time.monotonic() - asked), file=sys.stderr)
            if dialog is None:
                w.display.picture().save(gallery)
                print("\nwindows: %s" % sorted(w.display.windows().values()), file=sys.stderr)
            self.assertIsNotNone(dialog, "%s is shown (%s)" % (what, kind))
            shade = w.shade()
            self.assertIsNotNone(shade, "the shade dims the main window for %s (%s)" % (what, kind))

            def over_its_shade():
                return (stacked_over(w.display, dialog, shade) and stacked_over(w.display, shade, w.main)
                        and all(stacked_over(w.display, shade, s) for s in (w.navigator, w.switcher)))
            over = wait_for(over_its_shade, 10)
            picture = w.display.picture()
            picture.save(gallery)
            self.assertTrue(over, "%s lies over its shade, the shade over the main window and the strips (%s)"
                            % (what, kind))
            self.assertLess(share(picture, geometry(w.display, dialog), SHADE), 0.5,
                            "%s shows over its shade (%s)" % (what, kind))
            if act is not alt_tab:
                continue
            # One click on its × closes it: the dialog takes the click, not the shade.
            left, top, width = geometry(w.display, dialog)[:3]
            w.display.click(left + width - 27, top + 18)
            self.assertTrue(wait_for(lambda: not w.dialog(*size), 10),
                            "%s takes the first click, on its × (%s)" % (what, kind))
            self.assertTrue(wait_for(lambda: w.shade() is None, 10), "the shade goes with it (%s)" % kind)



# ---- The windows that come in front of the floating strips ------------------------------
#
# The store program's window after a click on its icon, and each window the chart program
# opens over its main window (the version box, the print and settings windows, the open and
# save-as dialogs that follow the save question, a period window) lies over both strips as
# the X server stacks them; a click where the navigator's 次へ lies reaches it or its shade,
# never the strip (the chart shows the code it showed); and the window manager's list holds
# no unnamed window of either program left at 1 x 1.


class InFront:
    """What the rows act on: the display, the chart program's windows, the store program."""

    def __init__(self, display, w, store, store_window):
        self.display, self.w, self.store, self.store_window = display, w, store, store_window

    def shown(self):
        """The X windows of both programs shown larger than a parked pop-up's point."""
        found = set()
        for program in ("velkarta.exe", "korvane.exe"):
            for wid in self.display.x("xdotool", "search", "--onlyvisible", "--class", program).split():
                r = geometry(self.display, wid)
                if r and r[2] > 1 and r[3] > 1:
                    found.add(int(wid))
        return found

    def new_window(self, before):
        """The one X window shown now that was not in `before` (the shade aside), or None."""
        fresh = self.shown() - before - {self.w.shade()}
        return fresh.pop() if len(fresh) == 1 else None

    def title_bar(self):
        left, top = self.w.rect()[:2]
        return left + 300, top + 18


def after_its_menu_item(group_row, item_rows, item_row):
    """The window that an item of the ≡ menu's groups opens."""
    def open_it(f):
        before = f.shown()
        if not f.w.choose(group_row, item_rows, item_row):
            return None
        return wait_for(lambda: f.new_window(before), 15)
    return open_it


def after_the_save_question(key):
    """The dialog that follows ファイル → ファイルを開く's save question, answered with `key`
    (n: いいえ, the open dialog; y: はい, the save-as dialog of the untitled document)."""
    def open_it(f):
        before = f.shown()
        if not f.w.choose(0, 5, 2):
            return None
        question = wait_for(lambda: f.new_window(before), 15)
        if not question:
            return None
        f.display.x("xdotool", "key", key)
        return wait_for(lambda: f.new_window(before | {question}), 15)
    return open_it


def store_window_from_its_icon(f):
    icon = wait_for(f.store.icon, 10)
    if not icon or not f.display.click(*icon, until=lambda: stacked_over(f.display, f.store_window, f.w.main),
                                       bound=10):
        return None
    return f.store_window


def by_its_close_button(f, window):
    left, top, width = geometry(f.display, window)[:3]
    return f.display.click(left + width - 27, top + 18, lambda: window not in f.shown())


def by_escape(f, window):
    """Escape typed into the dialog, activated first by a click on its title bar: the
    manager's frame where there is one (a click a little lower lands in the dialog's
    ファイルの場所 box, whose list then takes the Escape)."""
    left, top = geometry(f.display, root_child(f.display, window))[:2]
    for _ in range(3):
        f.display.click(left + 150, top + 8)
        f.display.x("xdotool", "key", "Escape")
        if wait_for(lambda: window not in f.shown(), 5):
            return True
    return False


def by_the_menu_item_again(f, window):
    return f.w.choose(2, 4, 1) and wait_for(lambda: window not in f.shown(), 10)  # 表示 → 週足ウィンドウを閉じる


def by_the_main_window_title_bar(f, window):
    return f.display.click(*f.title_bar(), until=lambda: stacked_over(f.display, f.w.main, window), bound=10)


# Each row: what comes in front, how it is opened, how it goes away again, and whether it
# is a modal window over the shade that dims the main window.
IN_FRONT_ROWS = (
    ("the open dialog after the save question", after_the_save_question("n"), by_escape, False),
    ("the save-as dialog after the save question", after_the_save_question("y"), by_escape, False),
    ("the weekly chart's window", after_its_menu_item(2, 4, 1), by_the_menu_item_again, False),  # 表示 → 週足ウィンドウ
    ("the store window after a click on its icon", store_window_from_its_icon, by_the_main_window_title_bar,
     False),
    ("the version box", after_its_menu_item(4, 5, 2), by_its_close_button, True),  # ヘルプ → ソフトウエア情報
    ("the print window", after_its_menu_item(0, 5, 1), by_its_close_button, True),  # ファイル → 印刷
    ("the カラーテーマ settings window", after_its_menu_item(3, 8, 7), by_its_close_button, True),  # 設定
)


def unnamed_points(display):
    """The windows of the window manager's list (_NET_CLIENT_LIST) with no name and a size
    of 1 x 1: what waits to be used, listed for nothing."""
    listed = display.x("xprop", "-root", "_NET_CLIENT_LIST").partition("#")[2]
    found = []
    for wid in (w.strip() for w in listed.split(",") if w.strip()):
        r = geometry(display, int(wid, 16))
        names = display.x("xprop", "-id", wid, "_NET_WM_NAME", "WM_NAME").splitlines()
        named = any(line.partition("=")[2].strip() not in ("", '""') for line in names)
        if r and r[2:] == (1, 1) and not named:
            found.append((wid, display.x("xprop", "-id", wid, "WM_CLASS").partition("=")[2].strip(), r))
    return found


@unittest.skipUnless(os.path.exists(os.path.join(BUILD, "bin", "Korvane.exe")), "Korvane.exe is not built")
class WindowsInFrontOfTheStrips(unittest.TestCase):
    """`make run` beside `make run-korvane`: each row's window, once it has come, lies over
    the navigator and the period switcher, a click where 次へ lies does not reach the strip,
    and the manager's list keeps no unnamed 1 x 1 window."""

    def test_without_a_window_manager(self):
        self.rows_on(manager=False)

    def test_with_a_window_manager(self):
        self.rows_on(manager=True)

    def rows_on(self, manager):
        kind = "managed" if manager else "bare"
        display, store, _, store_window, w = chart_over_the_store_window(self, manager)
        f = InFront(display, w, store, store_window)
        left, top, width, height = w.rect()
        chart = (left, top + 40, width, height - 80)
        strips = [geometry(display, s) for s in (w.navigator, w.switcher)]
        # The code's favourite mark put on: the document now holds a change, which ファイルを開く
        # asks about before its dialog.
        navigator = strips[0]
        display.click(navigator[0] + 272, navigator[1] + 18)

        def the_chart():
            display.x("xdotool", "mousemove", "5", "500")
            return masked(display.picture(), chart, strips)
        # The table twice over: what one window may leave behind (a manager's "above" state
        # taken by the strips on the way through it) shows under the windows that come later.
        for number, (what, open_it, close_it, shaded) in enumerate(IN_FRONT_ROWS * 2):
            row = "%s (%s, round %d)" % (what, kind, number // len(IN_FRONT_ROWS) + 1)
            wait_for(lambda: the_chart() == the_chart(), 10)
            shown = the_chart()
            window = open_it(f)
            self.assertTrue(window, "%s comes; shown: %s" % (row, dialogs_of(w)))
            self.in_front_of_the_strips(f, window, row, shaded, "%s_%d" % (kind, number))
            self.assertTrue(close_it(f, window), "%s goes away again" % row)
            with self.subTest(row=row, check="the click"):
                self.assertTrue(wait_for(lambda: the_chart() == shown, 15),
                                "the chart shows what it showed before %s: the click where 次へ lies did not reach "
                                "the navigator" % row)

    def in_front_of_the_strips(self, f, window, row, shaded, name):
        """Each check of an open window is told on its own, and the click is given whatever
        the stacking: where it lands shows once the window has gone."""
        display, w = f.display, f.w
        over = wait_for(lambda: all(stacked_over(display, window, s) for s in (w.navigator, w.switcher)), 10)
        display.x("xdotool", "mousemove", "5", "500")
        gallery(display.picture(), "make_run_in_front_of_the_strips_" + name)
        with self.subTest(row=row, check="the stacking"):
            self.assertTrue(over, "%s lies over both strips; the program's windows, the top one first: %s"
                            % (row, program_stack(display)))
            if shaded:
                shade = w.shade()
                self.assertTrue(shade and all(stacked_over(display, shade, s) for s in (w.navigator, w.switcher)),
                                "the shade lies over both strips under %s" % row)
        with self.subTest(row=row, check="the list"):
            self.assertEqual(unnamed_points(display), [],
                             "the manager's list holds no unnamed 1 x 1 window while %s is up" % row)
        navigator = geometry(display, w.navigator)
        display.click(navigator[0] + 100, navigator[1] + 18)
        with self.subTest(row=row, check="the click"):
            self.assertIn(window, f.shown(), "%s stays after a click where 次へ lies" % row)


if __name__ == "__main__":
    unittest.main()
