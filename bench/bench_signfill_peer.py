#!/usr/bin/python3
"""Drawing peer of bench_signfill: 200 hatched rectangles in a column on an A4 page at
300 dpi with matplotlib, written to PNG and to PDF. Prints the median time of five runs and
the sizes of the files."""
import io
import statistics
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
from matplotlib.patches import Rectangle  # noqa: E402

HATCHES = ["..", "--", "o", "++", "xx"]
COLOURS = ["#ffe678", "#e6c8aa", "#b4dcb4", "#b4dcb4", "#ffe678"]
HEIGHTS = [5, 8, 12, 20, 25]


def draw(fmt):
    fig = plt.figure(figsize=(8.27, 11.69), dpi=300)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_xlim(0, 2100)
    ax.set_ylim(2970, 0)
    ax.axis("off")
    top = 100
    for i in range(200):
        h = HEIGHTS[(i * 3) % 5]
        ax.add_patch(Rectangle((300, top), 1500, h, facecolor=COLOURS[i % 5],
                               edgecolor="black", linewidth=0.3, hatch=HATCHES[i % 5]))
        top += h
    out = io.BytesIO()
    fig.savefig(out, format=fmt, dpi=300)
    plt.close(fig)
    return len(out.getvalue())


def main():
    for fmt in ("png", "pdf"):
        times, size = [], 0
        for _ in range(5):
            start = time.perf_counter()
            size = draw(fmt)
            times.append(time.perf_counter() - start)
        print(f"matplotlib {fmt}: median {statistics.median(times) * 1000:.0f} ms, {size} bytes")


if __name__ == "__main__":
    main()
