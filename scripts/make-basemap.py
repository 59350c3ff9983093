#!/usr/bin/env python3
"""Converts the Natural Earth 1:50m land polygons (TopoJSON of the npm package world-atlas)
into the map's compact base-map resource, resources/map/land-50m.bin.

Run once when the source changes:
    cd /tmp && npm pack world-atlas && tar xzf world-atlas-*.tgz
    scripts/make-basemap.py /tmp/package/land-50m.json resources/map/land-50m.bin

Layout (little-endian), read back by src/map/uMR_BaseMap.cpp:
    "SVOXLAND"                 8 bytes
    version                    u32 (1)
    ring count                 u32
    point count                u32 (sum of the ring lengths)
    ring lengths               u32 each
    points                     i32 longitude, i32 latitude each, in 1/10000 minute of arc
    CRC-32 of all bytes above  u32 (zlib's polynomial)
Rings are closed implicitly (the last point is not a copy of the first).
"""
import json
import struct
import sys
import zlib

UNITS_PER_DEGREE = 600000  # 1/10000 minute


def decode_arcs(topology):
    sx, sy = topology["transform"]["scale"]
    tx, ty = topology["transform"]["translate"]
    arcs = []
    for arc in topology["arcs"]:
        x = y = 0
        points = []
        for dx, dy in arc:
            x += dx
            y += dy
            points.append((x * sx + tx, y * sy + ty))
        arcs.append(points)
    return arcs


def ring_points(arcs, indices):
    ring = []
    for index in indices:
        arc = arcs[index] if index >= 0 else list(reversed(arcs[~index]))
        ring.extend(arc if not ring else arc[1:])
    if len(ring) > 1 and ring[0] == ring[-1]:
        ring.pop()
    return ring


def quantise(lon, lat):
    lon = max(-180.0, min(180.0, lon))
    lat = max(-90.0, min(90.0, lat))
    return round(lon * UNITS_PER_DEGREE), round(lat * UNITS_PER_DEGREE)


def main(source, target):
    with open(source, encoding="utf-8") as f:
        topology = json.load(f)
    arcs = decode_arcs(topology)
    rings = []
    for geometry in topology["objects"]["land"]["geometries"]:
        polygons = geometry["arcs"] if geometry["type"] == "MultiPolygon" else [geometry["arcs"]]
        for polygon in polygons:
            for indices in polygon:
                points = []
                for lon, lat in ring_points(arcs, indices):
                    q = quantise(lon, lat)
                    if not points or points[-1] != q:
                        points.append(q)
                if len(points) >= 3:
                    rings.append(points)
    body = bytearray(b"SVOXLAND")
    body += struct.pack("<III", 1, len(rings), sum(len(r) for r in rings))
    for ring in rings:
        body += struct.pack("<I", len(ring))
    for ring in rings:
        for lon, lat in ring:
            body += struct.pack("<ii", lon, lat)
    body += struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF)
    with open(target, "wb") as f:
        f.write(body)
    print(f"{target}: {len(rings)} rings, {sum(len(r) for r in rings)} points, {len(body)} bytes")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: make-basemap.py land-50m.json land-50m.bin")
    main(sys.argv[1], sys.argv[2])
