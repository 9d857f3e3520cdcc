/*
 * Registers its three methods as named operations; a button press closes the panel even when no
 * ads facade exists, and an unset panel turns showing and hiding into no-ops.
 */
#include "game/ui/RateUs.h"

#include "mediation/ads/CustomAdsScript.h"

RateUs::RateUs() {
    Operation("ShowRateUsPanel", [this] { ShowRateUsPanel(); });
    Operation("HideRateUsPanel", [this] { HideRateUsPanel(); });
    Operation("OnClickRateUsBtn", [this] { OnClickRateUsBtn(); });
}

void RateUs::ShowRateUsPanel() {
    if (rateUsPanel) rateUsPanel->SetActive(true);
}

void RateUs::HideRateUsPanel() {
    if (rateUsPanel) rateUsPanel->SetActive(false);
}

void RateUs::OnClickRateUsBtn() {
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->OpenLink_RateUs();
    HideRateUsPanel();
}
