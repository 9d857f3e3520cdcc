/*
 * Compares the store's problem text with told_ after a frame, so that a line is printed when
 * saving starts to fail or works again, not while the state lasts. The banner is built at the
 * first problem shown and reused later with new text and a new deadline.
 */
#include "app/SaveNotice.h"

#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

std::string SaveNotice::Message(const std::string& problem) {
    return "Progress cannot be saved right now (" + problem +
           "). Play goes on; the game saves again as soon as it can.";
}

void SaveNotice::AfterFrame() {
    if (!PreferenceStore::HasCurrent()) return;
    const std::string& problem = PreferenceStore::current().saveProblem();
    if (!problem.empty() && !told_) {
        told_ = true;
        std::fprintf(stderr, "tarnwick: %s\n", Message(problem).c_str());
        if (onScreen_)
            Show("Progress cannot be saved right now:\n" + problem + ".\nPlay goes on; the game keeps trying.");
    } else if (problem.empty() && told_) {
        told_ = false;
        std::fprintf(stderr, "tarnwick: progress is saved again\n");
        if (banner_) banner_->SetActive(false);
    }
    // Runs while the problem lasts too, so the banner leaves on time although told_ stays true.
    if (banner_ && banner_->activeSelf() && engine_.realtimeSinceStartup() >= hideAt_) banner_->SetActive(false);
}

void SaveNotice::Show(const std::string& text) {
    using W = WidgetFactory;
    if (!banner_) {
        Canvas& canvas = W::MakeCanvas("Notice Canvas", 1000);
        // The banner must outlive the scene it was built in, as banner_ is reused later.
        GameObject::DontDestroyOnLoad(canvas.gameObject());
        Image& strip = W::Picture("Notice", canvas.transform(), UiPlace::At({0.5f, 1}, {0, -130}, {1000, 200}),
                                  UiSprites::Panel(), glm::vec4(0.1f, 0.1f, 0.14f, 0.92f));
        W::Decorative(strip);
        Text& label =
            W::Label("Text", strip.transform(), UiPlace::Fill({30, 20, 30, 20}), text, 40, UiSprites::White, false);
        W::Decorative(label);
        banner_ = canvas.gameObject();
        label_ = label;
    }
    label_->text = text;
    banner_->SetActive(true);
    // Shown at 10 s, it is hidden by the first frame at or after 16 s.
    hideAt_ = engine_.realtimeSinceStartup() + kShownSeconds;
}
