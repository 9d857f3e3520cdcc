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
//   - the ad loads, by network and format: how many were asked for, filled, failed (no fill or an error)
//     and timed out (no answer within the request time-out), from the outbox's loads;
//   - the error events, and the rejected events with the rule each broke.

#include <string>
#include <vector>

#include "platform/host/EventOutbox.h"

class EventReport {
public:
    // The page for these rows (as EventOutbox reads them).
    static std::string Html(const std::vector<EventOutbox::Row>& events, const std::vector<EventOutbox::Row>& rejects,
                            const std::vector<EventOutbox::Row>& loads, const std::string& dataDir);
    // Writes `folder`/index.html (making the folder); false with `error` naming the file.
    static bool Write(const std::string& folder, const std::string& html, std::string& error);
};
