#!/usr/bin/python3
"""Peer of bench_symbols: 10,000 points drawn by matplotlib (Agg) as a scatter with a custom
marker, once with one rotated marker for all points and once with a rotation per point, to a
1600 x 1600 pixel PNG and to PDF. Prints the median time of five runs of each."""
import io
import statistics
import sys
import time

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.collections import PathCollection  # noqa: E402
from matplotlib.markers import MarkerStyle  # noqa: E402
from matplotlib.path import Path  # noqa: E402
from matplotlib.transforms import Affine2D  # noqa: E402

N = 10000
rng = np.random.default_rng(7)
x = rng.uniform(0, 1600, N)
y = rng.uniform(0, 1600, N)
angles = rng.uniform(0, 360, N)
# A filled triangle with an outline: the custom marker.
triangle = Path([(0, 0.4), (0.4, -0.4), (-0.4, -0.4), (0, 0.4)], closed=True)


def figure():
    fig = plt.figure(figsize=(1600 / 96, 1600 / 96), dpi=96)
    ax = fig.add_axes([0, 0, 1, 1])
    ax.set_xlim(0, 1600)
    ax.set_ylim(0, 1600)
    ax.axis("off")
    return fig, ax


def one_rotation(fmt):
    fig, ax = figure()
    marker = MarkerStyle(triangle, transform=Affine2D().rotate_deg(30))
    ax.scatter(x, y, s=14 * 14, marker=marker, facecolor="#FF8000", edgecolor="#000080", linewidth=0.5)
    buf = io.BytesIO()
    fig.savefig(buf, format=fmt, dpi=96)
    plt.close(fig)
    return buf.getbuffer().nbytes


def per_point_rotation(fmt):
    fig, ax = figure()
    paths = [triangle.transformed(Affine2D().rotate_deg(a)) for a in angles]
    coll = PathCollection(paths, sizes=[14 * 14], offsets=np.column_stack([x, y]),
                          offset_transform=ax.transData, facecolor="#FF8000", edgecolor="#000080",
                          linewidth=0.5)
    ax.add_collection(coll)
    buf = io.BytesIO()
    fig.savefig(buf, format=fmt, dpi=96)
    plt.close(fig)
    return buf.getbuffer().nbytes


def measure(fn, fmt):
    times = []
    size = 0
    for _ in range(5):
        t = time.perf_counter()
        size = fn(fmt)
        times.append(time.perf_counter() - t)
    return statistics.median(times), size


print(f"matplotlib {matplotlib.__version__}, {N} markers, median of 5")
for name, fn in (("one rotated marker", one_rotation), ("rotation per point", per_point_rotation)):
    for fmt in ("png", "pdf"):
        t, size = measure(fn, fmt)
        print(f"{name:20s} {fmt}: {t * 1000:8.1f} ms  {t / N * 1e6:6.2f} us/marker  {size} bytes")
sys.exit(0)
