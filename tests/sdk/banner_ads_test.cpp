/*
 * Takes banner views through create, load, hide and destroy and checks the trace and the view
 * state. A load has two halves: the call is traced at once, while the loaded flag or the failure
 * event comes with the next frame, so a view destroyed in between must raise nothing.
 */
#include <gtest/gtest.h>

#include "sdk/sdk_test_fixture.h"

namespace {

using BannerAdsTest = rh::test::SdkFixture;

TEST_F(BannerAdsTest, ViewsTraceTheirCallsAndLoadOnTheNextFrame) {
    auto& ads = sdk().banners();
    auto top = ads.createBanner("U1", rh::AdSize::banner(), rh::AdPosition::Top);
    // This form takes x and y where the first takes a named position; the trace shows which was
    // used.
    auto big = ads.createBanner("U2", rh::AdSize{213, 163}, 395, 114);
    top->loadAd(rh::AdRequest::Builder().build());
    big->loadAd(rh::AdRequest::Builder().addExtra("npa", "1").build());
    EXPECT_EQ(engine.trace().lines(),
              (std::vector<std::string>{"banner.create(\"U1\",320,50,top)", "banner.create(\"U2\",213,163,395,114)",
                                        "banner.load()", "banner.load(\"npa\",\"1\")"}));
    auto views = ads.views();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_FALSE(views[0]->loaded);
    frames(1);
    EXPECT_TRUE(views[0]->loaded);
    EXPECT_EQ(views[1]->lastExtras.size(), 1u);
    big->hide();
    EXPECT_TRUE(views[1]->hidden);
    big->destroy();
    big->destroy();  // once only
    EXPECT_EQ(ads.views().size(), 1u);
    EXPECT_EQ(engine.trace().lines().back(), "banner.destroy()");
    EXPECT_EQ(engine.trace().countPrefix("banner.destroy"), 1);
}

TEST_F(BannerAdsTest, AFailingLoadRaisesItsEventAfterTheCallUnlessTheViewIsGone) {
    sdk().settings().bannerFail = true;
    sdk().settings().bannerFailMessage = "Request Error: No ad to show";
    // The handler is a plain function pointer and cannot capture, so the messages live in a
    // static, cleared in case the test is repeated in one process.
    static std::vector<std::string> messages;
    messages.clear();
    auto handler = +[](rh::BannerView*, const rh::AdFailedToLoadEventArgs& a) { messages.push_back(a.message); };
    auto kept = sdk().banners().createBanner("U", rh::AdSize{10, 10}, 0, 0);
    auto gone = sdk().banners().createBanner("U", rh::AdSize{10, 10}, 0, 0);
    kept->OnAdFailedToLoad.add(handler);
    gone->OnAdFailedToLoad.add(handler);
    kept->loadAd({});
    gone->loadAd({});
    EXPECT_TRUE(messages.empty());
    // Destroyed after the load call but before the frame that reports it, so one message arrives
    // for two loads.
    gone->destroy();
    frames(1);
    EXPECT_EQ(messages, std::vector<std::string>{"Request Error: No ad to show"});
    EXPECT_FALSE(sdk().banners().views()[0]->loaded);
}

}  // namespace
