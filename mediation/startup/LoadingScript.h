#pragma once
// LoadingScript: the splash screen's loading bar and rotating loading text, driven by the start-up state
// of the plug-in sequence. While start-up is in progress the bar creeps (a hundredth a second) and the
// text moves through the normal messages every ChangeTextTimer seconds, then, once start-up has taken
// LateThershold seconds, through the late ones; each list stops at its last message. Once start-up is
// complete the bar runs to full within a second and the text reads "走过...". IsUsingLoading also makes
// the start-up completion poll wait a second before it applies its result.

#include <array>
#include <string>

#include "mediation/startup/InitializationProcess.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Text;
class Image;

class LoadingScript : public Behaviour {
public:
    Ref<Text> LoadingText;
    Ref<Image> LoadingFillImage;
    bool IsUsingLoading = true;
    bool IsUsingUpperCaseText = false;

    std::array<std::string, 6> normalloadinginfo{"做好准备...",      "Gathering Configurations...",
                                                 "Generating World...", "Almost There...",
                                                 "Finishing It Up...", "走过..."};
    std::array<std::string, 5> lateloadinginfo{"Taking More Time Than Usual...", "Sorry For The Delay...",
                                               "Hang On...", "Almost There... We Swear!...",
                                               "Thank You For Your Patience..."};
    float LateThershold = 20;
    float Timer = 0;
    float ChangeTextTimer = 5;
    float TempChangeTextTimer = 0;
    int normalloadingtextIndex = -1;
    int lateloadingtextIndex = -1;

    // The text with its ASCII letters upper-cased; every other character (the Chinese ones) stays.
    static std::string UpperCase(std::string text);

protected:
    void Start() override;
    void Update() override;

private:
    static InitializationProcess StartUpState();
};
