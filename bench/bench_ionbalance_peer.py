#!/usr/bin/python3
"""Peer of bench_ionbalance: the ion balance of complete analyses (Ca, Mg, Na, K, HCO3, Cl,
SO4 in mg/l and a pH) with numpy: conversion to meq/l, the absent minor ions at 1e-5 mg/l,
the cation and anion sums and the error (cations - anions) / (0.5 x TDS). Reads the file
that bench_ionbalance writes with QUARLO_BENCH_IONBALANCE_OUT, times five runs over all of
them and prints the median time and the largest difference to the program's errors."""
import statistics
import sys
import time

import numpy as np

FACTORS = np.array([0.0499, 0.0822, 0.0435, 0.0256, 0.0164, 0.0282, 0.0208])
MINOR = 0.00001 * np.array([0.0358, 0.0364, 0.0554, 0.0161, 0.0217, 0.0316])  # Fe Mn NH4 NO3 NO2 PO4


def balance(major, ph):
    meq = major * FACTORS
    ca, mg, na, k, hco3, cl, so4 = meq.T
    fe, mn, nh4, no3, no2, po4 = MINOR
    h = np.where((ph > 0) & (ph <= 14), 10.0 ** (-ph), 0.0)
    cations = ca + mg + na + k + fe + mn + nh4 + h
    anions = hco3 + cl + so4 + no3 + no2 + po4
    tds = meq.sum(axis=1) + MINOR.sum()
    return (cations - anions) / (0.5 * tds)


def main(path):
    data = np.loadtxt(path)
    major, ph, theirs = data[:, :7], data[:, 7], data[:, 8]
    times = []
    for _ in range(5):
        start = time.process_time()
        ours = balance(major, ph)
        times.append(time.process_time() - start)
    print(f"numpy: {len(ours)} balances, median {statistics.median(times) * 1000:.2f} ms, "
          f"largest difference {np.max(np.abs(ours - theirs)):.3e}")


if __name__ == "__main__":
    main(sys.argv[1])
