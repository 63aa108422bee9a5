"""Hand-drawn strokes: tapered brush marks and dashed trails along polylines."""

import math

import numpy as np


def stroke_outline(p0, p1, width, bend=0.0, taper=0.45, steps=24, extra=0.0):
    """Polygon of a brush mark from p0 to p1, widest in the middle, bowed sideways by bend pixels."""
    (x0, y0), (x1, y1) = p0, p1
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1.0
    nx, ny = -dy / length, dx / length
    left, right = [], []
    for i in range(steps + 1):
        t = i / steps
        cx = x0 + dx * t + nx * bend * math.sin(math.pi * t)
        cy = y0 + dy * t + ny * bend * math.sin(math.pi * t)
        half = width / 2 * (1 - taper + taper * math.sin(math.pi * t)) + extra
        left.append((cx + nx * half, cy + ny * half))
        right.append((cx - nx * half, cy - ny * half))
    # Round the ends so the outline of a thick mark has no sharp corners.
    cap_l = []
    for k in range(1, 6):
        a = math.pi * k / 6
        half = width / 2 * (1 - taper) + extra
        ux, uy = dx / length, dy / length
        cap_l.append((x1 + (nx * math.cos(a) + ux * math.sin(a)) * half,
                      y1 + (ny * math.cos(a) + uy * math.sin(a)) * half))
    cap_r = []
    for k in range(1, 6):
        a = math.pi * k / 6
        half = width / 2 * (1 - taper) + extra
        ux, uy = dx / length, dy / length
        cap_r.append((x0 - (nx * math.cos(a) + ux * math.sin(a)) * half,
                      y0 - (ny * math.cos(a) + uy * math.sin(a)) * half))
    return left + cap_l + right[::-1] + cap_r


def resample(points, spacing):
    """Points spaced evenly along a polyline, with the cumulative length of each."""
    p = np.asarray(points, np.float64)
    seg = np.hypot(*(p[1:] - p[:-1]).T)
    keep = np.concatenate([[True], seg > 1e-6])
    p = p[keep]
    seg = np.hypot(*(p[1:] - p[:-1]).T)
    cum = np.concatenate([[0.0], np.cumsum(seg)])
    if cum[-1] == 0:
        return p[:1], np.zeros(1)
    s = np.arange(0.0, cum[-1], spacing)
    s = np.append(s, cum[-1])
    x = np.interp(s, cum, p[:, 0])
    y = np.interp(s, cum, p[:, 1])
    return np.stack([x, y], 1), s


def smooth(points, passes=2):
    """Chaikin corner cutting that keeps both end points."""
    p = [tuple(map(float, q)) for q in points]
    for _ in range(passes):
        if len(p) < 3:
            break
        out = [p[0]]
        for a, b in zip(p[:-1], p[1:]):
            out.append((0.75 * a[0] + 0.25 * b[0], 0.75 * a[1] + 0.25 * b[1]))
            out.append((0.25 * a[0] + 0.75 * b[0], 0.25 * a[1] + 0.75 * b[1]))
        out.append(p[-1])
        p = out
    return p


def dash_runs(points, pattern, phase=0.0):
    """Split a polyline into the 'on' pieces of a dash pattern (a list of on/off lengths)."""
    pts, s = resample(points, 0.5)
    period = sum(pattern)
    runs, current = [], []
    for q, d in zip(pts, s):
        u = (d + phase) % period
        acc, on = 0.0, False
        for i, length in enumerate(pattern):
            if u < acc + length:
                on = i % 2 == 0
                break
            acc += length
        if on:
            current.append((float(q[0]), float(q[1])))
        elif current:
            runs.append(current)
            current = []
    if current:
        runs.append(current)
    return runs
