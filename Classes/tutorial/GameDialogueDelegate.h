#pragma once
// Who is told that the last line of a story dialogue has been read; it decides what follows and removes
// the popup. The battle screen and the campaign map implement it.

class GameDialogue;

class GameDialogueDelegate {
public:
    virtual ~GameDialogueDelegate() = default;
    virtual void onDialogueCallback(GameDialogue*, int) {}
};
