#!/usr/bin/env python3
"""Writes a sample promotion catalogue for the local promotion server.

    python3 tools/promoserver/sample_catalogue.py <folder>

<folder>/catalogue.json holds a dozen promoted games and a dozen other games (served four to a
page); <folder>/media/ holds their placeholder pictures: an icon, an interstitial picture and a
full-screen picture per promoted game, an icon per other game. The first six promoted games
carry offer-wall rewards, and the catalogue switches the offer wall on. Media URLs start with
"{base}", which the server replaces with its own address; every record carries its file's MD5.
"""
import colorsys
import hashlib
import json
import struct
import sys
import zlib
from pathlib import Path

NAMES = ["Road Builder", "Harbour Crane", "Sky Lift", "Night Sweeper", "Bus Depot", "Bridge Works",
         "Rail Yard", "Tunnel Dig", "Fire Brigade", "Snow Plough", "Tow Truck", "City Bins"]
OFFER_WALL_REWARDS = ["50", "30", "80", "40", "25", "60"]
OTHERS = ["Farm Tractor", "Cargo Ship", "Tram Driver", "Quarry Loader", "Dock Forklift", "Mountain Bus",
          "Mail Van", "Ice Cream Van", "Taxi Rush", "Garbage Run", "Airport Tug", "Metro Line"]


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def picture(width, height, hue, shape):
    """A diagonal two-tone gradient in the game's hue with a light disc or a light band."""
    top = colorsys.hsv_to_rgb(hue, 0.65, 0.95)
    bottom = colorsys.hsv_to_rgb((hue + 0.08) % 1, 0.85, 0.55)
    cx, cy, r = width * 0.5, height * 0.5, min(width, height) * 0.3

    def pixel(x, y):
        t = (x / width + y / height) / 2
        c = [top[i] * (1 - t) + bottom[i] * t for i in range(3)]
        inside = ((x - cx) ** 2 + (y - cy) ** 2 <= r * r) if shape == "disc" else (abs(y - cy) < height * 0.12)
        if inside:
            c = [0.5 + 0.5 * v for v in c]
        return bytes([int(v * 255) for v in c] + [255])

    return png(width, height, pixel)


def resource(media, rid, rtype, name, data):
    (media / name).write_bytes(data)
    return {"resource_id": rid, "resource_type": rtype, "name": name, "size": str(len(data)),
            "md5": hashlib.md5(data).hexdigest(), "url": "{base}/media/" + name}


def game(media, index, name, promoted):
    gid = ("p" if promoted else "o") + str(100 + index)
    hue = (index * 0.083 + (0 if promoted else 0.04)) % 1
    resources = [resource(media, gid + "_icon", 0, gid + "_icon.png", picture(128, 128, hue, "disc"))]
    if promoted:
        resources.append(resource(media, gid + "_inter", 1, gid + "_inter.png", picture(420, 180, hue, "band")))
        resources.append(resource(media, gid + "_full", 3, gid + "_full.png", picture(640, 280, hue, "band")))
    slug = name.lower().replace(" ", "")
    # The first promoted games are offer-wall games: a reward for installing them.
    reward = OFFER_WALL_REWARDS[index] if promoted and index < len(OFFER_WALL_REWARDS) else ""
    return {"name": name, "game_id": gid, "gtoken": reward, "gtoken_desc": "gold coins" if reward else "",
            "price": "" if index % 5 else "$0.99",
            "url": "https://play.example/store/apps/details?id=com.example." + slug, "interstitial": promoted,
            "install": f"{(index + 1) * 10},000 - {(index + 1) * 50},000", "rating_value": 3.5 + (index % 4) * 0.4,
            "rating_count": str(120 + index * 37), "resources": resources, "tags": []}


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    folder = Path(argv[0])
    media = folder / "media"
    media.mkdir(parents=True, exist_ok=True)
    catalogue = {"pageSize": 4, "enable_offerwall": "1",
                 "promoted": [game(media, i, n, True) for i, n in enumerate(NAMES)],
                 "others": [game(media, i, n, False) for i, n in enumerate(OTHERS)]}
    (folder / "catalogue.json").write_text(json.dumps(catalogue, indent=1) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
