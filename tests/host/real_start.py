#!/usr/bin/env python3
"""Starts the real executable on a virtual display with a window manager, as a learner would:
it shows the splash, fills a window scaled to the display's scale factor, and ends with status 0
when the window is closed the way a desktop closes it; without a display it ends with 1.

    real_start.py path/to/zemarill

Needs Xvfb, openbox, wmctrl, xwininfo and xwd (scripts/setup installs them); without one of them
the test is skipped (exit 77)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

TOOLS = ('Xvfb', 'openbox', 'wmctrl', 'xwininfo', 'xwd')
SKIPPED = 77


def wait_until(condition, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(0.1)
    return None


def read_xwd(data):
    """The pixels of an xwd dump of a TrueColor window, as rows of (r, g, b)."""
    words = [int.from_bytes(data[i:i + 4], 'big') for i in range(0, 100, 4)]
    header_size, width, height = words[0], words[4], words[5]
    byte_order, bits_per_pixel, bytes_per_line, colours = words[7], words[11], words[12], words[19]
    step = bits_per_pixel // 8
    start = header_size + colours * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + (y + 1) * bytes_per_line]
        row = []
        for x in range(width):
            pixel = line[x * step:x * step + 3]
            row.append(tuple(pixel[::-1]) if byte_order == 0 else tuple(pixel))
        rows.append(row)
    return rows


def colourful(pixel):
    return max(pixel) - min(pixel) > 80


class Display:
    """A virtual screen with a window manager, for as long as the test runs."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '2560x1600x24',
                                        '-nolisten', 'tcp'], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as announced:
            self.name = ':' + announced.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.manager = subprocess.Popen(['openbox'], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        if not wait_until(lambda: self.run('wmctrl', '-m').returncode == 0, 20):
            raise RuntimeError('the window manager did not start')
        return self

    def __exit__(self, *exc):
        for process in (self.manager, self.server):
            process.terminate()
            process.wait(10)

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True)

    def window(self):
        """The id of the window titled "zemarill", once it is mapped."""
        for line in self.run('wmctrl', '-l').stdout.decode().splitlines():
            parts = line.split(None, 3)
            if len(parts) == 4 and parts[3] == 'zemarill':
                return parts[0]
        return None

    def size_of(self, window):
        info = self.run('xwininfo', '-id', window).stdout.decode()
        values = dict(line.strip().split(':', 1) for line in info.splitlines() if line.strip().count(':') == 1)
        return int(values['Width']), int(values['Height'])

    def pixels_of(self, window):
        dump = self.run('xwd', '-silent', '-id', window)
        return read_xwd(dump.stdout) if dump.returncode == 0 else None


class Start:
    """One run of the executable on its own settings folder."""

    def __init__(self, executable, env, home):
        self.process = subprocess.Popen([executable], env=dict(env, QT_QPA_PLATFORM='xcb', XDG_DATA_HOME=home,
                                                               XDG_CONFIG_HOME=home, XDG_RUNTIME_DIR=home),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def status(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None


def shows_the_splash(pixels):
    """The logo's colours in the middle, none near the corners."""
    height, width = len(pixels), len(pixels[0])
    middle = sum(colourful(p) for row in pixels[height // 3:height * 2 // 3] for p in row[width // 4:width * 3 // 4])
    corner = sum(colourful(p) for row in pixels[:height // 8] for p in row[:width // 8])
    return middle > 2000 and corner == 0


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print('skipped: missing ' + ', '.join(missing))
        return SKIPPED
    executable = os.path.abspath(sys.argv[1])
    results = []

    def check(name, ok, detail=''):
        results.append(ok)
        print(('PASS   ' if ok else 'FAIL!  ') + name + ('' if ok else ': ' + detail))

    with tempfile.TemporaryDirectory() as home, Display() as display:
        os.chmod(home, 0o700)
        start = Start(executable, display.env, home)
        window = wait_until(display.window, 30)
        check('the window opens', window is not None)
        if window:
            check('at 1280 x 720', display.size_of(window) == (1280, 720), str(display.size_of(window)))
            shown = wait_until(lambda: shows_the_splash(display.pixels_of(window) or [[(0, 0, 0)]]), 15)
            check('it shows the splash', bool(shown))
            display.run('wmctrl', '-c', 'zemarill')
        status = start.status(20)
        check('closing the window ends it with 0', status == 0, 'status %s, %s' % (status, start.process.stderr.read()))

        scaled = Start(executable, dict(display.env, QT_SCALE_FACTOR='1.5'), home)
        window = wait_until(display.window, 30)
        size = display.size_of(window) if window else None
        check('scaled by 1.5 it is 1920 x 1080 pixels', size == (1920, 1080), str(size))
        display.run('wmctrl', '-c', 'zemarill')
        status = scaled.status(20)
        check('and ends with 0 when closed', status == 0, 'status %s, %s' % (status, scaled.process.stderr.read()))

        env = {key: value for key, value in display.env.items() if key != 'DISPLAY'}
        blind = Start(executable, env, home)
        status = blind.status(20)
        said = blind.process.stderr.read().decode()
        check('without a display it ends with 1 and says why', status == 1 and 'no hay pantalla' in said,
              'status %s, %r' % (status, said))

    failed = results.count(False)
    print('%d passed, %d failed' % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
