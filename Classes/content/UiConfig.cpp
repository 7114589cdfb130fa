/*
 * Loads the interface and coin settings from one JSON file into a shared object and answers
 * lookups over them. InitUiConfig checks the file first, then takes the root's members in turn:
 * readList runs a small reader for each list element, readObject does the same for a single
 * object, and both kinds of reader copy their members through readFields. Counts and prices that
 * must not fall below a limit are raised right after they are read. The lookups scan their list
 * from the front, so the order of entries in the file decides which one answers. Pointers they
 * return lead into the lists and hold only until the next load or destroyInstance.
 */
#include "content/UiConfig.h"

#include <initializer_list>
#include <variant>

#include "content/JsonFields.h"
#include "content/NumberedName.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

using engine::FileUtils;
using engine::Log;
using Value = rapidjson::Value;

namespace {

// One variable shared by getInstance and destroyInstance, returned by reference so that both can
// change it.
UiConfig*& instanceSlot() {
    static UiConfig* instance = nullptr;
    return instance;
}

// Level files are counted one by one; a content folder never holds this many.
constexpr int kMaxCountedLevels = 100000;

// Names nest, because a reader passes its own place on as where: "UI/ui_cfg.json: guid_param[1]:
// picarray[0]".
std::string entryName(const std::string& where, const char* list, rapidjson::SizeType index) {
    return where + ": " + list + "[" + std::to_string(index) + "]";
}

// Calls read(element, where) for each object element of the list member;
// other elements are skipped with a log line.
template <class Record, class Reader>
void readList(const Value& root, const char* key, const std::string& where, std::vector<Record>& out, Reader read) {
    // Emptied before the member is looked up, so a list missing from the new file does not keep
    // the entries of an earlier load.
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
        // A reader cannot reject an element: an object with members missing is still added, with
        // zeros and empty texts in their place. After a skipped element the positions in out fall
        // behind the indexes in the log, so element [2] may be stored at position 1.
        out.push_back(read(element, at));
    }
}

// One member of a record and the JSON member it is read from: a whole
// number, any number as a float, a text or the literal true.
struct Field {
    // Not copied, so the key must outlive the Field; the callers pass literals.
    const char* key;
    // The type of the address passed in picks the alternative, and with it the way the JSON member
    // is read: &initGold gives int*, &debug gives bool*. A record member of another type, such as
    // double, does not compile until an alternative and a branch in readFields are added for it.
    std::variant<int*, float*, std::string*, bool*> out;
    // An int read from any number, truncated.
    bool truncated = false;
};

// Needed because an int* alone means a strict whole number; with the mark set, 2.9 reads as 2.
Field truncatedField(const char* key, int* out) { return Field{key, out, true}; }

// Reads the fields in their order; what is missing or of the wrong type
// reads as zero, false or empty, logged as JsonFields logs it.
void readFields(const Value& v, const std::string& at, std::initializer_list<Field> fields) {
    // Each target is assigned whatever the outcome of the read, so a default in the record's
    // struct does not survive for a listed member: a missing "scalx" ends as 0, not as the
    // struct's own value.
    for (const Field& field : fields) {
        // get_if gives a pointer to the pointer held, or null for another alternative, hence the
        // double star in the assignments. The final else relies on bool* being the one alternative
        // left.
        if (int* const* whole = std::get_if<int*>(&field.out)) {
            **whole = field.truncated ? JsonFields::truncatedNumber(v, field.key, at)
                                      : JsonFields::integer(v, field.key, at);
        } else if (float* const* number = std::get_if<float*>(&field.out)) {
            **number = JsonFields::number(v, field.key, at);
        } else if (std::string* const* text = std::get_if<std::string*>(&field.out)) {
            **text = JsonFields::text(v, field.key, at);
        } else {
            **std::get_if<bool*>(&field.out) = JsonFields::flag(v, field.key);
        }
    }
}

// An object member read into a fresh record; a missing member (or one that
// is not an object, logged) leaves the record as made.
template <class Record, class Filler>
Record readObject(const Value& root, const char* key, const std::string& where, Filler fill) {
    // Starts from the struct's defaults, and callers assign the whole result, so values from an
    // earlier load do not linger when the member is gone.
    Record record;
    // The fill step, with any minimum it applies, runs only when the object is there.
    if (const Value* v = JsonFields::object(root, key, where)) fill(*v, where + ": " + key, record);
    return record;
}

// "noticeid", or else the required "noticestr" of older files.
void readNoticeText(const Value& v, const std::string& at, std::string& id, std::string& text) {
    // A missing "noticeid" is normal in older files, so only a wrong type is logged.
    if (JsonFields::readText(v, "noticeid", id) == JsonFields::Read::WrongType)
        Log::warning(at + ": \"noticeid\" is not a text; left out");
    // JsonFields::text logs a missing member, so it is called only when there is no usable id or
    // the member is really there. An entry with just "noticeid" stays quiet, one with both fills
    // both, and one with neither is logged.
    if (id.empty() || v.HasMember("noticestr")) text = JsonFields::text(v, "noticestr", at);
}

GUIDPAGE readGuidPage(const Value& v, const std::string& at) {
    GUIDPAGE page;
    readFields(v, at, {{"picname", &page.picname}, {"fontsize", &page.fontsize}});
    readNoticeText(v, at, page.noticeid, page.noticestr);
    return page;
}

// Its own place goes to readList as where, so a bad page is logged together with the entry it
// belongs to.
GUIDPARAM readGuidParam(const Value& v, const std::string& at) {
    GUIDPARAM guid;
    readFields(v, at, {{"level", &guid.level}});
    readList(v, "picarray", at, guid.picarray, readGuidPage);
    return guid;
}

// Only "goldnumber" has a minimum, so 0, -5 or a missing member becomes 1; "price" is stored as
// read.
SHOPCONFIG readShop(const Value& v, const std::string& at) {
    SHOPCONFIG shop;
    readFields(v, at,
               {{"pricestr", &shop.pricestr},
                {"price", &shop.price},
                {"goldstr", &shop.goldstr},
                {"goldnumber", &shop.goldnumber},
                {"discountstr", &shop.discountstr}});
    // A pack that credits nothing, or takes coins, after the player paid.
    shop.goldnumber = JsonFields::atLeast(shop.goldnumber, 1, at, "goldnumber");
    return shop;
}

// The count is truncated before its minimum is applied: 2.9 becomes 2, while 0.5 becomes 0 and is
// then raised to 1.
SKILLPARAM readSkillParam(const Value& v, const std::string& at) {
    SKILLPARAM option;
    readFields(v, at,
               {{"beishustr", &option.beishustr},
                truncatedField("beishunumber", &option.beishunumber),
                {"goldstr", &option.goldstr},
                {"goldnumber", &option.goldnumber},
                {"picpath", &option.picpath},
                {"scal", &option.scal}});
    // A price below 1 would pay the player for buying; a count below 1 would sell nothing or take uses.
    option.beishunumber = JsonFields::atLeast(option.beishunumber, 1, at, "beishunumber");
    option.goldnumber = JsonFields::atLeast(option.goldnumber, 1, at, "goldnumber");
    return option;
}

SKILLITEM readSkillItem(const Value& v, const std::string& at) {
    SKILLITEM item;
    readFields(v, at, {{"skillth", &item.skillth}});
    readList(v, "param", at, item.param, readSkillParam);
    // The options are all read first and cut afterwards, so wrong members in the surplus ones are
    // logged too. The cast keeps the comparison between unsigned values.
    if (item.param.size() > static_cast<std::size_t>(SKILLITEM::maxOptions)) {
        Log::warning(at + ": more than " + std::to_string(SKILLITEM::maxOptions) +
                     " purchase options; the first ones kept");
        // Shrinking drops entries from the end, which keeps the first ones in file order.
        item.param.resize(SKILLITEM::maxOptions);
    }
    return item;
}

// Serves both "selectedskill" and "mainskill", so a member added here is expected in both objects.
SELECTEDSKILL readSelectedSkill(const Value& root, const char* key, const std::string& where) {
    return readObject<SELECTEDSKILL>(root, key, where, [](const Value& v, const std::string& at, SELECTEDSKILL& slots) {
        readFields(v, at,
                   {{"first", &slots.first},
                    {"fscal", &slots.fscal},
                    {"second", &slots.second},
                    {"sscal", &slots.sscal},
                    {"three", &slots.three},
                    {"tscal", &slots.tscal}});
    });
}

// The four movement members have longer names than their JSON keys because "static" is a C++
// keyword and cannot name a member.
GOALMAP readGoalMap(const Value& v, const std::string& at) {
    GOALMAP goal;
    readFields(v, at,
               {{"key", &goal.key},
                {"name", &goal.name},
                {"picpath", &goal.picpath},
                {"scal", &goal.scal},
                {"armscal", &goal.armscal},
                {"delay", &goal.delay},
                {"static", &goal.staticMovement},
                {"fly", &goal.flyMovement},
                {"collect", &goal.collectMovement},
                {"remove", &goal.removeMovement},
                {"armpath", &goal.armpath}});
    return goal;
}

// Used for "scoreparam" and "bigscoreparam" alike. The key is spelled "socre" in the file as well;
// correcting it on one side alone would make each threshold read 0.
SCORESTYLE readScoreStyle(const Value& v, const std::string& at) {
    SCORESTYLE style;
    readFields(v, at,
               {{"socre", &style.socre},
                {"setcolor", &style.setcolor},
                {"colorr", &style.colorr},
                {"colorg", &style.colorg},
                {"colorb", &style.colorb},
                {"displaytime", &style.displaytime},
                {"ydistance", &style.ydistance},
                {"scalx", &style.scalx},
                {"scaly", &style.scaly},
                {"atlaspng", &style.atlaspng},
                {"width", &style.width},
                {"height", &style.height}});
    return style;
}

// "num" is stored as read: neither the order of the entries nor repeated numbers are checked here.
ENCOURAGE readEncourage(const Value& v, const std::string& at) {
    ENCOURAGE e;
    readFields(v, at,
               {{"num", &e.num},
                {"str", &e.str},
                {"colorr", &e.colorr},
                {"colorg", &e.colorg},
                {"colorb", &e.colorb},
                {"displaytime", &e.displaytime},
                {"ydistance", &e.ydistance},
                {"size", &e.size},
                {"scalx", &e.scalx},
                {"scaly", &e.scaly},
                {"fonttype", &e.fonttype}});
    return e;
}

// "num" is the exclusive upper bound that findLaveBubbleColor compares with. An entry without it
// reads 0 and so is not chosen for zero or more shots left.
LAVEBUBBLECOLOR readLaveBubbleColor(const Value& v, const std::string& at) {
    LAVEBUBBLECOLOR c;
    readFields(v, at,
               {{"num", &c.num},
                {"colorr", &c.colorr},
                {"colorg", &c.colorg},
                {"colorb", &c.colorb},
                {"scalx", &c.scalx},
                {"scaly", &c.scaly}});
    return c;
}

// The scales have no fallback to 1: an entry must state "scalx" and "scaly", or both read 0.
COMBOFONTPARAM readComboFontParam(const Value& v, const std::string& at) {
    COMBOFONTPARAM p;
    readFields(v, at,
               {{"num", &p.num},
                {"armname", &p.armname},
                {"exchangebone", &p.exchangebone},
                {"scalx", &p.scalx},
                {"scaly", &p.scaly},
                {"addstr", &p.addstr},
                {"th", &p.th},
                {"displayname", &p.displayname},
                {"persetx", &p.persetx},
                {"persety", &p.persety}});
    return p;
}

// Takes the same "num" and offset keys as the font entries, plus "current", but has no scales to
// read.
COMBOARMPARAM readComboArmParam(const Value& v, const std::string& at) {
    COMBOARMPARAM p;
    readFields(v, at,
               {{"num", &p.num},
                {"current", &p.current},
                {"armname", &p.armname},
                {"displayname", &p.displayname},
                {"persetx", &p.persetx},
                {"persety", &p.persety}});
    return p;
}

} // namespace

// Creates the object with its initial values only; InitUiConfig has to run before the lists hold
// anything.
UiConfig* UiConfig::getInstance() {
    UiConfig*& instance = instanceSlot();
    if (!instance) instance = new UiConfig();
    return instance;
}

// Frees the lists as well, so pointers from the find and style lookups die with the object.
// Clearing the slot makes the next getInstance build a new one instead of returning freed memory.
void UiConfig::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

// The path also serves as the prefix of the log lines. True means that the file was usable, not
// that each entry was: skipped elements and raised numbers still end in true.
bool UiConfig::InitUiConfig(const std::string& path) {
    const std::string text = FileUtils::getInstance().getStringFromFile(path);
    rapidjson::Document doc;
    if (text.empty()) {
        Log::warning(path + " is empty or missing; the game has no levels, skills or coin packs to offer");
        return false;
    }
    if (!JsonFields::parse(text, doc, path)) return false;
    if (!doc.IsObject()) {
        Log::warning(path + ": the root is not an object; configuration unchanged");
        return false;
    }
    const Value& root = doc;
    const std::string& where = path;

    // The first write to a member. The checks that can return false stand above, which is what
    // keeps the old configuration whole when a file is refused.
    readFields(root, where, {{"debug", &debug}, {"initgold", &initGold}, {"levelCount", &levelCount}});
    // Having no coins at the start is allowed, so the floor is 0: -50 becomes 0. The level count
    // needs at least 1, so a missing "levelCount" reads 0 and becomes 1.
    initGold = JsonFields::atLeast(initGold, 0, where, "initgold");
    levelCount = JsonFields::atLeast(levelCount, 1, where, "levelCount");
    readList(root, "initskill", where, initSkills, [](const Value& v, const std::string& at) {
        INITSKILL skill;
        readFields(v, at, {{"skillth", &skill.skillth}, {"num", &skill.num}});
        // The floor is 0 rather than 1, since a player may start without uses of a skill; -2
        // becomes 0.
        skill.num = JsonFields::atLeast(skill.num, 0, at, "num");
        return skill;
    });
    readList(root, "guid_param", where, guidParams, readGuidParam);
    readList(root, "shop", where, shopItems, readShop);
    readList(root, "skillitems", where, skillItems, readSkillItem);
    // Catches a missing list, an empty one and one without a single object element alike.
    if (skillItems.empty()) Log::warning(where + ": no \"skillitems\"; no skill can be bought or used");
    selectedSkill = readSelectedSkill(root, "selectedskill", where);
    mainSkill = readSelectedSkill(root, "mainskill", where);
    readList(root, "goalmaps", where, goalMaps, readGoalMap);

    mainAdd5 = readObject<MAINADD5>(
        root, "mainadd5", where, [](const Value& v, const std::string& at, MAINADD5& add) {
            readFields(v, at, {{"goldnumber", &add.goldnumber}, {"addbubblenum", &add.addbubblenum}});
            // Both numbers end at 1 or more when the object is present: a "goldnumber" of 0 or -10
            // becomes 1.
            add.goldnumber = JsonFields::atLeast(add.goldnumber, 1, at, "goldnumber");
            add.addbubblenum = JsonFields::atLeast(add.addbubblenum, 1, at, "addbubblenum");
        });
    // Pages are not checked for duplicates or gaps. getScrollViewBg takes the first entry for a
    // page and falls back to the last one, so the last line of the list doubles as the default.
    readList(root, "scrollviewbg", where, scrollViewBgs, [](const Value& v, const std::string& at) {
        SCROLLVIEWBG bg;
        readFields(v, at, {{"page", &bg.page}, {"bgpath", &bg.bgpath}});
        return bg;
    });
    // Here the first entry is the default, the opposite end from "scrollviewbg".
    readList(root, "scrollmenupic", where, scrollMenuPics, [](const Value& v, const std::string& at) {
        SCROLLMENUPIC pic;
        readFields(v, at, {{"starnumber", &pic.starnumber}, {"picpath", &pic.picpath}});
        return pic;
    });
    // Kept in file order and not sorted. The lookup stops at the first "socre" that is high
    // enough, so both score lists must be written in ascending order.
    readList(root, "scoreparam", where, scoreParams, readScoreStyle);
    readList(root, "bigscoreparam", where, bigScoreParams, readScoreStyle);
    readList(root, "encourage", where, encourages, readEncourage);

    laveBubbleParam = readObject<LAVEBUBBLEPARAM>(
        root, "lavebubbleparam", where, [](const Value& v, const std::string& at, LAVEBUBBLEPARAM& look) {
            readFields(v, at,
                       {{"atlaspng", &look.atlaspng},
                        {"width", &look.width},
                        {"height", &look.height},
                        {"scal", &look.scal}});
        });
    // Also unsorted; the entries must ascend by "num" for findLaveBubbleColor to reach the tighter
    // bounds first.
    readList(root, "lavebubblecolor", where, laveBubbleColors, readLaveBubbleColor);
    readList(root, "buy_notice", where, buyNotices, [](const Value& v, const std::string& at) {
        BUYNOTICE notice;
        readFields(v, at, {{"skillth", &notice.skillth}, {"fontsize", &notice.fontsize}});
        readNoticeText(v, at, notice.noticeid, notice.noticestr);
        return notice;
    });
    readList(root, "selected_notice", where, selectedNotices, [](const Value& v, const std::string& at) {
        SELECTEDNOTICE notice;
        readFields(v, at, {{"leveltype", &notice.leveltype}, {"fontsize", &notice.fontsize}});
        readNoticeText(v, at, notice.noticeid, notice.noticestr);
        return notice;
    });

    // "reason" is stored as plain text and later compared exactly, so "Goal" would not be found as
    // "goal".
    readList(root, "lose_notice", where, loseNotices, [](const Value& v, const std::string& at) {
        LOSENOTICE notice;
        readFields(v, at, {{"reason", &notice.reason}, {"leveltype", &notice.leveltype}, {"fontsize", &notice.fontsize}});
        readNoticeText(v, at, notice.noticeid, notice.noticestr);
        return notice;
    });

    mainLvParam = readObject<MAINLVPARAM>(
        root, "mainlvparam", where, [](const Value& v, const std::string& at, MAINLVPARAM& look) {
            readFields(v, at,
                       {{"fontsize", &look.fontsize},
                        {"colorr", &look.colorr},
                        {"colorg", &look.colorg},
                        {"colorb", &look.colorb},
                        {"fonttype", &look.fonttype}});
        });
    // The key is "heigh" in the file too; a "height" member would be ignored and 0 read.
    readList(root, "ComboFont", where, comboFonts, [](const Value& v, const std::string& at) {
        COMBOFONT font;
        readFields(v, at,
                   {{"th", &font.th}, {"width", &font.width}, {"heigh", &font.heigh}, {"picpath", &font.picpath}});
        return font;
    });
    readList(root, "ComboFontParam", where, comboFontParams, readComboFontParam);
    readList(root, "ComboArm", where, comboArms, [](const Value& v, const std::string& at) {
        COMBOARM arm;
        readFields(v, at, {{"th", &arm.th}, {"armpath", &arm.armpath}});
        return arm;
    });
    readList(root, "ComboArmParam", where, comboArmParams, readComboArmParam);
    return true;
}

int UiConfig::getMaxConfigLevel(const char* format) {
    // Once a count exists the format is not looked at, so a call with a different pattern still
    // gets the first pattern's count. Loading a configuration again does not reset it; only a new
    // instance counts afresh.
    if (maxConfigLevel_ >= 0) return maxConfigLevel_;
    // Returned without being cached, so a later call with a real format can still count.
    if (!format) return -1;
    const std::string pattern(format);
    if (NumberedName::countSlots(pattern) != 1) {
        Log::warning("level file pattern \"" + pattern + "\" needs exactly one %d; no level files counted");
        // Cached like a real count: a correct pattern passed later also gets 0.
        maxConfigLevel_ = 0;
        return maxConfigLevel_;
    }
    int count = 0;
    std::string name;
    const FileUtils& files = FileUtils::getInstance();
    // With files 1, 2, 3 and 5 present the count is 3, as the missing 4 ends the loop. The name
    // must be filled before the existence test, which reads it, so the order of the conditions
    // matters.
    while (count < kMaxCountedLevels && NumberedName::fill(pattern, count + 1, 1, 1, name) &&
           files.isFileExist(name)) {
        ++count;
    }
    maxConfigLevel_ = count;
    return maxConfigLevel_;
}

// With entries for pages 1, 2 and 3 in that order, page 7 gets the background of page 3.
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
    // A star count without an entry gets the first picture, so that entry should suit as a
    // default.
    return scrollMenuPics.front().picpath;
}

// Ask this before getGuidPicArray, whose fallback to the first entry hides that a level has no
// pages of its own.
bool UiConfig::getHaveGuid(int level) const {
    for (const GUIDPARAM& guid : guidParams) {
        if (guid.level == level) return true;
    }
    return false;
}

// Returns a copy with all its pages, so the result stays valid after a reload, unlike the pointers
// from the find methods.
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

const LOSENOTICE* UiConfig::findLoseNotice(const std::string& reason, int levelType) const {
    for (const LOSENOTICE& notice : loseNotices) {
        // The goal type counts only for "goal". For "points" the first entry with that reason
        // matches, whatever its "leveltype" says.
        if (notice.reason == reason && (reason != "goal" || notice.leveltype == levelType)) return &notice;
    }
    return nullptr;
}

// With "socre" values 50, 100 and 500, 50 points take the first style, 60 take the second, and 900
// take the last because no bound reaches them.
const SCORESTYLE* UiConfig::scoreStyleIn(const std::vector<SCORESTYLE>& styles, int points) {
    for (const SCORESTYLE& style : styles) {
        if (style.socre >= points) return &style;
    }
    // back() on an empty vector is undefined, so the empty list is answered with null first;
    // callers have to test for it.
    return styles.empty() ? nullptr : &styles.back();
}

const SCORESTYLE* UiConfig::getScoreStyle(int points) const { return scoreStyleIn(scoreParams, points); }

const SCORESTYLE* UiConfig::getBigScoreStyle(int points) const { return scoreStyleIn(bigScoreParams, points); }

// The bound is exclusive and there is no fallback. With "num" values 4 and 11, 3 shots left give
// the first entry, 4 give the second, and 11 or more give null.
const LAVEBUBBLECOLOR* UiConfig::findLaveBubbleColor(int shotsLeft) const {
    for (const LAVEBUBBLECOLOR& look : laveBubbleColors) {
        if (look.num > shotsLeft) return &look;
    }
    return nullptr;
}
