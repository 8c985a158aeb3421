#pragma once
// A signed number that pops when it changes: "+ n" in green, "- n" in red, nothing for zero.
// Nothing here can fail except create(), which is null when the label cannot be built.

#include "engine/Node.h"

namespace engine {
class LabelTTF;
}

class LabelWithAction : public engine::Node {
public:
    static constexpr int kPopActionTag = 7301;

    static LabelWithAction* create();
    bool init() override;

    void setNumAndPlayAction(int n);
    engine::LabelTTF* getNumLabel() const { return m_numLabel; }

private:
    engine::LabelTTF* m_numLabel = nullptr;
};
