/*
 * Adds up the time without input frame by frame and asks for one interstitial when it reaches the
 * remote limit; while start-up is incomplete or the limit is negative, the count stands still
 * rather than starting again.
 */
#include "mediation/ads/NoActivityAdScript.h"

#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace {

bool AnyInput() {
    Input& input = Input::current();
    return input.anyKey() || input.touchCount() > 0 || input.GetAxisRaw("Mouse X") != 0 ||
           input.GetAxisRaw("Mouse Y") != 0;
}

}  // namespace

void NoActivityAdScript::ResetIdleState() {
    _idleTime = 0;
    _isIdle = false;
}

void NoActivityAdScript::Update() {
    auto sdk = SDKManager::Instance;
    if (!sdk || sdk->pluginsInitializerScript->AllSDKInitialized != InitializationProcess::Successfull) return;
    const double t = CustomAdsScript::GetRemoteValue(CustomAdsScript::NoActiveAd).DoubleValue();
    if (t < 0) return;
    if (AnyInput()) {
        ResetIdleState();
        return;
    }
    _idleTime += Time::deltaTime();
    // _idleTime goes on growing after the request, so _isIdle is what stops a new one each frame:
    // with a limit of 30, 30.0 and 30.02 give one.
    if (t <= _idleTime && !_isIdle) {
        Print::Message({Print::ADCallTag, "showing no activity ad here"});
        sdk->adsManager->ShowIntersitial();
        _isIdle = true;
    }
}
