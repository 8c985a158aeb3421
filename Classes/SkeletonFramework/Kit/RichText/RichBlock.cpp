#include "SkeletonFramework/Kit/RichText/RichBlock.h"

#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "app/TextUtils.h"

std::string richBlock(const std::string& text, const engine::Color3B& colour) {
    return strFormat("<html><t>%s<t/><c>%d,%d,%d<c/><html/>", escapeMarkup(text).c_str(), colour.r, colour.g, colour.b);
}
