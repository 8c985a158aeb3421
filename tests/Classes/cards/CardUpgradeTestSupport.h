#pragma once
// The strengthening and evolving screens' test world: the card world with both screens registered as
// the app does, the bag's and the home page's openers replaced by markers (their screens live elsewhere),
// and readers for what the screens show.

#include "CardsTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "cards/CardUpgradeKit.h"
#include "cards/GameCEvolve.h"
#include "cards/GameCIntensify.h"

#include "support/LabelText.h"

#include <string>
#include <vector>

namespace test_support {

class CardUpgradeTest : public CardsTest {
protected:
    void SetUp() override {
        // The shipped strings, so the formats' numbers show.
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        CardsTest::SetUp();
        registerGameCIntensifyScreen();
        registerGameCEvolveScreen();
        WorldScreens::instance().knapsack = [this](char tab) -> engine::Node* {
            opened.push_back("knapsack " + std::to_string(tab));
            return engine::Layer::create();
        };
        WorldScreens::instance().homePage = [this](HomePageData*, bool, float) -> engine::Node* {
            opened.push_back("home page");
            return engine::Layer::create();
        };
        GameGc::disappear();
    }
    void TearDown() override {
        GameGc::disappear();
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        CardsTest::TearDown();
    }

    // The card bag's limit, as the server's limits reply sends it.
    void cardLimit(int cards) { deliver(10130, ReplyWriter().i16(cards).i16(50).i16(50).i16(0).i16(0)); }

    // What a label shows: a plain, outlined or rich-text label's text ("?" for anything else).
    static std::string shown(engine::Node* node) { return labelText(node); }
    // The colour of the rich-text run that starts with `text`.
    static engine::Color3B runColour(engine::Node* node, const std::string& text) {
        return test_support::runColour(node, text);
    }
    void tap(engine::Node* button) {
        stage.advance(0.5);
        tapButton(button);
    }
    static std::string text(const char* key) { return LocalizedString(key); }
    static int waitingFor() { return GameGc::isShow() ? GameGc::getInstance()->getanID() : 0; }

    std::vector<std::string> opened;
};

} // namespace test_support
