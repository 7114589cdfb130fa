#include "content/UiConfig.h"

#include "content/JsonFields.h"
#include "content/NumberedName.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

using engine::FileUtils;
using engine::Log;
using Value = rapidjson::Value;

namespace {

UiConfig*& instanceSlot() {
    static UiConfig* instance = nullptr;
    return instance;
}

// Level files are counted one by one; a content folder never holds this many.
constexpr int kMaxCountedLevels = 100000;

std::string entryName(const std::string& where, const char* list, rapidjson::SizeType index) {
    return where + ": " + list + "[" + std::to_string(index) + "]";
}

// Calls read(element, where) for each object element of the list member;
// other elements are skipped with a log line.
template <class Record, class Reader>
void readList(const Value& root, const char* key, const std::string& where, std::vector<Record>& out, Reader read) {
    out.clear();
    const Value* list = JsonFields::array(root, key, where);
    if (!list) return;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const std::string at = entryName(where, key, i);
        const Value& element = (*list)[i];
        if (!element.IsObject()) {
            Log::warning(at + " is not an object; skipped");
            continue;
        }
        out.push_back(read(element, at));
    }
}

GUIDPAGE readGuidPage(const Value& v, const std::string& at) {
    GUIDPAGE page;
    page.picname = JsonFields::text(v, "picname", at);
    page.noticestr = JsonFields::text(v, "noticestr", at);
    page.fontsize = JsonFields::integer(v, "fontsize", at);
    return page;
}

GUIDPARAM readGuidParam(const Value& v, const std::string& at) {
    GUIDPARAM guid;
    guid.level = JsonFields::integer(v, "level", at);
    readList(v, "picarray", at, guid.picarray, readGuidPage);
    return guid;
}

SHOPCONFIG readShop(const Value& v, const std::string& at) {
    SHOPCONFIG shop;
    shop.pricestr = JsonFields::text(v, "pricestr", at);
    shop.price = JsonFields::number(v, "price", at);
    shop.goldstr = JsonFields::text(v, "goldstr", at);
    shop.goldnumber = JsonFields::integer(v, "goldnumber", at);
    shop.discountstr = JsonFields::text(v, "discountstr", at);
    return shop;
}

SKILLPARAM readSkillParam(const Value& v, const std::string& at) {
    SKILLPARAM option;
    option.beishustr = JsonFields::text(v, "beishustr", at);
    option.beishunumber = JsonFields::truncatedNumber(v, "beishunumber", at);
    option.goldstr = JsonFields::text(v, "goldstr", at);
    option.goldnumber = JsonFields::integer(v, "goldnumber", at);
    option.picpath = JsonFields::text(v, "picpath", at);
    option.scal = JsonFields::number(v, "scal", at);
    return option;
}

SKILLITEM readSkillItem(const Value& v, const std::string& at) {
    SKILLITEM item;
    item.skillth = JsonFields::integer(v, "skillth", at);
    readList(v, "param", at, item.param, readSkillParam);
    if (item.param.size() > static_cast<std::size_t>(SKILLITEM::maxOptions)) {
        Log::warning(at + ": more than " + std::to_string(SKILLITEM::maxOptions) +
                     " purchase options; the first ones kept");
        item.param.resize(SKILLITEM::maxOptions);
    }
    return item;
}

SELECTEDSKILL readSelectedSkill(const Value& root, const char* key, const std::string& where) {
    SELECTEDSKILL slots;
    const Value* v = JsonFields::object(root, key, where);
    if (!v) return slots;
    const std::string at = where + ": " + key;
    slots.first = JsonFields::integer(*v, "first", at);
    slots.fscal = JsonFields::number(*v, "fscal", at);
    slots.second = JsonFields::integer(*v, "second", at);
    slots.sscal = JsonFields::number(*v, "sscal", at);
    slots.three = JsonFields::integer(*v, "three", at);
    slots.tscal = JsonFields::number(*v, "tscal", at);
    return slots;
}

GOALMAP readGoalMap(const Value& v, const std::string& at) {
    GOALMAP goal;
    goal.key = JsonFields::text(v, "key", at);
    goal.name = JsonFields::text(v, "name", at);
    goal.picpath = JsonFields::text(v, "picpath", at);
    goal.scal = JsonFields::number(v, "scal", at);
    goal.armscal = JsonFields::number(v, "armscal", at);
    goal.delay = JsonFields::number(v, "delay", at);
    goal.staticMovement = JsonFields::text(v, "static", at);
    goal.flyMovement = JsonFields::text(v, "fly", at);
    goal.collectMovement = JsonFields::text(v, "collect", at);
    goal.removeMovement = JsonFields::text(v, "remove", at);
    goal.armpath = JsonFields::text(v, "armpath", at);
    return goal;
}

SCORESTYLE readScoreStyle(const Value& v, const std::string& at) {
    SCORESTYLE style;
    style.socre = JsonFields::integer(v, "socre", at);
    style.setcolor = JsonFields::flag(v, "setcolor");
    style.colorr = JsonFields::integer(v, "colorr", at);
    style.colorg = JsonFields::integer(v, "colorg", at);
    style.colorb = JsonFields::integer(v, "colorb", at);
    style.displaytime = JsonFields::number(v, "displaytime", at);
    style.ydistance = JsonFields::number(v, "ydistance", at);
    style.scalx = JsonFields::number(v, "scalx", at);
    style.scaly = JsonFields::number(v, "scaly", at);
    style.atlaspng = JsonFields::text(v, "atlaspng", at);
    style.width = JsonFields::integer(v, "width", at);
    style.height = JsonFields::integer(v, "height", at);
    return style;
}

ENCOURAGE readEncourage(const Value& v, const std::string& at) {
    ENCOURAGE e;
    e.num = JsonFields::integer(v, "num", at);
    e.str = JsonFields::text(v, "str", at);
    e.colorr = JsonFields::integer(v, "colorr", at);
    e.colorg = JsonFields::integer(v, "colorg", at);
    e.colorb = JsonFields::integer(v, "colorb", at);
    e.displaytime = JsonFields::number(v, "displaytime", at);
    e.ydistance = JsonFields::number(v, "ydistance", at);
    e.size = JsonFields::integer(v, "size", at);
    e.scalx = JsonFields::number(v, "scalx", at);
    e.scaly = JsonFields::number(v, "scaly", at);
    e.fonttype = JsonFields::text(v, "fonttype", at);
    return e;
}

LAVEBUBBLECOLOR readLaveBubbleColor(const Value& v, const std::string& at) {
    LAVEBUBBLECOLOR c;
    c.num = JsonFields::integer(v, "num", at);
    c.colorr = JsonFields::integer(v, "colorr", at);
    c.colorg = JsonFields::integer(v, "colorg", at);
    c.colorb = JsonFields::integer(v, "colorb", at);
    c.scalx = JsonFields::number(v, "scalx", at);
    c.scaly = JsonFields::number(v, "scaly", at);
    return c;
}

COMBOFONTPARAM readComboFontParam(const Value& v, const std::string& at) {
    COMBOFONTPARAM p;
    p.num = JsonFields::integer(v, "num", at);
    p.armname = JsonFields::text(v, "armname", at);
    p.exchangebone = JsonFields::text(v, "exchangebone", at);
    p.scalx = JsonFields::number(v, "scalx", at);
    p.scaly = JsonFields::number(v, "scaly", at);
    p.addstr = JsonFields::text(v, "addstr", at);
    p.th = JsonFields::integer(v, "th", at);
    p.displayname = JsonFields::text(v, "displayname", at);
    p.persetx = JsonFields::number(v, "persetx", at);
    p.persety = JsonFields::number(v, "persety", at);
    return p;
}

COMBOARMPARAM readComboArmParam(const Value& v, const std::string& at) {
    COMBOARMPARAM p;
    p.num = JsonFields::integer(v, "num", at);
    p.current = JsonFields::flag(v, "current");
    p.armname = JsonFields::text(v, "armname", at);
    p.displayname = JsonFields::text(v, "displayname", at);
    p.persetx = JsonFields::number(v, "persetx", at);
    p.persety = JsonFields::number(v, "persety", at);
    return p;
}

} // namespace

UiConfig* UiConfig::getInstance() {
    UiConfig*& instance = instanceSlot();
    if (!instance) instance = new UiConfig();
    return instance;
}

void UiConfig::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

bool UiConfig::InitUiConfig(const std::string& path) {
    const std::string text = FileUtils::getInstance().getStringFromFile(path);
    rapidjson::Document doc;
    if (text.empty() || !JsonFields::parse(text, doc, path)) return false;
    if (!doc.IsObject()) {
        Log::warning(path + ": the root is not an object; configuration unchanged");
        return false;
    }
    const Value& root = doc;
    const std::string& where = path;

    debug = JsonFields::flag(root, "debug");
    initGold = JsonFields::integer(root, "initgold", where);
    levelCount = JsonFields::integer(root, "levelCount", where);
    readList(root, "initskill", where, initSkills, [](const Value& v, const std::string& at) {
        return INITSKILL{JsonFields::integer(v, "skillth", at), JsonFields::integer(v, "num", at)};
    });
    readList(root, "guid_param", where, guidParams, readGuidParam);
    readList(root, "shop", where, shopItems, readShop);
    readList(root, "skillitems", where, skillItems, readSkillItem);
    selectedSkill = readSelectedSkill(root, "selectedskill", where);
    mainSkill = readSelectedSkill(root, "mainskill", where);
    readList(root, "goalmaps", where, goalMaps, readGoalMap);

    mainAdd5 = MAINADD5();
    if (const Value* v = JsonFields::object(root, "mainadd5", where)) {
        const std::string at = where + ": mainadd5";
        mainAdd5.goldnumber = JsonFields::integer(*v, "goldnumber", at);
        mainAdd5.addbubblenum = JsonFields::integer(*v, "addbubblenum", at);
    }
    readList(root, "scrollviewbg", where, scrollViewBgs, [](const Value& v, const std::string& at) {
        return SCROLLVIEWBG{JsonFields::integer(v, "page", at), JsonFields::text(v, "bgpath", at)};
    });
    readList(root, "scrollmenupic", where, scrollMenuPics, [](const Value& v, const std::string& at) {
        return SCROLLMENUPIC{JsonFields::integer(v, "starnumber", at), JsonFields::text(v, "picpath", at)};
    });
    readList(root, "scoreparam", where, scoreParams, readScoreStyle);
    readList(root, "bigscoreparam", where, bigScoreParams, readScoreStyle);
    readList(root, "encourage", where, encourages, readEncourage);

    laveBubbleParam = LAVEBUBBLEPARAM();
    if (const Value* v = JsonFields::object(root, "lavebubbleparam", where)) {
        const std::string at = where + ": lavebubbleparam";
        laveBubbleParam.atlaspng = JsonFields::text(*v, "atlaspng", at);
        laveBubbleParam.width = JsonFields::integer(*v, "width", at);
        laveBubbleParam.height = JsonFields::integer(*v, "height", at);
        laveBubbleParam.scal = JsonFields::number(*v, "scal", at);
    }
    readList(root, "lavebubblecolor", where, laveBubbleColors, readLaveBubbleColor);
    readList(root, "buy_notice", where, buyNotices, [](const Value& v, const std::string& at) {
        return BUYNOTICE{JsonFields::integer(v, "skillth", at), JsonFields::integer(v, "fontsize", at),
                         JsonFields::text(v, "noticestr", at)};
    });
    readList(root, "selected_notice", where, selectedNotices, [](const Value& v, const std::string& at) {
        return SELECTEDNOTICE{JsonFields::integer(v, "leveltype", at), JsonFields::integer(v, "fontsize", at),
                              JsonFields::text(v, "noticestr", at)};
    });

    mainLvParam = MAINLVPARAM();
    if (const Value* v = JsonFields::object(root, "mainlvparam", where)) {
        const std::string at = where + ": mainlvparam";
        mainLvParam.fontsize = JsonFields::integer(*v, "fontsize", at);
        mainLvParam.colorr = JsonFields::integer(*v, "colorr", at);
        mainLvParam.colorg = JsonFields::integer(*v, "colorg", at);
        mainLvParam.colorb = JsonFields::integer(*v, "colorb", at);
        mainLvParam.fonttype = JsonFields::text(*v, "fonttype", at);
    }
    readList(root, "ComboFont", where, comboFonts, [](const Value& v, const std::string& at) {
        return COMBOFONT{JsonFields::integer(v, "th", at), JsonFields::integer(v, "width", at),
                         JsonFields::integer(v, "heigh", at), JsonFields::text(v, "picpath", at)};
    });
    readList(root, "ComboFontParam", where, comboFontParams, readComboFontParam);
    readList(root, "ComboArm", where, comboArms, [](const Value& v, const std::string& at) {
        return COMBOARM{JsonFields::integer(v, "th", at), JsonFields::text(v, "armpath", at)};
    });
    readList(root, "ComboArmParam", where, comboArmParams, readComboArmParam);
    return true;
}

int UiConfig::getMaxConfigLevel(const char* format) {
    if (maxConfigLevel_ >= 0) return maxConfigLevel_;
    if (!format) return -1;
    const std::string pattern(format);
    if (NumberedName::countSlots(pattern) != 1) {
        Log::warning("level file pattern \"" + pattern + "\" needs exactly one %d; no level files counted");
        maxConfigLevel_ = 0;
        return maxConfigLevel_;
    }
    int count = 0;
    std::string name;
    const FileUtils& files = FileUtils::getInstance();
    while (count < kMaxCountedLevels && NumberedName::fill(pattern, count + 1, 1, 1, name) &&
           files.isFileExist(name)) {
        ++count;
    }
    maxConfigLevel_ = count;
    return maxConfigLevel_;
}

std::string UiConfig::getScrollViewBg(int page) const {
    if (scrollViewBgs.empty()) {
        Log::warningOnce("configuration: no \"scrollviewbg\" entries; map pages have no background");
        return std::string();
    }
    for (const SCROLLVIEWBG& bg : scrollViewBgs) {
        if (bg.page == page) return bg.bgpath;
    }
    return scrollViewBgs.back().bgpath;
}

std::string UiConfig::getScrollMenuPic(int starnumber) const {
    if (scrollMenuPics.empty()) {
        Log::warningOnce("configuration: no \"scrollmenupic\" entries");
        return std::string();
    }
    for (const SCROLLMENUPIC& pic : scrollMenuPics) {
        if (pic.starnumber == starnumber) return pic.picpath;
    }
    return scrollMenuPics.front().picpath;
}

bool UiConfig::getHaveGuid(int level) const {
    for (const GUIDPARAM& guid : guidParams) {
        if (guid.level == level) return true;
    }
    return false;
}

GUIDPARAM UiConfig::getGuidPicArray(int level) const {
    for (const GUIDPARAM& guid : guidParams) {
        if (guid.level == level) return guid;
    }
    if (guidParams.empty()) {
        Log::warningOnce("configuration: no \"guid_param\" entries; no tutorial pages");
        return GUIDPARAM();
    }
    return guidParams.front();
}

const GOALMAP* UiConfig::findGoalMap(const std::string& key) const {
    for (const GOALMAP& goal : goalMaps) {
        if (goal.key == key) return &goal;
    }
    return nullptr;
}

const SCORESTYLE* UiConfig::scoreStyleIn(const std::vector<SCORESTYLE>& styles, int points) {
    for (const SCORESTYLE& style : styles) {
        if (style.socre >= points) return &style;
    }
    return styles.empty() ? nullptr : &styles.back();
}

const SCORESTYLE* UiConfig::getScoreStyle(int points) const { return scoreStyleIn(scoreParams, points); }

const SCORESTYLE* UiConfig::getBigScoreStyle(int points) const { return scoreStyleIn(bigScoreParams, points); }

const LAVEBUBBLECOLOR* UiConfig::findLaveBubbleColor(int shotsLeft) const {
    for (const LAVEBUBBLECOLOR& look : laveBubbleColors) {
        if (look.num > shotsLeft) return &look;
    }
    return nullptr;
}
