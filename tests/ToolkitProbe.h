// SPDX-License-Identifier: MIT
#pragma once
// Controls for testing the class library: they record what the library calls on them.
#include <string>
#include <vector>

#include "fixadial/controls/CustomControl.h"

using namespace fxd;

using TCallLog = std::vector<std::string>;

// A windowed control that logs its handlers (after the inherited handling ran), answers a
// dialog code it is given, can have a border, and paints itself in one colour.
class TProbeControl : public TCustomControl {
public:
    // The log is not owned and may be null, in which case nothing is recorded.
    explicit TProbeControl(TComponent* owner, TCallLog* log = nullptr)
        : TCustomControl(owner), FLog(log) {}

    // OR'd into the inherited answer, so it can add dialog flags but never remove the inherited
    // ones.
    unsigned dialogCode = 0;
    int dialogQuestions = 0;
    // Only read in CreateParams, so it applies to windows created after it is set.
    bool border = false;
    TColor paintColor = clRed;
    int paints = 0;
    int fontChanges = 0;

    unsigned WMGetDlgCode() override {
        ++dialogQuestions;
        return TCustomControl::WMGetDlgCode() | dialogCode;
    }
    // Logged after the inherited handler, so the entry shows the key as that handler left it,
    // since the key is passed by reference.
    void KeyDown(std::uint16_t& key, TShiftState shift) override {
        TCustomControl::KeyDown(key, shift);
        Log("KeyDown " + std::to_string(key));
    }
    void KeyPress(char& key) override {
        TCustomControl::KeyPress(key);
        // A zero char is logged as "#0" rather than as an empty character.
        Log(std::string("KeyPress ") + (key ? std::string(1, key) : std::string("#0")));
    }
    void KeyUp(std::uint16_t& key, TShiftState shift) override {
        TCustomControl::KeyUp(key, shift);
        Log("KeyUp " + std::to_string(key));
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        TCustomControl::MouseDown(button, shift, x, y);
        // A press carrying ssDouble is logged as "MouseDown double x,y".
        Log(std::string("MouseDown") + ((shift & ssDouble) ? " double" : "") + " " +
            std::to_string(x) + "," + std::to_string(y));
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        TCustomControl::MouseUp(button, shift, x, y);
        Log("MouseUp " + std::to_string(x) + "," + std::to_string(y));
    }
    void Click() override {
        TCustomControl::Click();
        Log("Click");
    }
    void DblClick() override {
        TCustomControl::DblClick();
        Log("DblClick");
    }
    void DoEnter() override {
        TCustomControl::DoEnter();
        // Records whether the control counts as focused at the moment the enter handler runs.
        Log("Enter " + Name() + (Focused() ? " focused" : " unfocused"));
    }
    void DoExit() override {
        TCustomControl::DoExit();
        Log("Exit " + Name() + (Focused() ? " focused" : " unfocused"));
    }

protected:
    void CreateParams(TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        if (border) params.Style |= WS_BORDER;
    }
    void CreateWnd() override {
        TCustomControl::CreateWnd();
        Log("CreateWnd " + Name() + (HandleAllocated() ? " with window" : " without window"));
    }
    // The inherited paint is not called: each paint fills the whole client rect with paintColor
    // and bumps the counter, so a picture of the control shows that one colour.
    void Paint() override {
        ++paints;
        Canvas().Brush().SetColor(paintColor);
        Canvas().FillRect(ClientRect());
    }
    void FontChanged() override {
        TCustomControl::FontChanged();
        ++fontChanges;
    }

private:
    // Does nothing when the probe was made without a log.
    void Log(const std::string& entry) {
        if (FLog) FLog->push_back(entry);
    }
    TCallLog* FLog;
};
