"""Builds each route leg of tools/map_data.json from its few control points.

Each leg keeps its fixed facts (walked count, element 0, first and last walked waypoint, X and Y
ranges); the waypoints in between follow a smooth curve through the leg's control points and are
snapped to whole pixels. The pace is uneven, as if set by hand: three moves in four are 3 to 6
pixels, the rest shuffles of 1.4 to 3 pixels and strides of 6 to 14.2. The pace of each leg is
drawn from a random generator seeded with the leg's road and number, so every run shapes the same
waypoints. Shaping stops, naming the reasons, when a leg or the routes as a whole break one of the checks below.
"""

import math
import random
import sys
import zlib

CLIENT_WIDTH, CLIENT_HEIGHT = 945, 709
SPRITE_WIDTH, SPRITE_HEIGHT = 57, 137

MIN_MOVE_SQ, MAX_MOVE_SQ = 2, 201          # 1.4 to 14.2 pixels between successive positions
BAND_MIN_SQ, BAND_MAX_SQ = 9, 36           # the usual move: 3 to 6 pixels
BAND_SHARE = 0.75                          # at least three moves in four of each leg inside the usual band
ROUTES_SHARE = (0.70, 0.80)                # and over all routes not much more than that
SHUFFLE, USUAL, STRIDE = "shuffle", "usual", "stride"   # the kinds of move: under 3, 3 to 6, over 6 pixels
USUAL_TARGET = (3.3, 5.7)                  # planned usual moves keep clear of the band's edges for snapping
SHUFFLE_TARGET = (1.45, 2.7)               # planned shuffles, evenly spread
STRIDE_TARGET, STRIDE_SPREAD, STRIDE_CAP = 6.5, 1.3, 11.5   # planned strides: 6.5 plus a tail of mean 1.3, capped
TURN_WEIGHT = 0.6                          # how much bending away from the planned walk costs against leaving the curve
KIND_COST = 40.0                           # a move of another kind than planned
NEAR_SQ = 2.5                              # how far a waypoint may lie from its planned point, squared


def hermite_curve(points, samples_per_unit=4.0):
    """Dense points of a smooth curve through points (chord-weighted Catmull-Rom tangents), with the
    index in the dense list at which each control point lies."""
    n = len(points)
    chords = [math.dist(points[i], points[i + 1]) for i in range(n - 1)]
    tangents = []
    for i in range(n):
        if i == 0:
            tangents.append(tuple((points[1][k] - points[0][k]) / chords[0] for k in (0, 1)))
        elif i == n - 1:
            tangents.append(tuple((points[i][k] - points[i - 1][k]) / chords[i - 1] for k in (0, 1)))
        else:
            a, b = chords[i - 1], chords[i]
            tangents.append(tuple(((points[i][k] - points[i - 1][k]) / a * b
                                   + (points[i + 1][k] - points[i][k]) / b * a) / (a + b)
                                  for k in (0, 1)))
    dense, at_control = [points[0]], [0]
    for i in range(n - 1):
        p0, p1, d = points[i], points[i + 1], chords[i]
        m0 = tuple(t * d for t in tangents[i])
        m1 = tuple(t * d for t in tangents[i + 1])
        steps = max(8, int(d * samples_per_unit))
        for s in range(1, steps + 1):
            t = s / steps
            h00, h10 = 2 * t ** 3 - 3 * t ** 2 + 1, t ** 3 - 2 * t ** 2 + t
            h01, h11 = -2 * t ** 3 + 3 * t ** 2, t ** 3 - t ** 2
            dense.append(tuple(h00 * p0[k] + h10 * m0[k] + h01 * p1[k] + h11 * m1[k] for k in (0, 1)))
        at_control.append(len(dense) - 1)
    return dense, at_control


def clamp_point(p, leg):
    return (min(max(p[0], leg.x_range[0]), leg.x_range[1]),
            min(max(p[1], leg.y_range[0]), leg.y_range[1]))


def move_sq(a, b):
    return (a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2


def kind_of(squared):
    return SHUFFLE if squared < BAND_MIN_SQ else USUAL if squared <= BAND_MAX_SQ else STRIDE


def sections(leg, count):
    """The leg's curve cut at its pinned control points: the dense curve, its arc lengths, and per
    section its first and last dense index and its number of moves."""
    controls = [leg.first] + leg.via + [leg.last]
    fixed = [0] + [i + 1 for i in sorted(leg.pinned)] + [len(controls) - 1]
    dense, at_control = hermite_curve(controls)
    dense = [clamp_point(p, leg) for p in dense]
    arc = [0.0]
    for a, b in zip(dense, dense[1:]):
        arc.append(arc[-1] + math.dist(a, b))
    bounds = [(at_control[fixed[j]], at_control[fixed[j + 1]]) for j in range(len(fixed) - 1)]
    lengths = [arc[e] - arc[s] for s, e in bounds]
    moves = leg.moves or distribute(count - 1, lengths)
    pinned_at, at = {0: controls[0]}, 0
    for j, n in enumerate(moves):
        at += n
        pinned_at[at] = controls[fixed[j + 1]]
    return dense, arc, list(zip(bounds, moves)), pinned_at


def distribute(total, lengths):
    """Split total moves over sections in proportion to their lengths (largest remainder, at least one each)."""
    whole = sum(lengths)
    shares = [total * length / whole for length in lengths]
    counts = [max(1, int(s)) for s in shares]
    order = sorted(range(len(lengths)), key=lambda j: counts[j] - shares[j])
    j = 0
    while sum(counts) < total:
        counts[order[j % len(order)]] += 1
        j += 1
    while sum(counts) > total:
        k = max((j for j in range(len(counts)) if counts[j] > 1), key=lambda j: counts[j] - shares[j])
        counts[k] -= 1
    return counts


def fill_usual(rng, total, n):
    """n usual move lengths that add up to total, or None when they cannot."""
    if n == 0:
        return [] if abs(total) < 1e-9 else None
    lo, hi = USUAL_TARGET
    lengths = [rng.uniform(lo + 0.1, hi - 0.1) for _ in range(n)]
    for _ in range(60):
        scale = total / sum(lengths)
        lengths = [min(max(x * scale, lo), hi) for x in lengths]
    return lengths if abs(sum(lengths) - total) < 1e-6 else None


def plan_pace(leg, entry_kind, parts):
    """Planned length and kind of every move after the first walked waypoint, section by section.
    As many as a quarter of the leg's moves (the first move from where the pirate stands included) are
    shuffles or strides, placed at random; each section's usual moves then share out what length is left."""
    rng = random.Random(zlib.crc32(f"road {leg.road} leg {leg.leg}".encode("ascii")))
    total_moves = sum(n for _, n in parts) + 1
    quota = total_moves // 4 - (entry_kind != USUAL)
    hand_set = {element - 2: squared for element, squared in leg.strides.items()}
    free = [i for i in range(total_moves - 1) if i not in hand_set]
    for _ in range(20000):
        odd = set(hand_set) | set(rng.sample(free, quota - len(hand_set)))
        plan, start, ok = [], 0, True
        for length, n in parts:
            lengths, kinds = [None] * n, [USUAL] * n
            for i in range(n):
                if start + i in hand_set:
                    lengths[i] = math.sqrt(hand_set[start + i])
                    kinds[i] = kind_of(hand_set[start + i])
                elif start + i in odd:
                    # where the section's moves are long on average, strides are likelier than shuffles
                    stride_odds = min(max((length / n - 3.3) / 2.5, 0.1), 0.9)
                    if rng.random() < stride_odds:
                        lengths[i] = min(STRIDE_TARGET + rng.expovariate(1 / STRIDE_SPREAD), STRIDE_CAP)
                        kinds[i] = STRIDE
                    else:
                        lengths[i] = rng.uniform(*SHUFFLE_TARGET)
                        kinds[i] = SHUFFLE
            usual = fill_usual(rng, length - sum(x for x in lengths if x is not None), kinds.count(USUAL))
            if usual is None:
                ok = False
                break
            it = iter(usual)
            plan.append([(x if x is not None else next(it), k) for x, k in zip(lengths, kinds)])
            start += n
        if ok:
            return plan
    sys.exit(f"road {leg.road} leg {leg.leg}: no pace fits the leg's sections")


def ideal_points(leg, entry, count):
    """count planned points along the leg's curve with the kind of the move into each, and the
    indices of those that must land exactly on their control point."""
    dense, arc, parts, pinned_at = sections(leg, count)
    entry_kind = kind_of(move_sq(entry, leg.first))
    plan = plan_pace(leg, entry_kind, [(arc[e] - arc[s], n) for (s, e), n in parts])
    points, kinds = [leg.first], [entry_kind]
    for ((s, e), _), moves in zip(parts, plan):
        at = arc[s]
        for length, kind in moves:
            at = min(at + length, arc[e])
            points.append(point_at(dense, arc, at))
            kinds.append(kind)
    return points, kinds, pinned_at


def point_at(dense, arc, s):
    lo, hi = 0, len(arc) - 1
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if arc[mid] <= s:
            lo = mid
        else:
            hi = mid
    span = arc[hi] - arc[lo]
    t = 0.0 if span == 0 else (s - arc[lo]) / span
    return tuple(dense[lo][k] + (dense[hi][k] - dense[lo][k]) * t for k in (0, 1))


def snap(leg, entry, points, kinds, pinned_at):
    """Whole-pixel waypoints near the planned points: a dynamic programme over (previous, current)
    candidates that keeps every move within 1.4 to 14.2 pixels and of its planned kind, hits the
    hand-set strides exactly, and bends as little as possible away from the planned walk."""
    candidates = []
    for i, q in enumerate(points):
        if i in pinned_at:
            candidates.append([pinned_at[i]])
            continue
        near = []
        for x in range(math.floor(q[0]) - 1, math.ceil(q[0]) + 2):
            for y in range(math.floor(q[1]) - 1, math.ceil(q[1]) + 2):
                if (leg.x_range[0] <= x <= leg.x_range[1] and leg.y_range[0] <= y <= leg.y_range[1]
                        and (x - q[0]) ** 2 + (y - q[1]) ** 2 <= NEAR_SQ):
                    near.append((x, y))
        candidates.append(near)
    hand_set = {element - 1: squared for element, squared in leg.strides.items()}
    planned = [entry] + points

    def deviation(i, p):
        return (p[0] - points[i][0]) ** 2 + (p[1] - points[i][1]) ** 2

    def move_cost(i, a, b):
        d = move_sq(a, b)
        if d < MIN_MOVE_SQ or d > MAX_MOVE_SQ or (i in hand_set and d != hand_set[i]):
            return None
        return 0.0 if kind_of(d) == kinds[i] else KIND_COST

    def turn_cost(i, a, b, c):
        # planned[i] is the planned position before points[i]; compare the bend with the planned one
        pa, pb, pc = planned[i - 1] if i > 0 else entry, planned[i], planned[i + 1]
        return TURN_WEIGHT * sum(((c[k] - 2 * b[k] + a[k]) - (pc[k] - 2 * pb[k] + pa[k])) ** 2 for k in (0, 1))

    # states: (previous, current) -> (cost, state it came from)
    layers = [{}]
    for p in candidates[0]:
        c = move_cost(0, entry, p)
        if c is not None:
            layers[0][(entry, p)] = (c + deviation(0, p), None)
    for i in range(1, len(points)):
        nxt = {}
        for (prev, cur), (cost, _) in layers[-1].items():
            for p in candidates[i]:
                c = move_cost(i, cur, p)
                if c is None:
                    continue
                total = cost + c + deviation(i, p) + turn_cost(i, prev, cur, p)
                key = (cur, p)
                if key not in nxt or total < nxt[key][0]:
                    nxt[key] = (total, (prev, cur))
        if not nxt:
            sys.exit(f"road {leg.road} leg {leg.leg}: no whole-pixel walk near waypoint {i + 1}")
        layers.append(nxt)
    key = min(layers[-1], key=lambda k: layers[-1][k][0])
    walked = []
    for layer in reversed(layers):
        walked.append(key[1])
        key = layer[key][1]
    return walked[::-1]


def build(leg, entry):
    """The leg's stored waypoints, element 0 first."""
    if leg.waypoints is not None:
        return [leg.element0] + list(leg.waypoints)
    if leg.repeat and leg.strides:
        sys.exit(f"road {leg.road} leg {leg.leg}: hand-set strides count elements as if nothing repeats")
    count = leg.walked - (1 if leg.repeat else 0)
    points, kinds, pinned_at = ideal_points(leg, entry, count)
    if leg.repeat:
        element, point = leg.repeat
        if pinned_at.get(element - 1) != point:
            sys.exit(f"road {leg.road} leg {leg.leg}: the repeated waypoint does not fall on element {element}")
    walked = snap(leg, entry, points, kinds, pinned_at)
    if leg.repeat:
        element, point = leg.repeat
        walked.insert(element, point)
    return [leg.element0] + walked


def walked_moves(entry, stored):
    """Squared lengths of the leg's moves, from where the pirate stands before it."""
    walked = stored[1:]
    return [move_sq(a, b) for a, b in zip([entry] + walked, walked)]


def problems(leg, entry, stored):
    """What the leg breaks, as readable lines."""
    found = []
    walked = stored[1:]
    if len(walked) != leg.walked:
        found.append(f"{len(walked)} walked waypoints")
    if stored[0] != leg.element0 or walked[0] != leg.first or walked[-1] != leg.last:
        found.append("element 0, first or last walked waypoint moved")
    xs, ys = [p[0] for p in walked], [p[1] for p in walked]
    if (min(xs), max(xs)) != leg.x_range or (min(ys), max(ys)) != leg.y_range:
        found.append(f"ranges X {min(xs)}..{max(xs)} Y {min(ys)}..{max(ys)}")
    if any(p[0] < 0 or p[0] + SPRITE_WIDTH > CLIENT_WIDTH or p[1] + SPRITE_HEIGHT > CLIENT_HEIGHT for p in walked):
        found.append("leaves the client area")
    moves = walked_moves(entry, stored)
    repeats = [i for i, d in enumerate(moves) if d == 0]
    expected_repeats = [leg.repeat[0]] if leg.repeat else []
    if repeats != expected_repeats:
        found.append(f"standing still at moves {repeats}")
    moves = [d for d in moves if d != 0]
    if any(d < MIN_MOVE_SQ or d > MAX_MOVE_SQ for d in moves):
        found.append("a move outside 1.4..14.2 pixels")
    in_band = sum(BAND_MIN_SQ <= d <= BAND_MAX_SQ for d in moves)
    if in_band < BAND_SHARE * len(moves):
        found.append(f"only {in_band} of {len(moves)} moves of 3 to 6 pixels")
    return found


def route_problems(all_moves):
    """What the routes as a whole break: the share of usual moves and the reach of the pace."""
    found = []
    moves = [d for d in all_moves if d != 0]
    share = sum(BAND_MIN_SQ <= d <= BAND_MAX_SQ for d in moves) / len(moves)
    if not ROUTES_SHARE[0] <= share <= ROUTES_SHARE[1]:
        found.append(f"{share:.1%} of all moves are 3 to 6 pixels")
    if min(moves) >= 4 or max(moves) <= 100:
        found.append(f"moves only reach {math.sqrt(min(moves)):.2f} to {math.sqrt(max(moves)):.2f} pixels")
    return found


def shape_routes(legs):
    """[(leg, stored waypoints, element 0 first)] of every leg, in the given order (by road, then by leg)."""
    stored_legs, failures = [], []
    entry, all_moves = None, []
    for leg in legs:
        if leg.leg == 1:
            entry = leg.element0
        stored = build(leg, entry)
        failures += [f"road {leg.road} leg {leg.leg}: {p}" for p in problems(leg, entry, stored)]
        stored_legs.append((leg, stored))
        all_moves += walked_moves(entry, stored)
        entry = stored[-1]
    failures += route_problems(all_moves)
    if failures:
        sys.exit("\n".join(failures))
    return stored_legs
