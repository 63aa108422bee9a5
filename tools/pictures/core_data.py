"""Reads the map geometry from the game's own C++ sources, so the pictures follow the program."""

import os
import re
from collections import namedtuple

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SPRITE_WIDTH, SPRITE_HEIGHT = 57, 137

Marker = namedtuple("Marker", "name road step tag left top width height")

_MARKER = re.compile(r'\{"(\w+)",\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),\s*(-?\d+),'
                     r'\s*(?:true|false)\}')
_LEG_ARRAY = re.compile(r"constexpr Waypoint (kRoad(\d+)Leg(\d+))\[\] = \{(.*?)\};", re.S)
_POINT = re.compile(r"\{(-?\d+),\s*(-?\d+)\}")


def _read(relative):
    with open(os.path.join(ROOT, relative), encoding="utf-8") as f:
        return f.read()


def markers():
    """The 16 markers of core/MapLayout.cpp in stacking order; road and step 0 for the treasure."""
    found = [Marker(m[0], *map(int, m[1:])) for m in _MARKER.findall(_read("core/MapLayout.cpp"))]
    if len(found) != 16:
        raise ValueError(f"expected 16 markers in core/MapLayout.cpp, found {len(found)}")
    return found


def route_legs():
    """{(road, leg): [(x, y), ...]} from core/RouteLegs.cpp, element 0 first."""
    legs = {}
    for _, road, leg, body in _LEG_ARRAY.findall(_read("core/RouteLegs.cpp")):
        legs[(int(road), int(leg))] = [(int(x), int(y)) for x, y in _POINT.findall(body)]
    if len(legs) != 18:
        raise ValueError(f"expected 18 legs in core/RouteLegs.cpp, found {len(legs)}")
    return legs


def foot(point):
    """Where the sprite placed at a waypoint stands: the bottom centre of its 57x137 box."""
    return (point[0] + SPRITE_WIDTH / 2, point[1] + SPRITE_HEIGHT)


def road_trail(legs, road):
    """The foot points that the pirate walks on a road, leg by leg, starting at the start point."""
    trail = []
    leg = 1
    while (road, leg) in legs:
        points = legs[(road, leg)]
        walked = points[1:]
        start = points[0] if leg == 1 else None
        trail.append(([foot(start)] if start else []) + [foot(p) for p in walked])
        leg += 1
    return trail
