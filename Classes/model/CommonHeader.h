#pragma once
// Constants every screen shares: the zero geometry, the one-character strings used as type digits
// and separators of typed command texts, the colour table, the parts of random role names, and the
// resource-name builder FIT_STR. Nothing here can fail; FIT_STR cuts an over-long name to 127 bytes.

#include "engine/Geometry.h"

#include <array>
#include <string>

inline constexpr engine::Point kZeroPoint{0, 0};
inline constexpr engine::Size kZeroSize{0, 0};
inline constexpr engine::Rect kZeroRect{0, 0, 0, 0};

// Type digits of the typed command text, its separator, and the "@" mark.
inline constexpr const char* kStr0 = "0";
inline constexpr const char* kStr1 = "1";
inline constexpr const char* kStr2 = "2";
inline constexpr const char* kStr3 = "3";
inline constexpr const char* kStr4 = "4";
inline constexpr const char* kStr5 = "5";
inline constexpr const char* kStr6 = "6";
inline constexpr const char* kStrAnd = "&";
inline constexpr const char* kStrAt = "@";

// Names take colour 10 + grade (or star); quality words colour 17 + quality.
// clang-format off
inline constexpr std::array<engine::Color3B, 27> colours = {{
    /*  0 */ {0, 122, 136},   {255, 255, 255}, {0, 0, 0},       {255, 0, 0},     {0, 255, 0},
    /*  5 */ {255, 127, 0},   {255, 255, 0},   {106, 106, 106}, {0, 0, 255},     {169, 72, 169},
    /* 10 */ {166, 166, 166}, {106, 106, 106}, {0, 255, 0},     {255, 127, 0},   {0, 122, 136},
    /* 15 */ {169, 72, 169},  {255, 0, 0},     {166, 166, 166}, {106, 106, 106}, {255, 255, 255},
    /* 20 */ {0, 255, 0},     {0, 0, 255},     {255, 127, 0},   {0, 255, 0},     {255, 255, 255},
    /* 25 */ {166, 166, 166}, {255, 0, 0},
}};
// clang-format on
inline constexpr int kNameColourBase = 10;
inline constexpr int kQualityColourBase = 17;

// Parts of random role names (each surname starts with a middle dot).
// Some entries carry blanks or no-break spaces; they are kept as the name lists have them.
inline constexpr std::array<const char*, 46> Surname = {
    "·特纳",   "·肯特",     "·米尔",   "·霍尔",   "·布鲁克",   "·丘吉尔",   "·希尔", "·雷克", "·菲尔德", "·格林",
    "·伍德",   "·维尔",     "·布朗",   "·怀特",   "·朗曼",     "·肖特",     "·夏普", "·哈代", "·斯特林", "·巴克",
    "·汉德",   "·芬格",     "·布雷恩", "·伯德",   "·布尔",     "·福克斯",   "·霍克", "·乔治", "·亨利",   "·大卫",
    "·克林顿", "·麦克亚当", "·圣里格", "·克顿",   "·里德",     "·李察",     "·麦克", "·亚瑟", "·米瑟",   "·麦克林",
    "·爵士",   "·杜兰",     "·迈科",   "·霍金斯", "·苏卡勒特", "·德兰科斯",
};

inline constexpr std::array<const char*, 254> manName = {
    "艾伦",           "艾布特",   "亚伯",       "艾布纳",  "亚伯拉罕", "亚岱尔",   "亚当",     "艾狄生",   "阿道夫",
    "亚度尼斯",       "亚德里",   "恩",         "亚恒",    "艾伦",     "艾伯特",   "奥德里奇", "亚历山大", "亚尔弗列得",
    "阿尔杰",         "阿尔杰农", "艾伦",       "奥斯顿",  "阿尔瓦",   "阿尔文",   "亚尔维斯", "亚摩斯",   "安 得烈",
    "安德鲁",         "安迪",     "安其罗",     "安格斯",  "安斯艾尔", "安东尼",   "安东莞",   "安东尼奥", "阿奇尔",
    "阿奇柏德",       "亚力士",   "亚尔林 ",    "亚尔曼",  "阿姆斯壮", "阿诺",     "阿诺德",   "亚瑟",     "艾文",
    "亚撒",           "亚希伯恩", "亚特伍德",   "奥布里",  "奥格斯格", "奥古斯汀", "艾富 里",  "拜尔德",   "柏得温",
    "班克罗福特",     "巴德",     "巴罗",       "巴奈特",  "巴伦",     "巴里特",   "巴里",     "巴萨罗穆", "巴特",
    "巴顿",           "巴特莱",   "巴泽 尔",    "比其尔",  "贝克",     "班",       "班尼迪克", "班杰明",   "班奈特",
    "班森",           "柏格",     "格吉尔",     "格纳",    "伯尼",     "伯特",     "顿",       "伯",       "柏特莱姆",
    "毕维 斯",        "比尔",     "宾",         "毕夏普",  "布雷尔",   "布莱克",   "布莱兹",   "鲍伯",     "布兹",
    "柏格",           "伯里斯",   "波文",       "柏宜斯",  "布德",     "布兰得利", "布莱 迪",  "布兰登",   "布莱恩",
    "布拉得里克",     "布鲁克",   "布鲁斯",     "布鲁诺",  "巴克",     "伯骑士",   "巴尔克",   "尼尔",     "布",
    "波顿",           "拜伦",     "凯撒",       " 卡尔文", "凯里",     "卡尔",     "凯尔",     "卡特",     "凯希",
    "塞西尔",         "赛得里克", "查德",       "强尼",    "契布曼",   "理斯",     "查",       "夏佐",     "贾斯特",
    "克莱斯 特",      "克里斯汀", "里斯多夫克", "克雷尔",  "克拉伦斯", "拉克",     "克",       "克劳德",   "克雷孟特",
    "克利夫兰",       "柯利福",   "柯利弗德",   "克莱 ",   "考伯特",   "考尔比",   "科林",     "康拉德",   "寇里",
    "康那理惟士",     "康奈",     "克莱尔",     "柯帝士",  "西瑞尔",   "戴纳",     "丹尼尔",   "达尔西",   "达尼尔",
    "达伦",           "迪夫",     "大卫",       "迪恩",    "邓普斯",   "邓尼斯",   "里克",     "戴",       "爱德格",
    "爱迪生",         "爱德温",   "爱德华",     "易莱哲",  "福特",     "法兰克福", "法兰克林", "加尔",     "盖理",
    "盖文",           "吉恩",     "杰佛理",     "霍尔",    "哈利",     "哈帝",     "海登",     "伊西",     "英格兰姆",
    "英格马",         "雅各",     "詹姆",       " 杰瑞德", "杰佛瑞 ",  "杰勒米",   "凯利",     "肯尼士",   "科尔",
    "劳瑞",           "列夫",     "李维",       "路易斯",  "赖昂内尔", "路德",     "赖尔",     "麦斯威尔", "马克斯",
    "麦克",           "密克",     "麦尔斯",     "莫雷",    "麦伦",     "尼克",     "奈哲尔",   "诺尔",     "奥玛",
    "奥利尔\xC2\xA0", "彼得",     "皮特",       "菲尔",    "菲力浦",   "波特",     "昆西",     "昆特",     "雷尔夫",
    "蓝道夫\xC2\xA0", "雷蒙",     "雷克斯",     "罗宾",    "洛克",     "罗德",     "罗恩",     "罗伊",     "鲁伯特",
    "史考特",         "德",       "锡得尼",     "锡",      "赛门",     "所罗门",   "史丹",     "泰伦斯",   "希尔保特",
    "希欧多尔",       "特洛伊",   "尤莱亚",     "阿普",    "顿",       "维克",     "佛能",     "华德",     "华纳",
    "韦恩",           "利",       "威廉",       "威尔",    "威",       "约克",     "依夫",     "耶鲁",     "扎克利",
    "纪伯伦",         "日杰夫",
};

inline constexpr std::array<const char*, 78> womanName = {
    "凯利",   "拉瑞娜", "劳拉",   "莉娜",   "莉迪亚", "莉莲",     "琳达",     "利萨",     "莉斯",     "洛林",
    "露西娅", "露西",   "露西尼", "露露",   "琳恩",   "马吉",     "曼迪米莉", "米娅",     "玛丽亚",   "玛丽",
    "梅维斯", "玛克辛", "梅",     "梅利莎", "米莱蒂", "梅瑞狄斯", "米歇尔",   "米兰达",   "米里亚姆", "莫尼卡",
    "南希",   "娜塔莎", "尼可",   "尼娜",   "奥利纳", "波林",     "珀尔",     "佩吉",     "菲洛米娜", "菲比",
    "珀莉",   "昆廷娜", "雷切尔", "丽贝卡", "丽塔",   "罗 西尼",  "鲁斯",     "塞布丽娜", "桑德拉",   "桑迪",
    "莎拉",   "塞尔玛", "塞林娜", "塞丽娜", "莎伦",   "谢莉",     "谢莉",     "雪莉",     "西尔维亚", "史戴西苏",
    "桑尼",   "塔米",   "泰丝",   "特里萨", "緹芬尼", "蒂娜",     "特蕾西",   "瓦内沙",   "维姬",     "维维安",
    "温迪",   "维妮",   "尤兰达", "伊薇特", "左瑞",   "丽莎娜",   "艾露莎",   "杰米拉",
};

// "name@2x.ext" with hiRes set, else "name.ext"; a null name or extension counts as empty. The
// result is at most 127 bytes, as the names were always built in a 128-byte buffer.
std::string FIT_STR(const char* name, const char* extension, bool hiRes);
// Always the high-resolution name.
std::string FIT_STR2X(const char* name, const char* extension);
