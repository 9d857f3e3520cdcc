/*
 * Opens and closes one panel through operations registered by name; the rate button closes it even
 * when there is no ads facade to open the link.
 */
#include "game/ui/RateUs.h"

#include "mediation/ads/CustomAdsScript.h"

RateUs::RateUs() {
    Operation("ShowRateUsPanel", [this] { ShowRateUsPanel(); });
    Operation("HideRateUsPanel", [this] { HideRateUsPanel(); });
    Operation("OnClickRateUsBtn", [this] { OnClickRateUsBtn(); });
}

void RateUs::ShowRateUsPanel() { rateUsPanel->SetActive(true); }

void RateUs::HideRateUsPanel() { rateUsPanel->SetActive(false); }

void RateUs::OnClickRateUsBtn() {
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->OpenLink_RateUs();
    HideRateUsPanel();
}
