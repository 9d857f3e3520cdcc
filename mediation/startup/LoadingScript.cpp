/*
 * Each frame reads the start-up state held by the plug-in sequence and turns it into bar fill and
 * label text. With no start-up running, neither the bar nor the message advances. Bar and label
 * are each optional and are driven independently.
 */
#include "mediation/startup/LoadingScript.h"

#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Moves the fill towards 1 by `step`, landing on 1 when it is no further than that.
void Creep(Image& bar, float step) {
    float left = 1 - bar.fillAmount();
    bar.SetFillAmount(left <= step ? 1.0f : bar.fillAmount() + step);
}

// Indexes start at -1, so the first call yields entry 0; at the end the last entry repeats.
template <size_t N>
const std::string& Next(const std::array<std::string, N>& list, int& index) {
    if (index < static_cast<int>(N) - 1) ++index;
    return list[static_cast<size_t>(index)];
}

}  // namespace

std::string LoadingScript::UpperCase(std::string text) {
    // Works on bytes: UTF-8 multi-byte characters contain none in the a to z range, so they pass
    // through whole.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

InitializationProcess LoadingScript::StartUpState() {
    auto sdk = SDKManager::Instance;
    if (!sdk) return InitializationProcess::None;
    return sdk->pluginsInitializerScript->AllSDKInitialized;
}

void LoadingScript::Start() {
    TempChangeTextTimer = 0;
    if (LoadingFillImage) LoadingFillImage->SetFillAmount(0);
}

void LoadingScript::Update() {
    if (!IsUsingLoading || (!LoadingFillImage && !LoadingText)) return;
    const InitializationProcess state = StartUpState();
    const float dt = Time::deltaTime();
    // Twenty seconds in progress fill about 0.2 of the bar; on success the remaining 0.8 then
    // takes about 0.8 seconds.
    if (LoadingFillImage && LoadingFillImage->fillAmount() < 1) {
        if (state == InitializationProcess::Successfull)
            Creep(*LoadingFillImage, dt);
        else if (state == InitializationProcess::InProgress)
            Creep(*LoadingFillImage, dt * 0.01f);
    }
    if (!LoadingText) return;
    if (state == InitializationProcess::Successfull) {
        LoadingText->text = "走过...";
    } else if (state == InitializationProcess::InProgress) {
        Timer += dt;
        TempChangeTextTimer -= dt;
        // The countdown starts at 0, so the first message appears at once. With the default times,
        // four normal messages show before the late list begins.
        if (TempChangeTextTimer <= 0) {
            TempChangeTextTimer = ChangeTextTimer;
            LoadingText->text = Timer < LateThershold ? Next(normalloadinginfo, normalloadingtextIndex)
                                                      : Next(lateloadinginfo, lateloadingtextIndex);
        }
    }
    if (IsUsingUpperCaseText) LoadingText->text = UpperCase(LoadingText->text);
}
