#pragma once
// VibrationSettings: a stand-alone on/off pair for vibration, stored in "_$CanVibrate" (read with
// default 0; a first start stores 1). A change is applied to the vibration manager at once.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

class VibrationSettings : public Behaviour {
public:
    Ref<Button> OnBtn;
    Ref<Button> OffBtn;
    AuthoredReferences Authored() const override { return {{"OnBtn", OnBtn}, {"OffBtn", OffBtn}}; }
    bool ShouldTurnOffObject = false;
    bool CanVibrate = false;

    VibrationSettings();

    void SetCanVibrationValue(bool Value);
    bool GetCanVibrationValue() const;
    void SetBtnValue();
    void OnBtnClick();
    void OffBtnClick();

protected:
    void Start() override;
};
