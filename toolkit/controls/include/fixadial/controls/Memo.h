// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// TMemo: a windowed control showing lines of text, and TStringList, the lines it holds.
#include <cstdint>
#include <string>
#include <vector>

#include "fixadial/controls/WinControl.h"
#include "fixadial/Export.h"

namespace fxd {

/// A list of 8-bit strings that reports each change.
class FIXADIAL_EXPORT TStringList : public TPersistent {
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const std::string& Strings(int index) const {
        return FItems.at(static_cast<std::size_t>(index));
    }
    const std::vector<std::string>& Items() const { return FItems; }
    void Add(std::string line);
    void Clear();
    /// Takes the lines; reports a change only when they differ.
    void Assign(std::vector<std::string> lines);

    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

  private:
    void Changed();

    std::vector<std::string> FItems;
    TNotifyEvent FOnChange;
};

/// Where a control keeps itself in its parent's client area.
enum TAlign : std::uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };

/// Its window is the backend's memo window, which shows the lines in the memo's font and colour,
/// inside a flat one-pixel border. The window is always read-only: nothing here needs editing,
/// so ReadOnly is only kept. While its Ctl3D is on, the parent draws a sunken frame around that
/// border (csFramed).
class FIXADIAL_EXPORT TMemo : public TWinControl {
  public:
    /// A new memo is 185 x 89, a Tab stop, window-coloured, without alignment, editable.
    explicit TMemo(TComponent* owner);

    /// Aligned, the memo spans its parent's client area along that edge (alTop, alBottom: the
    /// full width at its own height; alLeft, alRight: the full height at its own width; alClient:
    /// all of it). Applied when written with a parent, and once loading has ended.
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);
    TStringList& Lines() { return FLines; }
    const TStringList& Lines() const { return FLines; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }

    void Loaded() override;

    /// Arrow keys and characters are the memo's own (its window moves its caret and view with
    /// them); Tab moves on to the next control.
    unsigned WMGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    /// A press on the memo gives it the focus, as on any text field, so that the keys pressed
    /// next are the memo's.
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

  protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    /// The lines changed: shown anew.
    virtual void LinesChanged() { ShowLines(); }
    void FontChanged() override;
    void ColorChanged() override;
    void ParentClientResized() override;

  private:
    void ApplyAlign();
    // Hands the lines, font and colour to the memo window, when there is one.
    void ShowLines();

    TAlign FAlign = alNone;
    TStringList FLines;
    bool FReadOnly = false;
};

} // namespace fxd
