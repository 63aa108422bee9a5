"""Reads tools/map_data.json, the one place where the map's markers and the shapes of the pirate's route legs are kept.

The file holds two lists, both in the order the game keeps them:
- "markers", in stacking order, lowest first: "name" (the control name; its last digit is the step a click passes
  on), "road" and "step" (0 and 0 for the treasure), "tag" (number of the cross picture), "left", "top", "width",
  "height" (pixels of the map window's client area) and "auto_size".
- "legs", by road and then by leg number: "road", "leg", "walked" (number of walked waypoints), "element0" (where
  the leg starts, never walked), "first" and "last" (its first and last walked waypoint), "x_range" and "y_range"
  (the walked waypoints' least and greatest X and Y), and then either "waypoints" (every walked waypoint, kept as
  it stands) or what shapes the rest: "via" (control points between first and last), "pinned" (indices into via
  that become waypoints as they stand), "moves" (number of moves between pinned points, when their length alone
  would misplace them), "repeat" ({"element", "point"}: that element and the next both stand on point) and
  "strides" ([{"element", "squared_length"}]: hand-set moves into those elements).
Points are [x, y], the top-left corner of the sprite.
"""

import json
import os
from collections import namedtuple

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "map_data.json")
MARKER_COUNT, LEG_COUNT = 16, 18

Marker = namedtuple("Marker", "name road step tag left top width height auto_size")

_LEG_REQUIRED = {"road", "leg", "walked", "element0", "first", "last", "x_range", "y_range"}
_LEG_OPTIONAL = {"via", "pinned", "moves", "repeat", "strides", "waypoints"}


class Leg:
    """One leg: its fixed facts and the control points that shape the rest."""

    def __init__(self, road, leg, walked, element0, first, last, x_range, y_range,
                 via=(), pinned=(), moves=None, repeat=None, strides=None, waypoints=None):
        self.road, self.leg, self.walked = road, leg, walked
        self.element0, self.first, self.last = element0, first, last
        self.x_range, self.y_range = x_range, y_range
        self.via = list(via)             # shaping points between first and last walked waypoint
        self.pinned = set(pinned)        # indices into via that become waypoints as they stand
        self.moves = moves               # moves between pinned points, when length alone would misplace them
        self.repeat = repeat             # (element, point): that element and the next both stand on point
        self.strides = strides or {}     # {element: squared length} of hand-set moves into those elements
        self.waypoints = waypoints       # the walked waypoints as they stand, when given whole


def _load():
    with open(PATH, encoding="utf-8") as f:
        return json.load(f)


def markers():
    """The markers in stacking order."""
    found = [Marker(**m) for m in _load()["markers"]]
    if len(found) != MARKER_COUNT:
        raise ValueError(f"expected {MARKER_COUNT} markers in {PATH}, found {len(found)}")
    return found


def _leg(entry):
    keys = set(entry)
    if not _LEG_REQUIRED <= keys <= _LEG_REQUIRED | _LEG_OPTIONAL:
        raise ValueError(f"leg {entry.get('road')}.{entry.get('leg')} in {PATH}: missing "
                         f"{sorted(_LEG_REQUIRED - keys)}, unknown {sorted(keys - _LEG_REQUIRED - _LEG_OPTIONAL)}")
    repeat = entry.get("repeat")
    waypoints = entry.get("waypoints")
    return Leg(entry["road"], entry["leg"], entry["walked"], tuple(entry["element0"]), tuple(entry["first"]),
               tuple(entry["last"]), tuple(entry["x_range"]), tuple(entry["y_range"]),
               via=[tuple(p) for p in entry.get("via", [])],
               pinned=entry.get("pinned", []),
               moves=entry.get("moves"),
               repeat=(repeat["element"], tuple(repeat["point"])) if repeat else None,
               strides={s["element"]: s["squared_length"] for s in entry.get("strides", [])},
               waypoints=[tuple(p) for p in waypoints] if waypoints is not None else None)


def legs():
    """The legs' shaping data, by road and then by leg number."""
    found = [_leg(entry) for entry in _load()["legs"]]
    if len(found) != LEG_COUNT:
        raise ValueError(f"expected {LEG_COUNT} legs in {PATH}, found {len(found)}")
    return found
