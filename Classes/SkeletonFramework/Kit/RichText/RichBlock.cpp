/*
 * Formats escaped text and a colour into one markup block. The escaped copy is a temporary that
 * lives until the formatting call has returned, so its c_str pointer holds.
 */
#include "SkeletonFramework/Kit/RichText/RichBlock.h"

#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "app/TextUtils.h"

std::string richBlock(const std::string& text, const engine::Color3B& colour) {
    return strFormat("<html><t>%s<t/><c>%d,%d,%d<c/><html/>", escapeMarkup(text).c_str(), colour.r, colour.g, colour.b);
}

std::string richBlockOutlined(const std::string& text, const engine::Color3B& colour) {
    return strFormat("<html><t>%s<t/><c>%d,%d,%d<c/><m>0,0,2<m/><html/>", escapeMarkup(text).c_str(), colour.r,
                     colour.g, colour.b);
}
