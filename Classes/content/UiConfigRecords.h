#pragma once
#include <string>
#include <vector>

// Entries of the UI and economy configuration ("UI/ui_cfg.json"). Field names
// are the file's own keys, spellings included ("socre", "heigh"), so that a
// field can be found in the file by its name.

struct INITSKILL {
    int skillth = 0;
    int num = 0;
};

// The texts of the pages and notices are catalogue ids ("noticeid", shown
// through engine::TextCatalog); files written before texts had ids give the
// text itself ("noticestr"), which is shown as it is.

// One tutorial page.
struct GUIDPAGE {
    std::string picname;
    std::string noticestr;
    int fontsize = 0;
    std::string noticeid;
};

struct GUIDPARAM {
    int level = 0;
    std::vector<GUIDPAGE> picarray;
};

// A coin pack; pack n (from 1) is the store product "quillabet.coins<n>".
struct SHOPCONFIG {
    std::string pricestr;
    float price = 0.f;
    std::string goldstr;
    int goldnumber = 0;
    std::string discountstr;
};

// One purchase option of a skill.
struct SKILLPARAM {
    std::string beishustr;
    int beishunumber = 0;
    std::string goldstr;
    int goldnumber = 0;
    std::string picpath;
    float scal = 0.f;
};

struct SKILLITEM {
    // Shops offer at most this many options per skill.
    static constexpr int maxOptions = 3;
    int skillth = 0;
    std::vector<SKILLPARAM> param;
};

// Positions in the skill list of three skill slots, with their icon scales
// ("selectedskill" and "mainskill").
struct SELECTEDSKILL {
    int first = 0;
    float fscal = 0.f;
    int second = 0;
    float sscal = 0.f;
    int three = 0;
    float tscal = 0.f;
};

// Goal icon and goal animation of one goal key.
struct GOALMAP {
    std::string key;
    std::string name;
    std::string picpath;
    float scal = 0.f;
    float armscal = 0.f;
    float delay = 0.f;
    std::string staticMovement; // "static"
    std::string flyMovement;    // "fly"
    std::string collectMovement; // "collect"
    std::string removeMovement; // "remove"
    std::string armpath;
};

struct MAINADD5 {
    int goldnumber = 0;
    int addbubblenum = 0;
};

struct SCROLLVIEWBG {
    int page = 0;
    std::string bgpath;
};

struct SCROLLMENUPIC {
    int starnumber = 0;
    std::string picpath;
};

// Look of a floating score label; serves points up to "socre".
struct SCORESTYLE {
    int socre = 0;
    bool setcolor = false;
    int colorr = 0;
    int colorg = 0;
    int colorb = 0;
    float displaytime = 0.f;
    float ydistance = 0.f;
    float scalx = 0.f;
    float scaly = 0.f;
    std::string atlaspng;
    int width = 0;
    int height = 0;
};

struct ENCOURAGE {
    int num = 0;
    std::string str;
    int colorr = 0;
    int colorg = 0;
    int colorb = 0;
    float displaytime = 0.f;
    float ydistance = 0.f;
    int size = 0;
    float scalx = 0.f;
    float scaly = 0.f;
    std::string fonttype;
};

struct LAVEBUBBLEPARAM {
    std::string atlaspng;
    int width = 0;
    int height = 0;
    float scal = 0.f;
};

// Look of the shots-left label while fewer than "num" shots are left.
struct LAVEBUBBLECOLOR {
    int num = 0;
    int colorr = 0;
    int colorg = 0;
    int colorb = 0;
    float scalx = 0.f;
    float scaly = 0.f;
};

struct BUYNOTICE {
    int skillth = 0;
    int fontsize = 0;
    std::string noticestr;
    std::string noticeid;
};

struct SELECTEDNOTICE {
    int leveltype = 0;
    int fontsize = 0;
    std::string noticestr;
    std::string noticeid;
};

// The loss dialog's line on what a lost level lacked: "reason" "goal" (goal
// items still open when the shots ran out, for goals of "leveltype") or
// "points" (the goal reached below the first star). The text's "{count}"
// is the number missing.
struct LOSENOTICE {
    std::string reason;
    int leveltype = 0;
    int fontsize = 0;
    std::string noticestr;
    std::string noticeid;
};

struct MAINLVPARAM {
    int fontsize = 0;
    int colorr = 0;
    int colorg = 0;
    int colorb = 0;
    std::string fonttype;
};

struct COMBOFONT {
    int th = 0;
    int width = 0;
    int heigh = 0;
    std::string picpath;
};

struct COMBOFONTPARAM {
    int num = 0;
    std::string armname;
    std::string exchangebone;
    float scalx = 0.f;
    float scaly = 0.f;
    std::string addstr;
    int th = 0;
    std::string displayname;
    float persetx = 0.f;
    float persety = 0.f;
};

struct COMBOARM {
    int th = 0;
    std::string armpath;
};

struct COMBOARMPARAM {
    int num = 0;
    bool current = false;
    std::string armname;
    std::string displayname;
    float persetx = 0.f;
    float persety = 0.f;
};
