#pragma once
// The base of the modal panels laid over a screen: the list panels (the information panel, the reward
// centre, the letter) and the mode screens' popups. On HubScreen: its opener sets its touch priority
// (setMenuHandlerPriorityAsRewrite; its buttons one step above) and the bars it gives back when it
// closes. It empties and leaves the tree safely from its own buttons. Nothing here fails.

#include "hub/HubScreen.h"

class HubPanel : public HubScreen {
public:
    ~HubPanel() override;

protected:
    enum class Textures { kPurgeUnused, kKeep };

    // `name` is the class's, for the destructor's log line.
    explicit HubPanel(const char* name, Textures textures = Textures::kPurgeUnused);

    // Empties the panel and takes it off the tree; safe from its own buttons and actions.
    void closeNow();
    // restoreBars, then closeNow.
    void closeRestoringBars();

private:
    const char* m_name;
};
