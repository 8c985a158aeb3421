#pragma once
// The logo scene (scene 2), first of every run: shows the cover for two seconds, then gives way to the
// start menu. It also copies the login server and packaged versions from "config.plist" into
// "loginsrv.bin" and points the server link at the login server with any earlier session cleared.

#include "engine/EditBox.h"
#include "engine/Scene.h"

#include <cstdint>
#include <string>

// What "config.plist" says; empty host, port 0 and empty address when it names no usable server.
struct PackagedConfig {
    std::string ipStr;
    std::uint16_t port = 0;
    std::string address;
    std::string clientVersion;
    std::int32_t resVersion = 0;
};

// Reads "config.plist" (a downloaded copy wins). Missing, broken or odd files give the empty values above,
// with a log line; a host or port that cannot form an HTTP address counts as no server.
PackagedConfig readPackagedConfig();
// Writes the config's server and versions into "loginsrv.bin", keeping the record's other fields.
void storePackagedConfig(const PackagedConfig& config);

// Puts the logo's factory in the scene manager's slot 2; the app calls it at launch.
void registerGameLogoScene();

class GameLogo : public engine::Layer, public engine::EditBoxDelegate {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kPopUpPollSeconds = 0.5f;
    static constexpr float kShowSeconds = 2.0f;

    static engine::Scene* scene();
    static GameLogo* create();

    GameLogo();
    ~GameLogo() override;

    bool init() override;
    void onEnter() override;

    virtual const std::string& getIpStr() const { return m_ipStr; }
    virtual void setIpStr(const std::string& value) { m_ipStr = value; }
    // Unsigned: the record keeps a 16-bit port, and ports above 32767 are common.
    virtual std::uint16_t getPort() const { return m_port; }
    virtual void setPort(std::uint16_t value) { m_port = value; }
    virtual const std::string& getAddress() const { return m_address; }
    virtual void setAddress(const std::string& value) { m_address = value; }

    void editBoxEditingDidBegin(engine::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::EditBox* editBox) override;
    void editBoxTextChanged(engine::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(engine::EditBox* editBox) override;

    void onGotoGameMenuCallback(float dt);
    void isHavePopu(float dt);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // Milliseconds since the epoch.
    static std::uint64_t curNanoTime();

private:
    std::string m_ipStr;
    std::uint16_t m_port = 0;
    std::string m_address;
};
