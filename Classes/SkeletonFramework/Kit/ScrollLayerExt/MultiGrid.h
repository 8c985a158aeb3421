#pragma once
// One page of items laid out as rows x columns, each item centred in its cell with even gaps; the
// first item ever added fixes the cell size. multiGrid returns null for fewer than one row or
// column. Items beyond rows x columns keep counting down past the bottom row.

#include "engine/Geometry.h"
#include "engine/Scene.h"

#include <vector>

class MultiGrid : public engine::Layer {
public:
    static MultiGrid* multiGrid(const engine::Size& size, int rows, int cols);
    bool initWithSize(const engine::Size& size, int rows, int cols);

    // A null-terminated list (the null may be left out); null items stop the list.
    template <class... Rest> void addItems(engine::Node* first, Rest... rest) {
        addItemList(std::vector<engine::Node*>{first, static_cast<engine::Node*>(rest)...});
    }
    void addItemList(const std::vector<engine::Node*>& items);

    int getItemCount() const { return m_itemCount; }
    int getRows() const { return m_rows; }
    void setRows(int rows) { m_rows = rows; }
    int getCols() const { return m_cols; }
    void setCols(int cols) { m_cols = cols; }
    engine::Size getItemSize() const { return m_itemSize; }
    // Centre of cell k.
    engine::Point centreForItem(int k) const;

    void draw() override {}

private:
    int m_itemCount = 0;
    int m_rows = 0;
    int m_cols = 0;
    engine::Size m_itemSize;
};
