// The whole initial load as entering the world receives it, fed through the real dispatch: every
// model reply once (the campaign once per difficulty), then the enter-world reply. Reply bodies are
// the realistic ones kept with the decoders' fuzz seeds (a seed is the decoder's number, then the body).
#include "Classes/model/ModelTestSupport.h"

#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "support/Stage.h"

#include <fstream>
#include <iterator>

using namespace test_support;

namespace {

// Reads one seed file as raw bytes and drops the first one, so what remains is a body the dispatch
// can take. A missing or empty file records a failure naming the seed and gives an empty body; the
// test carries on from there.
std::vector<char> seedBody(const std::string& name) {
    std::ifstream in(std::string(KESTREL_SOURCE_DIR) + "/fuzz/corpus/model_decoders/" + name, std::ios::binary);
    // The extra parentheses round the first iterator keep this line from being parsed as a
    // function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << name;
    if (!bytes.empty())
        bytes.erase(bytes.begin());
    return bytes;
}

class InitialLoadTest : public ModelTest {
protected:
    // Copies the body into a message on the stack and hands it to cmdHandle, so the message is
    // gone once this returns.
    void deliver(int actionId, const std::vector<char>& body) {
        ByteArray message(static_cast<unsigned int>(body.size()));
        message.copy(body.data(), static_cast<int>(body.size()));
        message.limitReadsToWritten();
        message.action = actionId;
        message.kind = 2;
        message.flag = 1;
        message.tag = 1;
        DataDealCenter::instanceWithoutSendThread()->cmdHandle(&message);
    }
    // Counts the recorded calls that begin with "loading(", whatever their arguments: rfind with
    // position 0 tests the start alone.
    int loadingSteps() const {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                              [](const std::string& c) { return c.rfind("loading(", 0) == 0; }));
    }
};

} // namespace

TEST_F(InitialLoadTest, TheFullSequenceCompletesTheModelInNineteenSteps) {
    test_support::Stage stage;

    const std::pair<int, const char*> replies[] = {
        {10100, "00_headline.bin"},       {10120, "14_downline.bin"},     {10130, "17_variable.bin"},
        {10132, "19_variable_guide.bin"}, {10140, "68_home_page.bin"},    {10150, "43_mail.bin"},
        {10155, "47_market.bin"},         {10160, "25_troops.bin"},       {10170, "50_friends.bin"},
        {10180, "51_events.bin"},         {10190, "57_achievements.bin"}, {10195, "59_tasks.bin"},
        {10210, "62_calendar.bin"},       {10220, "lansquenet.bin"},      {11001, "20_conf_skill.bin"},
        {11002, "21_conf_goods.bin"},     {11003, "22_conf_card.bin"},
    };
    for (const auto& [id, seed] : replies)
        deliver(id, seedBody(seed));
    // One campaign reply per difficulty: only the last one counts its step.
    std::vector<char> campaign = seedBody("campaign_data.bin");
    // Guards the two writes into the body below, since a seed that could not be read comes back
    // empty.
    ASSERT_GE(campaign.size(), 2u);
    // One seed serves all three deliveries: the first two bytes are overwritten in place and the
    // rest stays as read.
    for (char difficulty : {0, 1, 2}) {
        campaign[0] = 3;
        campaign[1] = difficulty;
        deliver(10200, campaign);
    }
    EXPECT_EQ(loadingSteps(), 19);
    // SetUp cleared the log record, so a hit here comes from the replies delivered above.
    EXPECT_FALSE(engine::logContains("消息不完整")) << "a seed body no longer decodes in full";

    GameData* model = gd();
    EXPECT_TRUE(model->hero);
    EXPECT_TRUE(model->variable_Const);
    EXPECT_TRUE(model->homePageData);
    EXPECT_TRUE(model->mailData);
    EXPECT_TRUE(model->marketData);
    EXPECT_TRUE(model->troopsData);
    EXPECT_TRUE(model->friendsData);
    EXPECT_TRUE(model->activityData);
    EXPECT_TRUE(model->achievement);
    EXPECT_TRUE(model->debriefing);
    EXPECT_TRUE(model->worldCopyFBData);
    EXPECT_TRUE(model->attendanceBook);
    EXPECT_TRUE(model->lansquenetData);
    EXPECT_FALSE(model->myGoodsKnapsack.empty());
    EXPECT_FALSE(model->myCardsKnapsack.empty());

    // Checked on both sides of the enter-world reply: the rest of the load must not have asked for
    // the removal, and this reply must.
    EXPECT_FALSE(called("removeLoading"));
    deliver(10019, seedBody("67_enter_world.bin"));
    EXPECT_TRUE(called("removeLoading"));
    DataDealCenter::purgeInstance();
}
