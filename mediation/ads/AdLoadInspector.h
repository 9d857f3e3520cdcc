#pragma once
// AdLoadInspector: what the ad networks answered to each format's loads, the way their own inspectors
// show it. For each field of the load-state board it keeps the last answer (filled, or the error's code
// and message, and when), and it reads the adapter's retry count and whether a retry is waiting.
//
// Subscribes once, on creation, to the stand-ins' load answers; lives with the framework's objects.

#include <optional>
#include <string>
#include <vector>

#include "mediation/ads/AdsEnumerations.h"
#include "platform/engine/Component.h"

class AdLoadInspector : public Behaviour {
public:
    struct Answer {
        bool filled = false;
        std::string code;  // the network's code (AdMob: a number; MAX: a number and its name)
        std::string message;
        double at = 0;  // game time of the answer
    };
    struct Report {
        std::string field;  // the board's field, e.g. "AdmobIntersitialCallBack"
        AdCallBack state = AdCallBack::None;
        std::optional<Answer> last;
        std::optional<int> retries;          // empty: this format is not retried (MAX banners refresh)
        std::optional<double> nextRetryIn;   // seconds of game time until the waiting retry, if one is
    };

    static AdLoadInspector* current();
    // One report per board field, in the board's order.
    std::vector<Report> Reports() const;
    // "Failed, retries 2, next in 3.0 s, error 3 No fill." and the like.
    static std::string Describe(const Report& report);

protected:
    void Awake() override;

private:
    void Record(const std::string& field, bool filled, std::string code, std::string message);
    std::vector<std::pair<std::string, Answer>> answers_;
};
