#include "hub/ExplainArt.h"

#include "hub/EntryScene.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"

#include "engine/Containers.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"

#include <string>

using namespace engine;

namespace explain_art {

Sprite* namedPicture(const std::string& fileName) {
    return fileName.empty() ? nullptr : getSprite(fileName);
}

Node* button(Object* target, SEL_MenuHandler handler, const char* image, const char* title, int touchPriority,
             const Size& fallback) {
    return entry_scene::pictureButton(target, handler, image, title, touchPriority, fallback);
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
    Node* picture = screen_kit::picture(frame.c_str(), "png", kIconFallback);
    const Size whole = picture->getContentSize();
    const Size size(whole.width * nodeScale, whole.height * nodeScale);
    Node* icon = Node::create();
    icon->setContentSize(size);
    const Point middle(size.width / 2, size.height / 2);
    picture->setScale(pictureScale);
    screen_kit::centre(picture, middle);
    icon->addChild(picture, 0, 0);
    if (Sprite* thumbnail = screen_kit::sprite(("cThumbnails/cThumbnails_" + std::to_string(thumbnailId)).c_str())) {
        thumbnail->setScale(pictureScale);
        screen_kit::centre(thumbnail, middle);
        icon->addChild(thumbnail, 1, 1);
    }
    return icon;
}

Dictionary* packagedTable(const char* name) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(getFile(name));
    return files->isFileExist(path) ? Dictionary::createWithContentsOfFile(path) : nullptr;
}

} // namespace explain_art
