"""map.jpg: the island, drawn unscaled at the map window's origin, with the three roads and their spots."""

import math


import glyphs
from brush import dash_runs, smooth
from canvas import INK, Layer, fbm, rng_for, to_image
from map_geometry import markers, road_trail, route_legs
from fields import trail_mask
from terrain import REEF, W, H, Ground, paint_ground

INK_A = INK + (255,)

# Colour, dash pattern (on, off, ...) and line width of each road's trail.
ROAD_STYLE = {
    1: ((178, 28, 28), [10, 5], 3.0),
    2: ((26, 66, 160), [2.2, 4.2], 3.4),
    3: ((112, 40, 132), [11, 3.5, 2.5, 3.5], 3.0),
}
ROAD_STEPS = {1: 3, 2: 5, 3: 7}

# Places kept free of trees: (left, top, right, bottom).
COMPASS = (56, 62, 36)
TITLE_AT = (462, 40)
LEGEND_BOX = (802, 594, 934, 698)
HUT_AT = (168, 432)
SHIP_AT = (52, 468)
SKULL_ROCK_AT = (905, 132)
WRECK_AT = (742, 672)
NORTH_HILLS = [(536, 170, 46, 30), (500, 158, 30, 20), (722, 176, 40, 30)]
SOUTH_HILLS = [(492, 548, 40, 26), (548, 570, 64, 46), (470, 600, 38, 24), (518, 622, 46, 30),
               (576, 612, 34, 24), (542, 660, 36, 22)]
RIVER = [(566, 600), (552, 626), (534, 640), (512, 650), (492, 660), (474, 668)]
LABELS = [
    ("Skull Rock", (904, 168), 13),
    ("Lagoon", (700, 604), 15),
]


def road_lines(legs):
    """Each road as one smoothed polyline of the pirate's foot points, start to treasure."""
    lines = {}
    for road in (1, 2, 3):
        points = [p for leg in road_trail(legs, road) for p in leg]
        lines[road] = smooth(points, passes=2)
    return lines


def check_roads_on_land(ground, legs):
    for road in (1, 2, 3):
        for k, leg in enumerate(road_trail(legs, road), start=1):
            for x, y in leg:
                if not ground.is_land(x, y, margin=4):
                    raise ValueError(f"road {road} leg {k}: the pirate would stand in the sea at {x:.1f},{y:.1f}")


def keep_out_mask(lines, marker_list):
    mask = trail_mask(W, H, list(lines.values()), 20) > 0.05
    boxes = [(m.left - 4, m.top - 4, m.left + m.width + 4, m.top + m.height + 4) for m in marker_list]
    cx, cy, r = COMPASS
    boxes += [(cx - r - 8, cy - r - 22, cx + r + 8, cy + r + 8), LEGEND_BOX,
              (HUT_AT[0] - 22, HUT_AT[1] - 40, HUT_AT[0] + 22, HUT_AT[1] + 8),
              (TITLE_AT[0] - 150, TITLE_AT[1] - 28, TITLE_AT[0] + 150, TITLE_AT[1] + 24)]
    for x, y, w, h in NORTH_HILLS + SOUTH_HILLS:
        boxes.append((x - w / 2 - 3, y - h - 2, x + w / 2 + 3, y + 4))
    for x0, y0, x1, y1 in boxes:
        mask[max(0, int(y0)):int(y1) + 1, max(0, int(x0)):int(x1) + 1] = True
    river = trail_mask(W, H, [RIVER], 12) > 0.05
    return mask | river


def scatter(rng, count, spacing, accept):
    """Points placed at random, kept only where accept() agrees and no closer than spacing to another."""
    cell = spacing
    grid = {}
    placed = []
    for _ in range(count):
        x, y = rng.random() * W, rng.random() * H
        if not accept(x, y):
            continue
        gx, gy = int(x // cell), int(y // cell)
        near = False
        for i in range(gx - 1, gx + 2):
            for j in range(gy - 1, gy + 2):
                for qx, qy in grid.get((i, j), ()):
                    if (qx - x) ** 2 + (qy - y) ** 2 < spacing * spacing:
                        near = True
                        break
        if near:
            continue
        grid.setdefault((gx, gy), []).append((x, y))
        placed.append((x, y))
    return placed


def draw_reef(layer, rng):
    for line in REEF:
        pts = smooth(line, 2)
        layer.polyline(pts, INK_A, 7.5)
        layer.polyline(pts, (234, 214, 160, 255), 5.6)
    for line in REEF:
        for x, y in line[1:-1]:
            glyphs.rock(layer, x + rng.normal(0, 2), y + 1 + rng.normal(0, 1), 3.2)
    glyphs.palm(layer, 640, 682, 16, 4)
    glyphs.palm(layer, 708, 684, 14, -4)


def draw_river(layer):
    pts = smooth(RIVER, 2)
    for i in range(len(pts) - 1):
        w = 2.2 + 3.2 * i / len(pts)
        layer.polyline(pts[i:i + 2], INK_A, w + 1.6)
    for i in range(len(pts) - 1):
        w = 2.2 + 3.2 * i / len(pts)
        layer.polyline(pts[i:i + 2], (120, 176, 196, 255), w)


def draw_woods(layer, rng, ground, blocked):
    noise = fbm(W, H, rng, cells=9, octaves=3)

    def woodland(x, y):
        xi, yi = int(x), int(y)
        if blocked[yi, xi] or not ground.is_land(x, y, margin=15):
            return False
        return noise[yi, xi] > -0.12

    trees = scatter(rng, 26000, 8.0, woodland)

    def meadow(x, y):
        xi, yi = int(x), int(y)
        return (not blocked[yi, xi] and ground.is_land(x, y, margin=12) and noise[yi, xi] < -0.16)

    for x, y in scatter(rng, 4000, 15.0, meadow):
        glyphs.grass(layer, x, y)

    def beach(x, y):
        xi, yi = int(x), int(y)
        if blocked[yi, xi] or not ground.is_land(x, y, margin=6):
            return False
        return ground.land_distance[yi, xi] < 15

    palms = scatter(rng, 5000, 22.0, beach)
    things = [(y, "tree", x) for x, y in trees] + [(y, "palm", x) for x, y in palms]
    for y, kind, x in sorted(things):
        if kind == "tree":
            glyphs.tree(layer, x, y, 4.2 + 1.6 * rng.random(), rng)
        else:
            glyphs.palm(layer, x, y + 4, 13 + 4 * rng.random(), (rng.random() - 0.5) * 8)


def draw_sea_marks(layer, rng, ground, blocked):
    def open_sea(x, y):
        xi, yi = int(x), int(y)
        return (not blocked[yi, xi] and ground.sea_distance[yi, xi] > 26 and ground.lagoon[yi, xi] < 0.1
                and 12 < x < W - 12 and 12 < y < H - 12)

    for x, y in scatter(rng, 900, 34.0, open_sea):
        s = 3.2 + rng.random() * 1.6
        layer.polyline([(x - 2 * s, y), (x - s, y - s * 0.7), (x, y), (x + s, y - s * 0.7), (x + 2 * s, y)],
                       (34, 62, 90, 170), 0.9)


def draw_road(layer, road, line):
    colour, pattern, width = ROAD_STYLE[road]
    layer.polyline(line, (88, 62, 30, 120), width + 5.2)
    layer.polyline(line, (236, 218, 170, 235), width + 3.2)
    for run in dash_runs(line, pattern):
        if len(run) > 1:
            layer.polyline(run, colour + (255,), width)
        else:
            x, y = run[0]
            layer.ellipse(x - width / 2, y - width / 2, x + width / 2, y + width / 2, fill_colour=colour + (255,))


def draw_ring(layer, m, colour):
    x0, y0, x1, y1 = m.left + 2, m.top + 2, m.left + m.width - 2, m.top + m.height - 2
    layer.ellipse(x0 - 1, y0 - 1, x1 + 1, y1 + 1, fill_colour=INK_A)
    layer.ellipse(x0, y0, x1, y1, fill_colour=colour + (255,))
    layer.ellipse(x0 + 3.2, y0 + 3.2, x1 - 3.2, y1 - 3.2, fill_colour=INK_A)
    layer.ellipse(x0 + 4, y0 + 4, x1 - 4, y1 - 4, fill_colour=(248, 238, 208, 255))
    size = min(m.width, m.height) * 0.56
    cx, cy = m.left + m.width / 2, m.top + m.height / 2 + 0.5
    layer.text((cx, cy), str(m.step), "C059-Bold.otf", size, colour + (255,))


def draw_treasure(layer, m):
    cx, cy = m.left + m.width / 2, m.top + m.height / 2
    rx, ry = m.width / 2 - 1.5, m.height / 2 - 1.5
    for k in range(16):  # a burst of gold rays behind the chest
        a = k * math.pi / 8
        r0, r1 = 0.45, 1.0 if k % 2 == 0 else 0.8
        layer.polygon([(cx + math.cos(a - 0.13) * rx * r0, cy + math.sin(a - 0.13) * ry * r0),
                       (cx + math.cos(a) * rx * r1, cy + math.sin(a) * ry * r1),
                       (cx + math.cos(a + 0.13) * rx * r0, cy + math.sin(a + 0.13) * ry * r0)],
                      fill_colour=(236, 184, 48, 255), outline=INK_A, width=0.8)
    layer.ellipse(cx - rx * 0.62, cy - ry * 0.62, cx + rx * 0.62, cy + ry * 0.62,
                  fill_colour=(250, 232, 170, 255), outline=INK_A, width=1.2)
    glyphs.chest(layer, cx, cy + 1, m.width * 0.46)


def draw_start(layer, road, point):
    colour = ROAD_STYLE[road][0]
    x, y = point
    layer.polyline([(x, y), (x, y - 32)], INK_A, 1.8)
    flag = [(x, y - 32), (x + 24, y - 25), (x, y - 17)]
    layer.polygon(flag, fill_colour=colour + (255,), outline=INK_A, width=1.1)
    layer.text((x + 8, y - 24.5), str(road), "C059-Bold.otf", 12, (255, 250, 236, 255))
    layer.ellipse(x - 3, y - 1.5, x + 3, y + 1.5, fill_colour=INK_A)


def draw_legend(layer):
    x0, y0, x1, y1 = LEGEND_BOX
    layer.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], fill_colour=(246, 234, 202, 255),
                  outline=INK_A, width=1.4)
    layer.polygon([(x0 + 3, y0 + 3), (x1 - 3, y0 + 3), (x1 - 3, y1 - 3), (x0 + 3, y1 - 3)],
                  outline=INK + (170,), width=0.7)
    row = (y1 - y0 - 10) / 4
    for k, road in enumerate((1, 2, 3)):
        yy = y0 + 6 + row * (k + 0.5)
        draw_road(layer, road, [(x0 + 10, yy), (x0 + 34, yy)])
        layer.text((x0 + 40, yy), f"Road {road} \u00b7 {ROAD_STEPS[road]} steps", "C059-Italic.otf", 12, INK_A,
                   anchor="lm")
    yy = y0 + 6 + row * 3.5
    glyphs.chest(layer, x0 + 22, yy, 17)
    layer.text((x0 + 40, yy), "Treasure", "C059-Italic.otf", 12, INK_A, anchor="lm")


def draw_frame(layer):
    layer.polygon([(2.5, 2.5), (W - 2.5, 2.5), (W - 2.5, H - 2.5), (2.5, H - 2.5)], outline=INK_A, width=2.2)
    layer.polygon([(7, 7), (W - 7, 7), (W - 7, H - 7), (7, H - 7)], outline=INK + (200,), width=0.8)


def island_map():
    rng = rng_for("map.jpg")
    ground = Ground(rng)
    legs = route_legs()
    marker_list = markers()
    check_roads_on_land(ground, legs)
    lines = road_lines(legs)
    blocked = keep_out_mask(lines, marker_list)
    rgb = paint_ground(ground, rng)

    art = Layer(W, H, scale=3)
    draw_sea_marks(art, rng, ground, blocked)
    draw_reef(art, rng)
    draw_river(art)
    for x, y, w, h in sorted(NORTH_HILLS + SOUTH_HILLS, key=lambda hl: hl[1]):
        glyphs.hill(art, x, y, w, h)
    draw_woods(art, rng, ground, blocked)
    glyphs.hut(art, *HUT_AT)
    glyphs.ship(art, *SHIP_AT, s=0.95, list_deg=-7)
    glyphs.skull_rock(art, *SKULL_ROCK_AT, s=0.95)
    glyphs.wreck(art, *WRECK_AT, s=0.9)
    rgb = art.composite_onto(rgb)

    roads = Layer(W, H, scale=3)
    for road in (3, 2, 1):
        draw_road(roads, road, lines[road])
    rgb = roads.composite_onto(rgb)

    top = Layer(W, H, scale=3)
    for m in marker_list:
        if m.road:
            draw_ring(top, m, ROAD_STYLE[m.road][0])
        else:
            draw_treasure(top, m)
    for road in (1, 2, 3):
        draw_start(top, road, lines[road][0])
    glyphs.compass(top, *COMPASS)
    top.text(TITLE_AT, "Treasure Island", "Z003-MediumItalic.otf", 36, INK_A)
    for text, at, size in LABELS:
        top.text(at, text, "Z003-MediumItalic.otf", size, INK + (230,))
    draw_legend(top)
    draw_frame(top)
    rgb = top.composite_onto(rgb)
    return to_image(rgb)
