#!/usr/bin/env python3
"""Writes the example reference tables and the two scripts.

Output, relative to the examples folder: mapnametable.dat, mob_stat_db.txt,
scripts/sample.txt and scripts/faults.txt, all in code page 932 with CR LF after every
line. Run from anywhere:

    python3 examples/tools/make_tables.py

Only the Python standard library is used; the output is the same on every run.
"""

import os
import random
import sys

sys.dont_write_bytecode = True  # keep the examples folder free of caches

from example_data import MAPS, MONSTERS  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.path.dirname(HERE)


def write_cp932(relative_path, lines):
    """Writes lines with CR LF after each; fails on a character code page 932 lacks."""
    data = b"".join(line.encode("cp932") + b"\r\n" for line in lines)
    # A character that decodes to something else would not survive the editor either.
    assert data.decode("cp932") == "".join(line + "\r\n" for line in lines)
    path = os.path.join(EXAMPLES, relative_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(data)


def quote_if_needed(text):
    return '"' + text + '"' if "," in text else text


def map_lines():
    return [
        ",".join([name, quote_if_needed(display), picture, str(max_x), str(max_y)])
        for name, display, picture, max_x, max_y, _ in MAPS
    ]


def monster_stats(level, index):
    """26 plausible numbers for fields 4 to 29, derived from the level."""
    hp = 40 + level * level * 9 + index * 7
    atk = 5 + level * 4
    return [
        level,                     # level
        hp,                        # hit points
        level * 3,                 # skill points
        level * 11 + 3,            # base experience
        level * 7 + 2,             # job experience
        1 + (index % 3 == 0) * 8,  # attack range
        atk,                       # attack, low
        atk + 3 + level,           # attack, high
        level // 2,                # defence
        level // 3,                # magic defence
        1 + level // 2,            # strength
        1 + (level * 3) // 4,      # agility
        1 + level // 3,            # vitality
        index % 7,                 # intelligence
        5 + level,                 # dexterity
        index % 11,                # luck
        10,                        # skill range
        12,                        # chase range
        min(2, level // 25),       # size
        index % 10,                # race
        21 + index % 9,            # element
        129 + (level > 20) * 4,    # behaviour flags
        400 - min(250, level * 4), # walking speed
        1872 - level * 6,          # attack delay
        672 - level * 2,           # attack motion
        480,                       # damage motion
    ]


def monster_lines():
    lines = []
    for index, (monster_id, internal, name, level) in enumerate(MONSTERS):
        stats = monster_stats(level, index)
        assert len(stats) == 26
        fields = [monster_id, internal, quote_if_needed(name)] + [str(v) for v in stats]
        lines.append(",".join(fields))
    return lines


# Placements of the sample script, grouped by map: (monster ID, count, interval 1, kind).
# The second interval is half the first, as the editor's presets write it.
PLACEMENTS = {
    "forest01": [("1001", 30, 60000, 0), ("1003", 20, 60000, 0), ("1004", 15, 300000, 0),
                 ("1030", 25, 60000, 0), ("1029", 3, 3600000, 0)],
    "port_town": [("1012", 20, 60000, 0), ("1013", 15, 300000, 0), ("1014", 5, 600000, 0)],
    "desert02": [("1007", 25, 60000, 0), ("1008", 12, 300000, 0), ("1026", 3, 1800000, 0),
                 ("1027", 10, 300000, 0)],
    "snow_peak": [("1015", 20, 60000, 0), ("1016", 4, 1800000, 0), ("1017", 6, 600000, 0),
                  ("1018", 10, 300000, 0)],
    "cave_b1": [("1005", 30, 60000, 0), ("1032", 8, 300000, 0), ("1033", 2, 1800000, 0),
                ("1019", 12, 0, 0)],
    "castle_gate": [("1022", 6, 600000, 0), ("1023", 8, 300000, 0), ("1024", 5, 600000, 0),
                    ("1021", 10, 300000, 0)],
    "swamp": [("1009", 20, 60000, 0), ("1010", 15, 60000, 0), ("1011", 25, 0, 0),
              ("1035", 8, 300000, 0)],
    "east_plain": [("1039", 40, 60000, 0), ("1040", 10, 300000, 0), ("1042", 1, 3600000, 1),
                   ("1006", 30, 60000, 0), ("1050", 1, 8640000, 1)],
    "south_isle": [("1037", 15, 60000, 0), ("1038", 12, 300000, 0), ("1036", 1, 3600000, 1)],
    "old_ruins": [("1045", 2, 1800000, 1), ("1034", 6, 600000, 0), ("1048", 10, 300000, 0)],
    "tower_top": [("1043", 6, 300000, 0), ("1044", 8, 300000, 0), ("1047", 1, 3600000, 1),
                  ("1046", 1, 8640000, 1)],
}


def script_lines():
    rng = random.Random(932)
    names = {monster_id: name for monster_id, _, name, _ in MONSTERS}
    lines = [
        "//=============================================================",
        "// サンプル モンスター配置スクリプト (example monster allocation script)",
        "// map,x,y,x-range,y-range<TAB>monster<TAB>\"name\" id,count,interval1,interval2,kind",
        "//=============================================================",
        "",
    ]
    for name, display, _, max_x, max_y, _ in MAPS:
        lines.append("// " + display.split(",")[0] + " (" + name + ")")
        for monster_id, count, interval, kind in PLACEMENTS[name]:
            range_x = rng.randint(0, min(50, max_x // 4))
            range_y = rng.randint(0, min(50, max_y // 4))
            x = rng.randint(1 + range_x, max_x - range_x)
            y = rng.randint(1 + range_y, max_y - range_y)
            monster = '%d\tmonster\t"%s" %s' % (range_y, names[monster_id], monster_id)
            pieces = [name, str(x), str(y), str(range_x), monster, str(count), str(interval),
                      str(interval // 2), str(kind)]
            lines.append(",".join(pieces))
        lines.append("")
    lines.append("// おわり")
    return lines


# The script with faults: each data line but the first shows one kind of fault that
# "mobloc --check" finds, with a comment line before it that names the fault.
FAULTS = [
    ("正しい行 (a sound line)",
     'forest01,200,150,20,20\tmonster\t"グリーンスライム" 1001,30,60000,30000,0'),
    ("項目が足りない (too few pieces)",
     'forest01,120,80,10,5\tmonster\t"Forest Rat" 1003,20,60000'),
    ("TAB の代わりに空白 (a space for the first TAB)",
     'forest01,150,90,10,5 monster\t"Forest Rat" 1003,20,60000,30000,0'),
    ("マップ表にないマップ (a map the table lacks)",
     'forest03,100,100,10,10\tmonster\t"角ウサギ" 1004,15,300000,150000,0'),
    ("大文字小文字だけ違うマップ名 (map name in other letter case)",
     'Port_Town,80,120,10,10\tmonster\t"ウミネコ" 1012,20,60000,30000,0'),
    ("モンスター表にない ID (an ID the table lacks)",
     'port_town,100,60,10,10\tmonster\t"岩ガニ" 1099,15,300000,150000,0'),
    ("モンスター名が表と違う (monster name not the table's)",
     'desert02,100,60,10,10\tmonster\t"サソリ" 1007,25,60000,30000,0'),
    ("数値でない X (X with the letter O for zero)",
     'desert02,1O0,60,10,10\tmonster\t"Desert Wolf" 1008,12,300000,150000,0'),
    ("整数でない出現間隔 (an interval with an exponent)",
     'snow_peak,120,200,10,10\tmonster\t"雪ギツネ" 1015,20,6e4,30000,0'),
    ("配置数が 200 を超える (count above 200)",
     'snow_peak,60,100,10,10\tmonster\t"イエティ" 1017,250,600000,300000,0'),
    ("出現間隔が 8640000 を超える (interval above 8640000)",
     'cave_b1,75,75,10,10\tmonster\t"Cave Bat" 1005,30,9000000,4500000,0'),
    ("種類が 0 でも 1 でもない (kind neither 0 nor 1)",
     'cave_b1,40,40,10,10\tmonster\t"大蜘蛛" 1032,8,300000,150000,2'),
    ("X が MaxX を超える (X above MaxX)",
     'desert02,360,60,0,0\tmonster\t"Sand Worm" 1026,3,1800000,900000,0'),
    ("Y が 0 未満 (Y below 0)",
     'swamp,100,-5,10,10\tmonster\t"大ガエル" 1009,20,60000,30000,0'),
    ("出現範囲がマップからはみ出す (spawn rectangle beyond the map)",
     'desert02,200,115,10,10\tmonster\t"歩くサボテン" 1027,10,300000,150000,0'),
    ("最初の行と同じ行 (the same line as the first)",
     'forest01,200,150,20,20\tmonster\t"グリーンスライム" 1001,30,60000,30000,0'),
]


def faulty_script_lines():
    lines = [
        "// 検査用スクリプト: 一行ごとに一種類の誤り (a script with one fault per line,",
        "// for mobloc --check)",
        "",
    ]
    for comment, line in FAULTS:
        lines.append("// " + comment)
        lines.append(line)
    return lines


def main():
    write_cp932("mapnametable.dat", map_lines())
    write_cp932("mob_stat_db.txt", monster_lines())
    write_cp932(os.path.join("scripts", "sample.txt"), script_lines())
    write_cp932(os.path.join("scripts", "faults.txt"), faulty_script_lines())


if __name__ == "__main__":
    main()
