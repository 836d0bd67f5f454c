/*
 * Takes the player from the stored answer to a started advertising SDK. start() either passes a
 * stored 2 straight on or prepares the screen and begins the text download; the accept and decline
 * handlers both store the answer, hide the screen and call InitEveryThingAfterConsent. ConsentRun
 * holds what must outlast a single Consent object, so every consent screen in one engine run
 * shares the same first-run flag and text link.
 */
#include "services/consent.h"

#include "ad_mediation/tessal_ads.h"
#include "platform/device/network_service.h"
#include "platform/device/url_service.h"
#include "platform/device/web_text_service.h"
#include "services/ads_utility.h"

namespace {

struct ConsentRun {
    bool firstRunOnly = true;
    std::string packedTextLink;
};

ConsentRun* run() {
    rh::Engine* e = rh::Engine::current();
    if (!e) return nullptr;
    return &e->runState().get<ConsentRun>();
}

// Cut at a character boundary so a long UTF-8 text never ends in half a character.
std::string capped(std::string text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[cut] is the first byte dropped; while it is a continuation byte the cut moves back.
    // With a limit of 16384, a three-byte character starting at 16383 is dropped whole and 16383
    // bytes remain.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
    return text;
}

// A case-sensitive search anywhere in the text; one hit is enough to reject the reply.
bool looksLikeWebPage(const std::string& text) {
    for (const char* word : {"head", "div", "element", "script"})
        if (text.find(word) != std::string::npos) return true;
    return false;
}

void setActive(const rh::Handle<rh::GameObject>& h, bool on) {
    if (rh::GameObject* o = h.get()) o->setActive(on);
}

}  // namespace

bool Consent::firstRunOnly() {
    ConsentRun* r = run();
    return r ? r->firstRunOnly : true;
}

void Consent::setFirstRunOnly(bool value) {
    if (ConsentRun* r = run()) r->firstRunOnly = value;
}

// Set this before the screen starts, because GetTextFromWWW picks its link when the download
// begins. It takes the engine as a parameter, so it does not depend on a current one.
void Consent::usePackedPrivacyText(rh::Engine& engine, std::string link) {
    engine.runState().get<ConsentRun>().packedTextLink = std::move(link);
}

int Consent::getConsentValue() {
    const int value = engine().store().getInt("ConsentValue", 0);
    AdsUtility::log("Consent Value is " + std::to_string(value));
    return value;
}

void Consent::setContentValue(int status) {
    engine().store().setInt("ConsentValue", status);
    AdsUtility::log("Consent Set to Status.");
}

void Consent::start() {
    if (rh::Text* heading = Heading.get()) heading->setText("Consent Required!");
    const int value = getConsentValue();
    if (value == 2) {
        // Already answered: the screen never shows, so its text is not asked for either.
        setFirstRunOnly(false);
        gameObject().setActive(false);
        // Starts advertising as ConsentAccepted does, but without writing the answer again.
        InitEveryThingAfterConsent(2);
        return;
    }
    // A stored 1 asks the player again at every start; a stored 0 does so only while the run's
    // first-start flag is still set.
    if (firstRunOnly() || value == 1) {
        setFirstRunOnly(false);
        // Never a screen without words or buttons: a slow or silent host only delays the
        // downloaded text, which replaces this one when it arrives.
        showText(PolicyText);
        enableAllButtons();
        // A missing network service counts as unreachable, and the built-in text stays.
        auto* network = engine().service<rh::NetworkService>();
        const bool reachable =
            network && network->reachability() != rh::NetworkService::Reachability::NotReachable;
        if (reachable) getTextFromWeb();
    }
}

void Consent::getTextFromWeb() { startRoutine(GetTextFromWWW()); }

rh::Routine Consent::GetTextFromWWW() {
    ConsentRun* r = run();
    // Copied into the routine before it waits, so a later change of either link does not affect a
    // download under way.
    const std::string link = r && !r->packedTextLink.empty() ? r->packedTextLink : privacyTextLink;
    auto request = co_await rh::webText(engine(), link);
    if (!request->ok) {
        AdsUtility::log("There was");
    } else if (!looksLikeWebPage(request->text)) {
        PolicyText = capped(request->text, kMaxPolicyTextBytes);
        showText(PolicyText);
    }
}

void Consent::showText(const std::string& text) {
    // A label shows its string as it is, so downloaded text can never act as markup.
    if (rh::Text* t = mText.get()) t->setText(text);
}

void Consent::enableAllButtons() {
    setActive(AcceptButton, true);
    setActive(DeclineButton, true);
    setActive(PrivacyPolicyButton, true);
}

void Consent::ConsentAccepted() {
    // Stored before advertising starts, since AdsUtility::ShowLargeBanner reads the answer from
    // the store, not from this object. ConsentDeclined keeps the same order.
    setContentValue(2);
    gameObject().setActive(false);
    InitEveryThingAfterConsent(2);
    AdsUtility::log("Consent Accepted.");
}

void Consent::ConsentDeclined() {
    setContentValue(1);
    gameObject().setActive(false);
    InitEveryThingAfterConsent(1);
    AdsUtility::log("Consent Declined.");
}

void Consent::PrivacyPolicy() {
    if (auto* urls = engine().service<rh::UrlService>())
        urls->openUrl(privacyLink);
    else
        AdsUtility::log("No URL opener; privacy policy not opened");
}

// 2 starts the SDK with true and 1 with false. Any other value skips that start but still
// subscribes to the initialisation event.
void Consent::InitEveryThingAfterConsent(int ConsentValue) {
    AdsUtility::log("InitEveryThingAfterConsent");
    TessalAds* ads = TessalAds::Instance();
    if (ConsentValue == 2 || ConsentValue == 1) {
        const bool consent = ConsentValue == 2;
        if (ads)
            ads->initialize(consent);
        else
            AdsUtility::log("No TessalAds in the loaded scenes; advertising not started");
        AdsUtility::log(consent ? "Status is True" : "Status is False");
    }
    initializeThirdParties();
    AdsUtility::log("Init with Value: " + std::to_string(ConsentValue));
}

void Consent::initializeThirdParties() {
    TessalAds::onTessalAdsInitializationSuccess().add(this, &Consent::onTessalInitialized);
}

void Consent::onTessalInitialized() {
    // The same placement AdsUtility::showRewardedVideo checks, requested early so a video can be
    // ready by the first press.
    if (TessalAds* ads = TessalAds::Instance()) ads->LoadRewarded(4);
}

void Consent::onApplicationQuit() {
    // If the same engine starts a consent screen again, an unanswered player is asked again.
    setFirstRunOnly(true);
    AdsUtility::log("Consent Destroyed.");
}

// The names are plain strings, so renaming a method leaves its registered name unchanged.
void Consent::bind(rh::Binder<Consent>& b) {
    b.field("PolicyText", &Consent::PolicyText)
        .field("privacyTextLink", &Consent::privacyTextLink)
        .field("privacyLink", &Consent::privacyLink);
    b.op("ConsentAccepted", &Consent::ConsentAccepted)
        .op("ConsentDeclined", &Consent::ConsentDeclined)
        .op("PrivacyPolicy", &Consent::PrivacyPolicy)
        .op("getTextFromWeb", &Consent::getTextFromWeb)
        .op("setContentValue", &Consent::setContentValue)
        .op("InitEveryThingAfterConsent", &Consent::InitEveryThingAfterConsent)
        .op("initializeThirdParties", &Consent::initializeThirdParties)
        .op("onTessalInitialized", &Consent::onTessalInitialized)
        .op("enableAllButtons", &Consent::enableAllButtons);
}
