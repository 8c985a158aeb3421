#include "hub/ExplainArt.h"

#include "hub/EntryScene.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "model/CommonHeader.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <string>

using namespace engine;

namespace explain_art {

namespace {

constexpr int kDigitGlyphs = 10;

} // namespace

void centre(Node* node, const Point& at) {
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
    node->setPosition(at);
}

void centreOnWindow(Node* node) {
    const Size window = Director::getInstance()->getWinSize();
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
    node->setPosition(Point(window.width / 2, window.height / 2));
}

Node* pictureOr(const char* name, const Size& fallback) {
    return entry_scene::pictureOr(FIT_STR(name, "png", true), fallback);
}

Sprite* picture(const char* name) {
    return getSprite(FIT_STR(name, "png", true));
}

Sprite* namedPicture(const std::string& fileName) {
    return fileName.empty() ? nullptr : getSprite(fileName);
}

Sprite* atlasPicture(const std::string& frame, const char* atlas) {
    return getSprite(frame, FIT_STR(atlas, "plist", true).c_str());
}

Node* button(Object* target, SEL_MenuHandler handler, const char* image, const char* title, int touchPriority,
             const Size& fallback) {
    return entry_scene::pictureButton(target, handler, image, title, touchPriority, fallback);
}

Node* atlasButton(Object* target, SEL_MenuHandler handler, const char* frame, const char* atlas, int touchPriority,
                  const Size& fallback) {
    Button* made = Button::buttonWithFiles(target, handler, nullptr, nullptr, nullptr, touchPriority);
    if (made == nullptr)
        return nullptr;
    Node* face = atlasPicture(frame, atlas);
    if (face == nullptr) {
        face = Node::create();
        face->setContentSize(fallback);
    }
    made->setImageForState(face, Button::kStateNormal);
    return made;
}

Node* digits(int value, const char* name) {
    const std::string text = std::to_string(value);
    const std::string file = FIT_STR(name, "png", true);
    if (Texture2D* texture = addTexture2DCache(file)) {
        const Size size = texture->getContentSize();
        const auto width = static_cast<unsigned int>(size.width / kDigitGlyphs);
        if (LabelAtlas* atlas = LabelAtlas::create(text, file, width, static_cast<unsigned int>(size.height), '0'))
            return atlas;
    }
    return LabelTTF::create(text, kUiFont, 14);
}

Node* label(const std::string& text, float size, const Color3B& colour) {
    LabelTTF* made = LabelTTF::create(text, kUiFont, size);
    made->setColor(colour);
    return made;
}

Node* outlined(const std::string& text, float size, const Color3B& colour) {
    LabelExtShadow* made = LabelExtShadow::create(text, kUiFont, size, Color4B{0, 0, 0, 0});
    if (made == nullptr)
        return label(text, size, colour);
    made->setTextColor(colour);
    made->setStrokeColor(Color3B{0, 0, 0});
    return made;
}

std::string fill(const char* key, std::initializer_list<int> values) {
    const std::string text = LocalizedString(key);
    std::string out;
    auto next = values.begin();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (next != values.end() && text.compare(i, 2, "%d") == 0) {
            out += std::to_string(*next++);
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

Node* framedThumbnail(const std::string& frame, int thumbnailId, float pictureScale, float nodeScale) {
    Node* picture = pictureOr(frame.c_str(), kIconFallback);
    const Size whole = picture->getContentSize();
    const Size size(whole.width * nodeScale, whole.height * nodeScale);
    Node* icon = Node::create();
    icon->setContentSize(size);
    const Point middle(size.width / 2, size.height / 2);
    picture->setScale(pictureScale);
    centre(picture, middle);
    icon->addChild(picture, 0, 0);
    if (Sprite* thumbnail =
            getSprite(FIT_STR(("cThumbnails/cThumbnails_" + std::to_string(thumbnailId)).c_str(), "png", true))) {
        thumbnail->setScale(pictureScale);
        centre(thumbnail, middle);
        icon->addChild(thumbnail, 1, 1);
    }
    return icon;
}

Dictionary* packagedTable(const char* name) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(getFile(name));
    return files->isFileExist(path) ? Dictionary::createWithContentsOfFile(path) : nullptr;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '<' ? std::string("\xEF\xBC\x9C") : std::string(1, c);
    return out;
}

} // namespace explain_art
