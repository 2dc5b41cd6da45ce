#!/usr/bin/env python3
"""What the game's drawing costs, under Xvfb at 1280 x 720 on Mesa's CPU driver.

Each round runs every program in turn (the game, and an older build of it when --before is given), so
that all of them see the same load from the rest of the machine; give ratios from one round. CPU counts all
threads of the process, in % of one core.

The main menu is measured twice: as a new player sees it, with a minigame waiting (its entry's outline pulses
over the drifting lights), and as a player sees it who has none left (only the lights). The second player comes
from a pool-server that the tool starts itself, whose new players are given no spins and no scratch cards.

The game writes the time of every frame that it shows to the file in LUMEN_FRAME_LOG.

  tools/measure-drawing.py --rounds 2 --before build/pool-before

The start-up alone, as medians of launches that take turns with the older build's:

  tools/measure-drawing.py --before build/pool-before --start-ups 7

The frame times of a shot on a machine as loaded as the tests leave it: the suite runs over and over in a session
of its own while the rounds run, and stops with them.

  tools/measure-drawing.py --rounds 8 --before build/pool-before --only-break \
      --load "ctest --test-dir build -j8 -E soak"
"""

import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

WIDTH, HEIGHT = 1280, 720
TICKS = os.sysconf("SC_CLK_TCK")

# What the probes below need of the X Damage extension, declared here so that they need no headers beyond Xlib's.
DAMAGE_DECLARATIONS = r"""
typedef struct {
  int type; unsigned long serial; Bool send_event; Display* display; Drawable drawable; XID damage;
  int level; Bool more; Time timestamp; XRectangle area; XRectangle geometry;
} DamageNotify;
extern Bool XDamageQueryExtension(Display*, int*, int*);
extern XID XDamageCreate(Display*, Drawable, int);
"""

# Times, on this side of the X server, from a pointer event that it was sent to the first change of the window's
# picture inside a region that the event should change. It needs no headers beyond Xlib's.
INPUT_PROBE = r"""
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
""" + DAMAGE_DECLARATIONS + r"""extern int XTestFakeMotionEvent(Display*, int, int, int, unsigned long);
extern int XTestFakeButtonEvent(Display*, unsigned int, Bool, unsigned long);
static double now_ms(void) {
  struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
static int base, left, top, right, bottom;
static Display* d;
/* Drops what came so far. */
static void drain(void) { XEvent e; XSync(d, False); while (XPending(d)) XNextEvent(d, &e); }
/* Waits for a change inside the region; -1 after 300 ms. */
static double await_change(double since) {
  while (now_ms() - since < 300) {
    while (XPending(d)) {
      XEvent e; XNextEvent(d, &e);
      if (e.type != base) continue;
      DamageNotify* n = (DamageNotify*)&e;
      if (n->area.x < right && n->area.x + n->area.width > left && n->area.y < bottom &&
          n->area.y + n->area.height > top) return now_ms() - since;
    }
    struct timespec pause = {0, 200000}; nanosleep(&pause, NULL);
  }
  return -1;
}
static void sleep_ms(double ms) { struct timespec t = {0, (long)(ms * 1e6)}; nanosleep(&t, NULL); }
/* probe WINDOW drag|press X Y DX DY COUNT LEFT TOP RIGHT BOTTOM: prints one latency in ms a line. */
int main(int argc, char** argv) {
  if (argc != 12) return 2;
  d = XOpenDisplay(NULL);
  int error;
  if (!d || !XDamageQueryExtension(d, &base, &error)) return 3;
  Window w = strtoul(argv[1], NULL, 0);
  int x = atoi(argv[3]), y = atoi(argv[4]), dx = atoi(argv[5]), dy = atoi(argv[6]), count = atoi(argv[7]);
  left = atoi(argv[8]); top = atoi(argv[9]); right = atoi(argv[10]); bottom = atoi(argv[11]);
  XDamageCreate(d, w, 0);
  srand(7);
  int drag = strcmp(argv[2], "drag") == 0;
  XTestFakeMotionEvent(d, -1, x, y, 0);
  if (drag) XTestFakeButtonEvent(d, 1, True, 0);
  sleep_ms(300);
  for (int i = 1; i <= count; ++i) {
    sleep_ms(rand() % 17);
    drain();
    double since;
    if (drag) {
      XTestFakeMotionEvent(d, -1, x + i * dx, y + i * dy, 0);
      XSync(d, False); since = now_ms();
    } else {
      XTestFakeButtonEvent(d, 1, True, 0);
      XSync(d, False); since = now_ms();
    }
    printf("%.2f\n", await_change(since));
    fflush(stdout);
    if (!drag) {
      /* Let go beside the control, which leaves it unpressed without taking the tap. */
      sleep_ms(100);
      XTestFakeMotionEvent(d, -1, x + dx, y + dy, 0);
      XTestFakeButtonEvent(d, 1, False, 0);
      sleep_ms(50);
      XTestFakeMotionEvent(d, -1, x, y, 0);
      XSync(d, False);
    }
    sleep_ms(250);
  }
  if (drag) XTestFakeButtonEvent(d, 1, False, 0);
  XSync(d, False);
  return 0;
}
"""

# Prints, for every change of the window's picture that the X server reports, the server's own time of it in ms
# and the time that the report came in, in µs of this machine's monotonic clock, for the given seconds. The
# server's times say when the frames reached the screen, whatever this side's turn on a busy machine.
DAMAGE_CLOCK = r"""
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
""" + DAMAGE_DECLARATIONS + r"""static long long now_us(void) {
  struct timespec t; clock_gettime(CLOCK_MONOTONIC, &t); return t.tv_sec * 1000000LL + t.tv_nsec / 1000;
}
/* clock WINDOW SECONDS */
int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Display* d = XOpenDisplay(NULL);
  int base, error;
  if (!d || !XDamageQueryExtension(d, &base, &error)) return 3;
  XDamageCreate(d, strtoul(argv[1], NULL, 0), 0);
  XSync(d, False);
  printf("ready\n");
  fflush(stdout);
  const long long until = now_us() + (long long)(atof(argv[2]) * 1e6);
  while (now_us() < until) {
    while (XPending(d)) {
      XEvent e; XNextEvent(d, &e);
      if (e.type == base) printf("%lu %lld\n", ((DamageNotify*)&e)->timestamp, now_us());
    }
    struct timespec pause = {0, 200000}; nanosleep(&pause, NULL);
  }
  return 0;
}
"""

# Where the game's controls stand in a 1280 x 720 window.
ACCEPT_TERMS = (763, 499)
ONE_ON_ONE_PLAY = (151, 392)
PRACTICE = (1067, 368)
POWER_HANDLE = (46, 236)
# An aim drag across the cloth, and the part of the table whose picture it changes.
AIM_FROM = (900, 420)
AIM_STEP = (0, 3)
TABLE_CLOTH = (150, 150, 1130, 650)
# The Practice card, which lights up while pressed; letting go beside it takes no tap.
PRACTICE_CARD = (897, 290, 1240, 445)
BESIDE_PRACTICE = (0, 200)
POWER_PULLED = (46, 580)


def now_us():
    return time.monotonic_ns() // 1000


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def ensure_programs():
    """xdotool and Xvfb, from Debian, through the project's list of packages."""
    if shutil.which("xdotool") and shutil.which("Xvfb"):
        return
    subprocess.run([Path(__file__).parent / "install-packages.sh", "bench"], check=True)


class Display:
    """An X server of its own. It runs in a session of its own, as a display server does: a desktop never puts
    it in the scheduling group of the programs that it shows, where their CPU time would hold back its answers
    to them on a busy machine."""

    def __init__(self, name):
        self.name = name
        self.server = None
        if not Path(f"/tmp/.X11-unix/X{name.lstrip(':')}").exists():
            self.server = subprocess.Popen(["Xvfb", name, "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
            time.sleep(1)

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *map(str, arguments)], env={**os.environ, "DISPLAY": self.name}, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def click(self, at):
        self.xdotool("mousemove", at[0], at[1], "click", "1")

    def close(self):
        if self.server:
            self.server.terminate()
            self.server.wait()


class Program:
    """One run of a program, with its frames and its log lines timed as they come. Each runs in a session of its
    own, as a program started from a desktop does, so that the kernel shares the processors between it and the
    rest of the machine, not between it and this script."""

    new_session = True

    def __init__(self, command, env, folder):
        self.frame_file = folder / f"frames-{time.monotonic_ns()}.txt"
        self.lines = []
        self.launched = now_us()
        self.process = subprocess.Popen(command, env={**env, "LUMEN_FRAME_LOG": str(self.frame_file)},
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace",
                                        start_new_session=self.new_session)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            self.lines.append((now_us(), line))

    def frames(self):
        try:
            return [int(line) for line in self.frame_file.read_text().split()]
        except (FileNotFoundError, ValueError):
            return []

    def line_time(self, text):
        return next((at for at, line in list(self.lines) if text in line), None)

    def wait_for(self, condition, patience=30):
        until = time.monotonic() + patience
        while time.monotonic() < until:
            result = condition()
            if result:
                return result
            time.sleep(0.002)
        raise RuntimeError("timed out; last lines:\n" + "".join(line for _, line in self.lines[-15:]))

    def cpu(self):
        return cpu_seconds(self.process.pid)

    def idle(self, seconds):
        """CPU in % of a core and shown frames a second, over the next `seconds`."""
        frames_before, cpu_before, started = len(self.frames()), self.cpu(), time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - started
        frames = len(self.frames()) - frames_before
        used = self.cpu() - cpu_before
        return {"cpu%": 100 * used / elapsed, "fps": frames / elapsed,
                "ms/frame": 1000 * used / frames if frames else None}

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def software_gl(display):
    env = dict(os.environ)
    env.update({"DISPLAY": display.name, "LIBGL_ALWAYS_SOFTWARE": "1", "GALLIUM_DRIVER": "llvmpipe",
                "LUMEN_VERBOSE": "1"})
    env.pop("SDL_RENDER_DRIVER", None)
    return env


class PlainServer:
    """A pool-server of the tool's own, on a port of its own, whose new players have no minigame waiting."""

    def __init__(self, program, port, folder):
        self.address = f"127.0.0.1:{port}"
        data = folder / "plain-server"
        data.mkdir()
        (data / "settings.json").write_text(json.dumps({"newProfile": {"spinCount": 0, "scratchCount": 0}}))
        self.process = subprocess.Popen([program, "--port", str(port), "--data", str(data)],
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                        start_new_session=True)
        line = self.process.stdout.readline()
        if "Serving" not in line:
            self.close()
            raise RuntimeError(f"{program} did not start: {line}")

    def close(self):
        self.process.terminate()
        self.process.wait()


def prepare_profile(game, server, display, folder, name):
    """A player who has accepted the terms and been to the main menu once."""
    profile = folder / name
    env = {**software_gl(display), "XDG_DATA_HOME": str(profile)}
    run = Program([game, "--server", server], env, folder)
    try:
        run.wait_for(lambda: run.frames())
        time.sleep(2)
        display.click(ACCEPT_TERMS)
        run.wait_for(lambda: run.line_time("Trying connect to master"))
        time.sleep(2)
    finally:
        run.stop()
    return profile


def launch(game, server, display, folder, profile):
    home = Path(tempfile.mkdtemp(dir=folder))
    shutil.copytree(profile, home / "data")
    return Program([game, "--server", server], {**software_gl(display), "XDG_DATA_HOME": str(home / "data")},
                   folder)


def measure_first_screen(game, options, display, folder):
    """A new player's first screen: the terms, over the start-up page."""
    home = Path(tempfile.mkdtemp(dir=folder))
    run = Program([game, "--server", options.server], {**software_gl(display), "XDG_DATA_HOME": str(home)}, folder)
    try:
        run.wait_for(lambda: run.frames())
        time.sleep(options.settle + 1)
        return run.idle(options.seconds)
    finally:
        run.stop()


def measure_plain_menu(game, options, display, folder, profile):
    """The idle main menu of a player who has no minigame waiting."""
    run = launch(game, options.plain_server, display, folder, profile)
    try:
        marker = run.wait_for(lambda: run.line_time("Trying connect to master"))
        run.wait_for(lambda: next((f for f in run.frames() if f >= marker), None))
        time.sleep(options.settle)
        return run.idle(options.seconds)
    finally:
        run.stop()


def input_latency(display, probe, mode, at, step, region, count=30):
    """Median and p95, in ms, from the pointer event to the changed picture; and how many never changed it."""
    window = subprocess.run(["xdotool", "search", "--name", "^Lumen Pool$"], env={**os.environ, "DISPLAY": display.name},
                            capture_output=True, text=True).stdout.split()[-1]
    out = subprocess.run([str(probe), window, mode, *map(str, (*at, *step, count, *region))],
                         env={**os.environ, "DISPLAY": display.name}, capture_output=True, text=True).stdout
    values = sorted(float(v) for v in out.split() if float(v) >= 0)
    missed = sum(1 for v in out.split() if float(v) < 0)
    if not values:
        return {"median ms": None, "p95 ms": None, "missed": missed}
    return {"median ms": statistics.median(values), "p95 ms": values[min(len(values) - 1, int(0.95 * len(values)))],
            "missed": missed}


def await_menu(run):
    """From launch to the first frame and to the main menu in place, and the CPU spent until then."""
    first = run.wait_for(lambda: (run.frames() or [None])[0])
    marker = run.wait_for(lambda: run.line_time("Trying connect to master"))
    menu = run.wait_for(lambda: next((f for f in run.frames() if f >= marker), None))
    return {"launch to first frame ms": (first - run.launched) / 1000,
            "launch to menu ms": (menu - run.launched) / 1000, "CPU to menu s": run.cpu()}


def measure_start_up(game, options, display, folder, profile):
    run = launch(game, options.server, display, folder, profile)
    try:
        return await_menu(run)
    finally:
        run.stop()


def report_start_ups(launches):
    """Medians over the launches, which took turns with the other build's."""
    print(f"\n== start-up, medians of {len(next(iter(launches.values())))} launches")
    names = list(launches)
    print("| |" + "|".join(names) + "|" + "|".join(f"ours/{n}" for n in names[1:]) + "|")
    print("|---" * (len(names) * 2) + "|")
    for key in launches[names[0]][0]:
        medians = [statistics.median(run[key] for run in launches[name]) for name in names]
        ratios = [f"{medians[0] / other:.2f}" if other else "-" for other in medians[1:]]
        print(f"|{key}|" + "|".join(f"{m:.3f}" if key.endswith(" s") else f"{m:.1f}" for m in medians) + "|"
              + "|".join(ratios) + "|")
    print(f"load {os.getloadavg()[0]:.1f}")
    sys.stdout.flush()


def measure_game(game, options, display, folder, profile, intervals):
    """The game's figures; the break's frame intervals, in ms, are added to `intervals`."""
    run = launch(game, options.server, display, folder, profile)
    try:
        result = await_menu(run)
        time.sleep(options.settle)
        if not options.only_break:
            result["menu, minigame waiting"] = run.idle(options.seconds)
            result["menu press"] = input_latency(display, options.probe, "press", PRACTICE, BESIDE_PRACTICE,
                                                 PRACTICE_CARD, count=15)
            time.sleep(1)
            display.click(ONE_ON_ONE_PLAY)
            time.sleep(options.settle)
            result["table cards"] = run.idle(options.seconds)
            display.xdotool("key", "Escape")
            time.sleep(options.settle)

        display.click(PRACTICE)
        run.wait_for(lambda: run.line_time("Change Turn to"))
        time.sleep(options.settle + 1)
        if not options.only_break:
            result["table"] = run.idle(options.seconds)
            result["aim drag"] = input_latency(display, options.probe, "drag", AIM_FROM, AIM_STEP, TABLE_CLOTH)
            time.sleep(1)

        clock = DamageClock(display, options.clock, options.break_seconds + 4)
        display.xdotool("mousemove", *POWER_HANDLE, "mousedown", "1", "mousemove", POWER_HANDLE[0], 300, "sleep", "0.1",
                        "mousemove", POWER_HANDLE[0], 450, "sleep", "0.1", "mousemove", *POWER_PULLED, "sleep", "0.2",
                        "mouseup", "1")
        shot = run.wait_for(lambda: run.line_time("Shot parameters"))
        frames_before, cpu_before = len(run.frames()), run.cpu()
        time.sleep(options.break_seconds)
        used = run.cpu() - cpu_before
        times = [t for t in run.frames()[frames_before:] if t >= shot]
        gaps = sorted((b - a) / 1000 for a, b in zip(times, times[1:]))
        intervals["handed over"].extend(gaps)
        at_server = clock.frames(shot, shot + int(options.break_seconds * 1e6))
        server_gaps = sorted(b - a for a, b in zip(at_server, at_server[1:]))
        intervals["at the X server"].extend(server_gaps)
        # The server counts milliseconds of the same monotonic clock, so each frame's time from the game's hand-over
        # to the server's copy of it shows where a late frame was held.
        delays = sorted(server - max((t for t in times if t // 1000 <= server), default=server * 1000) // 1000
                        for server in at_server)
        span = (times[-1] - times[0]) / 1e6 if len(times) > 1 else 0
        result["break"] = {"cpu%": 100 * used / options.break_seconds,
                           "fps": (len(times) - 1) / span if span else 0,
                           "ms/frame": 1000 * used / len(times) if times else None,
                           "p99 ms": p99(gaps), "p99 ms at the X server": p99(server_gaps),
                           "hand-over to X server median ms": statistics.median(delays) if delays else None,
                           "hand-over to X server p99 ms": p99(delays),
                           "load": os.getloadavg()[0]}
    finally:
        run.stop()
    return result


class DamageClock:
    """The X server's own times of the changes to the game's window, from now on for `seconds`."""

    def __init__(self, display, program, seconds):
        window = subprocess.run(["xdotool", "search", "--name", "^Lumen Pool$"],
                                env={**os.environ, "DISPLAY": display.name}, capture_output=True,
                                text=True).stdout.split()[-1]
        self.process = subprocess.Popen([str(program), window, str(seconds)], env={**os.environ, "DISPLAY": display.name},
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("the damage clock did not start")

    def frames(self, since_us, until_us):
        """The server's time in ms of each frame whose first change came in between the two times on this side.
        One frame copies several areas, which the server reports one by one within the same millisecond or
        the next; changes less than 3 ms apart count as one frame."""
        out, _ = self.process.communicate()
        starts = []
        pairs = [tuple(map(int, line.split())) for line in out.splitlines() if line.strip()]
        last = None
        for server_ms, received_us in pairs:
            if last is not None and server_ms - last < 3:
                continue
            last = server_ms
            if since_us <= received_us <= until_us:
                starts.append(server_ms)
        return starts


class Load:
    """Commands, each run over and over in a session of its own as another user's work would be, until closed."""

    def __init__(self, commands):
        self.processes = [subprocess.Popen(["sh", "-c", f"while :; do {command}; done"], stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL, start_new_session=True)
                          for command in commands or []]
        if self.processes:
            time.sleep(10)

    def close(self):
        for process in self.processes:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait()
        self.processes = []


def p99(values):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(0.99 * len(ordered)))] if ordered else None


def report_intervals(intervals):
    """One round's p99 rests on its three or four longest intervals; over all rounds it says more."""
    print("\n== the break's frame intervals, all rounds")
    print("| |intervals|p99 ms|over 17.5 ms|longest ms|")
    print("|---|---|---|---|---|")
    for name, kinds in intervals.items():
        for kind, values in kinds.items():
            if values:
                print(f"|{name}, {kind}|{len(values)}|{p99(values):.2f}|{sum(v > 17.5 for v in values)}|"
                      f"{max(values):.2f}|")
    sys.stdout.flush()


def show(value):
    if value is None:
        return "-"
    return f"{value:.2f}" if isinstance(value, float) else str(value)


def report(round_number, results):
    print(f"\n== round {round_number}")
    rows = []
    for name, result in results.items():
        for key, value in result.items():
            if isinstance(value, dict):
                for inner, figure in value.items():
                    rows.append((f"{key} {inner}", name, figure))
            else:
                rows.append((key, name, value))
    names = list(results)
    keys = list(dict.fromkeys(row[0] for row in rows))
    table = {(key, name): value for key, name, value in rows}
    print("| |" + "|".join(names) + "|" + "|".join(f"ours/{n}" for n in names[1:]) + "|")
    print("|---" * (len(names) * 2) + "|")
    for key in keys:
        figures = [table.get((key, name)) for name in names]
        ratios = []
        for other in figures[1:]:
            ours = figures[0]
            ratios.append(f"{ours / other:.2f}" if isinstance(ours, (int, float)) and other else "-")
        print(f"|{key}|" + "|".join(show(f) for f in figures) + "|" + "|".join(ratios) + "|")
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--game", default="build/pool")
    parser.add_argument("--before", help="an older build of the game, measured in the same rounds")
    parser.add_argument("--server", default="127.0.0.1:18200", help="a running pool-server")
    parser.add_argument("--display", default=":82")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=5, help="of each idle measurement")
    parser.add_argument("--settle", type=float, default=2, help="before each idle measurement")
    parser.add_argument("--break-seconds", type=float, default=3)
    parser.add_argument("--server-program", help="the pool-server to start for the plain menu's player; by "
                        "default the one beside --game")
    parser.add_argument("--plain-port", type=int, help="its port, and the one after it; by default two after "
                        "--server's")
    parser.add_argument("--only-break", action="store_true", help="without the idle menu and table")
    parser.add_argument("--start-ups", type=int, metavar="N",
                        help="only launch each build N times, taking turns, and give the medians of its start-up")
    parser.add_argument("--load", action="append",
                        help="a command to run over and over while the rounds run, such as the tests; may be repeated")
    options = parser.parse_args()

    ensure_programs()
    display = Display(options.display)
    folder = Path(tempfile.mkdtemp(prefix="measure-drawing-"))
    load = Load(None)
    program = options.server_program or str(Path(options.game).parent / "pool-server")
    port = options.plain_port or int(options.server.rsplit(":", 1)[1]) + 2
    plain = None
    try:
        plain = PlainServer(os.path.abspath(program), port, folder)
        options.plain_server = plain.address
        options.probe = folder / "input_probe"
        (folder / "input_probe.c").write_text(INPUT_PROBE)
        libraries = "/usr/lib/" + subprocess.run(["gcc", "-print-multiarch"], capture_output=True,
                                                 text=True).stdout.strip()
        subprocess.run(["cc", "-O2", "-o", options.probe, folder / "input_probe.c", "-lX11",
                        f"{libraries}/libXdamage.so.1", f"{libraries}/libXtst.so.6"], check=True)
        options.clock = folder / "damage_clock"
        (folder / "damage_clock.c").write_text(DAMAGE_CLOCK)
        subprocess.run(["cc", "-O2", "-o", options.clock, folder / "damage_clock.c", "-lX11",
                        f"{libraries}/libXdamage.so.1"], check=True)
        games = {"ours": os.path.abspath(options.game)}
        if options.before:
            games["before"] = os.path.abspath(options.before)
        profile = prepare_profile(games["ours"], options.server, display, folder, "profile")
        plain_profile = prepare_profile(games["ours"], options.plain_server, display, folder, "plain-profile")
        load = Load(options.load)
        if options.start_ups:
            launches = {name: [] for name in games}
            for number in range(options.start_ups):
                for name in list(games) if number % 2 == 0 else list(reversed(games)):
                    launches[name].append(measure_start_up(games[name], options, display, folder, profile))
            report_start_ups(launches)
            return
        intervals = {name: {"handed over": [], "at the X server": []} for name in games}
        for round_number in range(1, options.rounds + 1):
            # The builds take turns at going first, so that a load that rises or falls through a round weighs on
            # each alike.
            order = list(games) if round_number % 2 else list(reversed(games))
            measured = {}
            for name in order:
                plain_menu = {} if options.only_break else {
                    "first screen": measure_first_screen(games[name], options, display, folder),
                    "menu": measure_plain_menu(games[name], options, display, folder, plain_profile)}
                measured[name] = {**plain_menu,
                                  **measure_game(games[name], options, display, folder, profile, intervals[name])}
            results = {name: measured[name] for name in games}
            report(round_number, results)
        load.close()
        if options.rounds > 1:
            report_intervals(intervals)
    finally:
        load.close()
        if plain:
            plain.close()
        display.close()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
