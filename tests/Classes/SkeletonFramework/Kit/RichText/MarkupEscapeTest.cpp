// Outside text through rich text: what the server wrote is what the player reads, markup and all.
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"

#include "engine/PlaceholderArt.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

constexpr Color3B kColor{200, 100, 50};

// The text of every drawn run, with whether any was a picture or took another colour.
struct Shown {
    std::string text;
    bool picture = false;
    bool recoloured = false;
};

Shown shownBy(const std::string& text) {
    LabelExtHTML* label =
        LabelExtHTML::create(text, Size(0, 0), 0, kRichTextDefaultFont, 14, kColor, -128, false, 1.0f);
    Shown shown;
    const LabelExtHTML::JoinedRuns& runs = label->getJoinedRuns();
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CStringHTML run = runs[i];
        shown.text += run.text;
        shown.picture = shown.picture || run.picture;
        shown.recoloured = shown.recoloured || !(run.color == kColor) || run.hasOutline();
    }
    return shown;
}

TEST(MarkupEscape, OutsideTextShowsLiterallyWithFullWidthBrackets) {
    test_support::Stage stage;
    // Pictures would show under any name with placeholder art on; an escaped one must not.
    stage.director()->setPlaceholderArtEnabled(true);
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"plain Chinese", "近战强攻", "近战强攻"},
        {"a coloured block", "<html><t>红<t/><c>255,0,0<c/><html/>",
         "＜html＞＜t＞红＜t/＞＜c＞255,0,0＜c/＞＜html/＞"},
        {"a picture", "a<html><p>ts00<p/><html/>b", "a＜html＞＜p＞ts00＜p/＞＜html/＞b"},
        {"tags in plain text", "x<t/><c>0,0,0<c/><p>ts00<p/>y", "x＜t/＞＜c＞0,0,0＜c/＞＜p＞ts00＜p/＞y"},
        {"lone brackets", "1 < 2 > 0", "1 ＜ 2 ＞ 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapeMarkup(c.text), c.shown);
        const Shown shown = shownBy(escapeMarkup(c.text));
        EXPECT_EQ(shown.text, c.shown);
        EXPECT_FALSE(shown.picture);
        EXPECT_FALSE(shown.recoloured);
    }
}

} // namespace
