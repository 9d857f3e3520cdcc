/*
 * Lights the held keys and keeps in KeytoShow the index of the one ShowKey lights next.
 */
#include "game/ui/KeyPickScreenAnimHelper.h"

KeyPickScreenAnimHelper::KeyPickScreenAnimHelper() {
    Operation("ShowKey", [this] { ShowKey(); });
}

void KeyPickScreenAnimHelper::Startup(int TotalKeysAlreadyHave) {
    int n = TotalKeysAlreadyHave;
    // With three keys, a count of 3 becomes 2: keys 0 and 1 light up and index 2 is left to
    // reveal.
    if (n > static_cast<int>(KeyObjects.size()) - 1) n = 2;
    // A negative count holds no key yet.
    if (n < 0) n = 0;
    KeytoShow = n;
    for (int i = 0; i < n && static_cast<size_t>(i) < KeyObjects.size(); ++i)
        KeyObjects[static_cast<size_t>(i)]->SetActive(true);
    gameObject().SetActive(true);
}

void KeyPickScreenAnimHelper::ShowKey() {
    if (KeytoShow < 0 || static_cast<size_t>(KeytoShow) >= KeyObjects.size()) return;
    KeyObjects[static_cast<size_t>(KeytoShow)]->SetActive(true);
}
