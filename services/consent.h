#pragma once
// The consent screen: asks the player for consent to tracking and personalised advertisements,
// stores the answer in "ConsentValue" (0 not answered, 1 declined, 2 accepted), and starts the
// ad-mediation SDK with it. Advertising starts only from here. While the screen is up it shows
// the built-in text with its buttons at once, and asks for the privacy text in the background: a
// download that arrives as plain text replaces it, a failed one or a reply that looks like a web
// page leaves it. A player who has already accepted never sees the screen, and nothing is asked.
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/text.h"

class Consent : public rh::Behaviour<Consent> {
public:
    static constexpr const char* kBuiltInPolicyText =
        "To make this game more fun to you we track how to play it. For example we track when you "
        "complete or Fail a specific level /tWe also want to show you some personalized "
        "Advertisements but we need yout consent for it. Please make a choice.";
    // Longest downloaded privacy text shown; the rest is cut off.
    static constexpr size_t kMaxPolicyTextBytes = 16 * 1024;

    rh::Handle<rh::Text> Heading;
    rh::Handle<rh::Text> mText;
    std::string PolicyText = kBuiltInPolicyText;
    std::string privacyTextLink = "https://www.reefhunt.com/privacy-policy.txt";
    std::string privacyLink = "https://www.reefhunt.com/privacy-policy";
    rh::Handle<rh::GameObject> AcceptButton;
    rh::Handle<rh::GameObject> DeclineButton;
    rh::Handle<rh::GameObject> PrivacyPolicyButton;

    // True at the start of a run and again after the application quits; false once the screen
    // has prepared its text. Kept per run of the engine.
    static bool firstRunOnly();
    static void setFirstRunOnly(bool value);
    // Where the game is served with its own copy of the privacy text (the browser's site), it
    // is asked for there in place of privacyTextLink, so the page talks to no other host. Kept
    // per run of the engine.
    static void usePackedPrivacyText(rh::Engine& engine, std::string link);

    void start() override;
    void onApplicationQuit() override;

    void ConsentAccepted();
    void ConsentDeclined();
    void PrivacyPolicy();
    void getTextFromWeb();
    int getConsentValue();
    void setContentValue(int status);
    void InitEveryThingAfterConsent(int ConsentValue);
    void initializeThirdParties();
    void onTessalInitialized();
    void enableAllButtons();

    static void bind(rh::Binder<Consent>& b);

private:
    rh::Routine GetTextFromWWW();
    void showText(const std::string& text);
};
