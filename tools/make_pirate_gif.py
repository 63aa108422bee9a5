#!/usr/bin/python3
"""Draws the walking pirate of the map: assets/stored/pirate.gif, four frames of a walk cycle seen from the side.

Usage: /usr/bin/python3 tools/make_pirate_gif.py [--preview DIR]
The figure is built from jointed parts, so each frame is the same pirate in another pose; the wobble of
every line comes from its part's name, so every run writes the same file.
"""

import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gifwriter  # noqa: E402
from inkart import save_animation, InkCanvas, build_palette, capsule, darker, ellipse, preview, to_indices  # noqa: E402

WIDTH, HEIGHT = 67, 147
TRANSPARENT = 255
DELAY = 50
OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "stored", "pirate.gif")

COAT = (168, 46, 36)
COAT_LINING = (96, 30, 28)
GOLD = (222, 170, 62)
SHIRT = (241, 230, 204)
SKIN = (226, 168, 122)
BEARD = (86, 52, 30)
HAT = (46, 36, 34)
TROUSERS = (70, 92, 120)
BOOT = (72, 44, 30)
BELT = (108, 70, 40)
STEEL = (206, 210, 214)
SASH = (60, 110, 112)
STRIPE = (236, 226, 200)
BOOT_CUFF = (104, 68, 44)
HAIR = (60, 40, 28)
NOSE = (222, 140, 110)
CHEEK = (232, 140, 118)
ZOOM = 1.05

THIGH, SHIN, SOLE = 22.0, 22.0, 4.5
GROUND = 144.0
HIP_X = 29.0

# Per frame: (near thigh, near shin, far thigh, far shin, near arm, far arm, coat sway), degrees from the
# vertical, positive leaning forward. Frames 1 and 3 put a heel down, 2 and 4 pass one leg by the other.
POSES = [
    (24, 16, -22, -32, -24, 20, 1.0),
    (3, -1, 16, -52, -6, 4, 0.0),
    (-22, -32, 24, 16, 20, -22, -1.0),
    (16, -52, 3, -1, 8, -8, 0.0),
]


def polar(origin, length, degrees):
    a = math.radians(degrees)
    return origin[0] + length * math.sin(a), origin[1] + length * math.cos(a)


def leg_drop(thigh, shin):
    return THIGH * math.cos(math.radians(thigh)) + SHIN * math.cos(math.radians(shin)) + SOLE


def draw_leg(c, hip, thigh, shin, far, key):
    tone = (lambda col: darker(col, 0.74, 0)) if far else (lambda col: col)
    knee = polar(hip, THIGH, thigh)
    ankle = polar(knee, SHIN, shin)
    c.part(capsule(hip, knee, 5.4, 4.6), tone(TROUSERS), key=key + "thigh", shade=1.4)
    for k, t in enumerate((0.45, 0.75)):
        a, b = polar(hip, THIGH * t, thigh), polar(hip, THIGH * t + 2.2, thigh)
        c.stroke([polar(a, 4.4, thigh + 90), polar(b, -4.4, thigh + 90)], 1.3, colour=tone(STRIPE),
                 key=key + "stripe%d" % k, wob=0)
    # A tall boot from below the knee, its sole kept flat on a supporting leg and tipped on a lifted one.
    lift = max(0.0, -shin - 20) * 0.9
    foot_angle = math.radians(-lift)
    ca, sa = math.cos(foot_angle), math.sin(foot_angle)

    def foot(x, y):
        return ankle[0] + x * ca - y * sa, ankle[1] + x * sa + y * ca
    c.part(capsule(knee, polar(knee, 7.0, shin), 4.6, 4.3), tone(TROUSERS), key=key + "calf", shade=1.2)
    boot_top = polar(knee, 6.5, shin)
    c.part(capsule(boot_top, ankle, 4.6, 4.0), tone(BOOT), key=key + "shaft", shade=1.4)
    sole = [foot(-4.4, -3.0), foot(-4.8, SOLE - 1.2), foot(-4.2, SOLE), foot(-1.0, SOLE), foot(-0.5, SOLE - 1.3),
            foot(6.5, SOLE - 1.0), foot(10.6, SOLE - 0.4), foot(11.2, 1.2), foot(8.0, -1.0), foot(3.0, -3.6)]
    c.part(sole, tone(BOOT), key=key + "foot", shade=1.2)
    cuff = capsule(polar(knee, 5.6, shin), polar(knee, 7.2, shin), 4.9, 4.8, steps=3)
    c.part(cuff, tone(BOOT_CUFF), key=key + "cuff", shade=0.8)
    return ankle


def draw_arm(c, shoulder, swing, far, cutlass, key):
    tone = (lambda col: darker(col, 0.72, 0)) if far else (lambda col: col)
    elbow = polar(shoulder, 13.0, swing)
    bend = swing + 34
    wrist = polar(elbow, 12.0, bend)
    if cutlass:
        # A curved cutlass held up and forward, swinging with the arm.
        blade_angle = 146 - swing * 0.45
        hilt = polar(wrist, 2.0, blade_angle)
        mid = polar(hilt, 11.0, blade_angle)
        tip = polar(hilt, 21.0, blade_angle - 12)
        blade = [polar(hilt, 1.5, blade_angle + 90), polar(mid, 2.0, blade_angle + 90),
                 polar(mid, 3.4, blade_angle + 100), tip, polar(mid, 0.4, blade_angle - 90),
                 polar(hilt, 1.2, blade_angle - 90)]
        c.part(blade, STEEL, key=key + "blade", ink=0.8, shade=1.0)
        guard = [polar(hilt, 4.2, blade_angle + 90), polar(hilt, 1.2, blade_angle + 20),
                 polar(hilt, 4.2, blade_angle - 90), polar(hilt, -2.2, blade_angle - 60),
                 polar(hilt, -3.0, blade_angle), polar(hilt, -2.2, blade_angle + 60)]
        c.part(guard, GOLD, key=key + "guard", ink=0.8, shade=0.8)
    c.part(capsule(shoulder, elbow, 4.4, 3.8), tone(COAT), key=key + "upper", shade=1.6)
    c.part(capsule(elbow, polar(wrist, -2.5, bend), 3.8, 3.4), tone(COAT), key=key + "fore", shade=1.4)
    cuff = capsule(polar(wrist, -5.5, bend), polar(wrist, -1.2, bend), 4.6, 5.4, steps=5)
    c.part(cuff, tone(COAT_LINING), key=key + "cuff", shade=1.0)
    if not far:
        c.dot(*polar(wrist, -3.3, bend), 0.9, GOLD)
    c.part(ellipse(*polar(wrist, 1.5, bend), 3.1, 2.7, steps=14), tone(SKIN), key=key + "hand", shade=1.0)


def draw_body(c, hip, sway):
    x, y = hip

    def at(points):
        return [(x + px, y + py) for px, py in points]
    tail = sway * 1.5
    # The coat's back panel, swinging a little against the step.
    c.part(at([(-6, -38), (-11, -26), (-12, -10), (-14 - tail, 4), (-17 - tail, 15), (-4, 14), (-2, -6)]),
           COAT, key="coatback", shade=1.6)
    c.part(at([(-8, -39), (7, -40), (10, -30), (11, -16), (12, -4), (14 + tail * 0.5, 12), (4, 13),
               (-4, 13), (-11 - tail, 13), (-11, -8), (-10, -26)]), COAT, key="coat", shade=1.8)
    # Shirt and ruffles in the open front.
    c.part(at([(4, -40), (9, -39), (11.5, -30), (10.5, -18), (7, -12), (4, -22)]), SHIRT, key="shirt", shade=1.0)
    for k, yy in enumerate((-36, -32, -28)):
        c.stroke(at([(7.8, yy), (10.4, yy + 1.2)]), 0.5, key="ruffle%d" % k)
    # The front edge of the coat, with its buttons.
    c.part(at([(4, -40), (6, -22), (8, -12), (13.5 + tail * 0.5, 12), (9, 13), (3, -10), (1.5, -30)]),
           COAT, key="lapel", shade=1.0)
    for k in range(3):
        c.dot(x + 5.5 + k * 0.9, y - 27 + k * 6, 1.0, GOLD)
    # Sash and belt with a big buckle.
    c.part(at([(-10.5, -11), (11, -13), (11.5, -7.5), (-11, -5.5)]), SASH, key="sash", ink=0.8, shade=1.0)
    c.part(at([(-10.5, -6.5), (11.5, -8), (11.8, -4.8), (-10.8, -3.2)]), BELT, key="belt", ink=0.8, shade=0.8)
    c.part(at([(4.4, -9.2), (9.8, -9.6), (10.0, -3.4), (4.6, -3.0)]), GOLD, key="buckle", ink=0.8, shade=0.8)
    c.part(at([(6.2, -7.6), (8.2, -7.8), (8.3, -5.0), (6.3, -4.8)]), BELT, key="buckle_hole", ink=0, shade=0)
    c.stroke(at([(-6, -30), (-7.5, -14)]), 0.55, key="crease")
    c.stroke(at([(-5, 0), (-7, 12)]), 0.55, key="crease2")


def draw_head(c, neck):
    x, y = neck

    def at(points):
        return [(x + px, y + py) for px, py in points]
    c.part(capsule((x, y + 2), (x + 1.5, y - 6), 4.5, 4.5), SKIN, key="neck", shade=1.0)
    # Hair from under the hat at the back of the head, tied with a red ribbon.
    c.part(at([(-6, -24), (-11, -18), (-12.5, -8), (-10, -3), (-5, -6), (-2, -14)]), HAIR, key="hair", shade=1.2)
    c.part(ellipse(x - 10.5, y - 6.5, 2.4, 1.7, 0.6, steps=12), COAT, key="ribbon", ink=0.7, shade=0)
    c.part(ellipse(x + 3.5, y - 15, 12.0, 11.5, 0.0), SKIN, key="head", shade=2.0)
    c.part(ellipse(x - 1.6, y - 14, 2.0, 2.9, 0.2, steps=14), darker(SKIN, 0.92, 0), key="ear", ink=0.6,
           shade=0.6)
    c.part(ellipse(x - 1.9, y - 10.0, 1.2, 1.4, 0.0, steps=12), GOLD, key="earring", ink=0.5, shade=0, wob=0)
    # A short beard along the jaw and round the chin, a curled moustache and a round red nose.
    c.part(at([(1.5, -11), (4, -7.5), (9, -6.5), (13.5, -8.5), (16.2, -6.5), (15.2, -1.5), (11, 1.8), (5, 1.5),
               (1.2, -2.5), (0.2, -7)]), BEARD, key="beard", shade=1.4)
    c.part(at([(7.5, -9.6), (11.5, -10.8), (15, -10.6), (18.5, -9.5), (19.5, -11.2), (20.2, -8.4), (17, -7.6),
               (13.5, -8.2), (10, -7.6), (7.6, -8.0)]), BEARD, key="moustache", ink=0.8, shade=0.6)
    c.dot(x + 14.0, y - 3.6, 1.5, (150, 62, 52))
    c.part(ellipse(x + 15.6, y - 13.6, 3.4, 3.0, 0.3, steps=16), NOSE, key="nose", shade=1.0)
    c.dot(x + 9.0, y - 11.6, 1.9, CHEEK)
    # The near eye under a bushy brow; the patch sits on the far eye, beyond the nose.
    c.part(ellipse(x + 10.6, y - 17.2, 2.3, 2.6, 0.0, steps=14), (250, 246, 236), key="eyewhite", ink=0.55,
           shade=0, wob=0)
    c.dot(x + 11.4, y - 17.0, 1.25, (34, 24, 16))
    c.dot(x + 11.8, y - 17.6, 0.4, (255, 255, 255))
    c.part(at([(7.6, -21.4), (10.5, -22.8), (14.0, -22.2), (13.6, -20.8), (10.4, -21.0), (7.9, -20.0)]), BEARD,
           key="brow", ink=0.5, shade=0)
    c.stroke(at([(-1.0, -24.0), (9.0, -21.0), (16.2, -19.6)]), 0.7, key="strap", wob=0)
    c.part(ellipse(x + 16.8, y - 18.8, 1.6, 2.2, 0.25, steps=12), HAT, key="patch", ink=0.5, shade=0)
    # Tricorn hat: a boat of felt with its brim turned up, gold trim and a small skull.
    crown = at([(-9, -23), (-7, -30), (0, -34), (8, -34), (14, -29), (15, -23)])
    c.part(crown, HAT, key="crown", shade=1.6)
    brim = at([(-15.5, -24.5), (-12.5, -34.5), (-7.5, -31), (3, -28.5), (13, -31), (19.5, -36.5), (22, -23),
               (12, -20.5), (2, -20), (-8, -21)])
    c.part(brim, HAT, key="brim", shade=1.4)
    c.stroke(at([(-12.5, -33.5), (-7.5, -30.1), (3, -27.7), (13, -30.3), (19.1, -35.4)]), 0.95, colour=GOLD,
             key="trim", wob=0.15)
    c.part(ellipse(x + 3.3, y - 24.6, 2.3, 2.1, 0.0, steps=14), SHIRT, key="skull", ink=0.4, shade=0, wob=0)
    c.stroke(at([(0.6, -21.2), (6.0, -22.6)]), 0.65, colour=SHIRT)
    c.stroke(at([(0.6, -22.7), (6.0, -21.1)]), 0.65, colour=SHIRT)
    c.dot(x + 2.5, y - 24.8, 0.5, HAT)
    c.dot(x + 4.1, y - 24.8, 0.5, HAT)


def draw_frame(pose):
    near_thigh, near_shin, far_thigh, far_shin, near_arm, far_arm, sway = pose
    hip_y = GROUND - max(leg_drop(near_thigh, near_shin), leg_drop(far_thigh, far_shin))
    hip = (HIP_X, hip_y)
    c = InkCanvas(WIDTH, HEIGHT, scale=4, light=(1.0, -1.2), zoom=ZOOM, origin=(HIP_X, GROUND))
    shoulder = (hip[0] + 1.0, hip[1] - 35.0)
    draw_arm(c, (shoulder[0] - 2.0, shoulder[1] + 1.0), far_arm, True, False, "fararm")
    draw_leg(c, (hip[0] - 1.0, hip[1]), far_thigh, far_shin, True, "farleg")
    draw_leg(c, (hip[0] + 1.0, hip[1]), near_thigh, near_shin, False, "nearleg")
    draw_body(c, hip, sway)
    draw_head(c, (hip[0] + 2.0, hip[1] - 40.0))
    draw_arm(c, shoulder, near_arm, False, True, "neararm")
    return c.pixels()


def build():
    images = [draw_frame(p) for p in POSES]
    for rgb, mask in images:
        ys, xs = np.nonzero(mask)
        assert xs.min() > 0 and xs.max() < WIDTH - 1 and ys.min() > 0 and ys.max() < HEIGHT, "pirate leaves the frame"
    palette = build_palette(images, TRANSPARENT)
    frames = []
    for n, (rgb, mask) in enumerate(images):
        disposal = gifwriter.DISPOSE_NONE if n == len(images) - 1 else gifwriter.DISPOSE_BACKGROUND
        frames.append(gifwriter.Frame(to_indices(rgb, mask, palette, TRANSPARENT), WIDTH, HEIGHT, 0, 0,
                                      DELAY, disposal))
    return images, gifwriter.encode_gif(WIDTH, HEIGHT, palette, frames, TRANSPARENT, loop_count=0)


def check(data):
    gifwriter.check_frame_table(data, WIDTH, HEIGHT, [(0, 0, WIDTH, HEIGHT, DELAY, 2, TRANSPARENT, False)] * 3 +
                                [(0, 0, WIDTH, HEIGHT, DELAY, 1, TRANSPARENT, False)])


def main():
    images, data = build()
    check(data)
    save_animation(OUTPUT, data, images, "pirate", sys.argv)


if __name__ == "__main__":
    main()
