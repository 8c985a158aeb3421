/*
 * Tiles a rectangle with unstretched cells cut from one image. The factory loads the texture,
 * takes a third of its size as the cell size and reserves the batch, then resizeToWidth builds the
 * grid. Each resize throws the old cells away and makes new ones, so colour and opacity are kept
 * in members for the new cells to take on.
 */
#include "SkeletonFramework/Kit/Bars/DecoratedBox.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <cmath>

using namespace engine;

namespace {

// Only whole cells count: a length of 45 with cells of 10 gives 4, and a zero or negative length
// gives 0.
int cellCount(float length, float cell) {
    return length > 0 ? static_cast<int>(std::floor(length / cell)) : 0;
}

} // namespace

DecoratedBox* DecoratedBox::decoratedBoxWithFile(const char* file, float width, float height) {
    auto* box = new DecoratedBox();
    if (!box->initWithFile(file, width, height)) {
        delete box;
        return nullptr;
    }
    // From here the autorelease pool owns the box, so a caller that keeps it must retain it or add
    // it to a parent.
    box->autorelease();
    return box;
}

bool DecoratedBox::initWithFile(const char* file, float width, float height) {
    Texture2D* texture = file ? addTexture2DCache(file) : nullptr;
    if (!texture)
        return false;
    const Size size = texture->getContentSize();
    m_cellSizeX = size.width / 3;
    m_cellSizeY = size.height / 3;
    // cellCount divides by these sizes, so a zero must be turned away before the capacity is
    // worked out.
    if (m_cellSizeX <= 0 || m_cellSizeY <= 0)
        return false;
    const auto capacity = static_cast<unsigned int>(cellCount(height, m_cellSizeY) * cellCount(width, m_cellSizeX) + 2);
    if (!init(texture, capacity))
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    resizeToWidth(width, height);
    return true;
}

void DecoratedBox::resizeToWidth(float width, float height) {
    removeAllChildrenWithCleanup(true);
    const int cols = cellCount(width, m_cellSizeX);
    const int rows = cellCount(height, m_cellSizeY);
    const float cw = m_cellSizeX, ch = m_cellSizeY;
    setContentSize(Size(cols * cw, rows * ch));
    for (int row = 0; row < rows; ++row) {
        // Texture rows run from the top: the box's bottom row takes the image's bottom cells.
        const float y = row == 0 ? 2 * ch : (row == rows - 1 ? 0 : ch);
        for (int col = 0; col < cols; ++col) {
            // The first column wins over the last, so a single column shows left cells only. Four
            // columns take x = 0, cw, cw and 2 * cw.
            const float x = col == 0 ? 0 : (col == cols - 1 ? 2 * cw : cw);
            Sprite* cell = Sprite::createWithTexture(getTexture(), Rect(x, y, cw, ch));
            if (!cell)
                continue;
            cell->setPosition(Point(col * cw, row * ch));
            cell->setColor(m_color);
            cell->setOpacity(m_opacity);
            addChild(cell, 0, static_cast<int>(row * cw) + col);
        }
    }
    // Cells are centred on the grid points, so the box spans from the first to the last.
    m_boxWidth = cols > 0 ? (cols - 1) * cw : 0;
    m_boxHeight = rows > 0 ? (rows - 1) * ch : 0;
    // This replaces the size set before the loop: four columns of width 10 leave a content width
    // of 30, not 40.
    setContentSize(Size(m_boxWidth, m_boxHeight));
}

void DecoratedBox::setColor(const Color3B& color) {
    m_color = color;
    for (Node* child : m_children)
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child))
            rgba->setColor(color);
}

void DecoratedBox::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    for (Node* child : m_children)
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child))
            rgba->setOpacity(opacity);
}
