"""A screenshot's pixels, read through ImageMagick, for comparing what two programs drew."""
import subprocess


class Picture:
    def __init__(self, path=None, width=0, height=0, rgb=b""):
        if path:
            size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                                  check=True).stdout.split()
            width, height = int(size[0]), int(size[1])
            rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                                 check=True).stdout
        self.width, self.height, self.rgb = width, height, rgb

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[3 * ((y + row) * self.width + x):3 * ((y + row) * self.width + x + width)]
                for row in range(height)]
        return Picture(width=width, height=height, rgb=b"".join(rows))

    def __eq__(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def count_differences(self, other, tolerance=0):
        """How many pixels differ by more than tolerance in a colour channel."""
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        differing = 0
        for i in range(0, len(self.rgb), 3):
            if any(abs(a - b) > tolerance for a, b in zip(self.rgb[i:i + 3], other.rgb[i:i + 3])):
                differing += 1
        return differing

    def bounds_not(self, *colour):
        """The smallest rectangle (x, y, width, height) holding every pixel not of that colour, or None."""
        background = bytes(colour)
        rows = [y for y in range(self.height)
                if self.rgb[3 * y * self.width:3 * (y + 1) * self.width] != background * self.width]
        if not rows:
            return None
        columns = [x for x in range(self.width)
                   if any(self.rgb[3 * (y * self.width + x):3 * (y * self.width + x) + 3] != background
                          for y in range(rows[0], rows[-1] + 1))]
        return (columns[0], rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1)
