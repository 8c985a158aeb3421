#include "hub/HubPanel.h"

#include "engine/Log.h"

using namespace engine;

HubPanel::HubPanel(const char* name, Textures textures)
    : HubScreen({-128, -129}, textures == Textures::kKeep ? Purge::kEffects : Purge::kEffectsAndTextures),
      m_name(name) {}

HubPanel::~HubPanel() {
    log("~%s", m_name);
}

void HubPanel::closeRestoringBars() {
    restoreBars();
    closeNow();
}

void HubPanel::closeNow() {
    // The caller may be one of our own buttons or actions: stay alive until we are off the tree.
    RefPtr<HubPanel> keep(this);
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
