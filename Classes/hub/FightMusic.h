#pragma once
// What the hub asks of the open battle screen: whether the fight's own music plays, so that a tutorial
// chapter starting over the fight plays the world's music instead. The battle screen implements it.

class FightMusic {
public:
    virtual ~FightMusic() = default;
    virtual bool getMusic() const = 0;
};
