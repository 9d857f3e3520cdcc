#pragma once
// EventReport: `tarnwick --events --report DIR` writes DIR/index.html, one self-contained page (inline
// SVG and CSS, no script, nothing fetched) with, for every launch recorded in the data folder's outbox:
//   - the level funnel: levels started, won, lost and left (started without an end event: restarted or
//     quit in the race);
//   - the ads shown, by format and network: MAX's from Firebase's ad_impression (every format), AdMob's
//     interstitials and rewarded videos from GameAnalytics' ad events, its app-open ads from its paid
//     events before the launch's Game_Started (the start-up app-open ad), and its other paid events
//     (banners: AdMob's paid event names no format);
//   - the revenue reported to Adjust (by source) and to Firebase (ad_impression values), in USD;
//   - the error events, and the rejected events with the rule each broke.
// The outbox records what the analytics services received, not the ad requests themselves, so fills and
// load time-outs show only as far as they led to an ad shown.

#include <string>
#include <vector>

#include "platform/host/EventOutbox.h"

class EventReport {
public:
    // The page for these rows (as EventOutbox reads them).
    static std::string Html(const std::vector<EventOutbox::Row>& events, const std::vector<EventOutbox::Row>& rejects,
                            const std::string& dataDir);
    // Writes `folder`/index.html (making the folder); false with `error` naming the file.
    static bool Write(const std::string& folder, const std::string& html, std::string& error);
};
