/*
 * Turns property-list text and files into trees of engine objects, writes trees back out, and
 * checks structure, ownership and failure behaviour. The tests flatten a tree with describe() so
 * one string comparison covers its whole shape, while expectSingleOwners() walks the same kind of
 * tree for reference counts. The fixture drains the autorelease pool, purges FileUtils and clears
 * the log record before each test, because pool counts, search paths and log checks depend on that
 * shared state.
 */
#include "engine/Plist.h"
#include "engine/Containers.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PlistWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace engine;

namespace {

const std::string kFixtures = std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/";

// A canonical text of a tree, so whole structures compare in one assertion.
std::string describe(const Object* o) {
    // Null gets a text of its own, so a null lookup result fails the comparison instead of being
    // dereferenced.
    if (!o)
        return "null";
    if (auto* s = dynamic_cast<const String*>(o))
        return "'" + s->str() + "'";
    if (auto* d = dynamic_cast<const Data*>(o)) {
        std::string text = "data(";
        for (unsigned char b : d->bytes()) {
            char hex[4];
            // Two hex digits and the terminator fit in the four bytes. The loop variable is
            // unsigned, so 0xff prints as ff and is not sign-extended.
            std::snprintf(hex, sizeof hex, "%02x", b);
            text += hex;
        }
        return text + ")";
    }
    if (auto* a = dynamic_cast<const Array*>(o)) {
        std::string text = "[";
        // The text starts as one bracket, so a size above 1 means an item is already there and a
        // comma is due.
        for (const Object* item : *a)
            text += (text.size() > 1 ? "," : "") + describe(item);
        return text + "]";
    }
    if (auto* dict = dynamic_cast<const Dictionary*>(o)) {
        std::string text = "{";
        // The expected strings list keys in sorted order (height before width), so they rely on
        // the entries iterating that way.
        for (const auto& [key, value] : dict->stringEntries())
            text += (text.size() > 1 ? "," : "") + key + ":" + describe(value);
        // The # sets an integer key apart from a string key with the same digits: 7 gives #7, "7"
        // gives 7.
        for (const auto& [key, value] : dict->intEntries())
            text += (text.size() > 1 ? ",#" : "#") + std::to_string(key) + ":" + describe(value);
        return text + "}";
    }
    // Number and bool objects end up here, so a reader that produced them instead of strings would
    // fail the comparisons.
    return "other";
}

// Every object below the root must be held by its container alone.
void expectSingleOwners(const Object* o, const std::string& where = "root") {
    // The count of o itself is left to the caller. The path grows with the recursion, for example
    // root.cards[0].id, so a failure names the element.
    if (auto* a = dynamic_cast<const Array*>(o)) {
        for (unsigned int i = 0; i < a->count(); ++i) {
            EXPECT_EQ(a->objectAtIndex(i)->retainCount(), 1u) << where << "[" << i << "]";
            expectSingleOwners(a->objectAtIndex(i), where + "[" + std::to_string(i) + "]");
        }
    }
    if (auto* d = dynamic_cast<const Dictionary*>(o)) {
        for (const auto& [key, value] : d->stringEntries()) {
            EXPECT_EQ(value->retainCount(), 1u) << where << "." << key;
            expectSingleOwners(value, where + "." + key);
        }
    }
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

// A dict holding `depth` arrays, one inside the other.
std::string nested(int depth, const std::string& innermost) {
    std::string open;
    std::string close;
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    // The dict counts as a level too: depth arrays make depth + 1 nested containers.
    return plist("<dict><key>deep</key>" + open + innermost + close + "</dict>");
}

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override {
        PoolManager::drain();
        FileUtils::purge();
        // Set after the purge, so that the root lands on the instance the test goes on to use.
        FileUtils::getInstance()->setResourceRoot(kFixtures);
        clearLogRecord();
    }
    void TearDown() override {
        PoolManager::drain();
        FileUtils::purge();
    }
};

const char kNestedWindow[] = "{size:{height:'960',width:'640'},title:'<main>'}";
const char kNestedCards[] = "[{id:'101',tags:['fire','rare']},'5',[]]";

TEST_F(PlistTest, ReadsNestedDictionariesAndArrays) {
    Dictionary* dict = Dictionary::createWithContentsOfFile("nested.plist");
    ASSERT_NE(dict, nullptr);
    // The 13 entries are the ten scalars and the blob checked in the next test, plus window and
    // cards.
    EXPECT_EQ(dict->count(), 13u);
    EXPECT_EQ(describe(dict->objectForKey("window")), kNestedWindow);
    EXPECT_EQ(describe(dict->objectForKey("cards")), kNestedCards);
    auto* size =
        dynamic_cast<Dictionary*>(dynamic_cast<Dictionary*>(dict->objectForKey("window"))->objectForKey("size"));
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->valueForKey("width")->intValue(), 640);

    Array* array = Array::createWithContentsOfFile("array_root.plist");
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(describe(array), "['first',{value:'2.5'}]");
}

TEST_F(PlistTest, ScalarsAreStringsThatReadAsNumbersAndBooleans) {
    Dictionary* dict = Dictionary::createWithContentsOfFile("nested.plist");
    ASSERT_NE(dict, nullptr);
    // Numeric reads take the leading number and ignore the rest, so the date gives 2013 and the
    // name gives 0. In these rows the bool agrees with the float, not the int: 0.75 reads as int 0
    // but as true.
    struct Case {
        const char* key;
        const char* text;
        int intValue;
        float floatValue;
        bool boolValue;
    } cases[] = {
        {"name", "Kestrel & Co", 0, 0, false},
        {"level", "12", 12, 12, true},
        {"levelText", "12", 12, 12, true},
        {"negative", "-7", -7, -7, true},
        {"ratio", "0.75", 0, 0.75f, true},
        {"ratioText", "0.75", 0, 0.75f, true},
        {"enabled", "1", 1, 1, true},
        {"hidden", "0", 0, 0, false},
        {"created", "2013-05-01T08:30:00Z", 2013, 2013, true},
        {"empty", "", 0, 0, false},
    };
    for (const auto& c : cases) {
        auto* s = dynamic_cast<String*>(dict->objectForKey(c.key));
        ASSERT_NE(s, nullptr) << c.key;
        EXPECT_STREQ(s->getCString(), c.text) << c.key;
        EXPECT_EQ(s->intValue(), c.intValue) << c.key;
        EXPECT_FLOAT_EQ(s->floatValue(), c.floatValue) << c.key;
        EXPECT_EQ(s->boolValue(), c.boolValue) << c.key;
    }
    auto* blob = dynamic_cast<Data*>(dict->objectForKey("blob"));
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->bytes(), (std::vector<unsigned char>{0x00, 0x01, 0x02, 0xff}));
}

TEST_F(PlistTest, DataDecodesBase64WithOrWithoutPadding) {
    // Four characters carry three bytes: +/+/ is 62, 63, 62, 63 in six-bit groups, which regroup
    // to fb ff bf. Whitespace is skipped. A lone character left over (A, AAAAA) holds just six
    // bits and cannot form a byte, and data after padding or a character outside the alphabet is
    // refused.
    struct Case {
        const char* base64;
        const char* expected; // describe() of the value; null: the whole plist is refused
    } cases[] = {
        {"", "data()"},           {"AA==", "data(00)"}, {"AAE=", "data(0001)"},
        {"AAEC", "data(000102)"}, {"AA", "data(00)"},   {" A A\nE C ", "data(000102)"},
        {"+/+/", "data(fbffbf)"}, {"A", nullptr},       {"AA=A", nullptr},
        {"A*==", nullptr},        {"AAAAA", nullptr},
    };
    for (const auto& c : cases) {
        Dictionary* dict =
            dictionaryFromPlistText(plist(std::string("<dict><key>d</key><data>") + c.base64 + "</data></dict>"));
        if (!c.expected) {
            EXPECT_EQ(dict, nullptr) << c.base64;
            continue;
        }
        ASSERT_NE(dict, nullptr) << c.base64;
        EXPECT_EQ(describe(dict->objectForKey("d")), c.expected) << c.base64;
    }
}

TEST_F(PlistTest, TextReaderHandlesEscapesCdataAndRepeatedKeys) {
    // Entities are decoded in keys, CDATA is joined literally to the text around it, the later of
    // two equal keys wins, and an empty key is accepted.
    Dictionary* dict = dictionaryFromPlistText(
        plist("<dict><!-- note --><key>a&lt;b</key><string>x<![CDATA[&y]]>z</string>"
              "<key>k</key><string>first</string><key>k</key><integer>2</integer><key></key><true/></dict>"));
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(describe(dict), "{:'1',a<b:'x&yz',k:'2'}");
    // Whitespace around the number is trimmed, but its spelling stays: 1.5e3 is not turned into
    // 1500.
    Array* array = arrayFromPlistText(plist("<array><real> 1.5e3 </real><false/></array>"));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(describe(array), "['1.5e3','0']");
}

TEST_F(PlistTest, UnreadableFilesAndWrongRootsYieldNull) {
    struct Case {
        const char* file;
        bool wantDictionary;
    } cases[] = {
        {"broken.plist", true},  {"missing.plist", true}, {"array_root.plist", true}, {"not_plist.xml", true},
        {"nested.plist", false}, {"broken.plist", false}, {"missing.plist", false},   {"not_plist.xml", false},
    };
    using Reader = std::function<Object*(const std::string&)>;
    const Reader dictionaryReaders[] = {
        [](const std::string& p) { return Dictionary::createWithContentsOfFile(p); },
        [](const std::string& p) { return Dictionary::createWithContentsOfFileThreadSafe(p); },
    };
    const Reader arrayReaders[] = {
        [](const std::string& p) { return Array::createWithContentsOfFile(p); },
        [](const std::string& p) { return Array::createWithContentsOfFileThreadSafe(p); },
    };
    for (const auto& c : cases) {
        // Both operands are arrays of two Readers, so the conditional yields an array that the
        // range-for can walk.
        for (const Reader& reader : c.wantDictionary ? dictionaryReaders : arrayReaders) {
            // Cleared per reader, so a line logged by the previous one cannot satisfy the check
            // below.
            clearLogRecord();
            EXPECT_EQ(reader(c.file), nullptr) << c.file;
            EXPECT_TRUE(logContains(c.file)) << c.file;
        }
    }
}

TEST_F(PlistTest, MalformedTextYieldsNullWithALogLine) {
    // The cases run from broken XML through missing, doubled and wrong roots, keys and values that
    // do not pair up, unknown or misplaced elements and stray text, to a missing plist element.
    // The last has kPlistMaxDepth arrays inside a dict, one level too many.
    const std::string cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></plist>",
        plist(""),
        plist("<dict/><dict/>"),
        plist("<array/>"),
        plist("<dict><key>a</key></dict>"),
        plist("<dict><key>a</key><key>b</key><string/></dict>"),
        plist("<dict><string>no key</string></dict>"),
        plist("<dict><key>a</key><blob>1</blob></dict>"),
        plist("<dict><key>a</key><string>x<b/>y</string></dict>"),
        plist("<dict><key>a<b/></key><string/></dict>"),
        plist("<dict>stray<key>a</key><string/></dict>"),
        plist("<dict><key>a</key><array><unknown/></array></dict>"),
        "<dict><key>a</key><string>no plist</string></dict>",
        nested(kPlistMaxDepth, "<string>too deep</string>"),
    };
    for (const auto& text : cases) {
        clearLogRecord();
        EXPECT_EQ(dictionaryFromPlistText(text), nullptr) << text;
        EXPECT_TRUE(logContains("plist")) << text;
    }
}

TEST_F(PlistTest, NestingUpToTheLimitIsRead) {
    // With the dict around them, kPlistMaxDepth - 1 arrays reach exactly the limit. The loop peels
    // off one array per step and ends on the string.
    Dictionary* dict = dictionaryFromPlistText(nested(kPlistMaxDepth - 1, "<string>deepest</string>"));
    ASSERT_NE(dict, nullptr);
    const Object* o = dict->objectForKey("deep");
    for (int i = 0; i < kPlistMaxDepth - 1; ++i) {
        auto* a = dynamic_cast<const Array*>(o);
        ASSERT_NE(a, nullptr) << i;
        ASSERT_EQ(a->count(), 1u) << i;
        o = a->objectAtIndex(0);
    }
    EXPECT_EQ(describe(o), "'deepest'");
    // Far past the limit the parser itself must not run out of stack.
    EXPECT_EQ(dictionaryFromPlistText(nested(100000, "")), nullptr);
}

TEST_F(PlistTest, PathsResolveThroughSearchPaths) {
    FileUtils::getInstance()->setResourceRoot(std::string(KESTREL_SOURCE_DIR) + "/tests/engine");
    // The root is now one directory above the fixtures, so the bare name is found only once the
    // search path adds that directory.
    EXPECT_EQ(Dictionary::createWithContentsOfFile("nested.plist"), nullptr);
    FileUtils::getInstance()->setSearchPaths({"fixtures"});
    EXPECT_NE(Dictionary::createWithContentsOfFile("nested.plist"), nullptr);
    EXPECT_NE(Dictionary::createWithContentsOfFile(kFixtures + "nested.plist"), nullptr);
}

TEST_F(PlistTest, PoolHoldsOnlyTheRootAndContainersOwnTheRest) {
    // The count of 1 below identifies the root only if the pool starts empty.
    ASSERT_EQ(PoolManager::pendingCount(), 0u);
    Dictionary* dict = Dictionary::createWithContentsOfFile("nested.plist");
    ASSERT_NE(dict, nullptr);
    // A nested object left to the pool would raise this count and also carry a second owner.
    EXPECT_EQ(PoolManager::pendingCount(), 1u);
    EXPECT_EQ(dict->retainCount(), 1u);
    expectSingleOwners(dict);
}

TEST_F(PlistTest, ThreadSafeReaderOnAThreadGivesTheSameTreeAndOneReference) {
    Dictionary* fromThread[2] = {};
    Array* arrayFromThread = nullptr;
    std::thread a([&] { fromThread[0] = Dictionary::createWithContentsOfFileThreadSafe("nested.plist"); });
    std::thread b([&] {
        fromThread[1] = Dictionary::createWithContentsOfFileThreadSafe("nested.plist");
        arrayFromThread = Array::createWithContentsOfFileThreadSafe("array_root.plist");
    });
    // The joins must come before the pointers are read; until then the threads may still be
    // writing them.
    a.join();
    b.join();
    // Checked before the ordinary reader below adds its own root to the pool. The thread-safe
    // results are in no pool, so this test releases them itself.
    EXPECT_EQ(PoolManager::pendingCount(), 0u);

    Dictionary* expected = Dictionary::createWithContentsOfFile("nested.plist");
    for (Dictionary* dict : fromThread) {
        ASSERT_NE(dict, nullptr);
        EXPECT_EQ(describe(dict), describe(expected));
        EXPECT_EQ(dict->retainCount(), 1u);
        expectSingleOwners(dict);
        dict->release();
    }
    ASSERT_NE(arrayFromThread, nullptr);
    EXPECT_EQ(describe(arrayFromThread), "['first',{value:'2.5'}]");
    EXPECT_EQ(arrayFromThread->retainCount(), 1u);
    expectSingleOwners(arrayFromThread);
    arrayFromThread->release();
}

TEST_F(PlistTest, WriterOutputReadsBackAsTheSameTree) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(String::create("<a & b> \"q\""), "text");
    dict->setObject(Integer::create(-42), "int");
    dict->setObject(Float::create(0.5f), "float");
    dict->setObject(Double::create(1.25), "double");
    dict->setObject(Bool::create(true), "yes");
    dict->setObject(Bool::create(false), "no");
    // Plist keys are text, so this integer key comes back as the string key 7, without the # that
    // describe() gives integer keys.
    dict->setObject(String::create("seven"), 7);
    // Lengths 0 to 4 cover each Base64 padding case. The values wrap at a byte: 0xfd + 3 becomes
    // 00, so four bytes read fd fe ff 00.
    for (std::size_t n : {0, 1, 2, 3, 4}) {
        std::vector<unsigned char> bytes;
        for (std::size_t i = 0; i < n; ++i)
            bytes.push_back(static_cast<unsigned char>(0xfd + i));
        dict->setObject(Data::create(bytes), "data" + std::to_string(n));
    }
    Array* list = Array::create();
    Dictionary* inner = Dictionary::create();
    inner->setObject(String::create(""), "empty");
    list->addObject(inner);
    list->addObject(Array::create());
    dict->setObject(list, "list");

    std::string text = plistTextFromDictionary(dict);
    Dictionary* back = dictionaryFromPlistText(text);
    ASSERT_NE(back, nullptr) << text;
    EXPECT_EQ(describe(back), "{7:'seven',data0:data(),data1:data(fd),data2:data(fdfe),data3:data(fdfeff),"
                              "data4:data(fdfeff00),double:'1.25',float:'0.5',int:'-42',list:[{empty:''},[]],"
                              "no:'0',text:'<a & b> \"q\"',yes:'1'}");

    Array* arrayBack = arrayFromPlistText(plistTextFromArray(list));
    ASSERT_NE(arrayBack, nullptr);
    EXPECT_EQ(describe(arrayBack), "[{empty:''},[]]");

    // The process id keeps test processes running at the same time out of each other's directory.
    std::string dir = (fs::temp_directory_path() / ("plist-test-" + std::to_string(::getpid()))).string();
    fs::create_directories(dir);
    ASSERT_TRUE(writePlistToFile(dict, dir + "/written.plist"));
    Dictionary* fromFile = Dictionary::createWithContentsOfFile(dir + "/written.plist");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(describe(fromFile), describe(back));
    fs::remove_all(dir);
}

TEST_F(PlistTest, WriterRefusesWhatPlistsCannotHold) {
    // An empty string is the writer's failure result, since a real plist has at least its root
    // element.
    EXPECT_EQ(plistTextFromDictionary(nullptr), "");
    EXPECT_FALSE(writePlistToFile(nullptr, "never.plist"));

    Dictionary* odd = Dictionary::create();
    odd->setObject((new Object())->autorelease(), "object");
    EXPECT_EQ(plistTextFromDictionary(odd), "");

    Dictionary* loop = Dictionary::create();
    // The dictionary contains itself, so writing ends at the depth limit, which the log line
    // reports.
    loop->setObject(loop, "self");
    clearLogRecord();
    EXPECT_EQ(plistTextFromDictionary(loop), "");
    EXPECT_TRUE(logContains("deeper"));
    // Breaks the cycle; otherwise the dictionary would keep itself alive through its own entry.
    loop->removeObjectForKey("self");
}

} // namespace
