#pragma once
// TestAdsScript: the test panel. It starts the framework when nothing has yet, waits for start-up, then
// swaps its waiting indicator for its buttons. Every frame it shows each plug-in's state and the time it
// took, each load state of the board with the network's last answer (error code and message), the retry
// count and the time to the next retry, the last ping and the pacing timer. Each button makes one ad
// call; a moment later the panel says what came of it, as the screen shows it: which ad is up and from
// which network, which banners show, and if nothing came, why not.
//
// Lines as they stand: InitializationText "FireBase: Successfull" ..., AdsStatus "AppOpenCallBack: Loaded"
// ..., PingText "Ping: 40", TimeText "Timer: 12.3" (kept once the timer is below zero).

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GameObject;
class Text;
class Ping;

class TestAdsScript : public Behaviour {
public:
    Ref<GameObject> AdsButtonObject;
    Ref<GameObject> LoadingObject;
    Ref<Text> InitializationText;
    Ref<Text> AdsStatus;
    Ref<Text> PingText;
    Ref<Text> TimeText;
    // Beside the lines above: the plug-ins' times, the networks' answers, and what the last button did.
    Ref<Text> TimeTakenText;
    Ref<Text> AdsDetails;
    Ref<Text> ResultText;
    AuthoredReferences Authored() const override {
        return {{"AdsButtonObject", AdsButtonObject},
                {"LoadingObject", LoadingObject},
                {"InitializationText", InitializationText},
                {"AdsStatus", AdsStatus},
                {"PingText", PingText},
                {"TimeText", TimeText},
                {"TimeTakenText", TimeTakenText},
                {"AdsDetails", AdsDetails},
                {"ResultText", ResultText}};
    }

    // The buttons.
    void ShowAppOpen();
    void ShowBanner();
    void ShowSqaureBanner();
    void ShowBothBanner();
    void HideBanner();
    void AdmobIntersitial();
    void MAXIntersitial();
    void GAValueIntersitiaModeTest();
    void GAValueIntersitialTimeTest();
    void AdmobVideo();
    void ShowRewarded();
    void MAXVideo();
    // The operations in button order, by name.
    static const std::vector<std::string>& ButtonOperations();

    void ShowPingText(bool connected, const Ping& ping);
    void TimerFinished();

    bool ready() const { return ready_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Routine WaitForStartUp();
    // After a button: what it asked for, checked a few frames on.
    void Asked(std::string call);
    std::string Outcome() const;
    bool ready_ = false;
    bool waiting_ = false;
    bool gateClosedAtPress_ = false;
    std::string pending_;
    int pendingFrames_ = 0;
    int shownAtPress_ = 0;  // full-screen ads the screen had shown when the button was pressed
};
