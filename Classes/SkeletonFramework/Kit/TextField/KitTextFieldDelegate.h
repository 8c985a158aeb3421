#pragma once
// What a KitTextField asks before it attaches, detaches, inserts or deletes: true refuses.

#include <cstddef>

class KitTextField;

class KitTextFieldDelegate {
public:
    virtual ~KitTextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(KitTextField*) { return false; }
    virtual bool onTextFieldDetachWithIME(KitTextField*) { return false; }
    virtual bool onTextFieldInsertText(KitTextField*, const char*, std::size_t) { return false; }
    virtual bool onTextFieldDeleteBackward(KitTextField*, const char*, std::size_t) { return false; }
};
