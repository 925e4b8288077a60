"""What the Windows saver's end-to-end tests and the Linux program's tests share: a private X server
on a display number of its own, the windows it shows, and pictures of it. Standard library only
(ImageMagick's convert and xdotool as programs).
"""
import os
import signal
import subprocess
import time


def start_x_server(command, folder, timeout):
    """Starts an X server (command without its -displayfd) on the first free display number, which the
    server writes into a file in folder once it accepts clients, so that a test never meets a display
    another process uses. Returns the process and ":N"; raises RuntimeError when it does not come up."""
    number_file = os.path.join(folder, "display")
    with open(number_file, "w") as out:
        process = subprocess.Popen(
            [command[0], "-displayfd", str(out.fileno()), *command[1:]],
            pass_fds=(out.fileno(),), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with open(number_file) as f:
            number = f.read().strip()
        if number:
            return process, ":" + number
        if process.poll() is not None:
            break
        time.sleep(0.05)
    try:
        os.killpg(process.pid, signal.SIGKILL)  # a server that never came up is ended here
    except (ProcessLookupError, PermissionError):
        pass
    process.wait()
    raise RuntimeError("%s did not start" % command[0])


def visible_windows(env, title=None):
    """Ids of the visible windows on the display of `env`; with `title`, of those titled exactly so."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title if title else ""],
                            env=env, capture_output=True, text=True)
    return [int(w) for w in result.stdout.split()]


def wait_for_window(env, title, ended, timeout):
    """The id of a visible window titled exactly `title`, polled until it shows, until `ended()` says
    the program that was to show it is gone, or for `timeout` seconds; None when it never showed."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = visible_windows(env, title)
        if found:
            return found[0]
        if ended():
            return None
        time.sleep(0.1)
    return None


class Image:
    """RGB pixels, 8 bits a channel, rows top-down."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def read(cls, path):
        """A picture file, through ImageMagick."""
        size = subprocess.run(["convert", path, "-format", "%w %h", "info:"], check=True,
                              capture_output=True, text=True).stdout.split()
        rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                             capture_output=True).stdout
        return cls(int(size[0]), int(size[1]), rgb)

    @classmethod
    def from_ppm(cls, data):
        """A binary PPM (P6, 255 levels)."""
        fields, at = [], 0
        while len(fields) < 4:
            while data[at:at + 1].isspace():
                at += 1
            if data[at:at + 1] == b"#":
                at = data.index(b"\n", at)
                continue
            end = at
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[at:end])
            at = end
        assert fields[0] == b"P6" and fields[3] == b"255", fields
        return cls(int(fields[1]), int(fields[2]), data[at + 1:])

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def brightness(self, x, y):
        return sum(self.at(x, y))

    def lit_fraction(self, threshold=40):
        """Share of pixels brighter than threshold (sum of the three channels)."""
        lit = sum(1 for i in range(0, len(self.rgb), 3)
                  if self.rgb[i] + self.rgb[i + 1] + self.rgb[i + 2] > threshold)
        return lit / (self.width * self.height)

    def mean_brightness(self):
        step = 7
        samples = [self.brightness(x, y) for y in range(0, self.height, step) for x in range(0, self.width, step)]
        return sum(samples) / len(samples)

    def difference(self, other):
        """Share of pixels that differ between two images of the same size."""
        differ = sum(1 for i in range(0, len(self.rgb), 3) if self.rgb[i:i + 3] != other.rgb[i:i + 3])
        return differ / (self.width * self.height)

    def mean_difference(self, other, flipped=False):
        """Mean absolute difference per channel from `other` (the same size), or from it upside down."""
        row = self.width * 3
        total = 0
        for y in range(self.height):
            theirs_y = self.height - 1 - y if flipped else y
            mine = self.rgb[y * row:(y + 1) * row]
            theirs = other.rgb[theirs_y * row:(theirs_y + 1) * row]
            total += sum(abs(a - b) for a, b in zip(mine, theirs))
        return total / (self.height * row)

    def blobs(self, min_pixels, threshold=60, step=2):
        """Sizes of the connected lit regions of at least min_pixels (sampled every step pixels)."""
        w, h = self.width // step, self.height // step
        lit = bytearray(w * h)
        for y in range(h):
            for x in range(w):
                lit[y * w + x] = self.brightness(x * step, y * step) > threshold
        sizes = []
        for start in range(w * h):
            if not lit[start]:
                continue
            lit[start] = 0
            stack, size = [start], 0
            while stack:
                i = stack.pop()
                size += 1
                x, y = i % w, i // w
                for n in (i - 1 if x > 0 else -1, i + 1 if x < w - 1 else -1, i - w, i + w):
                    if 0 <= n < w * h and lit[n]:
                        lit[n] = 0
                        stack.append(n)
            if size * step * step >= min_pixels:
                sizes.append(size * step * step)
        return sorted(sizes, reverse=True)

    def sun_box(self, cx, cy):
        """Width and height of the bright, warm region that holds (cx, cy), found by filling from it:
        a body passing in front of the Sun leaves a hole, not a smaller box."""
        def sunlike(x, y):
            r, g, b = self.at(x, y)
            return r + g + b > 300 and r > b + 60
        if not sunlike(cx, cy):
            return 0, 0
        seen, todo = {(cx, cy)}, [(cx, cy)]
        left, right, top, bottom = cx, cx, cy, cy
        while todo:
            x, y = todo.pop()
            left, right, top, bottom = min(left, x), max(right, x), min(top, y), max(bottom, y)
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if 0 <= nx < self.width and 0 <= ny < self.height and (nx, ny) not in seen and sunlike(nx, ny):
                    seen.add((nx, ny))
                    todo.append((nx, ny))
        return right - left + 1, bottom - top + 1
