"""The map's markers and the pirate's trails, from tools/map_data.json, so the pictures follow the program."""

import map_data
from route_shaping import SPRITE_HEIGHT, SPRITE_WIDTH, shape_routes


def markers():
    """The markers in stacking order, as tools/make_routes.py writes them into core/MapMarkers.cpp."""
    return map_data.markers()


def route_legs():
    """{(road, leg): [(x, y), ...]}, element 0 first, as tools/make_routes.py writes them into core/RouteLegs.cpp."""
    return {(leg.road, leg.leg): stored for leg, stored in shape_routes(map_data.legs())}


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
