#!/usr/bin/env python3
"""Cross-checks svox_decode's AIS output against gpsdecode (Debian gpsd-clients).

    scripts/ais_crosscheck.py [--build DIR] [--show N] FILE...

The build directory comes from --build, else $SVOX_BUILD_DIR, else build/release; svox_decode
is DIR/tools/svox_decode/svox_decode.

svox_decode first reads every FILE unchanged (it must exit 0 on any input). For the comparison
both decoders then read one working copy of the AIS sentences that the tool itself takes:
sentences of other AIS talkers (!BSVDM, !ABVDM, ...) are re-addressed as !AIVDM/!AIVDO with a
fresh checksum, and one-sentence !AIVDO lines without a channel are left out (the tool's
quick classifier refuses them). The tool never reads the fill-bit count, so a 28-character
(full-slot) payload whose sentence claims fill bits gets the count 0 for gpsdecode too. These
counts are printed.

Messages are paired in order by type and MMSI. For each shared field the two values are
brought to one convention before they are compared: the tool's not-available values (SOG
1023, COG 3600, heading 511, positions 181/91 degrees) and text rules ("n.a." for an empty
text, '@' as space, '&' as '_', '<' and '>' as space, only the first 16 characters of a
safety text) are applied to gpsdecode's raw values, and trailing spaces, which the tool keeps
and gpsdecode cuts, are ignored. The script prints per-field and overall agreement and the
first disagreements of each field. Exit status: 0 when at least --min (default 99.5 %) of the
messages pair up and of the field values agree and svox_decode did not fail, 1 otherwise, 2 on
a usage error.
"""

import argparse
import collections
import functools
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

LON_NA, LAT_NA, SOG_NA, COG_NA, TH_NA = 108600000, 54600000, 1023, 3600, 511
DECODED_TYPES = {1, 2, 3, 5, 14, 18, 24, 27}
MONTHS = {"Jan.": 1, "Feb.": 2, "Mar.": 3, "Apr.": 4, "May": 5, "Jun.": 6, "Jul.": 7,
          "Aug.": 8, "Sep.": 9, "Oct.": 10, "Nov.": 11, "Dec.": 12}
AIS_SENTENCE = re.compile(r"^!([A-Z-]{2})(VD[MO]),")


def checksum(body):
    return "%02X" % functools.reduce(lambda acc, ch: acc ^ ord(ch), body, 0)


def checksum_ok(line):
    body, star, given = line[1:].rpartition("*")
    return star == "*" and given.upper() == checksum(body)


def working_copy(lines):
    """The AIS lines the tool takes, re-addressed as AI; counts of what was changed."""
    out, stats = [], collections.Counter()
    for line in lines:
        match = AIS_SENTENCE.match(line)
        if not match:
            continue
        stats["ais lines"] += 1
        if match.group(1) != "AI" and checksum_ok(line):
            body = "AI" + line[3:].rpartition("*")[0]
            line = "!" + body + "*" + checksum(body)
            stats["re-addressed as AI"] += 1
        fields = line.split(",")
        one_sentence = len(fields) > 5 and fields[1] == "1"
        if match.group(2) == "VDO" and one_sentence and fields[4] == "":
            stats["VDO without channel (left out)"] += 1
            continue
        if one_sentence and len(fields[5]) == 28 and fields[6][:1] not in ("", "0"):
            # The tool reads every payload character in full; so that gpsdecode does the same
            # with a full-slot message, its fill-bit count is set to 0.
            body = line[1:].rpartition("*")[0]
            body = body[:body.rindex(",") + 1] + "0"
            line = "!" + body + "*" + checksum(body)
            stats["full-slot payloads with fill bits, fill-bit count set to 0"] += 1
        out.append(line)
    return out, stats


def run(cmd, text):
    proc = subprocess.run(cmd, input=text, capture_output=True, text=True)
    return proc.returncode, [json.loads(l) for l in proc.stdout.splitlines() if l.startswith("{")]


# --- conventions -------------------------------------------------------------------------

def clean_text(text, keep_first, extra):
    """gpsdecode's text (trailing '@' and spaces already cut) in the tool's convention."""
    chars = list(text)
    for i, ch in enumerate(chars):
        if keep_first and i == 0:
            continue
        if ch == "@" or (extra and ch in "<>"):
            chars[i] = " "
        elif ch == "&" and extra is not None:
            chars[i] = "_"
    return "".join(chars).rstrip()


def ours_text(text):
    return "" if text == "n.a." else text.rstrip()


def sog(v):
    return SOG_NA if v > 1022 else v


def cog(v):
    return COG_NA if v >= 3600 else v


def lon(v):
    return LON_NA if abs(v) > 180 * 600000 else v


def lat(v):
    return LAT_NA if abs(v) > 90 * 600000 else v


def eta_tuple(month, day, hour, minute):
    return (month if 1 <= month <= 12 else None, day if 1 <= day <= 31 else None,
            hour if 0 <= hour <= 23 else None, minute if 0 <= minute <= 59 else None)


def gpsd_eta(text):
    m = re.match(r"(\d+)-(\d+)T(\d+):(\d+)Z", text or "")
    return eta_tuple(*map(int, m.groups())) if m else None


def ours_eta(text):
    m = re.match(r"(\d+|-)\. (\S+) +(\d+|-):(\d+|-) UTC$", text)
    if not m:
        return ("unparsed", text)
    day, month, hour, minute = m.groups()
    num = lambda s: None if s == "-" else int(s)
    return (MONTHS.get(month), num(day), num(hour), num(minute))


def dims(a, b):
    return "n.a." if a + b == 0 else str(a + b)


def slot_value(o):
    """The 14-bit sub-message of a message-1 record, by its slot time-out."""
    to = o["iSlotTO"]
    if to == 0:
        return o["iSlotIncr"]
    if to == 1:
        h, _, m = o["sUTC_h_min"].partition(":")
        return (int(h) << 9) | (int(m) << 2)  # the two spare bits are not read
    return o["iSlotNo"] if to in (2, 4, 6) else o["iRxStat"]


# Each entry: field name -> (value from our record, value from gpsdecode's record).
FIELDS = {
    1: {
        "mmsi": (lambda o: o["iMMSI"], lambda g: g["mmsi"]),
        "status": (lambda o: o["iNavStatus"], lambda g: g["status"]),
        "turn": (lambda o: int(o["sROT"]), lambda g: g["turn"] & 0xFF),
        "speed": (lambda o: o["iSOG"], lambda g: sog(g["speed"])),
        "accuracy": (lambda o: o["sPA"], lambda g: str(int(g["accuracy"]))),
        "lon": (lambda o: o["iLon"], lambda g: lon(g["lon"])),
        "lat": (lambda o: o["iLat"], lambda g: lat(g["lat"])),
        "course": (lambda o: o["iCOG"], lambda g: cog(g["course"])),
        "heading": (lambda o: o["iTH"], lambda g: TH_NA if g["heading"] >= 511 else g["heading"]),
        "second": (lambda o: o["iTimeStamp"], lambda g: g["second"]),
        "maneuver": (lambda o: o["iSpMan"], lambda g: g["maneuver"]),
        "raim": (lambda o: o["sRAIM"], lambda g: str(int(g["raim"]))),
        "radio": (lambda o: (o["iSyncState"] << 17) | (o["iSlotTO"] << 14) | slot_value(o),
                  lambda g: g["radio"] & ~3 if (g["radio"] >> 14) & 7 == 1 else g["radio"]),
    },
    5: {
        "mmsi": (lambda o: o["iMMSI"], lambda g: g["mmsi"]),
        "imo": (lambda o: o["sIMO"], lambda g: str(g["imo"])),
        "callsign": (lambda o: ours_text(o["sCallSign"]),
                     lambda g: clean_text(g["callsign"], True, None)),
        "shipname": (lambda o: ours_text(o["sShipName"]),
                     lambda g: clean_text(g["shipname"], False, True)),
        "shiptype": (lambda o: o["iShipsType"], lambda g: g["shiptype"]),
        "to_bow": (lambda o: o["GPS_AntPos"]["A"], lambda g: str(g["to_bow"])),
        "to_stern": (lambda o: o["GPS_AntPos"]["B"], lambda g: str(g["to_stern"])),
        "to_port": (lambda o: o["GPS_AntPos"]["C"], lambda g: str(g["to_port"])),
        "to_starboard": (lambda o: o["GPS_AntPos"]["D"], lambda g: str(g["to_starboard"])),
        "length": (lambda o: o["Dimension"]["Laenge"], lambda g: dims(g["to_bow"], g["to_stern"])),
        "beam": (lambda o: o["Dimension"]["Breite"], lambda g: dims(g["to_port"], g["to_starboard"])),
        "epfd": (lambda o: o["iGNSS"], lambda g: g["epfd"]),
        "eta": (lambda o: ours_eta(o["sETA"]), lambda g: gpsd_eta(g.get("eta"))),
        "draught": (lambda o: o["iDraught"], lambda g: g["draught"]),
        "destination": (lambda o: ours_text(o["sDestination"]),
                        lambda g: clean_text(g["destination"], False, True)),
    },
    14: {
        "mmsi": (lambda o: o["iMMSI"], lambda g: g["mmsi"]),
        "text": (lambda o: o["sSRM_Text"].rstrip(), lambda g: clean_text(g["text"][:16], False, True)),
    },
    18: {
        "mmsi": (lambda o: o["iMMSI"], lambda g: g["mmsi"]),
        "reserved": (lambda o: o["iSp1"], lambda g: g["reserved"]),
        "speed": (lambda o: o["iSOG"], lambda g: sog(g["speed"])),
        "accuracy": (lambda o: o["sPA"], lambda g: "corrected" if g["accuracy"] else "standard"),
        "lon": (lambda o: o["iLon"], lambda g: lon(g["lon"])),
        "lat": (lambda o: o["iLat"], lambda g: lat(g["lat"])),
        "course": (lambda o: o["iCOG"], lambda g: cog(g["course"])),
        "heading": (lambda o: o["iTH"], lambda g: TH_NA if g["heading"] >= 360 else g["heading"]),
        "second": (lambda o: o["iTimeStamp"], lambda g: g["second"]),
        "regional": (lambda o: o["iSp2"], lambda g: g["regional"]),
        "cs": (lambda o: o["sCB_Unit"], lambda g: str(int(g["cs"]))),
        "display": (lambda o: o["sCB_Disp"], lambda g: str(int(g["display"]))),
        "dsc": (lambda o: o["sCB_DSC"], lambda g: str(int(g["dsc"]))),
        "band": (lambda o: o["sCB_Band"], lambda g: str(int(g["band"]))),
        "msg22": (lambda o: o["sCB_M22"], lambda g: str(int(g["msg22"]))),
        "assigned": (lambda o: o["sMode"], lambda g: "assigned" if g["assigned"] else "autonomous"),
        "raim": (lambda o: o["sRAIM"], lambda g: str(int(g["raim"]))),
        "radio": (lambda o: (int(o["sComm_Flag"]) << 19) | int(o["sComm_State"]),
                  lambda g: g["radio"]),
    },
    240: {
        "mmsi": (lambda o: o["iMMSI"], lambda g: g["mmsi"]),
        "shipname": (lambda o: ours_text(o["sName"]), lambda g: clean_text(g["shipname"], True, False)),
    },
    241: {
        "mmsi": (lambda o: o["iMMSI"], lambda g: g["mmsi"]),
        "shiptype": (lambda o: o["iShipType"], lambda g: g["shiptype"]),
        "vendorid": (lambda o: ours_text(o["sVendorID"])[:3],
                     lambda g: clean_text(g["vendorid"], True, False)[:3]),
        "callsign": (lambda o: ours_text(o["sCallSign"]),
                     lambda g: clean_text(g["callsign"], True, False)),
        "to_bow": (lambda o: o["GPS_AntPos"]["A"], lambda g: str(g["to_bow"])),
        "to_stern": (lambda o: o["GPS_AntPos"]["B"], lambda g: str(g["to_stern"])),
        "to_port": (lambda o: o["GPS_AntPos"]["C"], lambda g: str(g["to_port"])),
        "to_starboard": (lambda o: o["GPS_AntPos"]["D"], lambda g: str(g["to_starboard"])),
    },
    27: {
        "mmsi": (lambda o: o["iMMSI"], lambda g: g["mmsi"]),
        "accuracy": (lambda o: o["sPA"], lambda g: str(int(g["accuracy"]))),
        "raim": (lambda o: o["sRAIM"], lambda g: str(int(g["raim"]))),
        "status": (lambda o: o["iNavStatus"], lambda g: g["status"]),
        "lon": (lambda o: o["iLon"], lambda g: LON_NA if abs(g["lon"]) > 180 * 600 else g["lon"] * 1000),
        "lat": (lambda o: o["iLat"], lambda g: LAT_NA if abs(g["lat"]) > 90 * 600 else g["lat"] * 1000),
        "speed": (lambda o: o["iSOG"], lambda g: SOG_NA if g["speed"] > 62 else g["speed"] * 10),
        "course": (lambda o: o["iCOG"], lambda g: COG_NA if g["course"] >= 360 else g["course"] * 10),
        "gnss": (lambda o: o["sCurrPos"], lambda g: "Pos. > 5sec" if g["gnss"] else "Current Pos."),
    },
}


def code_of(g):
    """gpsdecode's record as one of the tool's message type codes."""
    if g["type"] == 24:
        return 240 if g.get("part") == "A" else 241
    return g["type"]


def fields_for(code):
    return FIELDS[1 if code in (1, 2, 3) else code]


def pair(ours, theirs, window=50):
    """Pairs records in order by (type code, MMSI), looking ahead at most `window` records."""
    pairs, unpaired_ours, j = [], 0, 0
    used = [False] * len(theirs)
    for o in ours:
        key = (o["msgtype"], o["iMMSI"])
        for k in range(j, min(j + window, len(theirs))):
            if not used[k] and (code_of(theirs[k]), theirs[k]["mmsi"]) == key:
                used[k] = True
                pairs.append((o, theirs[k]))
                while j < len(theirs) and used[j]:
                    j += 1
                break
        else:
            unpaired_ours += 1
    return pairs, unpaired_ours, used.count(False)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("files", nargs="+", metavar="FILE")
    ap.add_argument("--build", default=os.environ.get("SVOX_BUILD_DIR", "build/release"))
    ap.add_argument("--show", type=int, default=3, help="disagreements shown per field")
    ap.add_argument("--min", type=float, default=99.5, help="overall agreement required, %%")
    args = ap.parse_args()

    os.environ["SVOX_LOOPBACK"] = "1"
    decoder = os.path.join(args.build, "tools", "svox_decode", "svox_decode")
    if not os.access(decoder, os.X_OK):
        sys.exit(f"ais_crosscheck: {decoder} missing (build the svox_decode target)")
    if not shutil.which("gpsdecode"):
        sys.exit("ais_crosscheck: gpsdecode missing (apt-get install gpsd-clients)")

    raw = []
    for name in args.files:
        with open(name, encoding="latin-1") as f:
            raw.extend(f.read().splitlines())
    full_rc, _ = run([decoder, "--all", *args.files], "")
    print(f"svox_decode on the files as they are: exit status {full_rc}, {len(raw)} lines")

    lines, stats = working_copy(raw)
    for what, n in stats.items():
        print(f"  {what}: {n}")
    text = "\n".join(lines) + "\n"
    with tempfile.NamedTemporaryFile("w", suffix=".nmea", delete=False) as tmp:
        tmp.write(text)
    try:
        rc, ours = run([decoder, tmp.name], "")
    finally:
        os.unlink(tmp.name)
    _, theirs = run(["gpsdecode", "-u", "-j", "--split24"], text)
    ours = [o for o in ours if "msgtype" in o]
    theirs = [g for g in theirs if g.get("class") == "AIS" and g.get("type") in DECODED_TYPES]
    pairs, lone_ours, lone_theirs = pair(ours, theirs)
    print(f"messages: svox_decode {len(ours)}, gpsdecode {len(theirs)}, paired {len(pairs)}, "
          f"only svox_decode {lone_ours}, only gpsdecode {lone_theirs}")
    print("paired by type: " + ", ".join(
        f"{t}: {n}" for t, n in sorted(collections.Counter(o["msgtype"] for o, _ in pairs).items())))

    agree, total = collections.Counter(), collections.Counter()
    examples = collections.defaultdict(list)
    for o, g in pairs:
        for name, (mine, other) in fields_for(o["msgtype"]).items():
            key = f"{o['msgtype'] if o['msgtype'] > 3 else 1}.{name}"
            try:
                b = other(g)
            except KeyError:
                continue  # gpsdecode leaves this field out of this record
            try:
                a = mine(o)
            except (KeyError, ValueError) as err:
                a = f"error {err!r}"
            total[key] += 1
            if a == b:
                agree[key] += 1
            elif len(examples[key]) < args.show:
                examples[key].append(f"MMSI {o['iMMSI']}: svox_decode {a!r}, gpsdecode {b!r}")

    print(f"\n{'field':<22}{'agree':>8}{'of':>8}{'%':>9}")
    for key in sorted(total, key=lambda k: (int(k.split('.')[0]), k)):
        print(f"{key:<22}{agree[key]:>8}{total[key]:>8}{100.0 * agree[key] / total[key]:>9.2f}")
        for line in examples[key]:
            print(f"    {line}")
    overall = 100.0 * sum(agree.values()) / max(1, sum(total.values()))
    print(f"\noverall: {sum(agree.values())} of {sum(total.values())} field values agree "
          f"({overall:.3f} %)")
    paired = 100.0 * len(pairs) / max(1, len(pairs) + lone_ours + lone_theirs)
    print(f"messages paired: {paired:.3f} %")
    return 0 if min(overall, paired) >= args.min and full_rc == 0 and rc == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
