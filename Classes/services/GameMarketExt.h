#pragma once
// The shop's buy dialog: how many pieces of one offer to buy, with the total price, sent on the buy button
// as the typed command of its one entry. The count it shows is the count it sends, always 1 to the offer's
// limit (999 without one, the box's three digits); the server decides the rest. Every way out gives the
// hub's bars back and takes the dialog off the tree. It swallows every touch at its own priority.

#include "hub/HubPanel.h"
#include "modes/SecondVariate.h"

#include "engine/EditBox.h"

#include <string>
#include <vector>

class GameMarketExt : public HubPanel, public engine::EditBoxDelegate {
public:
    static constexpr int kBackTag = 0;
    static constexpr int kContentTag = 1;
    // In the content layer.
    static constexpr int kBackdropTag = 0;
    static constexpr int kPanelTag = 1;
    // In the panel.
    static constexpr int kCloseTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kQuestionTag = 2;
    static constexpr int kStepperTag = 3;
    static constexpr int kTotalTag = 4;
    static constexpr int kBuyTag = 5;
    static constexpr int kCancelTag = 6;
    // In the stepper row.
    static constexpr int kMinusTag = 0;
    static constexpr int kPlusTag = 1;
    static constexpr int kCountBoxTag = 2;
    static constexpr int kInputTag = 0;
    // In the total line.
    static constexpr int kTotalPriceTag = 0;
    static constexpr int kTipTag = 1;

    static constexpr int kMaxDigits = 3;
    static constexpr int kUnlimited = 999;

    static GameMarketExt* create();
    GameMarketExt();
    bool init() override;

    virtual int getPrice() const { return m_price; }
    virtual void setPrice(int value) { m_price = value; }
    virtual int getPnums() const { return m_pnums; }
    virtual void setPnums(int value) { m_pnums = value; }
    virtual const std::string& getTips() const { return m_tips; }
    virtual void setTips(const std::string& value) { m_tips = value; }
    virtual int getLimit() const { return m_limit; }
    virtual void setLimit(int value) { m_limit = value; }
    virtual char getIlimit() const { return m_ilimit; }
    virtual void setIlimit(char value) { m_ilimit = value; }
    virtual char getCostType() const { return m_costType; }
    virtual void setCostType(char value) { m_costType = value; }

    // What the buy button sends; only the first entry is read.
    void setBundledVariate(const SecondVariate& entry);
    // Stores the values and builds the dialog; the count starts within its bounds.
    bool makeBuyMenu(int pnums, int price, const std::string& name, const std::string& tips, int limit, char ilimit,
                     char costType);
    // The largest count the dialog lets through.
    int maxCount() const;

    void onCloseCallback(engine::Object* sender);
    void popupLCallback(engine::Object* sender);
    void popupRCallback(engine::Object* sender);
    void onAddCallback(engine::Object* sender);
    void onReduceCallback(engine::Object* sender);

    void editBoxEditingDidBegin(engine::EditBox*) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override;
    void editBoxReturn(engine::EditBox*) override;

    engine::EditBox* input() const;
    engine::Node* panel() const;

private:
    // Takes `count` within 1 … maxCount() and shows it, the total and the tip.
    void showCount(long long count);

    std::vector<SecondVariate> m_entries;
    int m_price = 0;
    int m_pnums = 0;
    std::string m_tips = "tips";
    int m_limit = 0;
    char m_ilimit = 0;
    char m_costType = 0;
};
