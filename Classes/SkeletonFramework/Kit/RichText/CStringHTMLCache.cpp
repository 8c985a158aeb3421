/*
 * Turns marked-up text into runs and keeps a map of retained glyph textures; the height
 * measurement joins the two. creatLabelExtHTML splits the text at its html blocks and hands each
 * piece to parseSegment, which reads the tags through tagValue and records slices of the run
 * container's own text. The map owns one reference per entry, taken when a texture is added and
 * given back on removal or destruction. Measuring fetches its glyphs through the same map, so it
 * also fills the cache.
 */
#include "SkeletonFramework/Kit/RichText/CStringHTMLCache.h"

#include "SkeletonFramework/Kit/Resource/ResourceName.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace engine;

namespace {

// Closing markers carry the slash after the name, as in "<t/>", unlike real HTML. tagValue builds
// its markers in the same form.
constexpr std::string_view kBlockOpen = "<html>";
constexpr std::string_view kBlockClose = "<html/>";
constexpr std::string_view kTextClose = "<t/>";
constexpr std::string_view kKeySeparator = "<&>";

// Created on first use and null again after a purge, so a later call to shareStringHTMLCache
// starts with an empty cache.
CStringHTMLCache* s_instance = nullptr;

bool isContinuationByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 && b <= 0xBF;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// As atoi reads, but saturating: server text may hold any digits.
int readDecimal(std::string_view s) {
    // Reads leading blanks, one optional sign and then digits up to the first other character: "
    // 12px" gives 12, "-5" gives -5, and empty text gives 0.
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // The cap is one above INT_MAX so that a negative number can still reach INT_MIN; a
        // positive one is brought down to INT_MAX at the end. Capping at every digit keeps the
        // long long from overflowing.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

// "r,g,b", each number modulo 256. Green and blue count only when all three are given; numbers
// after the third are ignored.
Color3B readColor(std::string_view s, Color3B color) {
    std::string_view parts[3];
    int count = 0;
    for (; count < 3; ++count) {
        const std::size_t comma = s.find(',');
        parts[count] = s.substr(0, comma);
        // The last part has no comma after it, and it must be counted before the loop is left.
        // "300,20" ends with a count of 2, so only red is set: 300 modulo 256 is 44, and green and
        // blue stay as passed in.
        if (comma == std::string_view::npos) {
            ++count;
            break;
        }
        s.remove_prefix(comma + 1);
    }
    color.r = static_cast<std::uint8_t>(readDecimal(parts[0]));
    if (count < 3)
        return color;
    color.g = static_cast<std::uint8_t>(readDecimal(parts[1]));
    color.b = static_cast<std::uint8_t>(readDecimal(parts[2]));
    return color;
}

std::uint8_t clampSize(int size) {
    // 0 stands for the label's own size, so negative and zero sizes fall back to it. A size of 200
    // becomes 96, which fits the one-byte result.
    if (size < 1)
        return 0;
    return static_cast<std::uint8_t>(std::min(size, kRichTextMaxSize));
}

std::uint8_t clampShadow(int shadow) {
    return static_cast<std::uint8_t>(std::clamp(shadow, 0, kRichTextMaxShadow));
}

// The value of one tag; a missing value is `missing`.
std::string_view tagValue(std::string_view segment, std::string_view letter, std::string_view missing = {}) {
    if (segment.empty())
        return {};
    const std::string open = "<" + std::string(letter) + ">";
    const std::string close = "<" + std::string(letter) + "/>";
    // The value runs from the first opening marker to the last closing one, so "<c>1<c/>x<c>2<c/>"
    // yields "1<c/>x<c>2" for the letter c. An opening marker at the very end of the segment
    // counts as missing. The result is a view into the segment and lives only as long as its text.
    const std::size_t at = segment.find(open);
    if (at == std::string_view::npos || at + open.size() >= segment.size())
        return missing;
    const std::string_view rest = segment.substr(at + open.size());
    const std::size_t last = rest.rfind(close);
    if (last == std::string_view::npos)
        return missing;
    return rest.substr(0, last);
}

bool isPlainName(std::string_view name) {
    return isPlainResourceName(std::string(name));
}

// Beyond the cap the text is cut before the character that crosses it (a character is at most
// four bytes; broken UTF-8 is cut at the cap itself).
std::string_view capped(std::string_view text) {
    if (text.size() <= kRichTextMaxBytes)
        return text;
    // The text is longer than the cap here, so text[cut] is a valid read. If a three-byte
    // character starts one byte before the cap, the loop steps back once onto its first byte and
    // the whole character is dropped.
    std::size_t cut = kRichTextMaxBytes;
    while (cut > kRichTextMaxBytes - 3 && isContinuationByte(text[cut]))
        --cut;
    if (isContinuationByte(text[cut]))
        cut = kRichTextMaxBytes;
    engine::log("CStringHTMLCache: marked-up text of %zu bytes shown cut to %zu", text.size(), cut);
    return text.substr(0, cut);
}

// One segment into `runs`. Plain text between blocks is the segment "<t>" text "<t/>"; the
// wrapping is never built, as no tag's markers can reach into it: the text is the whole part, and
// the tags are those after a "<t/>" inside it.
void parseSegment(CStringHTMLRuns& runs, std::string_view segment, bool plain, std::uint16_t segmentNumber,
                  const Color3B& color) {
    // A block without a text tag shows its entire content literally, because the segment itself is
    // the fallback. An empty pair "<t><t/>" gives empty text and so no run.
    const std::string_view text = plain ? segment : tagValue(segment, "t", segment);
    if (text.empty())
        return;

    CStringHTMLRuns::Block block;
    block.segment = segmentNumber;
    block.color = color;
    // Picture tags are looked up in the whole segment, not just after the text tag. A picture wins
    // over text: its name becomes the run's text, and size, font, shadow and colour tags are not
    // read for it.
    const std::string_view picture = tagValue(segment, "p");
    if (!picture.empty()) {
        // A name that could leave the package is treated as a picture that does not exist.
        if (!isPlainName(picture))
            return;
        block.text = runs.rangeOf(picture);
        block.picture = true;
        const std::string_view underline = tagValue(segment, "u");
        if (!underline.empty())
            block.underline = readDecimal(underline) != 0;
        block.value = runs.rangeOf(tagValue(segment, "v"));
        const std::string_view id = tagValue(segment, "i");
        if (!id.empty())
            block.id = readDecimal(id);
        runs.addBlock(block);
        return;
    }

    // Style tags count only after the text tag. Without one, the first three bytes are skipped as the
    // markup has always done (a shorter segment simply has no tags).
    const std::size_t textEnd = segment.find(kTextClose);
    std::string_view tags;
    if (textEnd != std::string_view::npos)
        tags = segment.substr(textEnd + kTextClose.size());
    else if (!plain && segment.size() > 3)
        tags = segment.substr(3);

    const std::string_view c = tagValue(tags, "c");
    // A colour tag replaces the caller's colour completely. Its missing parts come from white, so
    // "<c>10<c/>" gives 10, 255, 255.
    if (!c.empty())
        block.color = readColor(c, Color3B{255, 255, 255});
    const std::string_view m = tagValue(tags, "m");
    if (!m.empty())
        block.outlineColor = readColor(m, kRichTextNoOutline);
    // A longer name is no font file; every drawn line would carry a copy of it.
    const std::string_view f = tagValue(tags, "f");
    if (f.size() <= kRichTextMaxFontBytes && isPlainName(f))
        block.font = runs.rangeOf(f);
    // A missing tag reads as empty text, which readDecimal turns into 0. That is the right default
    // for all of these: no underline, id 0, the label's own size and no shadow.
    block.underline = readDecimal(tagValue(tags, "u")) != 0;
    block.id = readDecimal(tagValue(tags, "i"));
    block.value = runs.rangeOf(tagValue(tags, "v"));
    block.size = clampSize(readDecimal(tagValue(tags, "s")));
    block.shadow = clampShadow(readDecimal(tagValue(tags, "y")));
    block.text = runs.rangeOf(text);
    runs.addBlock(block);
}

} // namespace

CStringHTMLCache* CStringHTMLCache::shareStringHTMLCache() {
    if (!s_instance)
        s_instance = new CStringHTMLCache();
    return s_instance;
}

// Pointers obtained earlier from shareStringHTMLCache dangle after this, so fetch the instance
// again instead of storing it.
void CStringHTMLCache::purgeStringHTMLCache() {
    delete s_instance;
    s_instance = nullptr;
}

CStringHTMLCache::~CStringHTMLCache() {
    // Gives back the cache's own references; a texture retained elsewhere lives on.
    for (auto& [key, texture] : m_textures)
        texture->release();
}

// ---- parsing ----

CStringHTMLRuns CStringHTMLCache::creatLabelExtHTML(std::string_view text, std::uint16_t& segmentCount,
                                                    const Color3B& color) {
    bool fellBack = false;
    return creatLabelExtHTML(text, segmentCount, color, fellBack);
}

CStringHTMLRuns CStringHTMLCache::creatLabelExtHTML(std::string_view text, std::uint16_t& segmentCount,
                                                    const Color3B& color, bool& fellBack) {
    // The container gets its own copy of the text and parsing works on that copy, so the slices do
    // not depend on the caller's buffer.
    CStringHTMLRuns runs{std::string(capped(text))};
    fellBack = false;
    const std::string_view whole = runs.source();
    std::string_view rest = whole;
    while (!rest.empty()) {
        const std::size_t open = rest.find(kBlockOpen);
        // The block's end is searched after its start: a stray "<html/>" before it is plain text.
        const std::size_t close =
            open == std::string_view::npos ? std::string_view::npos : rest.find(kBlockClose, open + kBlockOpen.size());
        // No complete block is left, so the remainder is one plain segment, including an "<html>"
        // that is never closed.
        if (close == std::string_view::npos) {
            parseSegment(runs, rest, true, segmentCount++, color);
            break;
        }
        // Text before the block becomes its own segment; the check keeps an empty one from using
        // up a number. "Hi<html><t>A<t/><html/>" has its block at 2, so "Hi" is one segment and
        // the content from 8, "<t>A<t/>", the next, advancing the counter by 2.
        if (open > 0)
            parseSegment(runs, rest.substr(0, open), true, segmentCount++, color);
        const std::size_t contentStart = open + kBlockOpen.size();
        parseSegment(runs, rest.substr(contentStart, close - contentStart), false, segmentCount++, color);
        rest.remove_prefix(close + kBlockClose.size());
    }
    if (runs.empty()) {
        // "<html><t><t/><html/>" gives no run, so the raw markup is parsed as plain text, without
        // advancing the counter. Empty input still yields nothing and leaves fellBack false.
        parseSegment(runs, whole, true, segmentCount, color);
        fellBack = !runs.empty();
    }
    return runs;
}

void CStringHTMLCache::getStringHTMLVector(std::string_view segment, std::vector<CStringHTML>& runs,
                                           std::uint16_t segmentNumber, const Color3B& color) {
    CStringHTMLRuns parsed{std::string(capped(segment))};
    parseSegment(parsed, parsed.source(), false, segmentNumber, color);
    // The conversion makes standalone records, which is needed because the parsed container and
    // its text end with this call.
    const std::vector<CStringHTML> records = parsed;
    runs.insert(runs.end(), records.begin(), records.end());
}

std::string CStringHTMLCache::getValueByKeyString(std::string_view segment, std::string_view letter) {
    return std::string(tagValue(segment, letter, letter == "t" ? segment : std::string_view()));
}

int CStringHTMLCache::getUTF8Count(std::string_view text) {
    // Counting the bytes that are not continuations counts characters: "a我" is 4 bytes but gives
    // 2.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return !isContinuationByte(c); }));
}

// ---- glyph cache ----

std::string CStringHTMLCache::keyOf(const CStringHTML& run) {
    // Only the text, font and size go into the key, so runs that differ in colour, outline or
    // underline share one texture. A run of "A" in f.ttf at 24 has the key "A<&>f.ttf<&>24".
    std::string key = run.text;
    key.append(kKeySeparator).append(run.font).append(kKeySeparator).append(std::to_string(run.size));
    return key;
}

Texture2D* CStringHTMLCache::getTexture2dByKey(const std::string& key) {
    const auto found = m_textures.find(key);
    if (found != m_textures.end())
        return found->second;

    std::string_view rest = key;
    // Parts the key leaves out keep these defaults: "A" alone is drawn in Marker Felt at 12, and
    // "A<&>f.ttf" in f.ttf at 12.
    std::string_view parts[3] = {"", "Marker Felt", "12"};
    for (int i = 0; i < 3 && !rest.empty(); ++i) {
        const std::size_t at = rest.find(kKeySeparator);
        parts[i] = rest.substr(0, at);
        if (at == std::string_view::npos)
            break;
        rest.remove_prefix(at + kKeySeparator.size());
    }
    const int size = readDecimal(parts[2]);
    // The limit is 4 * 96 = 384, so 384 is rendered and 385 is refused. A refusal is not stored,
    // and callers must be ready for null.
    if (size < 1 || size > 4 * kRichTextMaxSize)
        return nullptr;
    // The label rasterises at size x the content scale factor, as a glyph texture must.
    LabelTTF* label = LabelTTF::create(std::string(parts[0]), std::string(parts[1]), static_cast<float>(size));
    Texture2D* texture = label->getTexture();
    // The cache's reference keeps the texture alive once the label that rendered it is gone.
    addTexture2dWithKey(texture, key);
    return texture;
}

Texture2D* CStringHTMLCache::getTexture2dByStringHTMLKey(const CStringHTML& run) {
    return getTexture2dByKey(keyOf(run));
}

void CStringHTMLCache::addTexture2dWithKey(Texture2D* texture, const std::string& key) {
    if (!texture)
        return;
    // Retained before the old entry is removed: adding the same texture again under its key could
    // otherwise free it in between.
    texture->retain();
    removeTexture2dByKey(key);
    m_textures[key] = texture;
}

void CStringHTMLCache::removeTexture2dByKey(const std::string& key) {
    const auto found = m_textures.find(key);
    if (found == m_textures.end())
        return;
    // The release reads through the iterator, so it has to come before the erase. An unknown key
    // has already returned above.
    found->second->release();
    m_textures.erase(found);
}

void CStringHTMLCache::removeTexture2dByStringHTMLKey(const CStringHTML& run) {
    removeTexture2dByKey(keyOf(run));
}

void CStringHTMLCache::removeUnuseTexture() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference, so anything higher means another holder.
        if (it->second->retainCount() > 1) {
            ++it;
            continue;
        }
        it->second->release();
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        it = m_textures.erase(it);
    }
}

// ---- measurement ----

float CStringHTMLCache::getStringHeightByWidth(const std::string& text, const std::string& font, int size,
                                               float width) {
    std::uint16_t segments = 0;
    const CStringHTMLRuns runs = creatLabelExtHTML(text, segments, Color3B{255, 255, 255});
    const float scale = Director::getInstance()->getContentScaleFactor();
    float total = 0, lineWidth = 0, lineHeight = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const std::string_view character = runs.text(i);
        if (character == "\n") {
            // A line's height is added only when the line ends. The height is then 0 again, so a
            // second line break right after the first adds nothing.
            total += lineHeight;
            lineWidth = lineHeight = 0;
            continue;
        }
        CStringHTML run = runs.style(i);
        run.text = character;
        if (run.size < 1)
            run.size = static_cast<int>(static_cast<float>(size) * scale);
        if (run.font.empty())
            run.font = font;
        Size measured;
        if (run.picture) {
            Sprite* sprite = Sprite::create(FIT_STR(run.text.c_str(), "png", true));
            if (sprite)
                measured = sprite->getContentSize();
        } else {
            // Wide characters are measured by one representative glyph, as the glyph path draws them.
            if (static_cast<unsigned char>(run.text[0]) >= 0x80)
                run.text = "我";
            if (Texture2D* glyph = getTexture2dByStringHTMLKey(run))
                measured = glyph->getContentSize();
        }
        // A line that would exactly reach the width wraps too: 90 plus a glyph of 10 wraps at 100.
        // The lineWidth check lets a glyph wider than the limit stand alone on its line, without
        // closing an empty line first.
        if (width != 0 && lineWidth > 0 && lineWidth + measured.width >= width) {
            total += lineHeight;
            lineWidth = lineHeight = 0;
        }
        lineWidth += measured.width;
        lineHeight = std::max(lineHeight, measured.height);
    }
    // The last line has no break after it, so its height is added here. Empty text gives 0.
    return total + lineHeight;
}
