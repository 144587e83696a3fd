"""The invented maps and monsters of the example working folder.

Shared by make_tables.py (the two tables and the sample script) and make_maps.py (the
map pictures), so names, sizes and picture files always agree.
"""

# (script name, display name, picture file, max X, max Y, theme)
# The theme names the drawing recipe in make_maps.py; None means the picture is left out
# on purpose, so the editor's message for a missing picture file can be seen.
MAPS = [
    ("forest01", "迷いの森", "forest01.png", 400, 300, "forest"),
    ("port_town", "港町ルミナ", "port_town.png", 200, 200, "port"),
    ("desert02", "灼熱の砂漠", "desert02.bmp", 350, 120, "desert"),
    ("snow_peak", "雪山の頂上", "snow_peak.png", 250, 400, "snow"),
    ("cave_b1", "地下洞窟 地下１階", "cave_b1.bmp", 150, 150, "cave"),
    ("castle_gate", "古城の門", "castle_gate.png", 300, 300, "castle"),
    ("swamp", "毒の沼地", "swamp.png", 320, 240, "swamp"),
    ("east_plain", "東の大平原", "east_plain.png", 1200, 600, "plain"),
    ("south_isle", "南の孤島", "south_isle.png", 180, 260, "isle"),
    ("old_ruins", "忘れられた遺跡, 東区画", "old_ruins.png", 280, 200, "ruins"),
    ("tower_top", "魔法塔の最上階", "tower_top.png", 100, 100, None),
]

# (ID, internal name, display name, level)
MONSTERS = [
    ("1001", "GREEN_SLIME", "グリーンスライム", 1),
    ("1002", "BLUE_SLIME", "ブルースライム", 2),
    ("1003", "FOREST_RAT", "Forest Rat", 3),
    ("1004", "HORNED_RABBIT", "角ウサギ", 4),
    ("1005", "CAVE_BAT", "Cave Bat", 5),
    ("1006", "WILD_BOAR", "野生のイノシシ", 7),
    ("1007", "SAND_SCORPION", "砂サソリ", 9),
    ("1008", "DESERT_WOLF", "Desert Wolf", 11),
    ("1009", "MUD_FROG", "大ガエル", 6),
    ("1010", "POISON_TOAD", "毒ガエル", 10),
    ("1011", "SWAMP_LEECH", "Swamp Leech", 8),
    ("1012", "SEAGULL", "ウミネコ", 3),
    ("1013", "ROCK_CRAB", "岩ガニ", 6),
    ("1014", "PIRATE_SKELETON", "海賊スケルトン", 18),
    ("1015", "SNOW_FOX", "雪ギツネ", 14),
    ("1016", "ICE_GOLEM", "Ice Golem", 30),
    ("1017", "YETI", "イエティ", 26),
    ("1018", "FROST_WISP", "氷の精霊", 20),
    ("1019", "GOBLIN", "ゴブリン", 12),
    ("1020", "GOBLIN_ARCHER", "Goblin Archer", 13),
    ("1021", "ORC_WARRIOR", "オーク戦士", 22),
    ("1022", "STONE_GARGOYLE", "石像ガーゴイル", 28),
    ("1023", "CASTLE_GHOST", "古城の亡霊", 32),
    ("1024", "LIVING_ARMOR", "Living Armor", 35),
    ("1025", "MUMMY", "ミイラ男", 24),
    ("1026", "SAND_WORM", "Sand Worm", 27),
    ("1027", "CACTUS_MAN", "歩くサボテン", 15),
    ("1028", "KILLER_BEE", "キラービー", 9),
    ("1029", "TREANT", "古木の番人", 25),
    ("1030", "MUSHROOM_KID", "Mushroom Kid", 2),
    ("1031", "WILL_O_WISP", "鬼火", 16),
    ("1032", "GIANT_SPIDER", "大蜘蛛", 19),
    ("1033", "CAVE_TROLL", "Cave Troll", 34),
    ("1034", "RUST_GOLEM", "錆びたゴーレム", 29),
    ("1035", "LIZARDMAN", "リザードマン", 21),
    ("1036", "SEA_SERPENT", "Sea Serpent", 38),
    ("1037", "PARROT", "オウム", 4),
    ("1038", "COCONUT_CRAB", "ヤシガニ", 8),
    ("1039", "PLAINS_BISON", "Plains Bison", 17),
    ("1040", "HAWK", "大鷹", 12),
    ("1041", "BANDIT", "盗賊", 14),
    ("1042", "BANDIT_CHIEF", "Bandit Chief", 23),
    ("1043", "MAGE_APPRENTICE", "見習い魔術師", 26),
    ("1044", "FIRE_IMP", "Fire Imp", 20),
    ("1045", "RUINS_GUARDIAN", "遺跡の守護者", 40),
    ("1046", "ANCIENT_DRAGON", "古代竜", 60),
    ("1047", "TOWER_WARDEN", "Tower Warden", 45),
    ("1048", "SHADOW_CAT", "影猫", 18),
    ("1049", "GOLD_BEETLE", "黄金虫", 10),
    ("1050", "SLIME_KING", "キングスライム", 33),
]
